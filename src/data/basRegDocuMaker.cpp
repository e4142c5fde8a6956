#include "data/basRegDocuMaker.h"

#include "platform/mdlRegControl.h"

namespace basRegDocuMaker {

QString Title()
{
    return QStringLiteral("Talvor");
}

QString Section()
{
    return QStringLiteral("DocuMaker");
}

void LoadDocuMaker()
{
    docuMakerFields(gDocuMakerData, [](const QString &name, QString &field, const QString &defaultText) {
        field = mdlRegControl::GetSetting(Title(), Section(), name, defaultText);
    });
}

void SaveDocuMaker()
{
    docuMakerFields(gDocuMakerData, [](const QString &name, QString &field, const QString &) {
        mdlRegControl::SaveSetting(Title(), Section(), name, field);
    });
}

}  // namespace basRegDocuMaker
