#include "data/DataFileOpen.h"
#include "data/DataFileSamples.h"
#include "data/FileCommandsFixture.h"
#include "data/frmFileOpen.h"
#include "data/frmFileSave.h"
#include "layout/LayoutFixtures.h"
#include "shell/basMenuStatus.h"
#include "shell/frmMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace filetest;
using samples::Edition;

namespace {

class DataFileCommandTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        // The default layout: two sheets, 表紙 and Sheet2.
        layoutFolder = root + u("layouts/");
        QDir().mkpath(layoutFolder);
        defaultLayout = layoutFolder + u("y.stn");
        QFile f(defaultLayout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(layoutfixtures::fixture(layoutfixtures::Ver::V81));
        f.close();
        gAppOptions.DefStyleFile = defaultLayout;
    }

    // A readable 9.2 file of the data folder naming the company.
    QString sample(const QString &name, const QString &company = QString())
    {
        return dataFile(name, samples::SampleFile(Edition::V92, {company.isEmpty() ? name : company, u("ｶﾅ"), u("1"), QString()}));
    }

    // Everything an open that fails or is cancelled must leave as it was.
    struct Snapshot {
        RecordSet records;
        QString current, title, style;
        QStringList recent, sheets;
        bool dataChanged, designChanged, oldFormat;
        qsizetype navigatorCalls;
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot snapshot() const
    {
        return {gRecordSet,        gCurrentDataFile, frame->windowTitle(), gStyleFile,       recentFiles(),
                sheetNames(),      gDataChanged,     gDesignChanged,       gDataFileIsOldFormat,
                navigator.calls.size()};
    }

    QString layoutFolder, defaultLayout;
};

QByteArray headerOnly(int major, int minor)
{
    return testsupport::ByteBuilder().str(u("Talvor")).i16(3).i16(0).i16(7).i16(major).i16(minor).f64(0).zeros(32).bytes();
}

}  // namespace

// Every edition opens from a path: read, caption with both names, first in the recent list, the
// navigator showing its documents and the layout's sheets. The own open dialog is not shown for a
// path given.
TEST_F(DataFileCommandTest, EveryEditionOpensFromAPath)
{
    gAppOptions.OpenDlg = true;
    for (Edition e : samples::AllEditions) {
        SCOPED_TRACE(samples::EditionName(e));
        const QString name = u("x") + QString::fromLatin1(samples::EditionName(e)) + u(".qns");
        const QString path = dataFile(name, samples::SampleFile(e, {u("会社") + name, u("ｶﾅ"), u("3"), QString()}));
        data.mnuFileOpen_Click(path, QString());
        EXPECT_TRUE(modals.shown().isEmpty());
        EXPECT_EQ(gCurrentDataFile, path);
        EXPECT_EQ(frame->windowTitle(), caption(name, u("y.stn")));
        EXPECT_EQ(recentFiles()[0], u("&1 ") + path);
        ASSERT_FALSE(navigator.calls.isEmpty());
        EXPECT_EQ(navigator.calls.last(), navigator.calls.size() == 1 ? u("Show") : u("UpdateList"));
        EXPECT_EQ(navigator.sheetsSeen, (QStringList{u("表紙"), u("Sheet2")}));
        if (e != Edition::V98) {
            EXPECT_EQ(gKihonData.CorpName[0], u("会社") + name);
        }
        EXPECT_FALSE(gDataChanged);
        EXPECT_TRUE(prompts.shown().isEmpty());
    }
}

// Start-up hands the command-line path to the open command: it opens whatever OpenDlg says.
TEST_F(DataFileCommandTest, CommandLinePathOpensAtStartUp)
{
    gAppOptions.OpenDlg = true;
    gAppOptions.StartUpDlg = true;
    const QString path = sample(u("起動.qns"));
    gCurrentDataFile = path;
    frame->MDIForm_Load();
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(gCurrentDataFile, path);
    EXPECT_EQ(frame->windowTitle(), caption(u("起動.qns"), u("y.stn")));
    EXPECT_EQ(recentFiles()[0], u("&1 ") + path);
    EXPECT_EQ(navigator.calls, QStringList{u("Show")});
}

// A file that cannot be read leaves the open document wholly as it was, after its message.
TEST_F(DataFileCommandTest, UnreadableFilesLeaveTheOpenDocument)
{
    data.mnuFileOpen_Click(sample(u("前.qns"), u("前の会社")), QString());
    ASSERT_EQ(gKihonData.CorpName[0], u("前の会社"));
    gKihonData.CorpName[1] = u("入力中の住所");
    gDataChanged = false;

    const QByteArray whole = samples::SampleFile(Edition::V92);
    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {u("truncated.qns"), whole.left(whole.size() / 2), u("このファイルは破損しているため読み込めません。")},
        {u("major6.qns"), headerOnly(6, 0),
         u("このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。")},
        {u("major7.qns"), headerOnly(7, 1),
         u("このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。")},
        {u("a.txt"), whole, u("a.txtは入札データファイルではありません。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = dataFile(c.name, c.bytes);
        const Snapshot before = snapshot();
        prompts.clear();
        prompts.answer(platform::vbOK);
        data.mnuFileOpen_Click(path, QString());
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(c.message) || prompts.shown()[0].text.endsWith(c.message))
            << prompts.shown()[0].text.toStdString();
        EXPECT_TRUE(snapshot() == before);
    }
}

// A start-up path that cannot be read names no document afterwards, so nothing is saved over it.
TEST_F(DataFileCommandTest, UnreadableStartUpPathIsForgotten)
{
    const QByteArray whole = samples::SampleFile(Edition::V92);
    const QString path = dataFile(u("cut.qns"), whole.left(200));
    gCurrentDataFile = path;
    prompts.answer(platform::vbOK);
    data.mnuFileOpen_Click(path, QString());
    EXPECT_EQ(gCurrentDataFile, QString());
    EXPECT_TRUE(navigator.calls.isEmpty());
}

// キャンセル at the data question, or at the layout question after "No" to the data one, changes
// nothing: not the records, the file, the windows' data, nor the changed marks.
TEST_F(DataFileCommandTest, CancelAtEitherQuestionChangesNothing)
{
    const QString first = sample(u("first.qns"), u("最初"));
    const QString second = sample(u("second.qns"), u("二番目"));
    data.mnuFileOpen_Click(first, QString());
    setRecentFiles({first, second});

    const QList<QList<int>> answers = {{platform::vbCancel}, {platform::vbNo, platform::vbCancel}};
    const QList<std::function<void()>> commands = {
        [&] { data.mnuFileOpen_Click(second, QString()); },
        [&] { data.OpenRecentFile(2); },
        [&] { data.NewDataFile(); },
    };
    for (int c = 0; c < commands.size(); ++c) {
        for (const QList<int> &script : answers) {
            SCOPED_TRACE(QStringLiteral("command %1, %2 answers").arg(c).arg(script.size()).toStdString());
            gKihonData.CorpName[1] = u("入力中");
            gDataChanged = true;
            gDesignChanged = true;
            const Snapshot before = snapshot();
            prompts.clear();
            for (int a : script)
                prompts.answer(a);
            commands[c]();
            EXPECT_EQ(prompts.shown().size(), script.size());
            EXPECT_TRUE(snapshot() == before);
            EXPECT_TRUE(gDataChanged);
        }
    }
}

// "No" to both questions opens the other file; the layout is read again.
TEST_F(DataFileCommandTest, NoToBothQuestionsOpensTheOtherFile)
{
    data.mnuFileOpen_Click(sample(u("first.qns")), QString());
    const QString second = sample(u("second.qns"), u("二番目"));
    gDataChanged = gDesignChanged = true;
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbNo);
    data.mnuFileOpen_Click(second, QString());
    EXPECT_EQ(gCurrentDataFile, second);
    EXPECT_EQ(gKihonData.CorpName[0], u("二番目"));
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(DataFileCommandTest, RecentListMovesOpenedFilesUp)
{
    QStringList paths;
    for (const char *name : {"X.qns", "Y.qns", "Z.qns", "W.qns", "V.qns"})
        paths << sample(u(name));
    setRecentFiles(paths.mid(0, 4));
    data.OpenRecentFile(3);
    EXPECT_EQ(gCurrentDataFile, paths[2]);
    EXPECT_EQ(recentFiles(), (QStringList{u("&1 ") + paths[2], u("&2 ") + paths[0], u("&3 ") + paths[1],
                                          u("&4 ") + paths[3]}));
    data.mnuFileOpen_Click(paths[4], QString());
    EXPECT_EQ(recentFiles(), (QStringList{u("&1 ") + paths[4], u("&2 ") + paths[2], u("&3 ") + paths[0],
                                          u("&4 ") + paths[1]}));

    // An entry whose file is gone: the file-not-found message, nothing else.
    setRecentFiles({dataFolder + u("gone.qns")});
    prompts.answer(platform::vbOK);
    data.OpenRecentFile(1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(gCurrentDataFile, paths[4]);
    // An empty entry does nothing.
    data.OpenRecentFile(4);
    EXPECT_EQ(prompts.shown().size(), 1);
}

// The own open dialog: a row opens, 新規 starts a new document, 参照 hands over to the chooser.
TEST_F(DataFileCommandTest, OwnOpenDialogChoices)
{
    gAppOptions.OpenDlg = true;
    const QString path = sample(u("listed.qns"), u("一覧の会社"));
    modals.script(scripted<frmFileOpen>([](frmFileOpen &d) {
        ASSERT_EQ(d.lvFile->topLevelItemCount(), 1);
        d.cmdOpen->click();
    }));
    data.mnuFileOpen_Click(QString(), QString());
    EXPECT_EQ(gCurrentDataFile, path);

    modals.script(scripted<frmFileOpen>([](frmFileOpen &d) { d.cmdNew->click(); }));
    data.mnuFileOpen_Click(QString(), QString());
    EXPECT_EQ(gCurrentDataFile, dataFolder + u("書類1.qns"));
    EXPECT_EQ(gKihonData.CorpName[0], QString());
    EXPECT_EQ(frame->windowTitle(), caption(u("書類1.qns"), u("y.stn")));

    const QString elsewhere = root + u("elsewhere.qns");
    QFile::copy(path, elsewhere);
    modals.script(scripted<frmFileOpen>([](frmFileOpen &d) { d.cmdSelectFile->click(); }));
    choosers.answer(elsewhere);
    data.mnuFileOpen_Click(QString(), QString());
    EXPECT_EQ(gCurrentDataFile, elsewhere);
    ASSERT_EQ(choosers.shown().size(), 1);
    EXPECT_EQ(choosers.shown()[0].title, u("ファイルを開く"));

    // キャンセル, and a chooser cancelled, change nothing.
    modals.script(scripted<frmFileOpen>([](frmFileOpen &d) { d.cmdCancel->click(); }));
    data.mnuFileOpen_Click(QString(), QString());
    gAppOptions.OpenDlg = false;
    choosers.cancel();
    data.mnuFileOpen_Click(QString(), QString());
    EXPECT_EQ(gCurrentDataFile, elsewhere);
}

// Save-as with the own dialog appends ".qns" unless the name ends with it in any case; the chooser's
// second filter writes the 2002 format, after which overwrite asks before it writes the newest.
TEST_F(DataFileCommandTest, SaveAsNamesAndFormats)
{
    gAppOptions.SaveDlg = true;
    data.NewDataFile();
    gKihonData.CorpName[0] = u("会社A");
    gDataChanged = true;
    for (const char *typed : {"会社A", "会社A.QNS"}) {
        modals.script(scripted<frmFileSave>([typed](frmFileSave &d) {
            d.txtFileTitle->setText(u(typed));
            d.cmdSave->click();
        }));
        data.SaveDataFileAs();
    }
    EXPECT_TRUE(QFile::exists(dataFolder + u("会社A.qns")));
    EXPECT_EQ(gCurrentDataFile, dataFolder + u("会社A.QNS"));
    EXPECT_EQ(frame->windowTitle(), caption(u("会社A.QNS"), u("y.stn")));
    EXPECT_EQ(recentFiles()[0], u("&1 ") + dataFolder + u("会社A.QNS"));
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(gDataFileIsOldFormat);

    gAppOptions.SaveDlg = false;
    choosers.answer(dataFolder + u("会社B"), 1);
    data.SaveDataFileAs();
    const QString b = dataFolder + u("会社B.qns");
    ASSERT_EQ(gCurrentDataFile, b);
    EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(b, true), mdlDataFileIOBasic::dfv50);
    EXPECT_TRUE(gDataFileIsOldFormat);
    EXPECT_EQ(choosers.shown().last().title, u("名前を付けてファイルの保存"));

    const QByteArray saved = samples::ReadFile(b);
    prompts.answer(platform::vbNo);
    data.mnuFileOverWrite_Click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("最新のファイル形式で上書きします。")));
    EXPECT_EQ(samples::ReadFile(b), saved);
    prompts.answer(platform::vbYes);
    data.mnuFileOverWrite_Click();
    EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(b, true), mdlDataFileIOBasic::dfv92);
    EXPECT_FALSE(gDataFileIsOldFormat);

    choosers.answer(dataFolder + u("会社C.qns"), 2);
    data.SaveDataFileAs();
    EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(dataFolder + u("会社C.qns"), true), mdlDataFileIOBasic::dfv40);
}

// Nothing is overwritten unasked: "x" with x.qns present asks about x.qns, and No leaves it as it
// was, with the own dialog and with the chooser; a colon is refused by name.
TEST_F(DataFileCommandTest, SaveAsAsksAboutTheFinalName)
{
    const QString x = sample(u("x.qns"));
    const QByteArray before = samples::ReadFile(x);
    data.NewDataFile();
    gKihonData.CorpName[0] = u("別の会社");

    gAppOptions.SaveDlg = false;
    choosers.answer(dataFolder + u("x"));
    prompts.answer(platform::vbNo);
    data.SaveDataFileAs();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, x + u(" ファイルは既に存在します。\r\n上書きしますか?"));
    EXPECT_EQ(samples::ReadFile(x), before);

    gAppOptions.SaveDlg = true;
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbOK);
    modals.script(scripted<frmFileSave>([](frmFileSave &d) {
        d.txtFileTitle->setText(u("x"));
        d.cmdSave->click();
        d.txtFileTitle->setText(u("re:port"));
        d.cmdSave->click();
        d.cmdCancel->click();
    }));
    data.SaveDataFileAs();
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown()[2].text, u("' : 'はファイル名で使用することはできません。"));
    EXPECT_EQ(samples::ReadFile(x), before);
    EXPECT_EQ(gCurrentDataFile, dataFolder + u("書類1.qns"));
}

// Overwrite of a new document (no file yet) runs save-as; a save that fails shows its error and no
// notice, and changes nothing.
TEST_F(DataFileCommandTest, OverwriteOfANewDocumentAndAFailedSave)
{
    gAppOptions.SaveMessage = true;
    gAppOptions.SaveDlg = true;
    data.NewDataFile();
    gDataChanged = true;
    modals.script(scripted<frmFileSave>([](frmFileSave &d) {
        EXPECT_EQ(d.txtFileTitle->text(), u("書類1.qns"));
        d.cmdSave->click();
    }));
    modals.script([](QDialog &notice) {
        EXPECT_STREQ(notice.metaObject()->className(), "frmSaveMessage");
        return int(QDialog::Accepted);
    });
    data.mnuFileOverWrite_Click();
    EXPECT_TRUE(QFile::exists(dataFolder + u("書類1.qns")));
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(modals.shown(), (QList<QString>{u("frmFileSave"), u("frmSaveMessage")}));

    gAppOptions.SaveDlg = false;
    gDataChanged = true;
    choosers.answer(root + u("no such folder/y.qns"));
    prompts.answer(platform::vbOK);
    data.SaveDataFileAs();
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(modals.shown().size(), 2);
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(gCurrentDataFile, dataFolder + u("書類1.qns"));
}

// The layout a data file names: loaded from where it has moved; when it cannot be loaded (missing,
// or the settings keep the default) the default is loaded and the company record still names it,
// so the next save keeps it.
TEST_F(DataFileCommandTest, TheNamedLayoutIsKeptWhenTheDefaultStandsIn)
{
    QFile::copy(defaultLayout, layoutFolder + u("A.stn"));
    auto naming = [&](const QString &name, const QString &layoutField) {
        QByteArray bytes = samples::SampleFile(Edition::V92);
        return dataFile(name, samples::ReplaceText(bytes, u("Kihon・Other[10]"), layoutField));
    };
    const QString moved = u("D:\\Old\\A.stn");
    data.mnuFileOpen_Click(naming(u("moved.qns"), moved), QString());
    EXPECT_EQ(gStyleFile, layoutFolder + u("A.stn"));
    EXPECT_EQ(gKihonData.Other[10], layoutFolder + u("A.stn"));
    EXPECT_EQ(frame->windowTitle(), caption(u("moved.qns"), u("A.stn")));

    const QString missing = u("D:\\Old\\Missing.stn");
    const QString file = naming(u("missing.qns"), missing);
    data.mnuFileOpen_Click(file, QString());
    EXPECT_EQ(gStyleFile, defaultLayout);
    EXPECT_EQ(gKihonData.Other[10], missing);
    data.mnuFileOverWrite_Click();
    ASSERT_TRUE(DataFileOpen::ReadDataFile(file, mdlDataFileIOBasic::dfv92).ok());
    EXPECT_EQ(gKihonData.Other[10], missing);

    gAppOptions.SubSystemUseDefStyle = true;
    data.mnuFileOpen_Click(naming(u("kept.qns"), moved), QString());
    EXPECT_EQ(gStyleFile, defaultLayout);
    EXPECT_EQ(gKihonData.Other[10], moved);
}

// With every subsystem installed: opening a file shows the real navigator, which lists the
// documents and the sheets of the layout the file brings; a new document does the same.
TEST_F(DataFileCommandTest, TheNavigatorListsTheOpenedDocumentAndItsSheets)
{
    frameCommands::installSubsystems();
    choosers.cancel();  // the open at the end of the frame's load
    frame->MDIForm_Load();
    const QString path = sample(u("ナビ.qns"), u("ナビの会社"));
    frameCommands::dataFiles().mnuFileOpen_Click(path, QString());

    auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ssTrv[0]->topLevelItemCount(), 10);
    EXPECT_EQ(frameCommands::navigator().SheetNodeTexts(), (QStringList{u("表紙"), u("Sheet2")}));
    EXPECT_EQ(frame->windowTitle(), caption(u("ナビ.qns"), u("y.stn")));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), int(MenuModeNavigatorData));

    // A new document keeps the navigator and lists the default layout again.
    frameCommands::dataFiles().NewDataFile();
    EXPECT_EQ(frameCommands::navigator().window(), menu);
    EXPECT_EQ(frameCommands::navigator().SheetNodeTexts(), (QStringList{u("表紙"), u("Sheet2")}));
    EXPECT_EQ(frame->windowTitle(), caption(u("書類1.qns"), u("y.stn")));

    frameCommands::setMasters(nullptr);
    frameCommands::setPrint(nullptr);
    frameCommands::setShell(nullptr);
}

// A file that cannot be opened changes nothing of the current document: not its records, nor its
// changed mark, nor its windows, whether the open came by path, from the recent list or from the
// program's own dialog. The file is checked before the save question, so there is none.
TEST_F(DataFileCommandTest, AFailedOpenKeepsTheChangedMarkAndTheWindows)
{
    data.mnuFileOpen_Click(sample(u("前.qns"), u("前の会社")), QString());
    const QByteArray whole = samples::SampleFile(Edition::V92);
    const QString cut = dataFile(u("cut.qns"), whole.left(whole.size() - 40));
    const QString cutOld = dataFile(u("cut2002.qns"), samples::SampleFile(Edition::V50).chopped(40));
    setRecentFiles({gCurrentDataFile, cut, cutOld});
    QPointer<QWidget> window = new QWidget;
    window->setWindowTitle(u("様式１"));
    frame->AddChildForm(window);

    const struct {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        {"a cut file by path", [&] { data.mnuFileOpen_Click(cut, QString()); }},
        {"a cut file of the 2002 format by path", [&] { data.mnuFileOpen_Click(cutOld, QString()); }},
        {"a cut file from the recent list", [&] { data.OpenRecentFile(2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        gKihonData.CorpName[1] = u("入力中の住所");
        gDataChanged = true;
        const Snapshot before = snapshot();
        prompts.clear();
        prompts.answer(platform::vbOK);
        c.open();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("このファイルは破損しているため読み込めません。")))
            << prompts.shown()[0].text.toStdString();
        EXPECT_TRUE(gDataChanged);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(window && mdlControlform::LoadedForms().contains(window.data()));
    }
}

