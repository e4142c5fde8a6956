// Several documents printed to the PDF printer at once, walked with the keyboard alone from the
// navigator's 印刷: キャンセル in the first file chooser ends the whole run (nothing more is asked, no
// file is written); a run that goes through offers each sheet's own name for its file; and no file
// chooser opens while a print-status window is on the screen, where one would cover the other's
// buttons on a desktop without a window manager.

#include "SessionFixture.h"

#include "print/PrintOutput.h"
#include "print/data/mdlDtFunction.h"

#include <QDirIterator>

namespace sessionTest {
namespace {

using windowinput::systemKey;

// The dialog as exec shows it: on the screen, active, with the keyboard in it.
void showDialog(QDialog &d)
{
    activate(&d);
}

// The PDF files anywhere under a folder.
QStringList pdfsUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

class SessionPrint : public Session {
protected:
    // The navigator's 印刷, reached with Tab and pressed with Space.
    void pressNavigatorPrint()
    {
        auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
        ASSERT_NE(menu, nullptr);
        activate(frame.get());
        menu->cmdAction[4]->setFocus(Qt::TabFocusReason);
        systemKey(Qt::Key_Space, QStringLiteral(" "));
        pump();
    }

    // 印刷書類の選択 with the keyboard: Down chooses 複数の書類を一度に印刷する, Tab goes into the list,
    // where the keys given tick sheets; Tab goes on to 全て選択, which Space presses when no keys were
    // given; Tab, Tab to OK and Return. The ticked sheets go to chosen.
    void scriptSheetChoice(QStringList &chosen, const QList<int> &listKeys = {})
    {
        modals.on("frmPrintMultiSel", [&chosen, listKeys](QDialog &d) {
            auto &choice = static_cast<frmPrintMultiSel &>(d);
            showDialog(d);
            EXPECT_EQ(QApplication::focusWidget(), choice.optSingle);
            systemKey(Qt::Key_Down);
            EXPECT_TRUE(choice.IsMultiPrint());
            systemKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), choice.lstSheet);
            for (int k : listKeys)
                systemKey(k, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
            systemKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), choice.cmdSelectAll);
            if (listKeys.isEmpty())
                systemKey(Qt::Key_Space, QStringLiteral(" "));
            systemKey(Qt::Key_Tab);
            systemKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), choice.cmdOK);
            choice.GetSelectSheetNameList(chosen);
            systemKey(Qt::Key_Return, QStringLiteral("\r"));
            return d.result();
        });
    }

    // The print dialog: Alt+N into the printer list, End for the PDF printer (the last), Return.
    void scriptPdfPrinter()
    {
        modals.on("frmPrintDlg", [](QDialog &d) {
            auto &dialog = static_cast<frmPrintDlg &>(d);
            showDialog(d);
            systemKey(Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), dialog.cboPrinter);
            systemKey(Qt::Key_End);
            EXPECT_EQ(dialog.cboPrinter->currentText(), u("PDFファイル"));
            systemKey(Qt::Key_Return, QStringLiteral("\r"));
            return d.result();
        });
    }

    // The destination question, which opens on OK: Shift+Tab back to 現在入力してある提出先をそのまま
    // 印刷する, Space to choose it, Return for OK.
    void scriptAddresseeAsTyped()
    {
        modals.on("frmSelectReceiver", [](QDialog &d) {
            auto &receiver = static_cast<frmSelectReceiver &>(d);
            showDialog(d);
            EXPECT_EQ(QApplication::focusWidget(), receiver.cmdOK);
            systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), receiver.optSingle);
            systemKey(Qt::Key_Space, QStringLiteral(" "));
            EXPECT_TRUE(receiver.optSingle->isChecked());
            systemKey(Qt::Key_Return, QStringLiteral("\r"));
            return d.result();
        });
    }

    // Every chooser records whether a print-status window was on the screen when it opened.
    void watchChoosers()
    {
        files.onShown = [this](const platform::FileDialogRequest &) {
            bool covered = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                covered = covered || (qobject_cast<frmPrtStatus *>(w) && w->isVisible());
            statusUnderChooser << covered;
        };
    }

    QList<bool> statusUnderChooser;
};

TEST_F(SessionPrint, CancelInTheFirstFileChooserEndsARunOfSeveralSheets)
{
    firstStartOnANewFile();
    watchChoosers();

    // Every sheet ticked with 全て選択; the first one prints the addressee, asked first; then キャンセル
    // in its file chooser, and nothing else is asked.
    step("several sheets to PDF, cancelled at the first file");
    QStringList chosen;
    scriptSheetChoice(chosen);
    scriptPdfPrinter();
    scriptAddresseeAsTyped();
    files.cancel(u("PDFファイルの保存"));
    pressNavigatorPrint();
    EXPECT_FALSE(modals.pending());
    EXPECT_EQ(chosen.size(), gDesignSheets().Count());
    ASSERT_GT(chosen.size(), 1);
    ASSERT_TRUE(mdlDtFunction::SheetHasDestinationItem(*gDesignSheets().Item(chosen.first())));
    ASSERT_EQ(files.shown.size(), 1);
    EXPECT_EQ(files.shown[0].fileName, PdfFileNameFor(chosen.first()));
    EXPECT_EQ(statusUnderChooser, QList<bool>{false});
    EXPECT_TRUE(pdfsUnder(scratch.path()).isEmpty()) << pdfsUnder(scratch.path()).join(u(", ")).toStdString();
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "busy pointer left after the run";
    expectWindowsUsable("after the cancelled run");
}

TEST_F(SessionPrint, ARunOfSeveralSheetsOffersEachSheetsOwnName)
{
    firstStartOnANewFile();
    watchChoosers();

    // The navigator's 様式１ ticks its sheets; Down twice and Space tick one more.
    step("several sheets to PDF");
    QStringList chosen;
    scriptSheetChoice(chosen, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space});
    scriptPdfPrinter();
    QStringList names;
    for (int i = 1; i <= gDesignSheets().Count(); ++i)
        names << gDesignSheets().Item(i)->Name;
    // Each sheet in the order of the list: its addressee question when it has one, its file, its
    // status window as exec shows it.
    const QStringList expected = {names[0], names[1], names[2]};
    for (int i = 0; i < expected.size(); ++i) {
        if (mdlDtFunction::SheetHasDestinationItem(*gDesignSheets().Item(expected[i])))
            scriptAddresseeAsTyped();
        files.answer(u("PDFファイルの保存"), QDir(documents).filePath(QStringLiteral("sheet%1.pdf").arg(i + 1)));
        modals.on("frmPrtStatus", [](QDialog &d) {
            showDialog(d);
            static_cast<frmPrtStatus &>(d).Form_Activate();
            return d.result();
        });
    }
    pressNavigatorPrint();
    EXPECT_FALSE(modals.pending());
    EXPECT_EQ(chosen, expected);
    ASSERT_EQ(files.shown.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].toStdString());
        EXPECT_EQ(files.shown[i].fileName, PdfFileNameFor(expected[i]));
        EXPECT_GE(pdfText(QDir(documents).filePath(QStringLiteral("sheet%1.pdf").arg(i + 1))).pages, 1);
    }
    EXPECT_EQ(statusUnderChooser, QList<bool>(expected.size(), false));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "busy pointer left after the run";
    expectWindowsUsable("after the run");
}

// The business-condition reports share their sheets' pattern: each, selected in the navigator, prints
// its own sheet when the user asks for the selected document alone, and the preview's choice starts
// on it.
TEST_F(SessionPrint, EachReportSelectedPrintsAndPreviewsItsOwnSheet)
{
    firstStartOnANewFile();
    const struct {
        int document;
        const char *sheet;  // what the report's own sheet is named with
    } reports[] = {{2, "親子会社"}, {3, "有資格技術職員"}, {4, "希望工事"}, {5, "退職者"}};
    for (const auto &report : reports) {
        const QString own = sheetNamed(u(report.sheet));
        ASSERT_FALSE(own.isEmpty()) << report.sheet;
        SCOPED_TRACE(own.toStdString());
        step("the selected report alone to PDF");
        frameCommands::navigator().SyncDataList(report.document);
        const QString pdf = QDir(documents).filePath(QStringLiteral("report%1.pdf").arg(report.document));
        scriptPrintToPdf(u(report.sheet), pdf);
        pressNavigatorPrint();
        EXPECT_FALSE(modals.pending());
        ASSERT_EQ(files.shown.size(), 1);
        EXPECT_EQ(files.shown[0].fileName, PdfFileNameFor(own));
        EXPECT_TRUE(pdfText(pdf).text.contains(u(report.sheet))) << pdfText(pdf).text.toStdString();
        files.shown.clear();

        step("the preview's choice of the selected report");
        QString first;
        modals.on("frmSelEachPrintSheet", [&first](QDialog &d) {
            first = static_cast<frmSelEachPrintSheet &>(d).SelSheetName();
            d.reject();
            return int(QDialog::Rejected);
        });
        command("IDM_MNUFILEPREV");
        pump();
        EXPECT_EQ(first, own);
    }
}

}  // namespace
}  // namespace sessionTest
