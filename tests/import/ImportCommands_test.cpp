#include "data/mdlInitialize.h"
#include "import/FileControl.h"
#include "import/ImportCommands.h"
#include "import/ImportFixture.h"
#include "import/QdtFileBuilder.h"
#include "import/frmQdtDtSel.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class RecordingNavigator : public frameCommands::NavigatorCommands {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

// The command against scripted choosers, prompts and dialogs, with its temporary files in a folder of
// the test's own.
class ImportCommandTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_tmp = qgetenv("TMPDIR");
        tempFolder = testsupport::TestEnvironment::freshFolder();
        qputenv("TMPDIR", tempFolder.toLocal8Bit());
        fileControl::RegisterStandIn();
        frameCommands::setNavigator(&navigator);
        prompts.onUnscripted = [](const platform::PromptRequest &p) { ADD_FAILURE() << p.text.toStdString(); };
        files.onUnscripted = [](const platform::FileDialogRequest &r) { ADD_FAILURE() << r.title.toStdString(); };
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << d.metaObject()->className(); };
        mdlInitialize::InitAllData();
        gDataChanged = false;
        gQdtImportSelection = QdtImportSelection{};
        gQdtImportSelection.Kihon.fill(vbTrue);
        gQdtImportSelection.Meibo.fill(vbTrue);
        gQdtImportSelection.MeiboSel = 1;
    }
    void TearDown() override
    {
        frameCommands::setNavigator(nullptr);
        mdlCreateObject::RegisterFactory(QStringLiteral("vkcustks.FileControl"), nullptr);
        qputenv("TMPDIR", m_tmp);
        ImportTest::TearDown();
    }

    QString siblingFile(const QByteArray &bytes)
    {
        const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(QStringLiteral("会社.qdt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString goodFile()
    {
        qdtfixture::Fixture f;
        f.kihon.CorpName[0] = QStringLiteral("株式会社読込");
        f.staff = QList<MeiboRecord>(3);
        f.staff[2].Biko = QStringLiteral("三人目");
        return siblingFile(qdtfixture::Build(f).bytes);
    }
    bool temporaryFilesLeft() const { return !QDir(tempFolder).entryList(QDir::Files).isEmpty(); }

    QString tempFolder;
    RecordingNavigator navigator;
    ImportFrameCommands commands;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService promptScope{&prompts};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService fileScope{&files};
    platform::ScriptedModals modals;
    platform::ScopedModalRunner modalScope{&modals};

private:
    QByteArray m_tmp;
};

}  // namespace

TEST_F(ImportCommandTest, OKCopiesTheTickedItemsAndReports)
{
    files.answer(goodFile());
    modals.script([](QDialog &d) {
        auto &form = dynamic_cast<frmQdtDtSel &>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Brambelデータの読込"));
        form.cmdOK->click();
        return d.result();
    });
    prompts.answer(platform::vbOK);  // the missing table file
    prompts.answer(platform::vbOK);  // the completion message
    commands.mnuFileLoadQdt_Click(true);

    ASSERT_EQ(files.shown().size(), 1);
    EXPECT_EQ(files.shown()[0].title, QStringLiteral("Brambelデータファイルを開く"));
    EXPECT_EQ(files.shown()[0].filter, QStringLiteral("Brambelデータファイル (*.qdt)"));
    EXPECT_EQ(navigator.shown, 1);
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Sinhyo2006.dat")));
    const platform::PromptRequest &report = prompts.shown()[1];
    EXPECT_EQ(report.title, QStringLiteral("Brambelデータの読込"));
    EXPECT_EQ(report.icon(), platform::vbExclamation);
    EXPECT_EQ(report.text, QStringLiteral("Brambelデータの読込みが完了しました。　\n\n"
                                          "経審結果については、平成18年5月1日施行の経審計算方法により算出されました。　\n\n"
                                          "※経審計算方法はBrambelの設定を読み込んでいます。\n（変更はBrambelで行って下さい）"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(gKihonData.CorpName[0], QStringLiteral("株式会社読込"));
    EXPECT_EQ(gMeiboList[2].Biko, QStringLiteral("三人目"));
    EXPECT_FALSE(temporaryFilesLeft());
}

TEST_F(ImportCommandTest, CancelAnywhereChangesNothing)
{
    // The chooser cancelled: nothing else happens.
    files.cancel();
    commands.mnuFileLoadQdt_Click(true);
    EXPECT_TRUE(modals.shown().isEmpty());

    // すべて選択 on the staff items, then キャンセル: the stored selection and the data stay.
    gQdtImportSelection.Meibo.fill(vbFalse);
    const QdtImportSelection before = gQdtImportSelection;
    const RecordSet data = gRecordSet;
    files.answer(goodFile());
    modals.script([](QDialog &d) {
        auto &form = dynamic_cast<frmQdtDtSel &>(d);
        form.ssTrv->setCurrentItem(form.ssTrv->topLevelItem(0)->child(5));
        form.cmdAllSel->click();
        EXPECT_EQ(form.lstV->item(20)->checkState(), Qt::Checked);
        form.cmdCancel->click();
        return d.result();
    });
    commands.mnuFileLoadQdt_Click(false);
    EXPECT_EQ(navigator.shown, 0);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(gQdtImportSelection.Meibo, before.Meibo);
    EXPECT_TRUE(gRecordSet == data);
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(temporaryFilesLeft());
}

TEST_F(ImportCommandTest, AFileNotInTheConvertedLayoutGetsOneMessage)
{
    const RecordSet data = gRecordSet;
    files.answer(siblingFile(QByteArray("これは変換済みのファイルではない")));
    prompts.answer(platform::vbOK);
    commands.mnuFileLoadQdt_Click(true);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Brambelデータの読込みに失敗しました。 "));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("ファイル読み込みエラー"));
    EXPECT_EQ(prompts.shown()[0].style, platform::vbOKOnly);
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(navigator.shown, 0);
    EXPECT_TRUE(gRecordSet == data);
    EXPECT_FALSE(temporaryFilesLeft());
}

TEST_F(ImportCommandTest, TheTreeAndItsListsKeepTheTicks)
{
    gQdtImportSelection.Sinsei[3] = vbFalse;
    gQdtImportSelection.Sinsei[4] = 1;  // not exactly -1: shows unticked
    frmQdtDtSel form;
    ASSERT_EQ(form.ssTrv->topLevelItemCount(), 1);
    QTreeWidgetItem *root = form.ssTrv->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("データ"));
    ASSERT_EQ(root->childCount(), 6);
    EXPECT_EQ(root->child(5)->text(0), QStringLiteral("職員名簿"));
    EXPECT_EQ(form.mintCheck()[99], 1);
    ASSERT_EQ(form.lstV->count(), 18);
    EXPECT_EQ(form.lstV->item(11)->text(), QStringLiteral("役職･氏名"));
    EXPECT_TRUE(form.optMeibo[1]->isChecked());

    // Untick an item of 基本情報, go to 審査申請書 and back through the root: the tick is kept.
    form.lstV->item(11)->setCheckState(Qt::Unchecked);
    form.NodeClick(root->child(1));
    EXPECT_EQ(form.mintCheck()[11], vbFalse);
    ASSERT_EQ(form.lstV->count(), 8);
    EXPECT_EQ(form.lstV->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.lstV->item(4)->checkState(), Qt::Unchecked);
    form.lstV->item(3)->setCheckState(Qt::Checked);
    form.NodeClick(root);
    EXPECT_EQ(form.mintCheck()[99], 2);
    ASSERT_EQ(form.lstV->count(), 8);
    EXPECT_EQ(form.lstV->item(3)->checkState(), Qt::Checked);
    form.NodeClick(root->child(0));
    EXPECT_EQ(form.lstV->item(11)->checkState(), Qt::Unchecked);

    // OK with the technical list: the flags and the choice are stored.
    form.optMeibo[0]->setChecked(true);
    form.cmdAllCancel->click();
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    form.cmdOK->click();
    EXPECT_EQ(gQdtImportSelection.Kihon[0], vbFalse);
    EXPECT_EQ(gQdtImportSelection.Sinsei[3], vbTrue);
    EXPECT_EQ(gQdtImportSelection.MeiboSel, 0);
}

TEST_F(ImportCommandTest, OKWithNothingTickedStillCalculatesReportsAndMarksChanged)
{
    gQdtImportSelection = QdtImportSelection{};
    gQdtImportSelection.MeiboSel = 1;
    gQdtRecords.gQdtBetsuZaimuFlags[0] = 1;  // the short report
    gQdtRecords.gQdtHojinZaimu[0].Amounts[111] = platform::VbVariant::fromLong(5000);
    gKeishinCalcWay = 0;
    const RecordSet data = gRecordSet;
    frmQdtDtSel form;
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    form.cmdOK->click();
    EXPECT_TRUE(form.Imported());
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Sinhyo.dat")));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("Brambelデータの読込みが完了しました。　"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(gHyotenY.has_value());
    EXPECT_TRUE(gRecordSet == data);
}

// No table file ships: a start without one is quiet, the import says once that W keeps its stored
// value, and a damaged file is reported at start-up.
TEST_F(ImportCommandTest, AMissingTableFileIsReportedByTheImportOnlyAndADamagedOneAtStartUp)
{
    EXPECT_FALSE(commands.LoadHyotenTable());
    EXPECT_TRUE(prompts.shown().isEmpty());

    gQdtImportSelection = QdtImportSelection{};
    gQdtImportSelection.MeiboSel = 1;
    gQdtRecords.gQdtBetsuZaimuFlags[0] = 1;  // the short report: Y computes
    gQdtRecords.gQdtHojinZaimu[0].Amounts[111] = platform::VbVariant::fromLong(5000);
    frmQdtDtSel form;
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    form.cmdOK->click();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("評点Wの計算に必要なファイルSinhyo2006.datがないため、"
                                                      "評点Wは計算できませんでした。登録されている評点Wをそのまま残します。"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_TRUE(prompts.shown()[1].text.startsWith(QStringLiteral("Brambelデータの読込みが完了しました。")));

    prompts.clear();
    QFile damaged(platform::programFolder::file(QStringLiteral("Sinhyo2006.dat")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("short");
    damaged.close();
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(commands.LoadHyotenTable());
    EXPECT_EQ(prompts.shown().size(), 1);
    damaged.remove();
}

TEST(PassThroughConverter, CopiesTheFileOverTheReservedName)
{
    const QDir folder(testsupport::TestEnvironment::freshFolder());
    const QString source = folder.filePath(QStringLiteral("a.qdt"));
    const QString target = folder.filePath(QStringLiteral("b.qdt"));
    QFile s(source);
    s.open(QIODevice::WriteOnly);
    s.write("abc");
    s.close();
    QFile t(target);
    t.open(QIODevice::WriteOnly);
    t.close();
    PassThroughFileControl converter;
    EXPECT_TRUE(converter.DataConvert(source, target));
    QFile r(target);
    r.open(QIODevice::ReadOnly);
    EXPECT_EQ(r.readAll(), QByteArray("abc"));
    EXPECT_FALSE(converter.DataConvert(folder.filePath(QStringLiteral("無い.qdt")), target));
}
