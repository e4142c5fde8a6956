#include "platform/widgets/Modal.h"

#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>

namespace platform {

namespace {

class ExecRunner : public ModalRunner {
public:
    int run(QDialog &dialog) override { return dialog.exec(); }
};

QPointer<QWidget> &owner()
{
    static QPointer<QWidget> window;
    return window;
}

ServiceSlot<ModalRunner> &slot()
{
    static ExecRunner runner;
    static ServiceSlot<ModalRunner> slot(runner);
    return slot;
}

}  // namespace

QWidget *dialogOwner()
{
    return owner();
}

void setDialogOwner(QWidget *window)
{
    owner() = window;
}

// A window asked to become active is only active once the window system has answered, so a dialog
// that opens straight after another has closed may find none active yet: then it goes back to its
// parent's window or to the owner.
ActiveWindowKept::ActiveWindowKept(QWidget *parent)
    : m_window(QApplication::activeWindow() ? QApplication::activeWindow()
               : parent                     ? parent->window()
                                            : dialogOwner())
{
    // Asked now: once the window is deleted, nothing tells whose it was.
    if (m_window && m_window->parentWidget())
        m_owner = m_window->parentWidget()->window();
}

ActiveWindowKept::~ActiveWindowKept()
{
    // A window the dialog's work made active keeps that place. It is asked again to take the keyboard:
    // without a window manager, the window system gives the keyboard back to the screen when the
    // window that held it closes, though the program still counts its window active (a print's
    // status window that opened as the file chooser closed never held it).
    QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible()) {
        active->activateWindow();
        return;
    }
    // The window may have been hidden or deleted under the dialog; its owner, else the frame, takes
    // the keyboard then, so that some window has it.
    QWidget *window = nullptr;
    for (QWidget *candidate : {m_window.data(), m_owner.data(), dialogOwner()})
        if (candidate && candidate->isVisible()) {
            window = candidate;
            break;
        }
    if (!window)
        return;
    // Active again at once, before the code that asked goes on: the box it gives the keyboard to next
    // is entered now, its caret placed after that stays, and the window system's answer, which comes
    // later, finds the window as the program left it. Without this, that answer entered the box a
    // second time and selected its text over the caret, so the next key replaced it.
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

namespace {

// Sets the dialog up to open, then runs it with run while the active window is kept.
template <class Run>
int runSetUp(QDialog &dialog, Run run)
{
    // A dialog made for a larger screen still opens whole, its buttons in reach.
    fitToScreen(dialog);
    keepOffMenuBar(dialog);
    closeButtonOnly(dialog);
    ActiveWindowKept kept(dialog.parentWidget());
    return run(dialog);
}

}  // namespace

int execModal(QDialog &dialog)
{
    return runSetUp(dialog, [](QDialog &d) { return modalRunner().run(d); });
}

int runModal(QDialog &dialog)
{
    return runSetUp(dialog, [](QDialog &d) { return d.exec(); });
}

void closeButtonOnly(QDialog &dialog)
{
    // Changing the flags of a shown window hides it; one that set its own buttons keeps them.
    const Qt::WindowFlags flags = dialog.windowFlags();
    if (dialog.isVisible() || flags.testFlag(Qt::CustomizeWindowHint))
        return;
    dialog.setWindowFlags((flags & ~Qt::WindowMinMaxButtonsHint) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

ModalRunner &modalRunner()
{
    return slot().get();
}

void setModalRunner(ModalRunner *runner)
{
    slot().set(runner);
}

int ScriptedModals::run(QDialog &dialog)
{
    m_shown.append(QString::fromLatin1(dialog.metaObject()->className()));
    if (m_scripts.isEmpty()) {
        if (onUnscripted)
            onUnscripted(dialog);
        return QDialog::Rejected;
    }
    ModalScript script = m_scripts.takeFirst();
    return script(dialog);
}

}  // namespace platform
