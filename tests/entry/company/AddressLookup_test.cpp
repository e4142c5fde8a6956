/*
 * Tests the postal and municipality lookups against the databases in the program folder. The
 * AddressKeys tests call the pure normalising functions with no database. The AddressLookup
 * fixture removes both files before and after each test and clears any driver override, so every
 * test starts with no database and writes what it needs, mostly through writeFixtures. The prompts
 * that the lookups raise go to a scripted service that lives as long as the fixture, so a test
 * reads and counts them instead of seeing a dialog. The damaged-file tests also rely on
 * AddressDatabase remembering a verdict per file, counted by FilesChecked.
 */
#include "entry/company/AddressDatabase.h"
#include "entry/company/AddressFixture.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using addressfixture::CityRow;
using addressfixture::ZipRow;

namespace {

class AddressLookup : public ::testing::Test {
protected:
    void SetUp() override { addressfixture::removeDatabases(); }
    void TearDown() override
    {
        // The driver override is cleared as well, so a test that replaced the driver does not
        // leave the tests after it without the engine.
        AddressDatabase::SetDriverForTests(QString());
        addressfixture::removeDatabases();
    }

    void writeFixtures()
    {
        // Rows chosen for the rules under test. Postal code 1000001 has two rows, inserted with
        // their IDs out of order; 0640900 has a Null street; 1234567 has a Null city and a street
        // with a bracketed remark. Among the municipalities, 12345 has a Null address and the
        // three-digit code 00123 has a bracketed supplement.
        addressfixture::writeZipDatabase(mdlZipCode::ZipCodeFilePath(),
                                         {
                                             {10, "1000001", "東京都", "千代田区", "十番目"},
                                             {9, "1000001", "東京都", "千代田区", "九番目"},
                                             {11, "0640900", "北海道", "札幌市中央区", QVariant()},
                                             {12, "1234567", "県", QVariant(), "丸の内（次のビルを除く）"},
                                         });
        addressfixture::writeCityDatabase(mdlCityCode::CityCodeFilePath(),
                                          {
                                              {"13101", "東京都千代田区", QVariant()},
                                              {"14101", "神奈川県横浜市鶴見区", ""},
                                              {"00123", "テスト県テスト市", "（補足）"},
                                              {"12345", QVariant(), QVariant()},
                                          });
    }

    // Members are destroyed in reverse order, so the scope that installs this service goes before
    // the service itself.
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope{&prompts};
};

// An input and the key expected from it, as UTF-8 text, so that full-width and Japanese inputs can
// be written as they are.
struct KeyCase {
    const char *input;
    const char *key;
};

}  // namespace

TEST(AddressKeys, PostalCodesBecomeSevenDigitKeys)
{
    // Hyphens, spaces, full-width digits and the postal mark are dropped. Three or five digits are
    // padded with zeros on the right ("100" gives "1000000", "06409" gives "0640900"). Four or six
    // digits stay as given, more than seven are cut to seven, and no digits give an empty key.
    const KeyCase cases[] = {
        {"100-0001", "1000001"}, {"１００－０００１", "1000001"}, {"〒1000001", "1000001"},
        {"〒 100 - 0001", "1000001"}, {"100", "1000000"},         {"06409", "0640900"},
        {"1234", "1234"},        {"123456", "123456"},             {"12345678", "1234567"},
        {"ab", ""},              {"", ""},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(mdlZipCode::NormalizeZipCode(QString::fromUtf8(c.input)), QString::fromUtf8(c.key)) << c.input;
}

TEST(AddressKeys, MunicipalityCodesBecomeFiveDigitKeys)
{
    // Fewer than five digits are padded with zeros on the left ("123" gives "00123"), more are cut
    // to five, and text without digits gives an empty key.
    const KeyCase cases[] = {
        {"123", "00123"}, {"1234", "01234"}, {"123456", "12345"}, {"１３１０１", "13101"},
        {"13-101", "13101"}, {"abc", ""},    {"", ""},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(mdlCityCode::NormalizeCityCode(QString::fromUtf8(c.input)), QString::fromUtf8(c.key)) << c.input;
}

TEST(AddressKeys, StreetsLoseThePlaceholderAndRemarks)
{
    // Only the placeholder standing alone is emptied. A bracketed remark at the end, full- or
    // half-width, is cut off. The placeholder followed by a remark keeps the placeholder text,
    // because it is no longer the whole string when the placeholder is checked.
    const KeyCase cases[] = {
        {"以下に掲載がない場合", ""},
        {"丸の内（次のビルを除く）", "丸の内"},
        {"丸の内(次のビルを除く)", "丸の内"},
        {"（その他）", ""},
        {"大手町", "大手町"},
        {"以下に掲載がない場合（注）", "以下に掲載がない場合"},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(mdlZipCode::CleanStreet(QString::fromUtf8(c.input)), QString::fromUtf8(c.key)) << c.input;
}

TEST(AddressKeys, PickerStartsFromAFullCodeOrAPrefectureNumber)
{
    // Five digits are taken as a full code. Two digits from 01 to 47 name a prefecture and get 000
    // appended ("13" gives "13000"). 00, 48, other lengths and non-digits give no start.
    const KeyCase cases[] = {
        {"13101", "13101"}, {"13", "13000"}, {"01", "01000"}, {"47", "47000"}, {"48", ""}, {"00", ""},
        {"1310", ""},       {"131011", ""},  {"13a01", ""},   {"", ""},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(mdlCityCode::PickerStartCode(QString::fromUtf8(c.input)), QString::fromUtf8(c.key)) << c.input;
}

TEST_F(AddressLookup, LowestIdWinsAndNullColumnsFollowTheirRules)
{
    writeFixtures();
    // Each output starts as a marker, so the checks can tell a field that was overwritten from one
    // left alone.
    QString pref = QStringLiteral("前"), city = QStringLiteral("前"), street = QStringLiteral("前");
    ASSERT_TRUE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("100-0001"), pref, city, street));
    EXPECT_EQ(street, QStringLiteral("九番目"));  // 9 before 10: the order is numeric
    street.clear();
    // Only the digits 100000111 survive, and cut to seven they are the same key, 1000001.
    ASSERT_TRUE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("100'0001' OR '1'='1"), pref, city, street));
    EXPECT_EQ(street, QStringLiteral("九番目"));  // quotes are no part of the query

    ASSERT_TRUE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("06409"), pref, city, street));
    EXPECT_EQ(pref, QStringLiteral("北海道"));
    EXPECT_EQ(city, QStringLiteral("札幌市中央区"));
    EXPECT_EQ(street, QString());  // a Null street empties the output

    ASSERT_TRUE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1234567"), pref, city, street));
    EXPECT_EQ(pref, QStringLiteral("県"));
    EXPECT_EQ(city, QStringLiteral("札幌市中央区"));  // a Null city leaves the output as it was
    EXPECT_EQ(street, QStringLiteral("丸の内"));

    // Reset so the two failed lookups can be shown to leave every output untouched.
    pref = city = street = QStringLiteral("前");
    EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("9999999"), pref, city, street));
    // The postal mark and a hyphen leave no digits, so the key is empty and the lookup fails like
    // an unknown code.
    EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("〒-"), pref, city, street));
    EXPECT_EQ(pref + city + street, QStringLiteral("前前前"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(AddressLookup, MunicipalityAddressesSplitByTheirCode)
{
    writeFixtures();
    struct Case {
        const char *code;
        const char *address;
        const char *prefecture;
        const char *municipality;
    } const cases[] = {
        {"14101", "神奈川県横浜市鶴見区", "神奈川県", "横浜市鶴見区"},
        {"13101", "東京都千代田区", "東京都", "千代田区"},
        {"123", "テスト県テスト市", "テスト", "県テスト市"},  // the code, not the text, decides
    };
    for (const Case &c : cases) {
        QString address, prefecture, municipality;
        ASSERT_TRUE(mdlCityCode::ConvertCityCodeToAddress(QString::fromUtf8(c.code), address, prefecture, municipality))
            << c.code;
        EXPECT_EQ(address, QString::fromUtf8(c.address));
        EXPECT_EQ(prefecture, QString::fromUtf8(c.prefecture));
        EXPECT_EQ(municipality, QString::fromUtf8(c.municipality));
    }
    QString address = QStringLiteral("前"), prefecture = QStringLiteral("前"), municipality = QStringLiteral("前");
    // A row with a Null address still counts as found, yet writes none of the three outputs; the
    // marker check below covers this call too.
    EXPECT_TRUE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("12345"), address, prefecture, municipality));
    EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("abc"), address, prefecture, municipality));
    EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("99999"), address, prefecture, municipality));
    EXPECT_EQ(address + prefecture + municipality, QStringLiteral("前前前"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(AddressLookup, PickerListsAPrefectureInCodeOrderWithItsSupplement)
{
    // Rows are out of code order, one has an empty supplement and one a three-character code, so
    // the sort, the shown text and the supplement rule can all be seen.
    addressfixture::writeCityDatabase(mdlCityCode::CityCodeFilePath(),
                                      {
                                          {"13103", "東京都港区", QVariant()},
                                          {"13101", "東京都千代田区", ""},
                                          {"14101", "神奈川県横浜市鶴見区", "（区）"},
                                          {"131", "東京都短い", QVariant()},
                                      });
    mdlCityCode::CityCodeList list;
    ASSERT_TRUE(list.Open());
    // Each item for prefecture 13 shows the code after the prefecture digits, a colon, and the
    // address without the prefecture; data holds that number, 101 for 13101.
    const QList<mdlCityCode::PickerItem> tokyo = list.MunicipalityItems(13);
    ASSERT_EQ(tokyo.size(), 3);
    EXPECT_EQ(tokyo[0].text, QStringLiteral("131: 短い"));
    EXPECT_EQ(tokyo[1].text, QStringLiteral("101: 千代田区"));
    EXPECT_EQ(tokyo[1].data, 101);
    EXPECT_EQ(tokyo[2].text, QStringLiteral("103: 港区"));
    const QList<mdlCityCode::PickerItem> kanagawa = list.MunicipalityItems(14);
    ASSERT_EQ(kanagawa.size(), 1);
    // A non-empty supplement is appended to the text; the empty and Null supplements in the other
    // rows add nothing.
    EXPECT_EQ(kanagawa[0].text, QStringLiteral("101: 横浜市鶴見区（区）"));
    // A prefecture with no rows gives an empty list, not a failure.
    EXPECT_TRUE(list.MunicipalityItems(1).isEmpty());

    // The prefecture list needs no open database and always has 47 items, 01 to 47, with data
    // holding the number (47 for the last).
    const QList<mdlCityCode::PickerItem> prefectures = mdlCityCode::PrefectureItems();
    ASSERT_EQ(prefectures.size(), 47);
    EXPECT_EQ(prefectures[0].text, QStringLiteral("01: 北海道"));
    EXPECT_EQ(prefectures[12].text, QStringLiteral("13: 東京都"));
    EXPECT_EQ(prefectures[46].text, QStringLiteral("47: 沖縄県"));
    EXPECT_EQ(prefectures[46].data, 47);
}

TEST_F(AddressLookup, MissingFileWarnsAndReturnsFalse)
{
    QString a = QStringLiteral("前"), b = a, c = a;
    EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), a, b, c));
    EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), a, b, c));
    // Neither lookup writes an output when its file is missing.
    EXPECT_EQ(a + b + c, QStringLiteral("前前前"));
    // One warning per lookup, each titled with the lookup's name.
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("郵便番号データファイルが見つかりません。"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("GetZipCodeToAddress"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("市区町村コードデータファイルが見つかりません。"));
    EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("ConvertCityCodeToAddress"));
    mdlCityCode::CityCodeList list;
    EXPECT_FALSE(list.Open());
}

TEST_F(AddressLookup, FileThatIsNoDatabaseWarnsAndReturnsFalse)
{
    for (const QString &path : {mdlZipCode::ZipCodeFilePath(), mdlCityCode::CityCodeFilePath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4096 bytes of one letter, not a SQLite file, which draws a different message from the
        // one for a database that is not ours.
        file.write(QByteArray(4096, 'x'));
    }
    QString a, b, c;
    EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), a, b, c));
    EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), a, b, c));
    ASSERT_EQ(prompts.shown().size(), 2);
    for (const platform::PromptRequest &shown : prompts.shown())
        EXPECT_EQ(shown.text, QStringLiteral("データベースが初期化されていません。"));
    EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("ConvertCityCodeToAddress"));
    mdlCityCode::CityCodeList list;
    EXPECT_FALSE(list.Open());
}

// Databases that SQLite opens but that our builder did not write. Each would answer the lookups if it
// were queried (the first at great cost: its table is a view that counts up first); each is refused
// with one message per lookup, before any query, and the picker does not open it.
TEST_F(AddressLookup, DatabaseNotWrittenByOurBuilderIsRefusedBeforeAnyQuery)
{
    // Shared by several cases, so each case differs from a usable file in the respect its name
    // gives.
    const QString zipRow = QStringLiteral("INSERT INTO tZipCode VALUES (1, '1000001', '東京都', '千代田区', '千代田')");
    const QString cityRow = QStringLiteral("INSERT INTO tCitycode VALUES ('13101', '東京都千代田区', NULL)");
    const QString zipIndex = QStringLiteral("CREATE INDEX tZipCode_ZipCode_ID ON tZipCode (ZipCode, ID)");
    const QString cityIndex = QStringLiteral("CREATE INDEX tCitycode_Code ON tCitycode (Code)");
    const struct {
        const char *name;
        QStringList zip;
        QStringList city;
    } cases[] = {
        {"views in the tables' place",
         {QStringLiteral("CREATE VIEW tZipCode AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                         "WHERE x < 100000) SELECT x AS ID, '1000001' AS ZipCode, '東京都' AS Prefecture, "
                         "'千代田区' AS City, '千代田' AS Street FROM n")},
         {QStringLiteral("CREATE VIEW tCitycode AS SELECT '13101' AS Code, '東京都千代田区' AS Address, NULL AS Other1")}},
        {"tables without their index",
         {QStringLiteral("CREATE TABLE tZipCode (ID INTEGER, ZipCode TEXT, Prefecture TEXT, City TEXT, Street TEXT)"), zipRow},
         {QStringLiteral("CREATE TABLE tCitycode (Code TEXT, Address TEXT, Other1 TEXT)"), cityRow}},
        {"a column more",
         {QStringLiteral("CREATE TABLE tZipCode (ID INTEGER, ZipCode TEXT, Prefecture TEXT, City TEXT, Street TEXT, Note TEXT)"),
          zipIndex, QStringLiteral("INSERT INTO tZipCode VALUES (1, '1000001', '東京都', '千代田区', '千代田', '')")},
         {QStringLiteral("CREATE TABLE tCitycode (Code TEXT, Address TEXT, Other1 TEXT, Note TEXT)"), cityIndex,
          QStringLiteral("INSERT INTO tCitycode VALUES ('13101', '東京都千代田区', NULL, '')")}},
        {"a computed column",
         {QStringLiteral("CREATE TABLE tZipCode (ID INTEGER AS (length(hex(zeroblob(1000000)))), ZipCode TEXT, "
                         "Prefecture TEXT, City TEXT, Street TEXT)"),
          zipIndex, QStringLiteral("INSERT INTO tZipCode (ZipCode, Prefecture, City, Street) VALUES ('1000001', '東京都', '千代田区', '千代田')")},
         {QStringLiteral("CREATE TABLE tCitycode (Code TEXT, Address TEXT AS ('東京都' || Other1), Other1 TEXT)"), cityIndex,
          QStringLiteral("INSERT INTO tCitycode (Code, Other1) VALUES ('13101', '千代田区')")}},
        {"an extra object", {AddressDatabase::Schema(AddressDatabase::Kind::ZipCode) + QStringList{zipRow, QStringLiteral("CREATE VIEW v AS SELECT 1")}},
         {AddressDatabase::Schema(AddressDatabase::Kind::CityCode) + QStringList{cityRow, QStringLiteral("CREATE VIEW v AS SELECT 1")}}},
        {"empty databases", {}, {}},
    };
    for (const auto &damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // Cleared on each pass, so the count of two below belongs to the current case alone.
        prompts.clear();
        addressfixture::writeRawDatabase(mdlZipCode::ZipCodeFilePath(), damaged.zip);
        addressfixture::writeRawDatabase(mdlCityCode::CityCodeFilePath(), damaged.city);
        QString a = QStringLiteral("前"), b = a, c = a;
        EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), a, b, c));
        EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), a, b, c));
        // The outputs keep their markers in every case, so a refused database never fills a field
        // from its rows.
        EXPECT_EQ(a + b + c, QStringLiteral("前前前"));
        mdlCityCode::CityCodeList list;
        // The picker is refused as well but adds no message: the count below stays at the two from
        // the lookups.
        EXPECT_FALSE(list.Open());
        ASSERT_EQ(prompts.shown().size(), 2);
        EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("郵便番号データファイルが壊れているため使用できません。"));
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("GetZipCodeToAddress"));
        EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
        EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("市区町村コードデータファイルが壊れているため使用できません。"));
        EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("ConvertCityCodeToAddress"));
    }
}

// Whether a database can be used is found out once for each file: every later lookup and picker of
// the session takes the verdict (a damaged file costs no opening and no reading of its schema again,
// and still says why it is refused at every lookup), until the file is replaced or written anew.
// Counted by the checks made, not by time.
TEST_F(AddressLookup, EachDatabaseIsCheckedOnceUntilItChanges)
{
    // ASSERT inside the lambda returns only from the lambda, so the case goes on after a failed
    // open.
    const auto writeBytes = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const struct {
        const char *name;
        std::function<void()> damage;
        // The message expected from the third round's postal lookup: empty files are reported as
        // damaged, bytes that are no database as uninitialised.
        QString zipMessage;
    } cases[] = {
        {"empty files",
         [&] {
             writeBytes(mdlZipCode::ZipCodeFilePath(), QByteArray());
             writeBytes(mdlCityCode::CityCodeFilePath(), QByteArray());
         },
         QStringLiteral("郵便番号データファイルが壊れているため使用できません。")},
        {"bytes that are no database",
         [&] {
             writeBytes(mdlZipCode::ZipCodeFilePath(), QByteArray(8192, 'x'));
             writeBytes(mdlCityCode::CityCodeFilePath(), QByteArray(8192, 'x'));
         },
         QStringLiteral("データベースが初期化されていません。")},
        {"databases not ours",
         [] {
             addressfixture::writeRawDatabase(mdlZipCode::ZipCodeFilePath(), {QStringLiteral("CREATE VIEW tZipCode AS SELECT 1")});
             addressfixture::writeRawDatabase(mdlCityCode::CityCodeFilePath(), {QStringLiteral("CREATE VIEW tCitycode AS SELECT 1")});
         },
         QStringLiteral("郵便番号データファイルが壊れているため使用できません。")},
    };
    // Three rounds of lookups, each a postal lookup, a municipality lookup and the picker: the first
    // round checks what it does not know yet (a file the same as one checked before is known), the
    // others check nothing.
    const auto threeRounds = [](const std::function<void()> &round) {
        round();
        // Read after the first round, so the first round may check the files and only the second
        // and third must not.
        const int checked = AddressDatabase::FilesChecked();
        round();
        round();
        EXPECT_EQ(AddressDatabase::FilesChecked(), checked) << "a file was checked again";
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        c.damage();
        const int before = AddressDatabase::FilesChecked();
        threeRounds([] {
            QString a, b, d;
            EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), a, b, d));
            EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), a, b, d));
            mdlCityCode::CityCodeList list;
            EXPECT_FALSE(list.Open());
        });
        // At most one check for each of the two files, and fewer when a file matches one already
        // judged.
        EXPECT_LE(AddressDatabase::FilesChecked() - before, 2);
        // Each round raises one prompt per lookup and none for the picker, so three rounds give
        // six, and index 4 is the third round's postal message: the cached verdict still says why
        // the file is refused.
        ASSERT_EQ(prompts.shown().size(), 6);
        EXPECT_EQ(prompts.shown()[4].text, c.zipMessage);

        // The files mended during the session are taken at the next lookup.
        writeFixtures();
        threeRounds([] {
            QString prefecture, city, street;
            EXPECT_TRUE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), prefecture, city, street));
            EXPECT_EQ(street, QStringLiteral("九番目"));
            QString address;
            EXPECT_TRUE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), address, prefecture, city));
            mdlCityCode::CityCodeList list;
            EXPECT_TRUE(list.Open());
            EXPECT_FALSE(list.MunicipalityItems(13).isEmpty());
        });
        // Still six: the mended files raise no further prompts.
        EXPECT_EQ(prompts.shown().size(), 6);
    }
}

TEST_F(AddressLookup, WithoutTheEngineNothingRuns)
{
    writeFixtures();
    // With a driver name Qt does not know, no workspace can be made, even though both files are
    // intact.
    AddressDatabase::SetDriverForTests(QStringLiteral("QNOSUCHDRIVER"));
    EXPECT_FALSE(mdlZipCode::DefaultWorkspace());
    QString a, b, c;
    EXPECT_FALSE(mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), a, b, c));
    EXPECT_FALSE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), a, b, c));
    // One workspace warning per lookup, titled with the lookup's name.
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("ワークスペースが初期化されていません。"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("GetZipCodeToAddress"));
    EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("ConvertCityCodeToAddress"));
}

TEST_F(AddressLookup, DatabasesAreOpenedReadOnly)
{
    writeFixtures();
    for (const QString &path : {mdlZipCode::ZipCodeFilePath(), mdlCityCode::CityCodeFilePath()}) {
        // Each connection is opened with its own file's kind.
        const AddressDatabase::Connection connection(
            path, path == mdlZipCode::ZipCodeFilePath() ? AddressDatabase::Kind::ZipCode : AddressDatabase::Kind::CityCode);
        ASSERT_TRUE(connection.isOpen());
        QSqlQuery write(connection.database());
        // The CREATE fails through the program's own connection, so the lookups cannot change the
        // files.
        EXPECT_FALSE(write.exec(QStringLiteral("CREATE TABLE tWritten (a TEXT)"))) << path.toStdString();
    }
}

TEST_F(AddressLookup, ShippedDatabasesHoldTheRealTables)
{
    // The databases the build produced, not hand-made rows.
    addressfixture::installShippedDatabases();
    struct Case {
        const char *zip;
        const char *prefecture;
        const char *city;
        const char *street;
    } const cases[] = {
        {"100-0001", "東京都", "千代田区", "千代田"},
        {"1006001", "東京都", "千代田区", "霞が関霞が関ビル"},
        {"〒907-1801", "沖縄県", "八重山郡与那国町", "与那国"},
        {"0640941", "北海道", "札幌市中央区", "旭ケ丘"},
        {"1000000", "東京都", "千代田区", ""},
    };
    for (const Case &c : cases) {
        QString pref, city, street;
        ASSERT_TRUE(mdlZipCode::GetZipCodeToAddress(QString::fromUtf8(c.zip), pref, city, street)) << c.zip;
        EXPECT_EQ(pref, QString::fromUtf8(c.prefecture)) << c.zip;
        EXPECT_EQ(city, QString::fromUtf8(c.city)) << c.zip;
        // The last case shows that a matching row with an empty street still counts as found.
        EXPECT_EQ(street, QString::fromUtf8(c.street)) << c.zip;
    }
    QString address, prefecture, municipality;
    ASSERT_TRUE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("13101"), address, prefecture, municipality));
    EXPECT_EQ(address, QStringLiteral("東京都千代田区"));
    ASSERT_TRUE(mdlCityCode::ConvertCityCodeToAddress(QStringLiteral("46201"), address, prefecture, municipality));
    EXPECT_EQ(prefecture, QStringLiteral("鹿児島県"));
    EXPECT_EQ(municipality, QStringLiteral("鹿児島市"));

    mdlCityCode::CityCodeList list;
    ASSERT_TRUE(list.Open());
    const QList<mdlCityCode::PickerItem> tokyo = list.MunicipalityItems(13);
    EXPECT_EQ(tokyo.size(), 62);
    ASSERT_FALSE(tokyo.isEmpty());
    EXPECT_EQ(tokyo.first().text, QStringLiteral("101: 千代田区"));
    // The whole run against the shipped data raises no prompt.
    EXPECT_TRUE(prompts.shown().isEmpty());
}
