#pragma once

#include <functional>

class QChar;
class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QString;

// What a key, a paste or a drop may put into an input, the same in every window:
// - an Alt chord (Alt or Alt+Shift with a key that types) that opened no menu and pressed no access
//   key types nothing into a box, a drop-down, a multi-line box or a grid's cell editor. Ctrl+Alt,
//   which some keyboards type AltGr characters with, still types, as AltGr itself does;
// - what the user brings into a one-line box (a paste by key or menu, a drop, a middle click, an
//   input method's commit, all alike) keeps only what the box takes: the first cell of it (the text
//   before its first tab or line break; a cell copied quoted, as a grid or a spreadsheet copies one
//   with line breaks, up to its first line break), the box's own characters, within its typing limit.
//   Control characters bring nothing. That goes where the selection is (or at the caret), as one step
//   of the box's own undo; a paste that leaves nothing changes nothing, and anything else left out
//   beeps. Undo and redo give back exactly what the box held;
// - a multi-line box comes under the same rules once it is given characters or a limit, and keeps the
//   line breaks of what the user brings (the first cell ends at a tab, a quoted cell is read whole, and
//   the line break that ends a copied cell brings nothing). Its limit counts a line break as the two
//   characters (CR LF) the program stores.
// A typing limit counts UTF-16 units, as the texts the program stores are cut and Qt's own maximum
// lengths count: one for every character of code page 932, the only characters a file can hold, and
// two for a character outside the Basic Multilingual Plane. Such a character is refused when the file
// is saved; here it is typed or pasted whole where both halves fit and not at all where they do not,
// so that no limit is ever passed and no pair is ever cut in half.
// The window's own key rules see every key first: a key one of them takes (a refused Ctrl+V) is
// never pasted.
namespace platform {

// Installs the rules on the application. Once at start-up, before the first window is made.
void installTypingRules();

// Alt or Alt+Shift with a key that types: what types nothing where it reaches a control (no menu and
// no access key took it first). Ctrl+Alt and AltGr are not.
bool isAltChord(const QKeyEvent &key);

// Whether a key's text is a character typed: it begins with one, not with a control character. A
// character outside the Basic Multilingual Plane, which a key brings as two UTF-16 units, is one.
bool typesCharacter(const QString &keyText);
// The same for a key, which also is no Ctrl shortcut and no Alt chord.
bool typesCharacter(const QKeyEvent &key);

// The characters a box takes; what a paste, a drop or a commit brings keeps only these.
// (Refusing a typed key, with its beep, stays the window's own key rule.)
void setAcceptedCharacters(QLineEdit *box, std::function<bool(QChar)> accepts);
void setAcceptedCharacters(QPlainTextEdit *box, std::function<bool(QChar)> accepts);
// The most characters the user can type or paste into the box, counted with what stays of its text
// around the selection. A longer text put in by the program is shown and kept whole.
void setTypingLimit(QLineEdit *box, int characters);
void setTypingLimit(QPlainTextEdit *box, int characters);

// Brings text into the box as the user's paste does, by the rules above (the box's intake first).
void pasteText(QLineEdit *box, const QString &text);
void pasteText(QPlainTextEdit *box, const QString &text);

// Gives the box an input method's event as its own filters do, with the commit it carries held to the
// rules above (the box's intake first): for a window that takes the event itself, to act once the box
// holds the commit.
void sendInputMethodEvent(QLineEdit *box, QInputMethodEvent *event);

// What a box with these rules keeps of a text pasted over all it holds, for text that reaches a
// value by the same rules without a box (a block pasted over the cells of a grid): the first cell of
// the text (with wholeCell, the text is one cell's already, read out of a block), the characters
// accepts takes (every one when it is empty), up to limit characters (0: no limit); with lineBreaks,
// as a multi-line box, its line breaks as "\n", each counted as two. lost tells whether anything of
// the text was left out.
QString keptText(const QString &brought, const std::function<bool(QChar)> &accepts, int limit, bool lineBreaks,
                 bool wholeCell, bool *lost = nullptr);

// Hands what the user brings into the box (a typed key, a paste, a drop, a middle click, an input
// method's commit) to intake before the box's rules: intake returns true when it has put the text
// where it belongs itself.
// Text that intake brings into the box with pasteText goes by the box's rules alone.
void setIntake(QLineEdit *box, std::function<bool(const QString &brought)> intake);

// An editable drop-down that keeps typed text as typed: nothing is completed from its list, and
// Return neither adds the text to the list nor picks an item of the same name. Alt+Down and F4 still
// open the list, and an item chosen there is taken whole.
void keepTypedText(QComboBox *combo);

}  // namespace platform
