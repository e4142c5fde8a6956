#include "shell/MdlMainKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace MdlMain {

bool MoveFocusByKey(QWidget *control, int &keyCode, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool forward = (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter || keyCode == Qt::Key_Down) && !held;
    const bool backward = keyCode == Qt::Key_Up && !held;
    if (!control || (!forward && !backward))
        return false;
    // The stroke goes to the control as if typed, so the window's own focus chain decides where it
    // lands (a control that takes Tab itself keeps it, as it would keep a typed Tab).
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(control, &tab);
    keyCode = 0;
    QCoreApplication::processEvents();
    return true;
}

void SelectAllText(QLineEdit *text)
{
    if (text)
        text->selectAll();
}

void SelectAllText(QComboBox *combo)
{
    if (combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

}  // namespace MdlMain
