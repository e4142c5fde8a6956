#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace AddressDatabase {
class Connection;
}

// Municipality code (市区町村コード) → address, from Citycode.dat in the program folder (table
// tCitycode: Code, Address, Other1). Lookups open the database read-only and close it again; problems
// are told through the prompt service, titled "ConvertCityCodeToAddress".
namespace mdlCityCode {

// The full path of Citycode.dat in the program folder.
QString CityCodeFilePath();
// Whether the database engine is available.
bool DefaultWorkspace();

// The query key: the text's digits (full width too), at most 5, padded with zeros on the left to 5;
// "" when the text has no digit. "123" → "00123".
QString NormalizeCityCode(const QString &text);

// How many characters of an address name the prefecture: 4 for the codes of 神奈川県 ("14"),
// 和歌山県 ("30") and 鹿児島県 ("46"), 3 for every other code.
int PrefectureNameLength(const QString &code);

// True when a row was found: address is its whole Address, prefecture the leading prefecture name
// and municipality the rest. On False (and for a Null address) the outputs are left as they were.
bool ConvertCityCodeToAddress(const QString &cityCode, QString &address, QString &prefecture,
                              QString &municipality);

// The start code of the municipality picker for the text of a code input: the text itself when it is
// five digits, a prefecture number 01-47 followed by "000" when it is two digits, else "".
QString PickerStartCode(const QString &codeText);

// One line of the picker's lists: the text shown ("13: 東京都", "101: 千代田区") and the number it
// carries (the prefecture number, the last three digits of the code).
struct PickerItem {
    QString text;
    int data = 0;
};

// The 47 prefectures, "01: 北海道" to "47: 沖縄県".
QList<PickerItem> PrefectureItems();

// Citycode.dat kept open for the picker's lifetime.
class CityCodeList {
public:
    CityCodeList();
    ~CityCodeList();

    // Opens the program folder's Citycode.dat read-only unless it is open; true when it is.
    bool Open();
    bool IsOpen() const;
    // The municipalities of a prefecture in code order: the last three digits of the code, ": ", the
    // municipality name and Other1.
    QList<PickerItem> MunicipalityItems(int prefecture) const;

private:
    std::unique_ptr<AddressDatabase::Connection> m_connection;
};

}  // namespace mdlCityCode
