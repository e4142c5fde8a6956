#include "platform/widgets/Modal.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/picture/PictureLoader.h"
#include "platform/Prompts.h"
#include "platform/widgets/QtServices.h"


#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

// Runs each dialog as the program does outside tests.
class ExecRunner : public platform::ModalRunner {
public:
    int run(QDialog &dialog) override { return dialog.exec(); }
};

}  // namespace

TEST(Modal, ScriptFillsTheDialogAndAnswers)
{
    platform::ScriptedModals script;
    platform::ScopedModalRunner scope(&script);
    script.script([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("東京建設"));
        return int(QDialog::Accepted);
    });
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtName"));
    EXPECT_EQ(platform::execModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("東京建設"));
    EXPECT_EQ(script.shown(), QList<QString>{QStringLiteral("QDialog")});
}

TEST(Modal, UnscriptedDialogFailsInsteadOfWaiting)
{
    QDialog dialog;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform::execModal(dialog), QDialog::Rejected), "unscripted modal dialog");
}

TEST(Modal, ADialogLargerThanTheScreenOpensWholeOnIt)
{
    platform::ScriptedModals script;
    platform::ScopedModalRunner scope(&script);
    QDialog dialog;
    const QRect area = dialog.screen()->availableGeometry();
    dialog.resize(area.width() + 300, area.height() + 200);
    dialog.move(area.topLeft() + QPoint(200, 100));
    QRect seen;
    script.script([&seen](QDialog &d) {
        seen = d.geometry();
        return int(QDialog::Accepted);
    });
    platform::execModal(dialog);
    EXPECT_TRUE(area.contains(seen)) << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
}

// A modal window minimized where no task bar shows it would leave the program unreachable behind
// it: it shows a title and a close button only. A window that chose its own buttons keeps them.
TEST(Modal, AModalWindowCannotBeMinimizedOrMaximized)
{
    platform::ScriptedModals script;
    platform::ScopedModalRunner scope(&script);
    Qt::WindowFlags seen;
    const auto note = [&seen](QDialog &d) {
        seen = d.windowFlags();
        return int(QDialog::Accepted);
    };
    QDialog plain;
    plain.setWindowFlag(Qt::WindowMinMaxButtonsHint);
    script.script(note);
    platform::execModal(plain);
    EXPECT_FALSE(seen & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(seen & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(seen & Qt::CustomizeWindowHint);
    EXPECT_TRUE(seen & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(seen & Qt::WindowTitleHint);
    EXPECT_EQ(seen & Qt::WindowType_Mask, Qt::Dialog);

    QDialog own(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    script.script(note);
    platform::execModal(own);
    EXPECT_TRUE(seen & Qt::WindowMaximizeButtonHint);
}

// A dialog the desktop would centre over the main window so that it covers the menu bar opens
// below the bar instead, where it fits; a small one is left where the desktop puts it.
TEST(Modal, ATallDialogOpensBelowItsOwnersMenuBar)
{
    platform::ScriptedModals script;
    platform::ScopedModalRunner scope(&script);
    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    const QRect area = frame.screen()->availableGeometry();
    frame.setGeometry(area);
    frame.show();
    QCoreApplication::processEvents();
    const int below = frame.menuBar()->mapToGlobal(QPoint(0, frame.menuBar()->height())).y();

    struct Case {
        int height;
        bool moved;
    } cases[] = {{area.height() - below + area.top() - 10, true}, {area.height() / 2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        QDialog dialog(&frame);
        dialog.resize(300, c.height);
        QPoint seen;
        bool moved = false;
        script.script([&](QDialog &d) {
            seen = d.pos();
            moved = d.testAttribute(Qt::WA_Moved);
            return int(QDialog::Accepted);
        });
        platform::execModal(dialog);
        EXPECT_EQ(moved, c.moved);
        if (c.moved) {
            EXPECT_GE(seen.y(), below);
            EXPECT_LE(seen.y() + c.height, area.bottom() + 1);
        }
    }

    // A window centred on the screen by its own choice (a third of the free height down) is centred
    // in the room below the bar.
    QDialog centred(&frame);
    centred.resize(300, cases[0].height);
    platform::centreOnScreen(centred);
    EXPECT_GE(centred.pos().y(), below);
    EXPECT_LE(centred.pos().y() + cases[0].height, area.bottom() + 1);
}

// When a modal window closes, the window that was active before it is the active one again, as the
// desktop makes it; without a window manager nothing else does, and the frame's menus and shortcuts
// would not answer the keyboard. It is so before the code that opened the window goes on, so that a
// box it then gives the keyboard to is entered at once. Each window here closes itself as soon as it
// runs.
TEST(Modal, TheWindowActiveBeforeAModalWindowIsActiveAgainWhenItCloses)
{
    ExecRunner exec;
    platform::ScopedModalRunner runner(&exec);
    const auto closeWhatRuns = [] {
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
    };
    QWidget frame;
    frame.show();
    const struct {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"a message box, as the program's message service shows it",
         [&] {
             QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("保存しました"), QMessageBox::Ok, &frame);
             platform::ActiveWindowKept kept(&frame);
             box.exec();
         }},
        {"a dialog",
         [&] {
             QDialog dialog(&frame);
             platform::execModal(dialog);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frame.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &frame);
        closeWhatRuns();
        c.run();
        // Already before the window system answers: the code that asked goes on in an active window.
        EXPECT_EQ(QApplication::activeWindow(), &frame) << "at once";
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &frame);
    }

    // A dialog of no parent that opens while no window is active yet (one has just closed, and the
    // frame's activation is still on its way) goes back to the owner of dialogs.
    platform::setDialogOwner(&frame);
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        other.hide();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    closeWhatRuns();
    QDialog orphan;
    platform::execModal(orphan);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &frame);
    platform::setDialogOwner(nullptr);
}

// A window hidden or deleted while a modal window runs over it cannot have the keyboard back: its
// owner takes it, else the owner of dialogs, so that some window has it once the question closes.
TEST(Modal, AWindowGoneUnderAModalWindowLeavesTheKeyboardToItsOwnerElseTheFrame)
{
    ExecRunner exec;
    platform::ScopedModalRunner runner(&exec);
    QWidget frame;
    frame.show();
    platform::setDialogOwner(&frame);
    QWidget owner;
    owner.show();
    enum Gone { Hidden, Deleted, HiddenWithItsOwner };
    const struct {
        const char *what;
        Gone gone;
        QWidget *expected;
    } cases[] = {
        {"the window hidden", Hidden, &owner},
        {"the window deleted", Deleted, &owner},
        {"the window and its owner hidden", HiddenWithItsOwner, &frame},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        owner.show();
        QPointer<QWidget> tool = new QWidget(&owner, Qt::Tool);
        tool->show();
        QApplication::setActiveWindow(tool);
        tool->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), tool.data());
        const Gone gone = c.gone;
        QTimer::singleShot(0, [tool, &owner, gone] {
            if (gone == Deleted)
                delete tool.data();
            else
                tool->hide();
            if (gone == HiddenWithItsOwner)
                owner.hide();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        {
            QDialog dialog;
            platform::execModal(dialog);
        }
        EXPECT_EQ(QApplication::activeWindow(), c.expected) << "at once";
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), c.expected);
        delete tool.data();
    }
    platform::setDialogOwner(nullptr);
}

// The program's message box and Qt's file and colour choosers open as its own dialogs do: below the
// main window's menu bar where they would cover it, with a close button only. Each is looked at and
// closed as soon as it runs.
TEST(Modal, TheMessageBoxAndTheChoosersOpenAsTheProgramsOwnDialogs)
{
    platform::ScopedPromptService prompts(&platform::prompts());
    platform::ScopedFileDialogService files(&platform::fileDialogs());
    platform::ScopedColorDialogService colors(&platform::colorDialogs());
    platform::pictures::ScopedPictureWait wait(&platform::pictures::pictureWait());
    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // A low main window high on the screen: a dialog centred over it would cover its menu bar.
    const QRect area = frame.screen()->availableGeometry();
    frame.setGeometry(area.left() + 40, area.top() + 40, 600, 100);
    frame.show();
    QCoreApplication::processEvents();
    platform::installWidgetServices(&frame);
    const int below = frame.menuBar()->mapToGlobal(QPoint(0, frame.menuBar()->height())).y();

    const struct {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"message box", [] { platform::prompts().show({QStringLiteral("保存しました"), platform::vbOKOnly, QStringLiteral("Ostrel")}); }},
        {"file chooser",
         [] {
             platform::FileDialogRequest request;
             request.title = QStringLiteral("開く");
             platform::fileDialogs().choose(request);
         }},
        {"colour chooser", [] { platform::colorDialogs().choose({QStringLiteral("色の設定"), 0xFFFFFFFF}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ran = true;
            EXPECT_GE(modal->geometry().top(), below);
            EXPECT_FALSE(modal->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            modal->close();
        });
        c.run();
        EXPECT_TRUE(ran);
    }
    platform::setDialogOwner(nullptr);
}
