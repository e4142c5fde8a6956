#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

// Every modal dialog of the program is shown through execModal, so a test can script it: a script
// gets the dialog after it has been set up, may fill its controls, and returns the result as
// QDialog::exec would.
namespace platform {

using ModalScript = std::function<int(QDialog &)>;

// The window that dialogs naming no parent belong to (the main frame once it is there).
QWidget *dialogOwner();
void setDialogOwner(QWidget *owner);

// Held while a modal window runs: when it has closed, the window that was active before it (or else
// the window of parent, or else the dialog owner) is the active one again, at once, as Windows makes it
// before the box returns; the window system is asked for the keyboard too. Without a window manager
// nothing else does, and the frame's menus and shortcuts would stay dead until it was clicked. A window
// hidden or deleted meanwhile hands the keyboard to its owner, else to the dialog owner.
class ActiveWindowKept {
public:
    explicit ActiveWindowKept(QWidget *parent = nullptr);
    ~ActiveWindowKept();
    ActiveWindowKept(const ActiveWindowKept &) = delete;
    ActiveWindowKept &operator=(const ActiveWindowKept &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_owner;  // the window m_window belongs to, if any
};

int execModal(QDialog &dialog);

// Runs a dialog modally as the program's own windows run: held to the screen and off the main
// window's menu bar, with a close button only, and the window active before it active again after.
// For Qt's message box, file and colour choosers, whose tests script the service that shows them
// rather than the dialog; every other dialog goes through execModal.
int runModal(QDialog &dialog);

// A modal window gets a title and a close button, but nothing to minimize or maximize it with:
// minimized where no task bar shows it, it would leave the program unreachable behind it.
void closeButtonOnly(QDialog &dialog);

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog &dialog) = 0;
};

// The installed runner; until one is installed, dialogs run as QDialog::exec runs them.
ModalRunner &modalRunner();
void setModalRunner(ModalRunner *runner);

// Test double: queued scripts run in order; a dialog with no script is reported and rejected.
class ScriptedModals : public ModalRunner {
public:
    int run(QDialog &dialog) override;

    void script(ModalScript s) { m_scripts.append(std::move(s)); }
    // Class names of the dialogs shown, in order.
    const QList<QString> &shown() const { return m_shown; }

    std::function<void(QDialog &)> onUnscripted;

private:
    QList<ModalScript> m_scripts;
    QList<QString> m_shown;
};

using ScopedModalRunner = ScopedService<ModalRunner, &modalRunner, &setModalRunner>;

}  // namespace platform
