#include "data/DataFileSamples.h"
#include "data/FileCommandsFixture.h"
#include "data/frmCopyOldDataFile.h"
#include "data/frmFileOpen.h"
#include "data/frmFileSave.h"
#include "data/frmInputName.h"
#include "data/frmSaveMessage.h"
#include "platform/widgets/TypingRules.h"
#include "support/EventLoopTurns.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace filetest;
using samples::Edition;

namespace {

class DataDialogTest : public FileCommandTest {
protected:
    QString sample(const QString &name, const QString &company = u("会社"))
    {
        return dataFile(name, samples::SampleFile(Edition::V92, {company, u("ｶﾅ"), u("12"), u("令和06年03月31日")}));
    }
    // Answers the name prompt with a name and OK.
    static platform::ModalScript typeName(const QString &name)
    {
        return scripted<frmInputName>([name](frmInputName &d) {
            d.txtFileName->setText(name);
            d.cmdOK->click();
        });
    }
    static platform::ModalScript cancelName()
    {
        return scripted<frmInputName>([](frmInputName &d) { d.cmdCancel->click(); });
    }
    // A click (press and release) and a double click at a point of the list's viewport.
    static void click(QWidget *viewport, const QPoint &at, bool twice)
    {
        const QPointF global = viewport->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(viewport, &e);
        }
        if (twice) {
            QMouseEvent e(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &e);
        }
    }
    static void pressKey(QWidget *target, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, {});
        QApplication::sendEvent(target, &e);
    }
    static void pressDelete(QWidget *list) { pressKey(list, Qt::Key_Delete); }
    static void select(FileListView &list, const QString &name)
    {
        const QList<QTreeWidgetItem *> found = list.findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list.setCurrentItem(found[0]);
    }
};

}  // namespace

// The open dialog offers no file that the open would refuse: a data file cut short, of any edition,
// is gone from the list once the files are read whole (which happens on a thread of its own after
// the list shows), and the panel shows a file that opens.
TEST_F(DataDialogTest, OpenDialogLeavesOutFilesCutShort)
{
    sample(u("whole.qns"), u("無事な会社"));
    for (Edition e : {Edition::V92, Edition::V81, Edition::V50, Edition::V40}) {
        const QByteArray bytes = samples::SampleFile(e, {u("切れた会社"), u("ｶﾅ"), u("3"), QString()});
        dataFile(u("cut") + QString::fromLatin1(samples::EditionName(e)) + u(".qns"), bytes.chopped(40));
    }
    frmFileOpen dialog;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !dialog.Checking(); }));
    EXPECT_EQ(dialog.lvFile->names(), QStringList{u("whole.qns")});
    ASSERT_NE(dialog.lvFile->selectedRow(), nullptr);
    EXPECT_EQ(dialog.lvFile->selectedRow()->text(0), u("whole.qns"));
    EXPECT_EQ(dialog.lblInfo[0]->text(), u("無事な会社"));
    EXPECT_TRUE(dialog.cmdOpen->isEnabled());
}

TEST_F(DataDialogTest, OpenDialogListsTheFolderAndShowsTheSelectedFile)
{
    sample(u("b.qns"), u("二番目の会社"));
    sample(u("a.qns"), u("最初の会社"));
    dataFile(u("foreign.qns"), samples::ForeignFile());
    frmFileOpen dialog;
    EXPECT_EQ(dialog.txtFolder->text(), QDir::cleanPath(dataFolder));
    ASSERT_EQ(dialog.lvFile->names(), (QStringList{u("a.qns"), u("b.qns")}));
    EXPECT_EQ(dialog.lvFile->selectedRow()->text(0), u("a.qns"));
    EXPECT_TRUE(dialog.cmdOpen->isEnabled());
    EXPECT_TRUE(dialog.cmdDel->isEnabled());
    // 会社名, 決算期, 決算期日, ファイル名, ファイル種類 and the hidden reading.
    EXPECT_EQ(dialog.lblInfo[0]->text(), u("最初の会社"));
    EXPECT_EQ(dialog.lblInfo[1]->text(), u("第12期"));
    EXPECT_EQ(dialog.lblInfo[2]->text(), u("2024/03/31"));
    EXPECT_EQ(dialog.lblInfo[3]->text(), u("a.qns"));
    EXPECT_EQ(dialog.lblInfo[4]->text(), u("2007形式"));
    EXPECT_FALSE(dialog.lblInfo[6]->isVisibleTo(&dialog));

    dialog.lvFile->clearSelection();
    prompts.answer(platform::vbOK);
    dialog.cmdOpen->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("ファイルが選択されていません。開くファイルを選択してください。"));
    EXPECT_TRUE(dialog.Canceled);

    select(*dialog.lvFile, u("b.qns"));
    emit dialog.lvFile->itemClicked(dialog.lvFile->currentItem(), 0);
    EXPECT_EQ(dialog.lblInfo[0]->text(), u("二番目の会社"));
    dialog.cmdOpen->click();
    EXPECT_FALSE(dialog.Canceled);
    EXPECT_EQ(dialog.SelectType, 0);
    EXPECT_EQ(dialog.SelectFile, dataFolder + u("b.qns"));
}

// The open dialog starts with the keyboard in its list, so Down and Return open a file without the
// mouse (it started on 場所変更, where Return changed the data folder instead).
TEST_F(DataDialogTest, TheKeyboardStartsInTheListAndReturnOpensTheRowChosenByKeys)
{
    sample(u("a.qns"), u("最初の会社"));
    sample(u("b.qns"), u("二番目の会社"));
    frmFileOpen dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.lvFile);
    pressKey(dialog.lvFile, Qt::Key_Down);
    pressKey(dialog.lvFile, Qt::Key_Return);
    EXPECT_FALSE(dialog.Canceled);
    EXPECT_EQ(dialog.SelectType, 0);
    EXPECT_EQ(dialog.SelectFile, dataFolder + u("b.qns"));
}

TEST_F(DataDialogTest, AMissingDataFolderFallsBackToTheDefaultOne)
{
    gAppOptions.DataPath = u("C:\\Program Files\\Talvor2002\\");
    frmFileOpen dialog;
    const QString fallback = root + u("documents/Talvorデータ/");
    EXPECT_EQ(gAppOptions.DataPath, fallback);
    EXPECT_EQ(dialog.Folder(), fallback);
    EXPECT_EQ(dialog.lvFile->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.cmdOpen->isEnabled());
    EXPECT_FALSE(dialog.cmdDel->isEnabled());
    EXPECT_EQ(dialog.lblInfo[3]->text(), QString());
}

// コピー asks for a name: the extension rule, and no name that leaves the folder or names a file that
// is there, listed or not.
TEST_F(DataDialogTest, CopyCreatesOnlyNewFilesInTheFolder)
{
    const QString source = sample(u("src.qns"));
    const QString foreign = dataFile(u("foreign.qns"), samples::ForeignFile());
    frmFileOpen dialog;
    const QStringList duplicate{u("同じファイル名が存在します。ファイル名を変更して下さい　")};

    struct Step {
        QStringList names;      // answers to the prompt, in order; a missing last one cancels
        QStringList messages;   // prompts expected
        const char *created;    // the new file, "" none
    } steps[] = {
        {{u("abc")}, {}, "abc.qns"},
        {{u("ABC.QNS"), u("a.qn")}, duplicate, "a.qn.qns"},
        {{u("../x")}, {u("' / 'はファイル名で使用することはできません。")}, ""},
        {{u("foreign")}, duplicate, ""},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.names.join(u',').toStdString());
        const QStringList before = QDir(dataFolder).entryList(QDir::Files);
        select(*dialog.lvFile, u("src.qns"));
        for (const QString &name : s.names)
            modals.script(typeName(name));
        if (!*s.created)
            modals.script(cancelName());
        prompts.clear();
        for (int i = 0; i < s.messages.size(); ++i)
            prompts.answer(platform::vbOK);
        dialog.cmdCopy->click();
        QStringList texts;
        for (const platform::PromptRequest &r : prompts.shown())
            texts << r.text;
        EXPECT_EQ(texts, s.messages);
        const QStringList after = QDir(dataFolder).entryList(QDir::Files);
        if (*s.created) {
            EXPECT_EQ(samples::ReadFile(dataFolder + u(s.created)), samples::ReadFile(source));
            EXPECT_TRUE(dialog.lvFile->names().contains(u(s.created)));
            EXPECT_EQ(after.size(), before.size() + 1);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_FALSE(QFile::exists(root + u("x.qns")));
    EXPECT_EQ(samples::ReadFile(foreign), samples::ForeignFile());
}

// The save dialog lists no damaged file either: its row goes once the file is read whole, which
// happens off the interface thread after the list shows.
TEST_F(DataDialogTest, SaveDialogLeavesOutFilesCutShort)
{
    sample(u("whole.qns"), u("無事な会社"));
    for (Edition e : {Edition::V92, Edition::V50}) {
        const QByteArray bytes = samples::SampleFile(e, {u("切れた会社"), u("ｶﾅ"), u("3"), QString()});
        dataFile(u("cut") + QString::fromLatin1(samples::EditionName(e)) + u(".qns"), bytes.chopped(40));
    }
    frmFileSave dialog;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !dialog.Checking(); }));
    EXPECT_EQ(dialog.lvFile->names(), QStringList{u("whole.qns")});
}

// 削除 of a damaged file while its box is open: the check drops the file's row meanwhile (the box
// turns the event loop, as a real one does), and OK then deletes the file without touching the
// row again; the list and the panel go on with the file that stays. The same when the damaged row is
// not the one asked about.
TEST_F(DataDialogTest, DeleteWhileTheCheckDropsARow)
{
    // A box that runs the event loop until the check is done before it is answered.
    struct BoxTurningTheLoop : platform::PromptService {
        std::function<void()> whileOpen;
        QList<platform::PromptRequest> shown;
        int show(const platform::PromptRequest &request) override
        {
            shown << request;
            whileOpen();
            return platform::vbOK;
        }
    };
    const struct {
        const char *asked;
        QStringList left;
        const char *company;  // of the first file left, which the panel shows
    } cases[] = {
        {"a-cut.qns", {u("b.qns"), u("c.qns")}, "二番目の会社"},
        {"b.qns", {u("c.qns")}, "三番目の会社"},
    };
    for (const auto &c : cases) {
        const char *asked = c.asked;
        SCOPED_TRACE(asked);
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        dataFile(u("a-cut.qns"), samples::SampleFile(Edition::V92).chopped(40));
        sample(u("b.qns"), u("二番目の会社"));
        sample(u("c.qns"), u("三番目の会社"));
        frmFileOpen dialog;
        ASSERT_EQ(dialog.lvFile->names(), (QStringList{u("a-cut.qns"), u("b.qns"), u("c.qns")}));
        select(*dialog.lvFile, u(asked));

        BoxTurningTheLoop box;
        bool checked = false;
        box.whileOpen = [&] { checked = testsupport::processEventsUntil([&] { return !dialog.Checking(); }); };
        platform::ScopedPromptService scoped(&box);
        dialog.cmdDel->click();
        ASSERT_EQ(box.shown.size(), 1);
        ASSERT_TRUE(checked);
        EXPECT_EQ(box.shown[0].text, u(asked) + u("を削除します。よろしいですか？"));
        EXPECT_FALSE(QFile::exists(dataFolder + u(asked)));
        EXPECT_EQ(dialog.lvFile->names(), c.left);
        ASSERT_NE(dialog.lvFile->selectedRow(), nullptr);
        EXPECT_EQ(dialog.lvFile->selectedRow()->text(0), c.left.first());
        EXPECT_EQ(dialog.lblInfo[0]->text(), u(c.company));
    }
}

// 削除 asks first; a file that stays keeps its row, with the error.
TEST_F(DataDialogTest, DeleteKeepsTheRowOfAFileThatStays)
{
    sample(u("a.qns"));
    const QString b = sample(u("b.qns"));
    frmFileOpen dialog;
    select(*dialog.lvFile, u("b.qns"));
    prompts.answer(platform::vbCancel);
    dialog.cmdDel->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("b.qnsを削除します。よろしいですか？"));
    EXPECT_EQ(prompts.shown()[0].defaultButtonIndex(), 1);
    EXPECT_TRUE(QFile::exists(b));

    // The file became a folder with something in it: it cannot be deleted.
    QFile::remove(b);
    QDir().mkpath(b + u("/inside"));
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    pressDelete(dialog.lvFile);
    EXPECT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(dialog.lvFile->names(), (QStringList{u("a.qns"), u("b.qns")}));

    select(*dialog.lvFile, u("a.qns"));
    prompts.answer(platform::vbOK);
    dialog.cmdDel->click();
    EXPECT_FALSE(QFile::exists(dataFolder + u("a.qns")));
    EXPECT_EQ(dialog.lvFile->names(), QStringList{u("b.qns")});
    EXPECT_EQ(dialog.lvFile->selectedRow()->text(0), u("b.qns"));
}

TEST_F(DataDialogTest, ColumnWidthsAreKeptPerDialog)
{
    {
        frmFileOpen open;
        EXPECT_EQ(open.lvFile->columnWidth(0), 2000 / 15);
        EXPECT_EQ(open.lvFile->columnWidth(6), 1500 / 15);
        open.lvFile->setColumnWidth(0, 250);
    }
    EXPECT_TRUE(MdlRegistory::Read(SettingValues::ColWidthOpen).startsWith(u("3750,1500,1905,2505,")));
    {
        frmFileOpen again;
        EXPECT_EQ(again.lvFile->columnWidth(0), 250);
        frmFileSave save;
        EXPECT_EQ(save.lvFile->columnWidth(0), 2000 / 15);
    }
    // A stored value with fewer parts, or parts that are not numbers: those columns keep the list's
    // own width.
    MdlRegistory::Write(SettingValues::ColWidthOpen, u("1500,abc"));
    frmFileOpen partial;
    EXPECT_EQ(partial.lvFile->columnWidth(0), 100);
    EXPECT_EQ(partial.lvFile->columnWidth(1), partial.lvFile->header()->defaultSectionSize());
    EXPECT_EQ(partial.lvFile->columnWidth(6), partial.lvFile->header()->defaultSectionSize());
}

// "次回からこの画面を表示しない" switches a dialog off only when a confirming button leaves it.
TEST_F(DataDialogTest, TheViewBoxCountsOnlyForConfirmingButtons)
{
    struct Case {
        const char *button;
        bool switchedOff;
    } cases[] = {{"cmdCancel", false}, {"cmdNew", true}, {"cmdSelectFile", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        gAppOptions.OpenDlg = true;
        frmFileOpen dialog;
        dialog.chkView->setChecked(true);
        dialog.findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(gAppOptions.OpenDlg, !c.switchedOff);
        EXPECT_EQ(dialog.Canceled, !c.switchedOff);
    }
    gAppOptions.SaveDlg = true;
    frmFileSave save;
    save.chkView->setChecked(true);
    save.cmdSelectFile->click();
    EXPECT_FALSE(gAppOptions.SaveDlg);
    EXPECT_FALSE(save.Canceled);
    EXPECT_EQ(save.SelectFile, QString());
    EXPECT_EQ(save.SaveVersion(), 7);
}

// Header clicks sort and toggle the order whichever column was clicked before; a double click opens
// only when the last release was over a row; the Delete key presses 削除.
TEST_F(DataDialogTest, ListClicksAndKeys)
{
    sample(u("a.qns"), u("Ｃ社"));
    sample(u("b.qns"), u("Ａ社"));
    sample(u("c.qns"), u("Ｂ社"));
    frmFileOpen dialog;
    dialog.resize(800, 600);
    dialog.show();
    QHeaderView *header = dialog.lvFile->header();
    emit header->sectionClicked(0);
    EXPECT_EQ(dialog.lvFile->names(), (QStringList{u("c.qns"), u("b.qns"), u("a.qns")}));
    emit header->sectionClicked(3);
    EXPECT_EQ(dialog.lvFile->names(), (QStringList{u("b.qns"), u("c.qns"), u("a.qns")}));
    emit header->sectionClicked(3);
    EXPECT_EQ(dialog.lvFile->names(), (QStringList{u("a.qns"), u("c.qns"), u("b.qns")}));

    QWidget *viewport = dialog.lvFile->viewport();
    const QPoint empty(10, viewport->height() - 5);
    click(viewport, empty, true);
    EXPECT_TRUE(dialog.Canceled);
    const QPoint onRow = dialog.lvFile->visualItemRect(dialog.lvFile->topLevelItem(1)).center();
    click(viewport, onRow, true);
    EXPECT_FALSE(dialog.Canceled);
    EXPECT_EQ(dialog.SelectFile, dataFolder + u("c.qns"));
}

TEST_F(DataDialogTest, NamePromptRefusesBlankNames)
{
    frmInputName prompt;
    prompt.setFormCaption(u("ファイル名入力"));
    prompt.setFileName(u("元の名前.qns"));
    EXPECT_EQ(prompt.txtFileName->selectedText(), u("元の名前.qns"));
    for (const char *blank : {"", "   ", ".qns", " .qdt ", ".qkd", ".qdk"}) {
        SCOPED_TRACE(blank);
        prompts.clear();
        prompts.answer(platform::vbOK);
        prompt.txtFileName->setText(u(blank));
        prompt.cmdOK->click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text, u("ファイル名を入力して下さい　"));
        EXPECT_EQ(prompts.shown()[0].title, u("エラー"));
        EXPECT_TRUE(prompt.Canceled());
    }
    prompt.txtFileName->setText(u("  新しい名前  "));
    prompt.cmdOK->click();
    EXPECT_FALSE(prompt.Canceled());
    EXPECT_EQ(prompt.FileName(), u("新しい名前"));
    // The close box counts as キャンセル.
    prompt.reject();
    EXPECT_TRUE(prompt.Canceled());
}

// A file's name goes into no data file: its box takes, typed or pasted, characters a data file could
// not hold.
TEST_F(DataDialogTest, FileNameBoxesTakeCharactersNoDataFileHolds)
{
    frmFileSave save;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !save.Checking(); }));
    frmInputName prompt;
    for (QLineEdit *box : {save.txtFileTitle, prompt.txtFileName}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        platform::pasteText(box, u("𠮷野家の会社"));
        EXPECT_EQ(box->text(), u("𠮷野家の会社"));
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u("𩸽"));
        QApplication::sendEvent(box, &typed);
        EXPECT_EQ(box->text(), u("𠮷野家の会社𩸽"));
    }
}

TEST_F(DataDialogTest, SaveNoticeCanBeSwitchedOff)
{
    gAppOptions.SaveMessage = true;
    modals.script(scripted<frmSaveMessage>([](frmSaveMessage &d) {
        EXPECT_EQ(d.lblMessage->text(), u("データファイルの保存が完了しました"));
        d.chkHide->setChecked(true);
        d.cmdOK->click();
    }));
    frmSaveMessage::ShowNotice(u("データファイルの保存が完了しました"));
    EXPECT_FALSE(gAppOptions.SaveMessage);
    frmSaveMessage::ShowNotice(u("書式ファイルの保存が完了しました"));
    EXPECT_EQ(modals.shown().size(), 1);
    EXPECT_EQ(frmSaveMessage().lblMessage->text(), u("都道府県特殊入力ファイルの保存が完了しました"));
}

namespace {

class CopyOldFilesTest : public DataDialogTest {
protected:
    void SetUp() override
    {
        DataDialogTest::SetUp();
        oldFolder = root + u("Talvor2002/");
        QDir().mkpath(oldFolder);
        MdlRegistory::SetOldVersionFolders({root + u("Talvor99/"), oldFolder});
    }
    void TearDown() override
    {
        MdlRegistory::SetOldVersionFolders({});
        DataDialogTest::TearDown();
    }
    QString old(const QString &name, const QByteArray &bytes)
    {
        const QString path = oldFolder + name;
        samples::WriteFile(path, bytes);
        return path;
    }
    QString oldFolder;
};

}  // namespace

TEST_F(CopyOldFilesTest, ListsTheOlderEditionsDataFiles)
{
    old(u("x.qns"), "x");
    old(u("Y.QNS"), "y");
    old(u("z.qnsx"), "z");
    QDir().mkpath(oldFolder + u("folder.qns"));
    frmCopyOldDataFile dialog;
    dialog.setShowMode(0);
    EXPECT_EQ(dialog.SourceFolder(), oldFolder);
    EXPECT_EQ(dialog.DestinationFolder(), dataFolder);
    QStringList listed;
    for (int i = 0; i < dialog.lstFile->count(); ++i)
        listed << dialog.lstFile->item(i)->text();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{u("Y.QNS"), u("x.qns")}));
    EXPECT_TRUE(dialog.chk->isVisibleTo(&dialog));
    dialog.setShowMode(1);
    EXPECT_FALSE(dialog.chk->isVisibleTo(&dialog));

    // No older edition configured: nothing is searched, nothing listed; the copy still completes.
    MdlRegistory::SetOldVersionFolders({});
    frmCopyOldDataFile none;
    none.setShowMode(0);
    EXPECT_EQ(none.SourceFolder(), QString());
    EXPECT_EQ(none.lstFile->count(), 0);
    prompts.answer(platform::vbOK);
    none.cmdCopy->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("旧データファイルのコピーは完了しました。"));
}

TEST_F(CopyOldFilesTest, OneFolderSpelledTwoWaysIsRefused)
{
    old(u("a.qns"), "a");
    frmCopyOldDataFile dialog;
    dialog.setShowMode(0);
    QDir().mkpath(root + u("other"));
    dialog.setFolder(1, root + u("other/../Talvor2002"));
    prompts.answer(platform::vbOK);
    dialog.cmdCopy->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("ファイルの保存場所が同じです。コピーは行いません。"));
    EXPECT_EQ(gAppOptions.DataPath, root + u("other/../Talvor2002/"));

    QFile::link(QDir::cleanPath(oldFolder), root + u("link"));
    dialog.setFolder(1, root + u("link"));
    prompts.answer(platform::vbOK);
    dialog.cmdCopy->click();
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[1].text, u("ファイルの保存場所が同じです。コピーは行いません。"));
}

// Three files, one of them in the destination already: two are copied silently, the third asks;
// "No" offers the save chooser, whose cancel skips the file.
TEST_F(CopyOldFilesTest, CopiesAndAsksBeforeOverwriting)
{
    old(u("a.qns"), "old a");
    old(u("b.qns"), "old b");
    old(u("c.qns"), "old c");
    const QString existing = dataFile(u("b.qns"), "new b");
    frmCopyOldDataFile dialog;
    dialog.setShowMode(0);

    prompts.answer(platform::vbNo);
    choosers.cancel();
    prompts.answer(platform::vbOK);
    dialog.cmdCopy->click();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text,
              dataFolder + u(" に ' b.qns ' と同名のファイルが存在します。\r\n上書き保存してよろしいですか?\r\n\r\n"
                             "上書き保存[はい]/別名を付けて保存[いいえ]/保存しない[キャンセル]"));
    EXPECT_EQ(prompts.shown()[0].buttons(), platform::vbYesNoCancel);
    EXPECT_EQ(prompts.shown()[1].text, u("旧データファイルのコピーは完了しました。"));
    EXPECT_EQ(samples::ReadFile(dataFolder + u("a.qns")), "old a");
    EXPECT_EQ(samples::ReadFile(dataFolder + u("c.qns")), "old c");
    EXPECT_EQ(samples::ReadFile(existing), "new b");
    ASSERT_EQ(choosers.shown().size(), 1);
    EXPECT_EQ(choosers.shown()[0].title, u("名前を付けてファイルの保存"));
    EXPECT_EQ(choosers.shown()[0].fileName, u("b.qns"));

    // Again: a and c are there now too. Yes overwrites, a name from the chooser gets ".qns", and
    // Cancel skips.
    prompts.clear();
    prompts.answer(platform::vbYes);
    prompts.answer(platform::vbNo);
    choosers.answer(dataFolder + u("b-old"));
    prompts.answer(platform::vbCancel);
    prompts.answer(platform::vbOK);
    old(u("a.qns"), "older a");
    dialog.cmdCopy->click();
    EXPECT_EQ(samples::ReadFile(dataFolder + u("a.qns")), "older a");
    EXPECT_EQ(samples::ReadFile(dataFolder + u("b-old.qns")), "old b");
    EXPECT_EQ(samples::ReadFile(existing), "new b");
    EXPECT_EQ(samples::ReadFile(dataFolder + u("c.qns")), "old c");
}

// A file that cannot be copied is named; the others are copied all the same.
TEST_F(CopyOldFilesTest, NamesTheFilesNotCopied)
{
    old(u("a.qns"), "a");
    const QString gone = old(u("gone.qns"), "gone");
    frmCopyOldDataFile dialog;
    dialog.setShowMode(0);
    QFile::remove(gone);
    prompts.answer(platform::vbOK);
    dialog.cmdCopy->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("次のファイルはコピーできませんでした。\r\n\r\ngone.qns"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(samples::ReadFile(dataFolder + u("a.qns")), "a");
}

TEST_F(CopyOldFilesTest, ClosingWithTheBoxCheckedStopsTheStartUpOffer)
{
    gAppOptions.StartUpDlg = true;
    {
        frmCopyOldDataFile dialog;
        dialog.setShowMode(1);
        dialog.chk->setChecked(true);
        dialog.cmdClose->click();
    }
    EXPECT_TRUE(gAppOptions.StartUpDlg);
    frmCopyOldDataFile dialog;
    dialog.setShowMode(0);
    dialog.chk->setChecked(true);
    dialog.cmdClose->click();
    EXPECT_FALSE(gAppOptions.StartUpDlg);
}
