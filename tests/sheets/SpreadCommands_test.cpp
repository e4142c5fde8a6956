#include "sheets/SheetFixture.h"

#include "data/frmSaveMessage.h"
#include "sheets/frmSpreadOpenDlg.h"
#include "sheets/frmSpreadSaveDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace sheettest;

namespace {

const QString Question = QStringLiteral("現在の都道府県特殊入力データは変更されています。保存しますか?");

class SpreadCommandsTest : public SheetTest {
protected:
    // The open dialog chooses a file of the sheet folder.
    void openThroughDialog(const QString &name)
    {
        onDialog<frmSpreadOpenDlg>([name](frmSpreadOpenDlg &d) {
            const auto items = d.lvwFile->findItems(name, Qt::MatchExactly);
            if (items.isEmpty()) {
                ADD_FAILURE() << "not listed: " << name.toStdString();
                return int(QDialog::Rejected);
            }
            d.lvwFile->setCurrentItem(items.first());
            d.cmdOpen->click();
            return d.result();
        });
    }
    void saveThroughDialog(const QString &name)
    {
        onDialog<frmSpreadSaveDlg>([name](frmSpreadSaveDlg &d) {
            d.txtFileName->setText(name);
            d.cmdSave->click();
            return d.result();
        });
    }
    void cancelSaveDialog()
    {
        onDialog<frmSpreadSaveDlg>([](frmSpreadSaveDlg &d) {
            d.cmdCancel->click();
            return d.result();
        });
    }
    // An opened sheet file a.spr holding "開いた" in B2, edited to "変えた" in C3.
    QString openedAndChanged()
    {
        const QString path = folder + QStringLiteral("a.spr");
        writeSheet(path, QStringLiteral("開いた"));
        openWindow();
        openThroughDialog(QStringLiteral("a.spr"));
        commands.OpenSpreadFile();
        typeInto(3, 3, QStringLiteral("変えた"));
        return path;
    }
};

TEST_F(SpreadCommandsTest, NewOnAChangedSheetWithAFileSavesItFirst)
{
    const QString path = openedAndChanged();
    ASSERT_TRUE(gSpreadHasFile);
    prompts.answer(platform::vbYes);
    commands.NewSpreadFile();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, Question);
    EXPECT_EQ(textInFile(path, 3, 3), QStringLiteral("変えた"));
    EXPECT_EQ(textInFile(path, 2, 2), QStringLiteral("開いた"));

    EXPECT_FALSE(gSpreadChanged);
    EXPECT_FALSE(gSpreadHasFile);
    EXPECT_TRUE(gSpreadFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(gSpreadWorkFile));
    EXPECT_EQ(gSpreadCells.text(3, 3), QString());
    EXPECT_EQ(grid().maxRows(), 500);
    EXPECT_EQ(grid().maxCols(), 30);
    EXPECT_EQ(grid().colWidth(2), basSpread::ColWidth);
    EXPECT_TRUE(frmSpread::instance()->windowTitle().endsWith(QStringLiteral(" - ")));
}

TEST_F(SpreadCommandsTest, YesWithoutAFileAndACancelledSaveKeepTheSheet)
{
    openWindow();
    typeInto(1, 1, QStringLiteral("未保存"));
    for (int command = 0; command < 2; ++command) {
        prompts.answer(platform::vbYes);
        if (command == 0) {
            cancelSaveDialog();
            commands.NewSpreadFile();
        } else {
            writeSheet(folder + QStringLiteral("other.spr"), QStringLiteral("別"));
            openThroughDialog(QStringLiteral("other.spr"));
            cancelSaveDialog();
            commands.OpenSpreadFile();
        }
        EXPECT_EQ(gDialogResult, -1);
        EXPECT_TRUE(gSpreadChanged);
        EXPECT_FALSE(gSpreadHasFile);
        EXPECT_EQ(gSpreadCells.text(1, 1), QStringLiteral("未保存"));
        EXPECT_EQ(grid().text(1, 1), QStringLiteral("未保存"));
    }
}

TEST_F(SpreadCommandsTest, AFailedSaveStopsNew)
{
    openedAndChanged();
    // The file's folder went away: the save fails with its message, and New does not go on.
    gSpreadFileName = folder + QStringLiteral("gone/a.spr");
    prompts.answer(platform::vbYes);
    prompts.answer(platform::vbOK);
    commands.NewSpreadFile();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_TRUE(gSpreadHasFile);
    EXPECT_EQ(gSpreadCells.text(3, 3), QStringLiteral("変えた"));
}

TEST_F(SpreadCommandsTest, OpenAcceptsSheetNamesInAnyCaseAndRefusesOthersAfterTheQuestion)
{
    writeSheet(folder + QStringLiteral("DATA.SPR"), QStringLiteral("大文字"), 40, 900);
    openWindow();
    openThroughDialog(QStringLiteral("DATA.SPR"));
    commands.OpenSpreadFile();
    EXPECT_EQ(gSpreadFileName, folder + QStringLiteral("DATA.SPR"));
    EXPECT_TRUE(gSpreadHasFile);
    EXPECT_FALSE(gSpreadChanged);
    EXPECT_EQ(gSpreadSize.Rows, 900);
    EXPECT_EQ(gSpreadSize.Cols, 40);
    EXPECT_EQ(gSpreadCells.text(2, 2), QStringLiteral("大文字"));
    EXPECT_EQ(grid().colWidth(2), 1500);
    EXPECT_FALSE(QFile::exists(gSpreadWorkFile));
    EXPECT_EQ(frmSpread::instance()->windowTitle(),
              QStringLiteral("都道府県特殊入力ウィンドウ - ") + folder + QStringLiteral("DATA.SPR"));

    // A text file chosen through the common chooser: the question first, then the refusal.
    typeInto(1, 1, QStringLiteral("変更"));
    const QString text = folder + QStringLiteral("memo.txt");
    writeFile(text, "memo");
    onDialog<frmSpreadOpenDlg>([](frmSpreadOpenDlg &d) {
        d.cmdBrowse->click();
        return d.result();
    });
    files.answer(text);
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbOK);
    commands.OpenSpreadFile();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, Question);
    EXPECT_EQ(prompts.shown()[1].text, text + QStringLiteral("はTalvorの都道府県特殊入力データファイルではありません。"));
    EXPECT_EQ(files.shown().last().title, QStringLiteral("都道府県特殊入力データファイルを開く"));
    EXPECT_EQ(gSpreadFileName, folder + QStringLiteral("DATA.SPR"));
    EXPECT_EQ(gSpreadCells.text(1, 1), QStringLiteral("変更"));
}

TEST_F(SpreadCommandsTest, AFileThatDoesNotLoadKeepsTheSheetNameFlagsAndWorkingCopy)
{
    const QString path = openedAndChanged();
    closeWindow();
    const QByteArray workingCopy = bytesOf(gSpreadWorkFile);
    ASSERT_FALSE(workingCopy.isEmpty());
    openWindow();

    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"old.spr", QByteArray("SS3\x01\x02\x03 earlier edition", 22),
         QStringLiteral("は、このバージョンで開ける都道府県特殊入力データファイルではありません。")},
        {"cut.spr", QByteArray("OSTRLGRD\x01\x00\x05\x00", 12), QStringLiteral("は壊れているため開けません。")},
    };
    for (const Case &c : cases) {
        const QString bad = folder + QString::fromLatin1(c.name);
        writeFile(bad, c.bytes);
        prompts.clear();
        openThroughDialog(QString::fromLatin1(c.name));
        prompts.answer(platform::vbNo);
        prompts.answer(platform::vbOK);
        commands.OpenSpreadFile();
        ASSERT_EQ(prompts.shown().size(), 2) << c.name;
        EXPECT_EQ(prompts.shown()[1].text, bad + c.message);
        EXPECT_EQ(gSpreadFileName, path);
        EXPECT_TRUE(gSpreadHasFile);
        EXPECT_TRUE(gSpreadChanged);
        EXPECT_EQ(gSpreadCells.text(3, 3), QStringLiteral("変えた"));
        EXPECT_EQ(grid().text(2, 2), QStringLiteral("開いた"));
        EXPECT_EQ(bytesOf(gSpreadWorkFile), workingCopy);
    }
}

TEST_F(SpreadCommandsTest, AQpnSheetIsSavedAsSprOnly)
{
    const QString qpn = folder + QStringLiteral("x.qpn");
    const QString spr = folder + QStringLiteral("x.spr");
    writeSheet(qpn, QStringLiteral("旧形式"));
    openWindow();
    onDialog<frmSpreadOpenDlg>([](frmSpreadOpenDlg &d) {
        d.cmdBrowse->click();
        return d.result();
    });
    files.answer(qpn);
    commands.OpenSpreadFile();
    ASSERT_EQ(gSpreadFileName, qpn);

    // An unrelated x.spr is not replaced unasked.
    writeFile(spr, "unrelated");
    typeInto(1, 1, QStringLiteral("新"));
    prompts.answer(platform::vbNo);
    commands.SaveSpreadFile();
    EXPECT_EQ(prompts.shown().last().text,
              spr + QStringLiteral(" ファイルは既に存在します。\r\n上書きしますか?"));
    EXPECT_EQ(bytesOf(spr), QByteArray("unrelated"));
    EXPECT_TRUE(QFile::exists(qpn));
    EXPECT_TRUE(gSpreadChanged);

    prompts.answer(platform::vbYes);
    commands.SaveSpreadFile();
    EXPECT_FALSE(QFile::exists(qpn));
    EXPECT_EQ(textInFile(spr, 1, 1), QStringLiteral("新"));
    EXPECT_EQ(textInFile(spr, 2, 2), QStringLiteral("旧形式"));
    EXPECT_EQ(gSpreadFileName, spr);
    EXPECT_TRUE(frmSpread::instance()->windowTitle().endsWith(spr));
    EXPECT_FALSE(gSpreadChanged);

    // The next save writes x.spr again without a question.
    prompts.clear();
    typeInto(1, 2, QStringLiteral("再"));
    commands.SaveSpreadFile();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(textInFile(spr, 1, 2), QStringLiteral("再"));
}

// Opening the current x.qpn sheet again after saving it at the question: the save left it as x.spr
// only, and that is what opens.
TEST_F(SpreadCommandsTest, ReopeningTheCurrentQpnSheetOpensWhatTheSaveLeft)
{
    const QString qpn = folder + QStringLiteral("x.qpn");
    const QString spr = folder + QStringLiteral("x.spr");
    writeSheet(qpn, QStringLiteral("旧形式"));
    openWindow();
    auto browse = [this] {
        onDialog<frmSpreadOpenDlg>([](frmSpreadOpenDlg &d) {
            d.cmdBrowse->click();
            return d.result();
        });
    };
    browse();
    files.answer(qpn);
    commands.OpenSpreadFile();
    ASSERT_EQ(gSpreadFileName, qpn);
    typeInto(1, 1, QStringLiteral("保存前"));

    browse();
    files.answer(qpn);
    prompts.answer(platform::vbYes);
    commands.OpenSpreadFile();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, Question);
    EXPECT_FALSE(QFile::exists(qpn));
    EXPECT_EQ(gSpreadFileName, spr);
    EXPECT_TRUE(gSpreadHasFile);
    EXPECT_FALSE(gSpreadChanged);
    EXPECT_EQ(gSpreadCells.text(1, 1), QStringLiteral("保存前"));
    EXPECT_EQ(gSpreadCells.text(2, 2), QStringLiteral("旧形式"));
    EXPECT_TRUE(frmSpread::instance()->windowTitle().endsWith(spr));
}

// A cell still being typed when 新規 or 開く is chosen counts as a change of the sheet: the question
// is asked (the sheet was otherwise unchanged), はい saves the typing, キャンセル keeps it in the sheet,
// and the new or opened sheet is not marked changed by it afterwards.
TEST_F(SpreadCommandsTest, TheCellBeingTypedIsAskedAboutBeforeNewAndOpen)
{
    const struct {
        const char *what;
        bool open;
        int answer;
    } cases[] = {
        {"新規, はい", false, platform::vbYes},
        {"新規, キャンセル", false, platform::vbCancel},
        {"開く, はい", true, platform::vbYes},
        {"開く, キャンセル", true, platform::vbCancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + QStringLiteral("a.spr");
        writeSheet(path, QStringLiteral("開いた"));
        writeSheet(folder + QStringLiteral("b.spr"), QStringLiteral("別の表"));
        openWindow();
        openThroughDialog(QStringLiteral("a.spr"));
        commands.OpenSpreadFile();
        ASSERT_EQ(gSpreadFileName, path);
        ASSERT_FALSE(gSpreadChanged);

        // Typed, not yet stored: the editor is still open.
        grid().setActiveCell(3, 3);
        grid().setFocus();
        key(Qt::Key_A, Qt::NoModifier, QStringLiteral("入"));
        ASSERT_NE(grid().editor(), nullptr);
        qobject_cast<QLineEdit *>(grid().editor())->setText(QStringLiteral("入力中"));

        prompts.clear();
        prompts.answer(c.answer);
        if (c.open)
            openThroughDialog(QStringLiteral("b.spr"));
        if (c.open)
            commands.OpenSpreadFile();
        else
            commands.NewSpreadFile();
        flush();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text, Question);
        if (c.answer == platform::vbYes) {
            EXPECT_EQ(textInFile(path, 3, 3), QStringLiteral("入力中"));
            EXPECT_FALSE(gSpreadChanged);
            EXPECT_EQ(grid().text(3, 3), QString());
            EXPECT_EQ(gSpreadFileName, c.open ? folder + QStringLiteral("b.spr") : QString());
        } else {
            EXPECT_EQ(textInFile(path, 3, 3), QString());
            EXPECT_TRUE(gSpreadChanged);
            EXPECT_EQ(gSpreadCells.text(3, 3), QStringLiteral("入力中"));
            EXPECT_EQ(gSpreadFileName, path);
        }
        closeWindow();
        gSpreadChanged = false;
    }
}

TEST_F(SpreadCommandsTest, SaveAsNamesTheSheetAndTheNoticeFollows)
{
    openWindow();
    typeInto(2, 2, QStringLiteral("名前"));
    gAppOptions.SaveMessage = true;
    saveThroughDialog(QStringLiteral("report"));
    // The notice comes once the file is written; its box switches it off for the next saves.
    const QString path = folder + QStringLiteral("report.spr");
    onDialog<frmSaveMessage>([path](frmSaveMessage &d) {
        EXPECT_EQ(d.lblMessage->text(), QStringLiteral("都道府県特殊入力ファイルの保存が完了しました"));
        EXPECT_EQ(textInFile(path, 2, 2), QStringLiteral("名前"));
        d.chkHide->setChecked(true);
        d.cmdOK->click();
        return d.result();
    });
    commands.SaveSpreadFileAs();
    EXPECT_EQ(modals.shown(), (QList<QString>{QStringLiteral("frmSpreadSaveDlg"), QStringLiteral("frmSaveMessage")}));
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_FALSE(gAppOptions.SaveMessage);
    EXPECT_EQ(gDialogResult, 0);
    EXPECT_EQ(gSpreadFileName, path);
    EXPECT_TRUE(gSpreadHasFile);
    EXPECT_FALSE(gSpreadChanged);
    EXPECT_EQ(textInFile(path, 2, 2), QStringLiteral("名前"));
    EXPECT_EQ(frmSpread::instance()->windowTitle(), QStringLiteral("都道府県特殊入力ウィンドウ - ") + path);

    // Through the common chooser, ".spr" is added and an existing name is asked about; the notice
    // stays off.
    onDialog<frmSpreadSaveDlg>([](frmSpreadSaveDlg &d) {
        d.cmdBrowse->click();
        return d.result();
    });
    files.answer(folder + QStringLiteral("report"));
    prompts.answer(platform::vbYes);
    commands.SaveSpreadFileAs();
    EXPECT_EQ(files.shown().last().title, QStringLiteral("名前を付けて都道府県特殊入力データファイルの保存"));
    EXPECT_TRUE(prompts.shown().last().text.startsWith(path));
    EXPECT_EQ(gDialogResult, 0);
}

TEST_F(SpreadCommandsTest, ShutdownWithANeverSavedSheet)
{
    openWindow();
    typeInto(4, 4, QStringLiteral("終了前"));
    // Yes, then the save dialog cancelled: the shutdown is cancelled, the sheet kept in its open window.
    prompts.answer(platform::vbYes);
    cancelSaveDialog();
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(gSpreadChanged);
    ASSERT_NE(frmSpread::instance(), nullptr);
    EXPECT_TRUE(frmSpread::instance()->isVisible());
    EXPECT_EQ(grid().text(4, 4), QStringLiteral("終了前"));

    // Yes and a name: the file holds the sheet as its window showed it, and the window goes.
    prompts.answer(platform::vbYes);
    saveThroughDialog(QStringLiteral("last"));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(textInFile(folder + QStringLiteral("last.spr"), 4, 4), QStringLiteral("終了前"));
    EXPECT_EQ(frmSpread::instance(), nullptr);
    EXPECT_FALSE(QFile::exists(gSpreadWorkFile));
}

// The sheet question answered No, then Cancel at the data question: the program stays with the sheet
// window open, showing the text, but the No stands: the next quit asks about the data alone. The sheet
// changed again is asked about again.
TEST_F(SpreadCommandsTest, NoToTheSheetThenACancelledQuitKeepsTheSheetShownAndTheNo)
{
    openWindow();
    typeInto(2, 3, QStringLiteral("入力中"));
    // Still in the cell's editor when the quit comes.
    grid().setActiveCell(3, 3);
    key(Qt::Key_B, Qt::NoModifier, QStringLiteral("未"));
    ASSERT_NE(grid().editor(), nullptr);
    gDataChanged = true;

    for (int quit = 0; quit < 2; ++quit) {
        SCOPED_TRACE(quit);
        prompts.clear();
        if (quit == 0)
            prompts.answer(platform::vbNo);
        prompts.answer(platform::vbCancel);
        EXPECT_FALSE(frame->close());
        ASSERT_EQ(prompts.shown().size(), quit == 0 ? 2 : 1);
        if (quit == 0) {
            EXPECT_EQ(prompts.shown()[0].text, Question);
        }
        EXPECT_TRUE(prompts.shown().last().text.contains(QStringLiteral("変更を保存しますか？")));
        EXPECT_FALSE(gSpreadChanged);
        EXPECT_TRUE(gDataChanged);
        ASSERT_NE(frmSpread::instance(), nullptr);
        EXPECT_TRUE(frmSpread::instance()->isVisible());
        EXPECT_EQ(grid().text(2, 3), QStringLiteral("入力中"));
        EXPECT_EQ(grid().text(3, 3), QStringLiteral("未"));
    }

    // Changed again, the sheet is asked about again. Yes with a name saves it as shown, the editor's
    // text included; No drops the data.
    typeInto(4, 3, QStringLiteral("再"));
    ASSERT_TRUE(gSpreadChanged);
    prompts.clear();
    prompts.answer(platform::vbYes);
    saveThroughDialog(QStringLiteral("kept"));
    prompts.answer(platform::vbNo);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(textInFile(folder + QStringLiteral("kept.spr"), 2, 3), QStringLiteral("入力中"));
    EXPECT_EQ(textInFile(folder + QStringLiteral("kept.spr"), 3, 3), QStringLiteral("未"));
    EXPECT_EQ(textInFile(folder + QStringLiteral("kept.spr"), 4, 3), QStringLiteral("再"));
}

TEST_F(SpreadCommandsTest, ASaveWithTheWindowClosedUsesWhatTheWindowLeft)
{
    const QString path = openedAndChanged();
    grid().setColWidth(3, 3000);
    closeWindow();
    commands.SaveSpreadFile();
    platform::grid::GridContent saved;
    ASSERT_TRUE(platform::grid::loadGridFile(path, saved));
    EXPECT_EQ(saved.cells.text(3, 3), QStringLiteral("変えた"));
    EXPECT_EQ(saved.layout.colWidth(3), 3000);

    // Without a working copy the table's texts are saved all the same.
    QFile::remove(gSpreadWorkFile);
    gSpreadCells.setText(1, 1, QStringLiteral("表から"));
    commands.SaveSpreadFile();
    EXPECT_EQ(textInFile(path, 1, 1), QStringLiteral("表から"));
}

}  // namespace
