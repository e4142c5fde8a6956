#include "shell/MdlRegistory.h"

#include "platform/mdlRegControl.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basGetSpecialFolder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test gets its own settings store and documents folder, and a fresh record.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::settings::setStorageFolder(testsupport::TestEnvironment::freshFolder());
        documents = testsupport::TestEnvironment::freshFolder();
        basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, documents);
        gAppOptions = AppOptions{};
        gQdtImportSelection = QdtImportSelection{};
        gCalcProductOptions = CalcProductOptions{};
        gKeishinCalcWay = 0;
    }
    void TearDown() override
    {
        basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, QString());
        platform::settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder());
    }
    // Writes an INI file as a user or an older edition would have left it. In this format a stored
    // backslash is written "\\".
    void writeIni(const QString &title, const QByteArray &text)
    {
        QFile file(platform::settings::fileForTitle(title));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString stored(const QString &section, const QString &name)
    {
        return mdlRegControl::GetSetting(QStringLiteral("Ostrel"), section, name, QStringLiteral("<missing>"));
    }

    QString documents;
};

}  // namespace

TEST_F(SettingsTest, HandWrittenStoreLoadsIntoTheRecordAndSavesPlainTexts)
{
    writeIni(QStringLiteral("Ostrel"), R"([Options]
OpenDlg=False
SaveDlg=
OpenDlgStyle=true
SaveDlgStyle=0
SubSystemUseDefStyle=True
DataPath=
DefStyleFile=C:\\\\Ostrel\\\\Layouts\\\\Default.stn
StylePath=
EasySprflg=False
StartUpDlg=
PrtNashiMode=-1
SaveMessage=False
DblClick=abc
ShowDataDblClick=1
KeyMvNoShift=100.5
KeyMvShift=
KeyMvCtrl=2
PrtType=3
PrtAutoZoom=True
PrtBack=
ShowEachPrintSheet=TRUE

[SpreadInfo]
SpreadPath=

[LoadQdtData]
Kihondat0=False
JVDtdat1=True
meibosel=0
Taxdat1=False
)");
    MdlRegistory::LoadSettings();
    const AppOptions &o = gAppOptions;
    EXPECT_FALSE(o.OpenDlg);
    EXPECT_TRUE(o.SaveDlg);  // empty reads as the default
    EXPECT_TRUE(o.OpenDlgStyle);
    EXPECT_FALSE(o.SaveDlgStyle);
    EXPECT_TRUE(o.SubSystemUseDefStyle);
    EXPECT_FALSE(o.EasySprflg);
    EXPECT_TRUE(o.StartUpDlg);
    EXPECT_TRUE(o.PrtNashiMode);
    EXPECT_FALSE(o.SaveMessage);
    EXPECT_EQ(o.DblClick, 0);  // "abc" leaves the field as it was
    EXPECT_EQ(o.ShowDataDblClick, 1);
    EXPECT_FLOAT_EQ(o.KeyMvNoShift, 100.5f);
    EXPECT_FLOAT_EQ(o.KeyMvShift, 5.67f);
    EXPECT_FLOAT_EQ(o.KeyMvCtrl, 2.0f);
    EXPECT_EQ(o.PrtType, 3);
    EXPECT_TRUE(o.PrtAutoZoom);
    EXPECT_FALSE(o.PrtBack);
    EXPECT_TRUE(o.ShowEachPrintSheet);
    EXPECT_EQ(o.DefStyleFile, QStringLiteral("C:\\Ostrel\\Layouts\\Default.stn"));
    EXPECT_EQ(o.StylePath, QStringLiteral("C:\\Ostrel\\Layouts\\"));
    EXPECT_EQ(o.DataPath, documents + QStringLiteral("/Talvorデータ/"));
    EXPECT_TRUE(QFileInfo(documents + QStringLiteral("/Talvorデータ")).isDir());
    EXPECT_EQ(gSpreadFolder, MdlMain::GetAppPath());

    const QdtImportSelection &q = gQdtImportSelection;
    EXPECT_EQ(q.Kihon[0], 0);
    EXPECT_EQ(q.Kihon[17], -1);
    EXPECT_EQ(q.Kihon[18], 0);  // not kept in the settings
    EXPECT_EQ(q.Sinsei[11], -1);
    EXPECT_EQ(q.JVDt[0], -1);
    EXPECT_EQ(q.JVDt[1], -1);
    EXPECT_EQ(q.JVDt[2], 0);
    EXPECT_EQ(q.JVDt[11], -1);
    EXPECT_EQ(q.JVDt[21], 0);
    EXPECT_EQ(q.Meibo[20], -1);
    EXPECT_EQ(q.Tax[0], -1);
    EXPECT_EQ(q.Tax[1], 0);
    EXPECT_EQ(q.MeiboSel, 0);

    MdlRegistory::SaveSettings();
    const struct {
        const char *section;
        const char *name;
        QString text;
    } written[] = {
        {"Options", "OpenDlg", "False"},
        {"Options", "SaveDlg", "True"},
        {"Options", "DblClick", "0"},
        {"Options", "ShowDataDblClick", "1"},
        {"Options", "KeyMvNoShift", "100.5"},
        {"Options", "KeyMvShift", "5.67"},
        {"Options", "KeyMvCtrl", "2"},
        {"Options", "PrtType", "3"},
        {"Options", "PrtNashiMode", "True"},
        {"Options", "DefStyleFile", "C:\\Ostrel\\Layouts\\Default.stn"},
        {"Options", "StylePath", "C:\\Ostrel\\Layouts\\"},
        {"Options", "DataPath", documents + QStringLiteral("/Talvorデータ/")},
        {"SpreadInfo", "SpreadPath", MdlMain::GetAppPath()},
        {"LoadQdtData", "Kihondat0", "False"},
        {"LoadQdtData", "Kihondat17", "True"},
        {"LoadQdtData", "JVDtdat2", "False"},
        {"LoadQdtData", "Taxdat1", "False"},
        {"LoadQdtData", "meibosel", "0"},
    };
    for (const auto &w : written)
        EXPECT_EQ(stored(QLatin1String(w.section), QLatin1String(w.name)), w.text) << w.name;
    EXPECT_EQ(stored(QStringLiteral("LoadQdtData"), QStringLiteral("Kihondat18")), QStringLiteral("<missing>"));

    // What was saved loads back into the same record.
    const AppOptions saved = gAppOptions;
    gAppOptions = AppOptions{};
    MdlRegistory::LoadSettings();
    EXPECT_EQ(gAppOptions.DefStyleFile, saved.DefStyleFile);
    EXPECT_EQ(gAppOptions.DataPath, saved.DataPath);
    EXPECT_FLOAT_EQ(gAppOptions.KeyMvShift, saved.KeyMvShift);
    EXPECT_EQ(gAppOptions.OpenDlg, saved.OpenDlg);
}

TEST_F(SettingsTest, EmptyStoreGivesTheDefaults)
{
    MdlRegistory::LoadSettings();
    const AppOptions &o = gAppOptions;
    EXPECT_TRUE(o.OpenDlg && o.SaveDlg && o.OpenDlgStyle && o.SaveDlgStyle);
    EXPECT_TRUE(o.EasySprflg && o.StartUpDlg && o.PrtNashiMode && o.SaveMessage);
    EXPECT_FALSE(o.SubSystemUseDefStyle || o.PrtAutoZoom || o.PrtBack || o.ShowEachPrintSheet);
    EXPECT_EQ(o.DblClick, 0);
    EXPECT_EQ(o.ShowDataDblClick, 0);
    EXPECT_FLOAT_EQ(o.KeyMvNoShift, 283.5f);
    EXPECT_FLOAT_EQ(o.KeyMvCtrl, 5.67f);
    EXPECT_EQ(o.PrtType, 0);
    EXPECT_EQ(o.DefStyleFile, MdlMain::GetAppPath() + QStringLiteral("Default.stn"));
    EXPECT_EQ(o.StylePath, MdlMain::GetAppPath());
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(gQdtImportSelection.JVDt[i], (i == 0 || i == 11) ? -1 : 0) << i;
    EXPECT_EQ(gQdtImportSelection.MeiboSel, 1);
}

TEST_F(SettingsTest, StoredPathForms)
{
    // A network path keeps its two leading backslashes; a stored layout folder gets its separator.
    writeIni(QStringLiteral("Ostrel"), R"([Options]
DefStyleFile=\\\\srv\\\\share\\\\Default.stn
StylePath=/home/u/layouts
DataPath=/home/u/data
)");
    MdlRegistory::LoadSettings();
    EXPECT_EQ(gAppOptions.DefStyleFile, QStringLiteral("\\\\srv\\share\\Default.stn"));
    EXPECT_EQ(gAppOptions.StylePath, QStringLiteral("/home/u/layouts/"));
    EXPECT_EQ(gAppOptions.DataPath, QStringLiteral("/home/u/data"));  // a stored value is used unchanged
}

TEST_F(SettingsTest, DataFolderFallsBackToTheDocumentsFolder)
{
    // Something in the way of the data folder: the documents folder itself is used.
    QFile blocker(documents + QStringLiteral("/Talvorデータ"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MdlRegistory::LoadSettings();
    EXPECT_EQ(gAppOptions.DataPath, documents + u'/');
}

TEST_F(SettingsTest, SiblingProductTitleAndOptions)
{
    MdlRegistory::LoadCalcProductSettings();
    EXPECT_EQ(gCalcProductTitle, QStringLiteral("Brambel ライト"));
    EXPECT_EQ(gCalcProductOptions.Fraction[0], 1);
    EXPECT_EQ(gCalcProductOptions.Fraction[1], 1);
    EXPECT_EQ(gCalcProductOptions.KankoCalc, 0);
    EXPECT_EQ(gCalcProductOptions.SaleFlg, 0);
    EXPECT_EQ(gCalcProductOptions.SoshihonFlg, 1);
    EXPECT_EQ(gCalcProductOptions.KansanCalc, 2);
    EXPECT_EQ(gKeishinCalcWay, 1);

    writeIni(QStringLiteral("Brambel"), "[Options]\nSoshihonFlg=0\nFraction1=2\nKansanCalc=x\nKeishinCalcWay=3\n");
    gCalcProductOptions = CalcProductOptions{};
    MdlRegistory::LoadCalcProductSettings();
    EXPECT_EQ(gCalcProductTitle, QStringLiteral("Brambel"));
    EXPECT_EQ(gCalcProductOptions.SoshihonFlg, 0);
    EXPECT_EQ(gCalcProductOptions.Fraction[1], 2);
    EXPECT_EQ(gCalcProductOptions.KansanCalc, 0);  // unreadable: unchanged
    EXPECT_EQ(gKeishinCalcWay, 3);
}

TEST_F(SettingsTest, OldVersionFoldersAreConfiguredNotGuessed)
{
    EXPECT_TRUE(MdlRegistory::OldVersionFolders().isEmpty());
    EXPECT_EQ(MdlRegistory::FindOldVersionFolder(0), QString());
    const QString old = testsupport::TestEnvironment::freshFolder() + u'/';
    MdlRegistory::SetOldVersionFolders({QStringLiteral("/no/such/Talvor2002/"), old});
    EXPECT_EQ(MdlRegistory::FindOldVersionFolder(0), old);
    EXPECT_EQ(MdlRegistory::FindOldVersionFolder(1), QString());
    MdlRegistory::SetOldVersionFolders({});
}

TEST_F(SettingsTest, AgentDetailsAreReadWithTheSettings)
{
    int calls = 0;
    MdlRegistory::SetAgentDetailsLoader([&calls] { ++calls; });
    MdlRegistory::LoadSettings();
    MdlRegistory::SetAgentDetailsLoader(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(SettingsTest, ValuesReadWhereUsedHaveTheirDefaults)
{
    using namespace SettingValues;
    const struct {
        StoredValue value;
        const char *expected;
    } rows[] = {
        {V2007FirstRun, "0"}, {TipsStyleFile, "0"}, {CompareKihon, "1"},  {SpreadRows, "500"},
        {SpreadCols, "30"},   {SprEntMove, "0"},    {MenuLeft, "0"},      {MenuWidth, "4545"},
        {UpdateCheck, "1"},   {UpdateInterval, "7"}, {UpdateCheckDate, ""}, {PropertyWidth, "3700"},
        {PropertyHeight, "6800"}, {CityCode, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(MdlRegistory::Read(row.value), QLatin1String(row.expected)) << row.value.name;

    MdlRegistory::Write(CompareKihon, QStringLiteral("0"));
    EXPECT_EQ(MdlRegistory::Read(CompareKihon), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("Options"), QStringLiteral("CompareKihon")), QStringLiteral("0"));
    EXPECT_EQ(MdlRegistory::Read(ShowMenuSide, QStringLiteral("1")), QStringLiteral("1"));

    MdlRegistory::WriteRecent("RecentFile", 2, QStringLiteral("C:\\会社\\a.qns"));
    EXPECT_EQ(MdlRegistory::ReadRecent("RecentFile", 2), QStringLiteral("C:\\会社\\a.qns"));
    EXPECT_EQ(MdlRegistory::ReadRecent("RecentFile", 1), QString());
    EXPECT_EQ(stored(QStringLiteral("RecentFile"), QStringLiteral("2")), QStringLiteral("C:\\会社\\a.qns"));
}
