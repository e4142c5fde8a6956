#include "data/mdlMaster.h"
#include "data/mdlcnvCode.h"
#include "platform/Cp932.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QStringList StartTitles = {"取締役", "取締役社長", "代表取締役", "代表取締役社長", "代表取締役副社長",
                                 "代表社員", "代表者", "代表理事", "理事長", "社長",
                                 "副社長", "無限責任社員", "管財人", "会長", "その他"};

// Each test works in a program folder of its own.
class SyokuMasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::TestEnvironment::freshFolder();
        platform::programFolder::setOverride(folder);
        gSyokuList = {QStringLiteral("前の職名")};
        gSyokuCount = 1;
    }
    void TearDown() override { platform::programFolder::setOverride(testsupport::TestEnvironment::programFolder()); }

    QString masterPath() const { return QDir(folder).filePath(QStringLiteral("syoku.mst")); }
    void writeMaster(const QByteArray &bytes)
    {
        QFile f(masterPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray masterBytes() const
    {
        QFile f(masterPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the main frame does at load.
    void loadAsAtStartUp()
    {
        if (!mdlMaster::LoadSyokuMaster())
            mdlMaster::InitSyokuMaster();
    }

    QString folder;
};

QByteArray sjis(const char *utf8)
{
    return platform::cp932::encode(QString::fromUtf8(utf8));
}

}  // namespace

TEST_F(SyokuMasterTest, StartUpLoadsTheFileOrFallsBackToTheDefaults)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> file;  // nullopt: no file
        QStringList loaded;
        bool error;
    };
    const Case cases[] = {
        {"missing", std::nullopt, StartTitles, false},
        {"two titles", QByteArray(" 2 \r\nA\r\nB\r\n"), {"A", "B"}, false},
        {"Japanese titles, last line without CR LF", " 2 \r\n" + sjis("部長") + "\r\n" + sjis("課長"), {"部長", "課長"}, false},
        {"empty list", QByteArray(" 0 \r\n"), {}, false},
        {"an empty title among others", QByteArray(" 3 \r\nA\r\n\r\nB\r\n"), {"A", "", "B"}, false},
        {"lines past the count", QByteArray(" 1 \r\nA\r\nB\r\n"), {"A"}, false},
        {"fewer lines than counted", QByteArray(" 3 \r\nA\r\n"), StartTitles, true},
        {"negative count", QByteArray(" -1 \r\n"), StartTitles, true},
        {"huge count", QByteArray(" 99999999 \r\n"), StartTitles, true},
        {"count that is not a number", QByteArray("abc\r\nA\r\n"), StartTitles, true},
        {"empty file", QByteArray(), StartTitles, true},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.file)
            writeMaster(*c.file);
        platform::ScriptedPrompts prompts;
        platform::ScopedPromptService scope(&prompts);
        if (c.error)
            prompts.answer(platform::vbOK);
        loadAsAtStartUp();
        EXPECT_EQ(gSyokuList, c.loaded) << c.what;
        EXPECT_EQ(gSyokuCount, c.loaded.size()) << c.what;
        ASSERT_EQ(prompts.shown().size(), c.error ? 1 : 0) << c.what;
        if (c.error) {
            EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("破損"))) << c.what;
        }
    }
}

TEST_F(SyokuMasterTest, SavingWritesTheCountAndOneTitleALineInCodePage932)
{
    mdlMaster::InitSyokuMaster();
    ASSERT_TRUE(mdlMaster::SaveSyokuMaster());
    QByteArray expected = " 15 \r\n";
    for (const QString &t : StartTitles)
        expected += platform::cp932::encode(t) + "\r\n";
    EXPECT_EQ(masterBytes(), expected);

    gSyokuList.clear();
    gSyokuCount = 0;
    ASSERT_TRUE(mdlMaster::SaveSyokuMaster());
    EXPECT_EQ(masterBytes(), QByteArray(" 0 \r\n"));
    loadAsAtStartUp();
    EXPECT_TRUE(gSyokuList.isEmpty());
}

TEST_F(SyokuMasterTest, FailedSaveReportsAndKeepsTheOldFile)
{
    writeMaster(" 1 \r\nA\r\n");
    auto expectReportedFailure = [this](const char *what) {
        platform::ScriptedPrompts prompts;
        platform::ScopedPromptService scope(&prompts);
        prompts.answer(platform::vbOK);
        EXPECT_FALSE(mdlMaster::SaveSyokuMaster()) << what;
        EXPECT_EQ(prompts.shown().size(), 1) << what;
        EXPECT_EQ(masterBytes(), QByteArray(" 1 \r\nA\r\n")) << what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("syoku.mst")}) << what;
        return prompts.shown().value(0).text;
    };

    // A title the file cannot hold.
    gSyokuList = {QStringLiteral("B"), QStringLiteral("😀")};
    gSyokuCount = 2;
    EXPECT_TRUE(expectReportedFailure("unstorable title").contains(QStringLiteral("😀")));

    // A disk that fills up while the new file is written.
    gSyokuList = QStringList(200, QString(100, u'職'));
    gSyokuCount = 200;
    testsupport::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    expectReportedFailure("full disk");
}

TEST_F(SyokuMasterTest, SaveIntoAReadOnlyFolderKeepsTheOldFile)
{
    writeMaster(" 1 \r\nA\r\n");
    gSyokuList = {QStringLiteral("B")};
    gSyokuCount = 1;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool stillWritable = probe.open(QIODevice::WriteOnly);
    if (stillWritable)
        probe.remove();
    bool saved = true;
    if (!stillWritable) {
        platform::ScriptedPrompts prompts;
        platform::ScopedPromptService scope(&prompts);
        prompts.answer(platform::vbOK);
        saved = mdlMaster::SaveSyokuMaster();
        EXPECT_EQ(prompts.shown().size(), 1);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (stillWritable)
        GTEST_SKIP() << "this user can write into read-only folders (the full-disk case covers the failure)";
    EXPECT_FALSE(saved);
    EXPECT_EQ(masterBytes(), QByteArray(" 1 \r\nA\r\n"));
}

TEST_F(SyokuMasterTest, TitleListForCellsSkipsEmptyTitles)
{
    gSyokuList = {QStringLiteral("A"), QString(), QStringLiteral("B")};
    gSyokuCount = 3;
    EXPECT_EQ(mdlMaster::GetSyokuList(), QStringLiteral("A\tB"));
    gSyokuList = {QString()};
    gSyokuCount = 1;
    EXPECT_EQ(mdlMaster::GetSyokuList(), QString());
}

TEST(mdlMaster, TitlesAreCutToTheLongestAndRefusedOutsideCodePage932)
{
    EXPECT_EQ(mdlMaster::CutTitle(QString(200, u'あ')), QString(127, u'あ'));
    EXPECT_EQ(mdlMaster::CutTitle(QString(127, u'a')).size(), 127);
    // A pair of surrogates is never split.
    const QString pairAtTheEnd = QString(126, u'a') + QStringLiteral("😀b");
    EXPECT_EQ(mdlMaster::CutTitle(pairAtTheEnd), QString(126, u'a'));
    EXPECT_TRUE(mdlMaster::TitleRefusal(QStringLiteral("工事部長")).isEmpty());
    EXPECT_FALSE(mdlMaster::TitleRefusal(QStringLiteral("課長😀")).isEmpty());
}

TEST(mdlMaster, ButtonsFollowTheListAndItsSelection)
{
    struct Case {
        int count, selected;
        bool edit, remove, up, down;
    };
    const Case cases[] = {
        {0, -1, false, false, false, false}, {1, 0, true, true, false, false}, {3, 0, true, true, false, true},
        {3, 1, true, true, true, true},      {3, 2, true, true, true, false},  {3, -1, false, true, false, false},
    };
    for (const Case &c : cases) {
        const auto b = mdlMaster::SyokuButtonStates(c.count, c.selected);
        EXPECT_EQ(b.edit, c.edit) << c.count << "/" << c.selected;
        EXPECT_EQ(b.remove, c.remove) << c.count << "/" << c.selected;
        EXPECT_EQ(b.up, c.up) << c.count << "/" << c.selected;
        EXPECT_EQ(b.down, c.down) << c.count << "/" << c.selected;
    }
}

TEST(mdlcnvCode, QualificationCodesByListPosition)
{
    const std::pair<int, const char *> cases[] = {
        {1, "111"}, {19, "239"}, {20, "42"},  {32, "52"},  {33, "142"}, {45, "152"}, {46, ""},   {47, "001"},
        {50, "004"}, {51, "155"}, {54, "168"}, {99, "291"}, {100, "167"}, {114, "298"}, {115, "061"}, {118, "099"},
        {0, ""},    {-1, ""},   {119, ""},
    };
    for (const auto &[position, code] : cases)
        EXPECT_EQ(mdlcnvCode::GetSikakuCode(position), QString::fromLatin1(code)) << position;
}
