#pragma once

#include <Qt>

class QComboBox;
class QLineEdit;
class QWidget;

// Key and text helpers that the entry fields of dialogs and windows share.
namespace MdlMain {

// Key-down helper of entry fields: Enter or Down without Shift, Ctrl or Alt moves the focus to the next
// input as Tab would, Up without a modifier to the previous one as Shift+Tab would. Then keyCode is set
// to 0 (the key is used up) and the events the move caused are processed. Any other key is left alone.
// Returns whether the key moved the focus.
bool MoveFocusByKey(QWidget *control, int &keyCode, Qt::KeyboardModifiers shift);

// Selects the whole text of a text box (or of an editable combo box). Nothing for no control.
void SelectAllText(QLineEdit *text);
void SelectAllText(QComboBox *combo);

}  // namespace MdlMain
