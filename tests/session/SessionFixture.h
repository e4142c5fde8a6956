#pragma once

// The session test's user: the main frame started in fresh folders, the keys and clicks as the window
// system delivers them, and the checks made after each step. Each file of session drives includes it.

#include "SessionHarness.h"
#include "entry/application/WindowInput.h"

#include "data/RecordSet.h"
#include "data/frmFileOpen.h"
#include "data/frmFileSave.h"
#include "designer/DesignerState.h"
#include "designer/frmDesign.h"
#include "entry/application/SinseiKojidaka.h"
#include "entry/application/SinseiSheet.h"
#include "entry/application/frmKibou.h"
#include "entry/application/frmNaiyouCode.h"
#include "entry/application/frmSinsei.h"
#include "entry/company/frmEigyo.h"
#include "entry/company/frmKihon.h"
#include "entry/roster/frmMeiboMasterSingle.h"
#include "entry/roster/frmMeibomaster.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "layout/CDesignSheets.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/QtServices.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/frmPreviewSheet.h"
#include "print/frmPrintDlg.h"
#include "print/frmPrintMultiSel.h"
#include "print/frmPrtStatus.h"
#include "print/frmSelectReceiver.h"
#include "print/frmSelEachPrintSheet.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/frmSpread.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/frmMenu.h"
#include "shell/frmUpdateInterval.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace sessionTest {

inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

struct PdfText {
    int pages = -1;
    QString text;
};

// The pages of a PDF file and its text as poppler's pdftotext reads it.
inline PdfText pdfText(const QString &path)
{
    PdfText result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    result.pages = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
        if (bytes.mid(at + 11, 1) != "s")
            ++result.pages;
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000))
        ADD_FAILURE() << "pdftotext did not run";
    result.text = QString::fromUtf8(reader.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
    return result;
}

// Lets queued work run, the window system's own events included; with frameActivated, when a
// dialog has closed, the main window is the active one again, as a window manager makes it.
inline void runQueued(bool frameActivated)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (frameActivated && (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible())) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<MDIMain *>(w) && w->isVisible()) {
                    QApplication::setActiveWindow(w);
                    w->activateWindow();
                }
        }
    }
}

inline void pump() { runQueued(true); }

// Queued work run with no help: the window active afterwards is the one the program made active, as
// on a desktop without a window manager.
inline void settle() { runQueued(false); }

// The keyboard is in target: its window is the active one and the focus is on it or inside it.
inline void expectKeyboardIn(QWidget *target, const char *what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), target->window());
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == target || target->isAncestorOf(focus)))
        << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << " "
        << (focus ? focus->objectName().toStdString() : std::string());
}

// A click on a button of a window's own toolbar, as the window system delivers it.
inline void clickTool(QToolBar *bar, QAction *tool)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(tool, nullptr);
    QWidget *button = bar->widgetForAction(tool);
    ASSERT_NE(button, nullptr) << tool->text().toStdString();
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << tool->text().toStdString();
    windowinput::systemClick(button, button->rect().center());
}

inline void key(QWidget *target, int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(target, &release);
}

// A window shown and made the active one, so that the focus moves in it as the user sees it.
inline void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    w->window()->activateWindow();
    QCoreApplication::processEvents();
}

// Digits as typed into a box, one key at a time, each to the box that has the focus then.
inline void typeDigits(QWidget *box, const QString &digits)
{
    activate(box->window());
    box->setFocus(Qt::OtherFocusReason);
    for (QChar c : digits) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        key(focus, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Minus, QString(c));
    }
}

// Text as typed: each character to the widget that has the focus then (a grid's cell editor once a
// key has opened it).
inline void typeText(QWidget *start, const QString &text)
{
    for (QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        const int k = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - u'A') : Qt::Key_unknown;
        key(focus ? focus : start, k, QString(c));
    }
}

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
        platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
        documents = scratch.filePath(QStringLiteral("documents"));
        QDir().mkpath(documents);
        basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, documents);
        platform::programFolder::seed();
    }
    void TearDown() override
    {
        // After a fatal failure the answers its step had queued are left over for that reason alone.
        if (!HasFatalFailure())
            harness.endStep();
        frame.reset();
        guard.reset();
        pump();
    }
    // Ends the step under way (each answer it queued must have been used) and starts the next.
    void step(const char *name) { harness.step(u(name)); }

    // Start-up as the program runs it, up to the main frame's load (which asks for a file). helped:
    // the frame is then made the active window, as a window manager would; without, it is active only
    // when the program made it so.
    void start(bool helped = true)
    {
        guard = std::make_unique<MdlMain::InstanceGuard>(MdlMain::InstanceLockPath());
        MdlMain::InstallPointerHook();
        frameCommands::installSubsystems();
        ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, *guard));
        frame = std::make_unique<MDIMain>();
        platform::setDialogParent(frame.get());
        frame->MDIForm_Load();
        if (!helped)
            return settle();
        pump();
        activate(frame.get());
    }
    // The first start in fresh folders, answered as a new user does: the update question, due at a
    // first start, is put off with an interval, and the file question answered with 新規. What
    // start-up asked stays in prompts.shown and modals.shown for the caller to check.
    void firstStartOnANewFile()
    {
        step("first start");
        prompts.expect(u("アップデートファイルが公開されているか確認しますか"), platform::vbCancel);
        modals.on("frmUpdateInterval", [](QDialog &d) {
            static_cast<frmUpdateInterval &>(d).cmdOK->click();
            return d.result();
        });
        modals.on("frmFileOpen", [](QDialog &d) {
            d.findChild<QPushButton *>(QStringLiteral("cmdNew"))->click();
            return int(QDialog::Accepted);
        });
        start();
    }
    // A command of the frame's menus and toolbars as the user chooses it: only while it is enabled.
    // (The Window menu's entries have the windows' captions for ids.)
    void command(const QString &id)
    {
        QAction *tool = frame->ssActTlb()->action(id);
        ASSERT_NE(tool, nullptr) << id.toStdString();
        ASSERT_TRUE(frame->ssActTlb()->isEnabled(id)) << id.toStdString() << " is not enabled";
        tool->trigger();
    }
    void command(const char *toolId) { command(QString::fromLatin1(toolId)); }
    // The user closes the main window; true when it went.
    bool quit()
    {
        frame->ToolClick(QStringLiteral("IDM_MNUFILEEXIT"));
        pump();
        if (frame->isVisible())
            return false;
        frame.reset();
        guard.reset();
        pump();
        return true;
    }

    QRect screenArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The frame and every window the user can see: on screen, of a usable size, child windows inside
    // the workspace.
    void expectWindowsUsable(const char *step)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isVisible());
        const QRect screen = screenArea();
        const QRect outer = frame->frameGeometry();
        EXPECT_TRUE(screen.contains(outer)) << "frame " << rectText(outer) << " screen " << rectText(screen);
        const QRect workspace = frame->mdiArea()->viewport()->rect();
        for (QMdiSubWindow *sub : frame->mdiArea()->subWindowList()) {
            if (!sub->isVisible() || sub->isMinimized())
                continue;
            const QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
            const QRect g = sub->geometry();
            EXPECT_GE(g.width(), 200) << title.toStdString() << " " << rectText(g);
            EXPECT_GE(g.height(), 150) << title.toStdString() << " " << rectText(g);
            EXPECT_TRUE(workspace.adjusted(-8, -8, 8, 8).contains(g))
                << title.toStdString() << " " << rectText(g) << " workspace " << rectText(workspace);
        }
    }
    // A document window that was just opened: visible, usable, and the one in front.
    void expectInFront(QWidget *form, const char *step)
    {
        SCOPED_TRACE(step);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        QMdiSubWindow *sub = frame->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->widget(), form);
        expectWindowsUsable(step);
    }
    static std::string rectText(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    // The user picks a document in the navigator and opens it (表示 > データ入力).
    // The roster has a button of its own in the navigator.
    void openDocument(int index)
    {
        if (index == 10) {
            auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
            ASSERT_NE(menu, nullptr);
            menu->cmdSyoku->click();
        } else {
            frameCommands::navigator().SyncDataList(index);
            frame->ToolClick(QStringLiteral("IDM_MNUVIEWDATA"));
        }
        pump();
    }
    QWidget *document(int index) const { return mdlControlform::gDocumentForms[index].form.data(); }

    // The sheet of the loaded layout whose name contains text.
    static QString sheetNamed(const QString &text)
    {
        for (int i = 1; i <= gDesignSheets().Count(); ++i) {
            const QString name = gDesignSheets().Item(i)->Name;
            if (name.contains(text))
                return name;
        }
        return QString();
    }

    // Scripts the print command for one sheet whose name holds sheetText, printed to the PDF file pdf,
    // in the order the user meets its windows: the sheet choice, the addressee (when asked for), the
    // print dialog, the progress window and the PDF file's name.
    // With several set, the user switches to printing the ticked sheets, as the roster's sheet is not
    // the navigator's current one.
    void scriptPrintToPdf(const QString &sheetText, const QString &pdf, bool addressee = false, bool several = false)
    {
        modals.on("frmPrintMultiSel", [sheetText, several](QDialog &d) {
            auto &choice = static_cast<frmPrintMultiSel &>(d);
            EXPECT_FALSE(choice.IsMultiPrint());
            if (several)
                choice.optMulti->setChecked(true);
            // The user ticks the sheet wanted (the first whose name holds the text) and no other.
            bool found = false;
            for (int i = 0; i < choice.lstSheet->count(); ++i) {
                QListWidgetItem *item = choice.lstSheet->item(i);
                const bool wanted = !found && item->text().contains(sheetText);
                found = found || wanted;
                item->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
                if (wanted)
                    choice.lstSheet->setCurrentItem(item);
            }
            EXPECT_TRUE(found) << sheetText.toStdString();
            choice.OK();
            return d.result();
        });
        if (addressee)
            modals.on("frmSelectReceiver", [](QDialog &d) {
                static_cast<frmSelectReceiver &>(d).optSingle->setChecked(true);
                d.accept();
                return int(QDialog::Accepted);
            });
        modals.on("frmPrintDlg", [](QDialog &d) {
            auto &dialog = static_cast<frmPrintDlg &>(d);
            dialog.cboPrinter->setCurrentText(u("PDFファイル"));
            dialog.OK();
            return d.result();
        });
        modals.on("frmPrtStatus", [](QDialog &d) {
            static_cast<frmPrtStatus &>(d).Form_Activate();
            return d.result();
        });
        files.answer(u("PDFファイルの保存"), pdf);
    }

    // Scripts 名前を付けて保存 as the user answers it: the program's save dialog hands over to the
    // system's chooser, which names path; the notice after the save is closed.
    void scriptSaveAs(const QString &path)
    {
        modals.on("frmFileSave", [](QDialog &d) {
            static_cast<frmFileSave &>(d).cmdSelectFile->click();
            return int(QDialog::Accepted);
        });
        modals.on("frmSaveMessage", [](QDialog &d) {
            d.accept();
            return int(QDialog::Accepted);
        });
        files.answer(u("名前を付けてファイルの保存"), path);
    }

    QTemporaryDir scratch;
    QString documents;
    sessionHarness::Harness harness;
    sessionHarness::Prompts &prompts = harness.prompts;
    sessionHarness::Modals &modals = harness.modals;
    sessionHarness::Files &files = harness.files;
    std::unique_ptr<MdlMain::InstanceGuard> guard;
    std::unique_ptr<MDIMain> frame;
};

}  // namespace sessionTest
