#include "shell/MdlMainFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace MdlMain {

namespace {

// The key goes to the focused control as if typed, so that its window's own Tab order decides.
void sendKeyStroke(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(focus, &press);
    if (QWidget *now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(now, &release);
    }
}

}  // namespace

void MoveFocusByKey(int &keyCode, Qt::KeyboardModifiers shift)
{
    const bool plain = !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!plain)
        return;
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter || keyCode == Qt::Key_Down)
        sendKeyStroke(Qt::Key_Tab, Qt::NoModifier);
    else if (keyCode == Qt::Key_Up)
        sendKeyStroke(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        return;
    keyCode = 0;
    QCoreApplication::processEvents();
}

void SelectAllText(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        control = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(control))
        rich->selectAll();
}

bool LentToMenu(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

bool FocusCameBack(QWidget *control, const QEvent *event)
{
    static const char *const leftForWindow = "leftForAnotherWindow";
    if (!control || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    if (LentToMenu(reason))
        return false;
    const bool windowChange = reason == Qt::ActiveWindowFocusReason;
    if (event->type() == QEvent::FocusOut) {
        control->setProperty(leftForWindow, windowChange);
        return false;
    }
    // What the last loss of the focus was tells; a control whose focus events come twice (a combo
    // box and its editor) gets the same answer for both.
    return windowChange && control->property(leftForWindow).toBool();
}

bool SelectOnFocus(QWidget *control, const QEvent *event, bool later)
{
    const bool cameBack = FocusCameBack(control, event);
    if (!control || event->type() != QEvent::FocusIn || cameBack ||
        LentToMenu(static_cast<const QFocusEvent *>(event)->reason()))
        return false;
    if (!later)
        SelectAllText(control);
    else
        QTimer::singleShot(0, control, [control] { SelectAllText(control); });
    return true;
}

}  // namespace MdlMain
