#include "entry/company/mdlZipCode.h"

#include "entry/company/AddressDatabase.h"
#include "platform/ProgramFolder.h"

#include <QSqlField>

namespace mdlZipCode {

QString ZipCodeFilePath()
{
    return platform::programFolder::file(QStringLiteral("ZipCode.dat"));
}

bool DefaultWorkspace()
{
    return AddressDatabase::EngineAvailable();
}

QString NormalizeZipCode(const QString &text)
{
    QString key = AddressDatabase::KeyDigits(text, 7);
    if (key.size() == 3)
        key += QStringLiteral("0000");
    else if (key.size() == 5)
        key += QStringLiteral("00");
    return key;
}

QString CleanStreet(const QString &street)
{
    if (street == QStringLiteral("以下に掲載がない場合"))
        return QString();
    qsizetype cut = street.size();
    for (const QChar paren : {QChar(u'（'), QChar(u'(')}) {
        const qsizetype at = street.indexOf(paren);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return street.left(cut);
}

bool GetZipCodeToAddress(const QString &zipCode, QString &prefecture, QString &city, QString &street)
{
    const std::optional<QSqlRecord> row = AddressDatabase::FirstRow(
        ZipCodeFilePath(), AddressDatabase::Kind::ZipCode,
        {QStringLiteral("GetZipCodeToAddress"), QStringLiteral("郵便番号データファイルが見つかりません。"),
         QStringLiteral("郵便番号データファイルが壊れているため使用できません。")},
        QStringLiteral("SELECT Prefecture, City, Street FROM tZipCode WHERE ZipCode = ? ORDER BY ID LIMIT 1"),
        NormalizeZipCode(zipCode));
    if (!row)
        return false;
    if (!row->isNull(0))
        prefecture = row->value(0).toString();
    if (!row->isNull(1))
        city = row->value(1).toString();
    street = row->isNull(2) ? QString() : CleanStreet(row->value(2).toString());
    return true;
}

}  // namespace mdlZipCode
