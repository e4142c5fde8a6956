#pragma once

#include "print/data/PrintDataContext.h"

#include <QString>

// The agent-applicant details (gDocuMakerData) in the settings store: the family title "Talvor",
// section DocuMaker, one text value per field. Every product of the family reads the same values.
namespace basRegDocuMaker {

// Each field with the name of its stored value and its default, in the order the values are listed.
template <class F>
void docuMakerFields(DocuMakerData &r, F &&f)
{
    f(QStringLiteral("YubinTNo"), r.YubinTNo, QString());
    f(QStringLiteral("YubinDNo"), r.YubinDNo, QString());
    f(QStringLiteral("Address"), r.Address, QString());
    f(QStringLiteral("KaisyaName"), r.KaisyaName, QString());
    f(QStringLiteral("SyokuName"), r.SyokuName, QString());
    f(QStringLiteral("Namae"), r.Namae, QString());
    f(QStringLiteral("TelFNo"), r.TelFNo, QString());
    f(QStringLiteral("TelMNo"), r.TelMNo, QString());
    f(QStringLiteral("TelLNo"), r.TelLNo, QString());
    f(QStringLiteral("FaxFNo"), r.FaxFNo, QString());
    f(QStringLiteral("FaxMNo"), r.FaxMNo, QString());
    f(QStringLiteral("FaxLNo"), r.FaxLNo, QString());
    f(QStringLiteral("Mail"), r.Mail, QString());
    // Other i is written before OtherName i.
    for (int i = 0; i < 3; ++i) {
        f(QStringLiteral("Other%1").arg(i), r.Other[i], QString());
        f(QStringLiteral("OtherName%1").arg(i), r.OtherName[i], QStringLiteral("その他%1").arg(i + 1));
    }
}

// The title and section the values live under.
QString Title();
QString Section();

// Reads the 19 values into gDocuMakerData; a missing or empty value takes its default.
void LoadDocuMaker();
// Writes the 19 values of gDocuMakerData; a value that cannot be written is skipped.
void SaveDocuMaker();

}  // namespace basRegDocuMaker
