#pragma once

#include <functional>

class QChar;
class QComboBox;
class QKeyEvent;
class QLineEdit;

// What a key, a paste or a drop may put into an input, the same in every window:
// - an Alt chord (Alt or Alt+Shift with a key that types) that opened no menu and pressed no access
//   key types nothing into a box, a drop-down, a multi-line box or a grid's cell editor. Ctrl+Alt,
//   which some keyboards type AltGr characters with, still types, as AltGr itself does;
// - what the user puts into a one-line box by a paste, a drop or any other edit keeps only what the
//   box takes from typing: its own characters, within its typing limit, and never a tab or a line
//   break.
namespace platform {

// Installs the rules on the application. Once at start-up, before the first window is shown.
void installTypingRules();

// Alt or Alt+Shift with a key that types: what types nothing where it reaches a control (no menu and
// no access key took it first). Ctrl+Alt and AltGr are not.
bool isAltChord(const QKeyEvent &key);

// The characters a one-line box takes; what a paste or a drop brings keeps only these. (Refusing a
// typed key, with its beep, stays the window's own key rule.)
void setAcceptedCharacters(QLineEdit *box, std::function<bool(QChar)> accepts);
// The most characters the user can type or paste into the box: what goes beyond is taken back. A
// longer text put in by the program is shown and kept whole.
void setTypingLimit(QLineEdit *box, int characters);

// An editable drop-down that keeps typed text as typed: nothing is completed from its list, and
// Return neither adds the text to the list nor picks an item of the same name. Alt+Down and F4 still
// open the list, and an item chosen there is taken whole.
void keepTypedText(QComboBox *combo);

}  // namespace platform
