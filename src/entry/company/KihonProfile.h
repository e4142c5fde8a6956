#pragma once

#include <QString>

#include <array>
#include <optional>

struct RecordSet;

// What the company-profile dialog (会社情報) shows and stores, and the rules its inputs follow when the
// focus leaves them. The dialog edits a copy of these values and writes them into the records only
// on OK; nothing here touches a window.
namespace KihonProfile {

// The texts of the dialog's inputs, one member per input, plus the values it keeps without showing
// them (the second representative, the permit date) and its working copies of what the sub-dialogs
// edit (the readings of the address, その他４ to その他１０).
struct Values {
    QString corpName;           // 会社名
    QString corpKana;           // its reading
    QString apfTitle;           // 代表者役職
    QString apfName;            // 代表者氏名
    QString apfKana;            // its reading
    QString zipUe, zipSita;     // 郵便番号
    QString prefecture;         // 所在地１: the prefecture
    QString address1;           // 所在地１: the rest
    QString address2;           // 所在地２
    QString cityCode;           // 主たる営業所の所在地市区町村コード
    QString mainOfficeAddress;  // 主たる営業所の所在地 (after the municipality)
    std::array<QString, 3> tel, fax;
    QString chSection;          // 部課名
    QString chName;             // 担当者名
    QString chKana;             // its reading
    std::array<QString, 3> chTel, chFax;
    QString mail;
    std::array<QString, 3> other;  // その他１-３
    QString applicationDate;       // 申請日

    // Kept as read: the spare second representative and the permit date, which the dialog never shows.
    QString apfTitle2, apfName2, apfKana2;
    QString permitDate;

    // Working copies of the sub-dialogs.
    std::array<QString, 2> addressKana;  // フリガナ１, フリガナ２ of the head-office address
    std::array<QString, 7> laterOther;   // その他４ to その他１０
};

// The records → the inputs. A date that does not read is shown empty; an empty stored prefecture
// leaves the prefecture empty.
Values FromRecords(const RecordSet &set);
// The inputs → the records, texts as they stand. The application date is stored in the era form, or
// empty when it is no date. The permit date is rewritten in the era form when it reads as a date
// and kept as it was when it does not. Leaves gDataChanged alone (the caller sets it).
void ToRecords(const Values &values, RecordSet &set);

// Leading and trailing half-width spaces removed; full-width spaces stay.
QString TrimHalfWidthSpaces(const QString &text);

// Whether a text is a number as the program reads numbers (full-width digits count).
bool IsNumber(const QString &text);
// The rules of the number and date boxes when the focus leaves them. Each gives the text the box
// shows then, or std::nullopt when it refuses the text: a refused text never replaces what the box
// held before it was typed into. An empty text is always taken.
// Postal code, telephone and fax parts: a number is taken as it stands.
std::optional<QString> NumberOnly(const QString &text);
// A number rounded to a whole number and written with at least `digits` digits ("5" → "05" for 2); a
// negative number keeps its sign. std::nullopt when the text is not a number.
std::optional<QString> PaddedNumber(const QString &text, int digits);
// The municipality code: a number → five digits with leading zeros, zero → empty. "123" → "00123",
// "0" → "", "12a" refused.
std::optional<QString> CityCodeText(const QString &text);
// The municipality name shown under the code: "(" address ")" when the database knows the code, else
// an empty text.
QString CityNameLabel(const QString &cityCode);
// The application date: loose date input in the era form ("R080401" → "令和08年04月01日"); a text
// that is no date is refused.
std::optional<QString> ApplicationDateText(const QString &text);
// A stored era-form date as the dialog shows it: reformatted when it reads as a date, else empty.
QString ShownDate(const QString &stored);

}  // namespace KihonProfile

// The postal-code lookup of the company dialogs ("郵便番号から所在地を記入"): the two postal boxes
// give a prefecture and an address; when an address is already entered the user is asked first.
namespace PostalFill {

QString Title();
QString NotFoundMessage();

struct Result {
    bool found = false;
    QString prefecture;  // trimmed
    QString address1;    // city followed by street, each trimmed
    // The overwrite question; empty when no address was entered, so nothing needs asking.
    QString question;
};

// Looks the postal code up (upper part, then lower part) and, when found, builds the question from
// the address entered so far.
Result Lookup(const QString &zipUe, const QString &zipSita, const QString &prefecture, const QString &address1,
              const QString &address2);

}  // namespace PostalFill
