#include "sheets/SheetFixture.h"

#include "shell/basDriveInfo.h"
#include "shell/basGetSpecialFolder.h"
#include "platform/widgets/TypingRules.h"
#include "sheets/frmSpreadFileInput.h"
#include "sheets/frmSpreadImport.h"
#include "sheets/frmSpreadImportMsg.h"
#include "sheets/frmSpreadOpenDlg.h"
#include "sheets/frmSpreadSaveDlg.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace sheettest;

namespace {

class SpreadDialogsTest : public SheetTest {
protected:
    void TearDown() override
    {
        frmSpreadImport::setDrives({});
        SheetTest::TearDown();
    }

    static QStringList names(const QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }

    // A source folder of its own, on a drive the wizard sees as the given kind.
    QString sourceOn(int kind, bool ready = true)
    {
        const QString source = testsupport::TestEnvironment::freshFolder() + u'/';
        frmSpreadImport::Drives drives;
        drives.logicalDrives = [source] { return QStringList{QStringLiteral("/"), source}; };
        drives.root = [source](const QString &path) { return path.startsWith(source) ? source : QStringLiteral("/"); };
        drives.kind = [source, kind](const QString &root) {
            return root == source ? kind : int(basDriveInfo::DriveFixed);
        };
        drives.ready = [ready](const QString &) { return ready; };
        frmSpreadImport::setDrives(drives);
        return source;
    }
};

TEST_F(SpreadDialogsTest, OpenDialogListsTheFolderAndFallsBackWhenItIsGone)
{
    gSpreadFolder = folder + QStringLiteral("removed/");
    {
        frmSpreadOpenDlg dialog;
        EXPECT_EQ(gSpreadFolder, MdlMain::GetAppPath());
        EXPECT_EQ(dialog.txtFolder->text(), MdlMain::GetAppPath());
    }

    // An empty folder leaves nothing to open or delete; new, browse and import still work.
    gSpreadFolder = folder;
    {
        frmSpreadOpenDlg dialog;
        EXPECT_EQ(dialog.lvwFile->topLevelItemCount(), 0);
        EXPECT_FALSE(dialog.cmdOpen->isEnabled());
        EXPECT_FALSE(dialog.cmdDelete->isEnabled());
        EXPECT_TRUE(dialog.cmdNew->isEnabled());
        EXPECT_TRUE(dialog.cmdBrowse->isEnabled());
        EXPECT_TRUE(dialog.cmdImport->isEnabled());
        dialog.cmdNew->click();
        EXPECT_EQ(dialog.BtnType(), frmSpreadOpenDlg::New);
    }

    writeSheet(folder + QStringLiteral("b.spr"), QStringLiteral("b"));
    writeSheet(folder + QStringLiteral("a.spr"), QStringLiteral("a"));
    writeFile(folder + QStringLiteral("c.txt"), "c");
    frmSpreadOpenDlg dialog;
    EXPECT_EQ(names(dialog.lvwFile), (QStringList{QStringLiteral("a.spr"), QStringLiteral("b.spr")}));
    EXPECT_EQ(dialog.lvwFile->currentItem()->text(0), QStringLiteral("a.spr"));
    EXPECT_EQ(dialog.lvwFile->currentItem()->text(1), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_TRUE(dialog.cmdOpen->isEnabled());

    // Every sort turns the order round, whichever column; the pop-up does the same.
    dialog.lvwFile->header()->sectionClicked(0);
    EXPECT_EQ(names(dialog.lvwFile).first(), QStringLiteral("b.spr"));
    dialog.mnuSortName->trigger();
    EXPECT_EQ(names(dialog.lvwFile).first(), QStringLiteral("a.spr"));

    // Deleting asks; the last file's deletion leaves nothing to open.
    prompts.answer(platform::vbCancel);
    dialog.cmdDelete->click();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("a.spr")));
    prompts.answer(platform::vbOK);
    dialog.cmdDelete->click();
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("a.sprを削除します。よろしいですか？"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("a.spr")));
    prompts.answer(platform::vbOK);
    dialog.cmdDelete->click();
    EXPECT_EQ(dialog.lvwFile->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.cmdOpen->isEnabled());
    EXPECT_FALSE(dialog.cmdDelete->isEnabled());

    // Another folder, chosen in the browser.
    const QString other = testsupport::TestEnvironment::freshFolder();
    writeSheet(other + QStringLiteral("/z.spr"), QStringLiteral("z"));
    files.answer(other);
    dialog.cmdFolder->click();
    EXPECT_EQ(files.shown().last().title, QStringLiteral("フォルダを選択してください"));
    EXPECT_EQ(gSpreadFolder, other + u'/');
    EXPECT_EQ(names(dialog.lvwFile), QStringList{QStringLiteral("z.spr")});
}

TEST_F(SpreadDialogsTest, SaveDialogChecksTheName)
{
    {
        frmSpreadSaveDlg dialog;
        EXPECT_EQ(dialog.txtFileName->text(), QString());
        struct Case {
            const char *typed;
            QString message;
        } refused[] = {
            {"", QStringLiteral("ファイル名を入力してください。")},
            {"ab:c", QStringLiteral("' : 'はファイル名で使用することはできません。")},
            {"a*b?c", QStringLiteral("' * 'はファイル名で使用することはできません。")},
        };
        for (const Case &c : refused) {
            dialog.txtFileName->setText(QString::fromUtf8(c.typed));
            prompts.answer(platform::vbOK);
            dialog.cmdSave->click();
            EXPECT_EQ(prompts.shown().last().text, c.message) << c.typed;
            EXPECT_EQ(dialog.BtnType(), frmSpreadSaveDlg::Cancel);
        }
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("ファイル保存"));
        EXPECT_EQ(prompts.shown()[1].icon(), platform::vbCritical);
    }
    for (const auto &[typed, saved] : {std::pair{"report", "report.spr"}, std::pair{"Report.SPR", "Report.SPR"}}) {
        frmSpreadSaveDlg dialog;
        dialog.txtFileName->setText(QString::fromLatin1(typed));
        dialog.cmdSave->click();
        EXPECT_EQ(dialog.BtnType(), frmSpreadSaveDlg::Save);
        EXPECT_EQ(dialog.SaveFileName(), QString::fromLatin1(saved));
    }

    // A name that exists asks; No keeps the dialog open. A click on a listed file takes its name.
    writeSheet(folder + QStringLiteral("there.spr"), QStringLiteral("t"));
    gSpreadFileName = QStringLiteral("C:\\old\\opened.spr");
    frmSpreadSaveDlg dialog;
    EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("opened.spr"));
    dialog.lvwFile->itemClicked(dialog.lvwFile->topLevelItem(0), 0);
    EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("there.spr"));
    prompts.answer(platform::vbNo);
    dialog.cmdSave->click();
    EXPECT_EQ(prompts.shown().last().text,
              folder + QStringLiteral("there.spr ファイルは既に存在します。\r\n上書きしますか?"));
    EXPECT_EQ(prompts.shown().last().title, QStringLiteral("名前を付けて計算データファイルの保存"));
    EXPECT_EQ(dialog.BtnType(), frmSpreadSaveDlg::Cancel);
    prompts.answer(platform::vbYes);
    dialog.cmdSave->click();
    EXPECT_EQ(dialog.BtnType(), frmSpreadSaveDlg::Save);
}

// A file's name goes into no data file: its box takes, typed or pasted, characters a data file could
// not hold.
TEST_F(SpreadDialogsTest, FileNameBoxesTakeCharactersNoDataFileHolds)
{
    frmSpreadSaveDlg save;
    frmSpreadFileInput input;
    for (QLineEdit *box : {save.txtFileName, input.txtFileName}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        platform::pasteText(box, QStringLiteral("𠮷野家の表"));
        EXPECT_EQ(box->text(), QStringLiteral("𠮷野家の表"));
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("𩸽"));
        QApplication::sendEvent(box, &typed);
        EXPECT_EQ(box->text(), QStringLiteral("𠮷野家の表𩸽"));
    }
}

TEST_F(SpreadDialogsTest, WizardStartsOnARemovableDriveElseInTheDocuments)
{
    const QString documents = testsupport::TestEnvironment::freshFolder();
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, documents);
    sourceOn(basDriveInfo::DriveFixed);
    EXPECT_EQ(frmSpreadImport::DefaultSource(), documents + u'/');
    const QString stick = sourceOn(basDriveInfo::DriveRemovable);
    frmSpreadImport wizard;
    EXPECT_EQ(wizard.txtSource->text(), stick);
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_FALSE(wizard.cmdBack->isEnabled());
}

TEST_F(SpreadDialogsTest, WizardRefusesSourcesItCannotRead)
{
    const QString title = QStringLiteral("都道府県特殊入力データファイルの読み込み");
    struct Case {
        int kind;
        bool ready;
        QString message;
    } cases[] = {
        {basDriveInfo::DriveRemovable, false, QStringLiteral("指定されたドライブの準備ができていません。ディスクを挿入して下さい。")},
        {basDriveInfo::DriveUnknown, true, QStringLiteral("指定されたドライブからは読み込めません。")},
        {basDriveInfo::DriveNoRootDir, true, QStringLiteral("指定されたドライブからは読み込めません。")},
        {basDriveInfo::DriveFixed, true,
         QStringLiteral("選択されたディスク、またはフォルダに都道府県特殊入力データファイル（Spr ファイル）は見つかりませんでした。　")},
    };
    for (const Case &c : cases) {
        const QString source = sourceOn(c.kind, c.ready);
        frmSpreadImport wizard;
        wizard.setSavePath(folder);
        wizard.txtSource->setText(source);
        prompts.answer(platform::vbOK);
        wizard.cmdNext->click();
        EXPECT_EQ(prompts.shown().last().text, c.message);
        EXPECT_EQ(prompts.shown().last().title, title);
        EXPECT_EQ(wizard.page(), 1);
    }

    // The sheet folder itself, in another letter case, is no source.
    frmSpreadImport wizard;
    wizard.setSavePath(folder);
    const QString before = wizard.txtSource->text();
    files.answer(folder.toUpper());
    prompts.answer(platform::vbOK);
    wizard.cmdSelect->click();
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("読み込み元と保存先のパスが同じです。"));
    EXPECT_EQ(wizard.txtSource->text(), before);
}

TEST_F(SpreadDialogsTest, ImportKeepsTheOldFileAsTheNextBackup)
{
    const QString source = sourceOn(basDriveInfo::DriveRemovable);
    writeFile(source + QStringLiteral("a.spr"), "imported a");
    writeFile(source + QStringLiteral("b.spr"), "imported b");
    writeFile(folder + QStringLiteral("a.spr"), "old a");
    writeFile(folder + QStringLiteral("a.bak"), "0");
    writeFile(folder + QStringLiteral("a.bak1"), "1");

    frmSpreadImport wizard;
    wizard.setSavePath(folder);
    wizard.txtSource->setText(source);
    wizard.cmdNext->click();
    ASSERT_EQ(wizard.page(), 2);
    EXPECT_EQ(wizard.cmdNext->text(), QStringLiteral("取り込む(&I)"));
    ASSERT_EQ(wizard.lstFiles->count(), 2);
    // Nothing ticked, nothing to take in.
    wizard.cmdNone->click();
    EXPECT_FALSE(wizard.cmdNext->isEnabled());
    wizard.cmdAll->click();
    EXPECT_TRUE(wizard.cmdNext->isEnabled());

    onDialog<frmSpreadImportMsg>([](frmSpreadImportMsg &d) {
        EXPECT_EQ(d.lblMessage->text(), QStringLiteral("ファイル名 \"a.spr\" は保存先に既に存在します。"));
        EXPECT_EQ(d.lblTargetSize->text(), QStringLiteral("ファイルサイズ： 5 バイト"));
        EXPECT_EQ(d.lblSourceSize->text(), QStringLiteral("ファイルサイズ： 10 バイト"));
        EXPECT_TRUE(d.lblSourceDate->text().startsWith(QStringLiteral("更新日時： ")));
        d.cmdOverwrite->click();
        return d.result();
    });
    wizard.cmdNext->click();
    EXPECT_EQ(bytesOf(folder + QStringLiteral("a.bak2")), QByteArray("old a"));
    EXPECT_EQ(bytesOf(folder + QStringLiteral("a.spr")), QByteArray("imported a"));
    EXPECT_EQ(bytesOf(folder + QStringLiteral("b.spr")), QByteArray("imported b"));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(SpreadDialogsTest, FilesThatCouldNotBeCopiedAreNamedAtTheEnd)
{
    const QString source = sourceOn(basDriveInfo::DriveFixed);
    writeFile(source + QStringLiteral("a.spr"), "a");
    writeFile(source + QStringLiteral("b.spr"), "b");
    QDir().mkpath(folder + QStringLiteral("locked"));
    frmSpreadImport wizard;
    wizard.setSavePath(folder + QStringLiteral("locked/"));
    wizard.txtSource->setText(source);
    wizard.cmdNext->click();
    ASSERT_EQ(wizard.page(), 2);
    // The files vanish from the source before they are taken in.
    QFile::remove(source + QStringLiteral("a.spr"));
    QFile::remove(source + QStringLiteral("b.spr"));
    prompts.answer(platform::vbOK);
    wizard.cmdNext->click();
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("次のファイルは読み込めませんでした。\r\na.spr\r\nb.spr"));
}

TEST_F(SpreadDialogsTest, ConflictUnderAnotherNameAndItsRefusals)
{
    const QString source = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/a.spr");
    writeFile(source, "new");
    writeFile(folder + QStringLiteral("a.spr"), "old");
    writeFile(folder + QStringLiteral("taken.spr"), "x");

    frmSpreadImportMsg conflict;
    conflict.setSrcFileName(source);
    conflict.setSaveFilePath(folder);
    // A name that exists is refused; a cancelled name dialog returns to the conflict.
    onDialog<frmSpreadFileInput>([this](frmSpreadFileInput &d) {
        EXPECT_EQ(d.txtFileName->text(), QStringLiteral("a.spr"));
        d.txtFileName->setText(QStringLiteral("taken"));
        prompts.answer(platform::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(prompts.shown().last().text, QStringLiteral("taken.spr ファイルは既に存在します。ファイル名を変更してください。"));
        EXPECT_EQ(prompts.shown().last().title, QStringLiteral("ファイルの読み込み"));
        // A name that would leave the folder is refused by its first separator.
        d.txtFileName->setText(QStringLiteral("../x"));
        prompts.answer(platform::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(prompts.shown().last().text, QStringLiteral("' / 'はファイル名で使用することはできません。"));
        EXPECT_EQ(prompts.shown().last().icon(), platform::vbCritical);
        d.txtFileName->setText(QString());
        prompts.answer(platform::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(d.txtFileName->text(), QStringLiteral("a.spr"));
        d.cmdCancel->click();
        return d.result();
    });
    conflict.cmdRename->click();
    EXPECT_EQ(conflict.result(), 0);
    EXPECT_EQ(conflict.Outcome(), frmSpreadImportMsg::Skipped);

    onDialog<frmSpreadFileInput>([](frmSpreadFileInput &d) {
        d.txtFileName->setText(QStringLiteral("a2"));
        d.cmdOK->click();
        return d.result();
    });
    conflict.cmdRename->click();
    EXPECT_EQ(conflict.Outcome(), frmSpreadImportMsg::Copied);
    EXPECT_EQ(bytesOf(folder + QStringLiteral("a2.spr")), QByteArray("new"));
    EXPECT_EQ(bytesOf(folder + QStringLiteral("a.spr")), QByteArray("old"));

    // With every backup name taken, overwriting is refused and its button disabled.
    for (int n = 0; n <= 100; ++n)
        writeFile(folder + QStringLiteral("a.bak") + (n ? QString::number(n) : QString()), "b");
    frmSpreadImportMsg full;
    full.setSrcFileName(source);
    full.setSaveFilePath(folder);
    prompts.answer(platform::vbOK);
    full.cmdOverwrite->click();
    EXPECT_EQ(prompts.shown().last().text,
              QStringLiteral("上書き保存できませんでした。「別名で保存」ボタンをクリックして別のファイル名で保存してみてください。"));
    EXPECT_FALSE(full.cmdOverwrite->isEnabled());
    EXPECT_EQ(bytesOf(folder + QStringLiteral("a.spr")), QByteArray("old"));
}

TEST_F(SpreadDialogsTest, AFailedOverwritePutsTheOldFileBack)
{
    const QString source = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/a.spr");
    writeFile(folder + QStringLiteral("a.spr"), "old");
    frmSpreadImportMsg conflict;
    conflict.setSrcFileName(source);  // gone before it is copied
    conflict.setSaveFilePath(folder);
    prompts.answer(platform::vbOK);
    conflict.cmdOverwrite->click();
    EXPECT_EQ(bytesOf(folder + QStringLiteral("a.spr")), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("a.bak")));
    EXPECT_FALSE(conflict.cmdOverwrite->isEnabled());
}

TEST_F(SpreadDialogsTest, OpenDialogImportsAndListsTheNewFiles)
{
    const QString source = sourceOn(basDriveInfo::DriveRemovable);
    writeSheet(source + QStringLiteral("in.spr"), QStringLiteral("取込"));
    frmSpreadOpenDlg dialog;
    EXPECT_EQ(dialog.lvwFile->topLevelItemCount(), 0);
    onDialog<frmSpreadImport>([](frmSpreadImport &w) {
        w.cmdNext->click();
        w.cmdNext->click();
        return w.result();
    });
    dialog.cmdImport->click();
    EXPECT_EQ(names(dialog.lvwFile), QStringList{QStringLiteral("in.spr")});
    EXPECT_TRUE(dialog.cmdOpen->isEnabled());
}

}  // namespace
