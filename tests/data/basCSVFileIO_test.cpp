#include "data/RecordSet.h"
#include "data/basCSVFileIO.h"
#include "platform/Cp932.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const char *SplitHeader =
    R"("No","氏名（姓）","氏名（名）","フリガナ（姓）","フリガナ（名）","生年月日","採用年月日",)"
    R"("有資格区分コード（１）","有資格区分コード（２）","有資格区分コード（３）","有資格区分コード（４）",)"
    R"("有資格区分コード（５）","有資格区分コード（６）","有資格区分コード（７）","有資格区分コード（８）",)"
    R"("有資格区分コード（９）","有資格区分コード（10）","業種コード（１）","業種コード（２）",)"
    R"("資格者証交付番号","性別","役職名","最終学校名","専攻学科",)"
    R"("法令による免許（１）","取得年月日（１）","法令による免許（２）","取得年月日（２）",)"
    R"("法令による免許（３）","取得年月日（３）","法令による免許（４）","取得年月日（４）",)"
    R"("法令による免許（５）","取得年月日（５）","経歴",)"
    R"("実務経験年数（自・年）","実務経験年数（自・月）","実務経験年数（至・年）","実務経験年数（至・月）",)"
    R"("職種","備考","技術者","専任","役員","経営","事務","株主","分類１","分類２","分類３",)"
    R"("所属営業所","常勤・非常勤","住所","経験年数",)"
    R"("その他１","その他２","その他３","その他４","その他５","その他６","その他７","その他８","その他９")";

// Everything after the name columns is the same in both modes.
const char *YamadaRest =
    R"("S45/4/1","R5/4/1","005","111","","","","","","","","","03","","A,B","男","課長""代理""","東京)"
    "\r\n"
    R"(大学","土木","一級土木施工管理技士","H10/5/1","","","","","","","","","経歴あり","10","4","20","3",)"
    R"("土木","備考","○","","","","事","○","1","","","本社","常勤","東京都","10年","x","","","","","","","","")";

QByteArray sjis(const QString &text)
{
    return platform::cp932::encode(text);
}

QString emptyFields(int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += QStringLiteral(",\"\"");
    return out;
}

MeiboRecord yamada()
{
    MeiboRecord r;
    r.SyokuinNo = QStringLiteral("001");
    r.Name = {QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("ヤマダ"), QStringLiteral("タロウ")};
    r.BirthDate = QStringLiteral("昭和45年04月01日");
    r.SaiyoDate = QStringLiteral("令和05年04月01日");
    r.SikakuCode[0] = 5;
    r.SikakuCode[1] = 111;
    r.GyosyuCode[0] = 3;
    r.SikakuNo = QStringLiteral("A,B");
    r.Sex = QStringLiteral("男");
    r.Title = QStringLiteral("課長\"代理\"");
    r.School = QStringLiteral("東京\r\n大学");
    r.Gakka = QStringLiteral("土木");
    r.MenkyoName[0] = QStringLiteral("一級土木施工管理技士");
    r.MenkyoDate[0] = QStringLiteral("H10/05/01");
    r.Keireki = QStringLiteral("経歴あり");
    r.Keiken = {QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("3")};
    r.Syokusyu = QStringLiteral("土木");
    r.Biko = QStringLiteral("備考");
    r.Bunrui[0] = QStringLiteral("○");
    r.Bunrui[7] = QStringLiteral("事");
    r.Bunrui[8] = QStringLiteral("○");
    r.Bunrui[4] = QStringLiteral("1");
    r.Jokin = 1;
    r.Eigyosyo = QStringLiteral("本社");
    r.Address = QStringLiteral("東京都");
    r.Other[9] = QStringLiteral("10年");
    r.Other[0] = QStringLiteral("x");
    return r;
}

// Display order: Sato, Yamada, the licence-5 member (skipped), the member with only a code.
RecordSet smallRoster()
{
    MeiboRecord licenceFiveOnly;
    licenceFiveOnly.SyokuinNo = QStringLiteral("002");
    licenceFiveOnly.MenkyoName[4] = QStringLiteral("免許5");
    MeiboRecord codeOnly;
    codeOnly.SikakuCode[0] = 5;
    MeiboRecord sato;
    sato.SyokuinNo = QStringLiteral("004");
    sato.Name[0] = QStringLiteral("佐藤");
    sato.BirthDate = QStringLiteral("不明");
    sato.SaiyoDate = QStringLiteral("S45/04/01");
    sato.Jokin = 3;

    RecordSet set;
    set.gMeiboList = {yamada(), licenceFiveOnly, codeOnly, sato};
    set.gMeiboCount = 4;
    set.gMeiboOrder = {3, 0, 1, 2};
    return set;
}

QByteArray encode(const RecordSet &set, bool joined)
{
    QByteArray bytes;
    const DataFileResult r = basCSVFileIO::EncodeMeiboCsv(set, joined, bytes);
    EXPECT_TRUE(r.ok()) << r.text().toStdString();
    return bytes;
}

}  // namespace

TEST(basCSVFileIO, SplitModeWritesQuotedFieldsInDisplayOrder)
{
    const QString expected = QString::fromUtf8(SplitHeader) + QStringLiteral("\r\n") +
                             QStringLiteral("\"004\",\"佐藤\",\"\",\"\",\"\",\"\",\"S45/4/1\"") + emptyFields(56) + QStringLiteral("\r\n") +
                             QStringLiteral("\"001\",\"山田\",\"太郎\",\"ヤマダ\",\"タロウ\",") + QString::fromUtf8(YamadaRest) + QStringLiteral("\r\n") +
                             QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"005\"") + emptyFields(55) + QStringLiteral("\r\n");
    const QByteArray bytes = encode(smallRoster(), false);
    EXPECT_EQ(bytes, sjis(expected));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(basCSVFileIO::MeiboCsvHeader(false).size(), 63);
}

TEST(basCSVFileIO, JoinedModeWritesOneNameAndOneReading)
{
    QString header = QString::fromUtf8(SplitHeader);
    header.replace(QStringLiteral("\"No\",\"氏名（姓）\",\"氏名（名）\",\"フリガナ（姓）\",\"フリガナ（名）\""),
                   QStringLiteral("\"No.\",\"氏名\",\"フリガナ\""));
    const QString expected = header + QStringLiteral("\r\n") +
                             QStringLiteral("\"004\",\"佐藤　\",\" \",\"\",\"S45/4/1\"") + emptyFields(56) + QStringLiteral("\r\n") +
                             QStringLiteral("\"001\",\"山田　太郎\",\"ヤマダ タロウ\",") + QString::fromUtf8(YamadaRest) + QStringLiteral("\r\n") +
                             QStringLiteral("\"\",\"　\",\" \",\"\",\"\",\"005\"") + emptyFields(55) + QStringLiteral("\r\n");
    EXPECT_EQ(encode(smallRoster(), true), sjis(expected));
    EXPECT_EQ(basCSVFileIO::MeiboCsvHeader(true).size(), 61);
}

TEST(basCSVFileIO, BlankRosterGivesTheHeaderAlone)
{
    RecordSet set;
    set.gMeiboList = QList<MeiboRecord>(50);
    set.gMeiboCount = 50;
    for (int i = 0; i < 50; ++i)
        set.gMeiboOrder.append(i);
    EXPECT_EQ(encode(set, false), sjis(QString::fromUtf8(SplitHeader) + QStringLiteral("\r\n")));
}

TEST(basCSVFileIO, DatesBecomeEraLetterAndNumbersWithoutPadding)
{
    const std::pair<const char *, const char *> cases[] = {
        {"昭和45年04月01日", "S45/4/1"}, {"令和05年04月01日", "R5/4/1"}, {"H31/04/30", "H31/4/30"},
        {"2019/5/1", "R1/5/1"},         {"明治45年07月29日", "M45/7/29"}, {"", ""},
        {"不明", ""},                    {"平成13年02月30日", ""},
    };
    for (const auto &[stored, written] : cases)
        EXPECT_EQ(basCSVFileIO::CsvDate(QString::fromUtf8(stored)), QString::fromUtf8(written)) << stored;
}

TEST(basCSVFileIO, RecordsWorthWritingHoldANameACodeANumberOrALicence)
{
    auto with = [](auto change) {
        MeiboRecord r;
        change(r);
        return basCSVFileIO::IsExported(r);
    };
    EXPECT_FALSE(with([](MeiboRecord &) {}));
    EXPECT_FALSE(with([](MeiboRecord &r) { r.MenkyoName[4] = QStringLiteral("x"); }));
    EXPECT_FALSE(with([](MeiboRecord &r) { r.SyokuinNo = QStringLiteral("9"); r.Biko = QStringLiteral("x"); }));
    EXPECT_TRUE(with([](MeiboRecord &r) { r.Name[3] = QStringLiteral("x"); }));
    EXPECT_TRUE(with([](MeiboRecord &r) { r.GyosyuCode[1] = -1; }));
    EXPECT_TRUE(with([](MeiboRecord &r) { r.SikakuNo = QStringLiteral("x"); }));
    EXPECT_TRUE(with([](MeiboRecord &r) { r.MenkyoName[3] = QStringLiteral("x"); }));
}

TEST(basCSVFileIO, SavingReplacesAFileWholeOrKeepsItOnAnyFailure)
{
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(QStringLiteral("職員名簿.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const RecordSet saved = gRecordSet;
    gRecordSet = smallRoster();
    ASSERT_TRUE(basCSVFileIO::SaveMeiboCsv(path, false).ok());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), encode(gRecordSet, false));
    written.close();

    gMeiboList[0].Title = QStringLiteral("課長😀");
    const DataFileResult refused = basCSVFileIO::SaveMeiboCsv(path, false);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.text().contains(QStringLiteral("No.「001」"))) << refused.text().toStdString();
    EXPECT_TRUE(refused.text().contains(QStringLiteral("「役職名」"))) << refused.text().toStdString();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), encode(smallRoster(), false));
    written.close();

    // A disk that fills up while the new file is written.
    gMeiboList[0].Title.clear();
    {
        testsupport::FileSizeLimit limit(512);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(basCSVFileIO::SaveMeiboCsv(path, true).number(), MdlErrTrap::errDeviceIO);
    }
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), encode(smallRoster(), false));
    written.close();

    const QString missingFolder = QDir(testsupport::TestEnvironment::freshFolder()).filePath(QStringLiteral("none/x.csv"));
    EXPECT_EQ(basCSVFileIO::SaveMeiboCsv(missingFolder, false).number(), MdlErrTrap::errPathNotFound);
    gRecordSet = saved;
}
