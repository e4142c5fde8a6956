#include "data/FileCommandsFixture.h"
#include "layout/LayoutFixtures.h"
#include "data/frmInputName.h"
#include "layout/frmStyleOpen.h"
#include "layout/frmStyleSave.h"
#include "layout/frmTipsStyle.h"
#include "layout/mdlDesign2005FileIO.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace filetest;
using layoutfixtures::Ver;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LayoutCommandTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        layoutFolder = root + u("layouts/");
        QDir().mkpath(layoutFolder);
        // No notice about the layout being remembered unless a test asks for it.
        MdlRegistory::Write(SettingValues::TipsStyleFile, u("1"));
    }

    QString layoutFile(const QString &name, Ver v)
    {
        return write(layoutFolder + name, layoutfixtures::fixture(v));
    }
    static QString write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }
    // The program's Default.stn: the generated default sheets.
    void writeProgramDefault()
    {
        mdlInitializeDesign::InitDesignSheets();
        ASSERT_TRUE(mdlDesign2005FileIO::SaveDesignFile(programFolder + u("Default.stn")));
    }
    // Opens a layout through the system's chooser.
    void openByChooser(const QString &path)
    {
        choosers.answer(path);
        layout.OpenStyleFile();
    }

    QString layoutFolder;
};

}  // namespace

// Loading the layout of a new or opened document: the default layout file, else the program's
// Default.stn (which then becomes the default), else the generated default sheets.
TEST_F(LayoutCommandTest, LoadStyleFileFallsBackInTurn)
{
    enum Def { Present, Missing, Unreadable };
    struct Case {
        Def def;
        bool programDefault;
        const char *inUse;  // "def", "program" or ""
        int messages;
    } cases[] = {
        {Present, true, "def", 0},      {Present, false, "def", 0},
        {Missing, true, "program", 0},  {Missing, false, "", 0},
        {Unreadable, true, "program", 2}, {Unreadable, false, "", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.def)).arg(c.programDefault).toStdString());
        QFile::remove(programFolder + u("Default.stn"));
        if (c.programDefault)
            writeProgramDefault();
        const QString def = layoutFolder + u("def.stn");
        QFile::remove(def);
        if (c.def == Present)
            layoutFile(u("def.stn"), Ver::V81);
        else if (c.def == Unreadable)
            write(def, layoutfixtures::fixture(Ver::V81).left(60));
        gAppOptions.DefStyleFile = def;
        gStyleFile = u("前の書式.stn");
        gStyleLoaded = !c.programDefault;
        gDesignSheets() = CDesignSheets();
        setRecentStyles({});
        prompts.clear();
        for (int i = 0; i < c.messages; ++i)
            prompts.answer(platform::vbOK);

        layout.LoadStyleFile(QString());

        const QString inUse = QString::fromLatin1(c.inUse) == u("def") ? def
                              : QString::fromLatin1(c.inUse) == u("program") ? programFolder + u("Default.stn")
                                                                             : QString();
        EXPECT_EQ(gStyleFile, inUse);
        EXPECT_EQ(gStyleLoaded, !inUse.isEmpty());
        EXPECT_EQ(recentStyles()[0], u("&1 ") + inUse);
        EXPECT_EQ(prompts.shown().size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(prompts.shown().last().text, u("既定の書式ファイルを読み込めませんでしたのでDefault書式を開きます。"));
        }
        if (c.def == Present)
            EXPECT_EQ(sheetNames(), (QStringList{u("表紙"), u("Sheet2")}));
        else
            EXPECT_EQ(sheetNames().size(), 5);
        EXPECT_EQ(gAppOptions.DefStyleFile, c.def != Present && c.programDefault ? programFolder + u("Default.stn") : def);
        EXPECT_FALSE(gDesignChanged);
    }
}

// The program's Default.stn is never written: overwrite refuses and goes on to save-as, which refuses
// it as a target as well.
TEST_F(LayoutCommandTest, TheProgramDefaultIsNeverOverwritten)
{
    writeProgramDefault();
    const QByteArray before = bytesOf(programFolder + u("Default.stn"));
    gAppOptions.DefStyleFile = programFolder + u("Default.stn");
    layout.LoadStyleFile(QString());
    ASSERT_EQ(gStyleFile, programFolder + u("Default.stn"));
    gDesignChanged = true;

    const QString refused = programFolder + u("Default.stn") +
                            u("\r\nこの書式ファイルはシステムで使用しています。ファイル名を変更して下さい。");
    prompts.answer(platform::vbOK);
    choosers.cancel();
    layout.mnuStyleOverWrite_Click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, refused);
    EXPECT_EQ(choosers.shown().size(), 1);

    prompts.answer(platform::vbOK);
    choosers.answer(programFolder + u("Default.stn"));
    layout.mnuStyleSave_Click();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[1].text, refused);
    EXPECT_EQ(bytesOf(programFolder + u("Default.stn")), before);
    EXPECT_TRUE(gDesignChanged);
}

// A layout read from version 5.0 asks before the newest format overwrites it; "No" leaves the file
// and the flags, and a failed save leaves the old-format mark.
TEST_F(LayoutCommandTest, OverwriteOfAnOlderLayoutAsksFirst)
{
    const QString v50 = layoutFile(u("v50.stn"), Ver::V50);
    const QByteArray before = bytesOf(v50);
    openByChooser(v50);
    ASSERT_EQ(gStyleFile, v50);
    ASSERT_TRUE(gStyleFileIsOldFormat);
    gDesignChanged = true;

    prompts.answer(platform::vbNo);
    layout.mnuStyleOverWrite_Click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("最新のファイル形式で上書きします。")));
    EXPECT_EQ(bytesOf(v50), before);
    EXPECT_TRUE(gStyleFileIsOldFormat);
    EXPECT_TRUE(gDesignChanged);

    // A sheet name the file cannot hold: the save fails and the layout still counts as old.
    ASSERT_TRUE(gDesignSheets().Rename(u("Sheet2"), QString::fromUtf8("シート\U0001F600")));
    prompts.answer(platform::vbYes);
    prompts.answer(platform::vbOK);
    layout.mnuStyleOverWrite_Click();
    EXPECT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(bytesOf(v50), before);
    EXPECT_TRUE(gStyleFileIsOldFormat);
    EXPECT_TRUE(gDesignChanged);

    ASSERT_TRUE(gDesignSheets().Rename(QString::fromUtf8("シート\U0001F600"), u("Sheet2")));
    prompts.answer(platform::vbYes);
    layout.mnuStyleOverWrite_Click();
    EXPECT_EQ(mdlDesignFileIOBasic::GetDesignFileVersion(v50).code, mdlDesignFileIOBasic::DesignFormat81);
    EXPECT_FALSE(gStyleFileIsOldFormat);
    EXPECT_FALSE(gDesignChanged);
    // Now in the newest format: no more question.
    layout.mnuStyleOverWrite_Click();
    EXPECT_EQ(prompts.shown().size(), 4);
}

// Overwrite does nothing while no layout file was read (the generated sheets are in use).
TEST_F(LayoutCommandTest, OverwriteWithoutALayoutFileDoesNothing)
{
    layout.LoadStyleFile(QString());
    ASSERT_FALSE(gStyleLoaded);
    gDesignChanged = true;
    layout.mnuStyleOverWrite_Click();
    EXPECT_TRUE(gDesignChanged);
    EXPECT_TRUE(choosers.shown().isEmpty());
}

// Save-as through the chooser appends ".stn" and asks about that name when it exists; the own dialog
// checks names as the data dialog does.
TEST_F(LayoutCommandTest, SaveAsNamesAreCheckedAndAskedAbout)
{
    const QString r = layoutFile(u("r.stn"), Ver::V81);
    const QByteArray before = bytesOf(r);
    layout.LoadStyleFile(layoutFile(u("in use.stn"), Ver::V81));
    gDesignChanged = true;

    choosers.answer(layoutFolder + u("r"));
    prompts.answer(platform::vbNo);
    layout.mnuStyleSave_Click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, r + u(" ファイルは既に存在します。\r\n上書きしますか?"));
    EXPECT_EQ(bytesOf(r), before);
    EXPECT_TRUE(gDesignChanged);

    choosers.answer(layoutFolder + u("new"));
    layout.mnuStyleSave_Click();
    EXPECT_EQ(gStyleFile, layoutFolder + u("new.stn"));
    EXPECT_EQ(recentStyles()[0], u("&1 ") + layoutFolder + u("new.stn"));
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(choosers.shown().last().title, u("名前を付けて書式ファイルの保存"));

    gAppOptions.SaveDlgStyle = true;
    gAppOptions.StylePath = layoutFolder;
    prompts.answer(platform::vbOK);
    modals.script(scripted<frmStyleSave>([](frmStyleSave &d) {
        EXPECT_EQ(d.txtFileTitle->text(), u("new.stn"));
        d.txtFileTitle->setText(u("re:port"));
        d.cmdSave->click();
        d.txtFileTitle->setText(u("report"));
        d.cmdSave->click();
    }));
    layout.mnuStyleSave_Click();
    EXPECT_EQ(prompts.shown().last().text, u("' : 'はファイル名で使用することはできません。"));
    EXPECT_EQ(gStyleFile, layoutFolder + u("report.stn"));
    EXPECT_EQ(mdlDesignFileIOBasic::GetDesignFileVersion(gStyleFile).code, mdlDesignFileIOBasic::DesignFormat81);
}

// Save-as of a layout read from an older version asks only when it replaces a file.
TEST_F(LayoutCommandTest, SaveAsOfAnOlderLayoutAsksOnlyOverAFile)
{
    openByChooser(layoutFile(u("v40.stn"), Ver::V40));
    ASSERT_TRUE(gStyleFileIsOldFormat);
    choosers.answer(layoutFolder + u("fresh.stn"));
    layout.mnuStyleSave_Click();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_FALSE(gStyleFileIsOldFormat);

    openByChooser(layoutFolder + u("v40.stn"));
    choosers.answer(layoutFolder + u("fresh.stn"));
    prompts.answer(platform::vbNo);
    layout.mnuStyleSave_Click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("最新の形式で保存します。")));
    EXPECT_EQ(gStyleFile, layoutFolder + u("v40.stn"));
}

// Opening a layout while no document is open makes a new one that names the layout; with a
// document open only the navigator's lists are rebuilt. Either way the document has changed and
// the notice is shown once.
TEST_F(LayoutCommandTest, OpeningALayoutMakesOrKeepsTheDocument)
{
    MdlRegistory::Write(SettingValues::TipsStyleFile, u("0"));
    const QString a = layoutFile(u("a.stn"), Ver::V80);
    gKihonData.CorpName[0] = u("前の会社");
    modals.script(scripted<frmTipsStyle>([](frmTipsStyle &d) {
        d.chkInvisibleMessage->setChecked(true);
        d.cmdOK->click();
    }));
    openByChooser(a);
    EXPECT_EQ(gCurrentDataFile, dataFolder + u("書類1.qns"));
    EXPECT_EQ(gKihonData.CorpName[0], QString());
    EXPECT_EQ(gKihonData.Other[10], a);
    EXPECT_EQ(navigator.calls, QStringList{u("Show")});
    EXPECT_EQ(navigator.sheetsSeen, (QStringList{u("表紙"), u("Sheet2")}));
    EXPECT_EQ(frame->windowTitle(), caption(u("書類1.qns"), u("a.stn")));
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(MdlRegistory::Read(SettingValues::TipsStyleFile), u("1"));
    EXPECT_EQ(modals.shown(), QList<QString>{u("frmTipsStyle")});

    gCurrentDataFile = dataFolder + u("会社.qns");
    gKihonData.CorpName[0] = u("今の会社");
    openByChooser(layoutFile(u("b.stn"), Ver::V81));
    EXPECT_EQ(gCurrentDataFile, dataFolder + u("会社.qns"));
    EXPECT_EQ(gKihonData.CorpName[0], u("今の会社"));
    EXPECT_EQ(gKihonData.Other[10], layoutFolder + u("b.stn"));
    EXPECT_EQ(navigator.calls.last(), u("InitlstSheet"));
    EXPECT_EQ(modals.shown().size(), 1);
    EXPECT_EQ(recentStyles().mid(0, 2), (QStringList{u("&1 ") + layoutFolder + u("b.stn"), u("&2 ") + a}));
}

// Refusals of the open commands: a file that is no layout, キャンセル at the layout question, a
// recent entry whose file is gone. The layout in use stays.
TEST_F(LayoutCommandTest, OpenRefusalsLeaveTheLayout)
{
    const QString a = layoutFile(u("a.stn"), Ver::V81);
    openByChooser(a);
    const QStringList sheets = sheetNames();

    const QString text = write(layoutFolder + u("text.stn"), "not a layout");
    prompts.answer(platform::vbOK);
    openByChooser(text);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text,
              text + u("は存在しないか有効な書式ファイルではありません。\r\n\r\n詳しくは弊社サポートセンターまでお問合せ下さい。"));

    gDesignChanged = true;
    prompts.answer(platform::vbCancel);
    openByChooser(layoutFile(u("b.stn"), Ver::V81));
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(gDesignChanged);

    setRecentStyles({a, layoutFolder + u("gone.stn")});
    prompts.answer(platform::vbOK);
    layout.OpenRecentStyle(2);
    EXPECT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(gStyleFile, a);
    EXPECT_EQ(sheetNames(), sheets);

    gDesignChanged = false;
    setRecentStyles({a, layoutFolder + u("b.stn")});
    layout.OpenRecentStyle(2);
    EXPECT_EQ(gStyleFile, layoutFolder + u("b.stn"));
    EXPECT_EQ(recentStyles().mid(0, 2), (QStringList{u("&1 ") + layoutFolder + u("b.stn"), u("&2 ") + a}));
}

// 既定の書式を開く opens the default layout file; without one it loads as a new document would.
TEST_F(LayoutCommandTest, OpenDefaultStyle)
{
    const QString def = layoutFile(u("def.stn"), Ver::V81);
    gAppOptions.DefStyleFile = def;
    gCurrentDataFile = dataFolder + u("会社.qns");
    navigator.Show();
    layout.OpenDefaultStyle();
    EXPECT_EQ(gStyleFile, def);
    EXPECT_EQ(gKihonData.Other[10], QString());
    EXPECT_EQ(navigator.calls.last(), u("InitlstSheet"));
    EXPECT_TRUE(gDataChanged);

    gDataChanged = false;
    gAppOptions.DefStyleFile = layoutFolder + u("gone.stn");
    layout.OpenDefaultStyle();
    EXPECT_EQ(gStyleFile, QString());
    EXPECT_FALSE(gStyleLoaded);
    EXPECT_FALSE(gDataChanged);
}

// The own open dialog: the folder's layouts with their kinds, copies named by the layout rule, and
// 開く hands the chosen file to the command.
TEST_F(LayoutCommandTest, OwnOpenDialogListsCopiesAndOpens)
{
    gAppOptions.OpenDlgStyle = true;
    gAppOptions.StylePath = layoutFolder;
    const QString src = layoutFile(u("src.stn"), Ver::V50);
    {
        frmStyleOpen dialog;
        EXPECT_EQ(dialog.lvFile->names(), QStringList{u("src.stn")});
        EXPECT_EQ(dialog.lblInfo[1]->text(), u("2002書式ファイル"));
        EXPECT_EQ(dialog.lvFile->columnWidth(0), 3000 / 15);
        struct Step {
            const char *name;
            const char *created;
        } steps[] = {{"abc", "abc.stn"}, {"a.stn", "a.stn"}, {"ABC.STN", ""}, {"x.st", "x.st.stn"}};
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            dialog.lvFile->setCurrentItem(dialog.lvFile->findItems(u("src.stn"), Qt::MatchExactly)[0]);
            modals.script(scripted<frmInputName>([&step](frmInputName &d) {
                d.txtFileName->setText(u(step.name));
                d.cmdOK->click();
            }));
            if (!*step.created) {
                prompts.answer(platform::vbOK);
                modals.script(scripted<frmInputName>([](frmInputName &d) { d.cmdCancel->click(); }));
            }
            dialog.cmdCopy->click();
            if (*step.created) {
                EXPECT_EQ(bytesOf(layoutFolder + u(step.created)), bytesOf(src));
            }
        }
        EXPECT_EQ(dialog.lvFile->names(), (QStringList{u("a.stn"), u("abc.stn"), u("src.stn"), u("x.st.stn")}));
        EXPECT_EQ(prompts.shown().size(), 1);
    }
    EXPECT_EQ(MdlRegistory::Read(SettingValues::ColWidthOpenStyle), u("3000,2505,1905"));

    modals.script(scripted<frmStyleOpen>([](frmStyleOpen &d) {
        d.lvFile->setCurrentItem(d.lvFile->findItems(u("src.stn"), Qt::MatchExactly)[0]);
        d.cmdOpen->click();
    }));
    layout.OpenStyleFile();
    EXPECT_EQ(gStyleFile, src);
    EXPECT_TRUE(gStyleFileIsOldFormat);
}
