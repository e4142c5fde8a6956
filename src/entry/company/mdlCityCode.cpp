#include "entry/company/mdlCityCode.h"

#include "entry/company/AddressDatabase.h"
#include "platform/ProgramFolder.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace mdlCityCode {

namespace {

constexpr int kPrefectures = 47;
constexpr int kFirstPrefectureId = 2200;

}  // namespace

QString CityCodeFilePath()
{
    return platform::programFolder::file(QStringLiteral("Citycode.dat"));
}

bool DefaultWorkspace()
{
    return AddressDatabase::EngineAvailable();
}

QString NormalizeCityCode(const QString &text)
{
    const QString key = AddressDatabase::KeyDigits(text, 5);
    return key.isEmpty() ? key : key.rightJustified(5, u'0');
}

int PrefectureNameLength(const QString &code)
{
    const QStringView prefix = QStringView(code).left(2);
    return prefix == u"14" || prefix == u"30" || prefix == u"46" ? 4 : 3;
}

bool ConvertCityCodeToAddress(const QString &cityCode, QString &address, QString &prefecture,
                              QString &municipality)
{
    const QString key = NormalizeCityCode(cityCode);
    const std::optional<QSqlRecord> row = AddressDatabase::FirstRow(
        CityCodeFilePath(), AddressDatabase::Kind::CityCode,
        {QStringLiteral("ConvertCityCodeToAddress"), QStringLiteral("市区町村コードデータファイルが見つかりません。"),
         QStringLiteral("市区町村コードデータファイルが壊れているため使用できません。")},
        QStringLiteral("SELECT Code, Address, Other1 FROM tCitycode WHERE Code = ? ORDER BY Code LIMIT 1"), key);
    if (!row)
        return false;
    if (!row->isNull(1)) {
        address = row->value(1).toString();
        const int length = PrefectureNameLength(key);
        prefecture = address.left(length);
        municipality = address.mid(length);
    }
    return true;
}

QString PickerStartCode(const QString &codeText)
{
    const auto allDigits = [&] {
        for (const QChar ch : codeText) {
            if (ch < u'0' || ch > u'9')
                return false;
        }
        return true;
    };
    if (codeText.isEmpty() || !allDigits())
        return QString();
    if (codeText.size() == 5)
        return codeText;
    if (codeText.size() == 2) {
        const int prefecture = codeText.toInt();
        if (prefecture >= 1 && prefecture <= kPrefectures)
            return codeText + QStringLiteral("000");
    }
    return QString();
}

QList<PickerItem> PrefectureItems()
{
    QList<PickerItem> items;
    for (int k = 1; k <= kPrefectures; ++k)
        items.append({QStringLiteral("%1: %2").arg(k, 2, 10, QLatin1Char('0')).arg(LoadResString(kFirstPrefectureId + k)), k});
    return items;
}

CityCodeList::CityCodeList() = default;
CityCodeList::~CityCodeList() = default;

bool CityCodeList::Open()
{
    if (!IsOpen()) {
        auto connection = std::make_unique<AddressDatabase::Connection>(CityCodeFilePath(), AddressDatabase::Kind::CityCode);
        if (connection->isOpen())
            m_connection = std::move(connection);
    }
    return IsOpen();
}

bool CityCodeList::IsOpen() const
{
    return m_connection && m_connection->isOpen();
}

QList<PickerItem> CityCodeList::MunicipalityItems(int prefecture) const
{
    QList<PickerItem> items;
    if (!IsOpen())
        return items;
    const QString pp = QStringLiteral("%1").arg(prefecture, 2, 10, QLatin1Char('0'));
    QSqlQuery query(m_connection->database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT Code, Address, Other1 FROM tCitycode WHERE Code LIKE ? ORDER BY Code")))
        return items;
    query.addBindValue(pp + u'%');
    if (!query.exec())
        return items;
    const int skip = PrefectureNameLength(pp);
    while (query.next()) {
        const QString code = query.value(0).toString();
        const QString last3 = code.right(3);
        items.append({last3 + QStringLiteral(": ") + query.value(1).toString().mid(skip) + query.value(2).toString(),
                      last3.toInt()});
    }
    return items;
}

}  // namespace mdlCityCode
