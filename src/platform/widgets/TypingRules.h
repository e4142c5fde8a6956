#pragma once

#include "platform/TextIntake.h"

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
// - what the user brings into a box (a paste by key or menu, a drop, a middle click, an input
//   method's commit, all alike) is one value, kept by the rules of platform::intake: free text its
//   start, a number, code or date whole or not at all, a phone number or postal code its leading one.
//   It goes where the selection is (or at the caret), as one step of the box's own undo; a paste that
//   leaves nothing changes nothing, and anything left out beeps. Undo and redo give back exactly what
//   the box held;
// - a multi-line box comes under the same rules once it is given any, and keeps the line breaks of
//   what the user brings. Its limit counts a line break as the two characters (CR LF) the program
//   stores;
// - a full-width digit typed into a box that holds a value goes in as the half-width one;
// - in a box whose text goes into a data file, a character code page 932 writes under another code
//   (〜, −, —), or a near twin of one it holds (an en dash, a no-break space, ¥), is typed, pasted and
//   committed as the one the file holds (～, －, ―; -, a blank, the 5C of a backslash), and a
//   character no data file can hold is never typed in, with a beep. Boxes of Qt's own dialogs (a file dialog's
//   name) and boxes told so hold no text of a data file: they take every character.
// A typing limit counts UTF-16 units, as the texts the program stores are cut and Qt's own maximum
// lengths count: two for a character outside the Basic Multilingual Plane, which is typed or pasted
// whole where both halves fit and not at all where they do not, so that no pair is ever cut in half.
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
// around the selection; a key past it is refused with a beep, as Qt's own maximum length is. A longer
// text put in by the program is shown and kept whole.
void setTypingLimit(QLineEdit *box, int characters);
void setTypingLimit(QPlainTextEdit *box, int characters);

// Brings text into the box as the user's paste does, by the rules above (the box's intake first).
void pasteText(QLineEdit *box, const QString &text);
void pasteText(QPlainTextEdit *box, const QString &text);

// Whether the box's rules take a text whole as all it holds: a paste over its whole text would put the
// text in as it is.
bool takesWhole(QLineEdit *box, const QString &text);

// Gives the box an input method's event as its own filters do, with the commit it carries held to the
// rules above (the box's intake first): for a window that takes the event itself, to act once the box
// holds the commit.
void sendInputMethodEvent(QLineEdit *box, QInputMethodEvent *event);

// Hands what the user brings into the box (a typed key, a paste, a drop, a middle click, an input
// method's commit) to intake before the box's rules, with typed true for a typed key and for a single
// character an input method commits without replacing any text (what it types): intake returns true
// when it has put the text where it belongs itself.
// Text that intake brings into the box with pasteText goes by the box's rules alone.
void setIntake(QLineEdit *box, std::function<bool(const QString &brought, bool typed)> intake);
// The box's undo is one it shares with other boxes (the boxes of one value filled together), which
// its keys take: available tells whether there is a step to undo (or redo, with redo true), and its
// menu offers 元に戻す and やり直し as that says, not as the box's own undo would.
void setSharedUndo(QLineEdit *box, std::function<bool(bool redo)> available);

// What the box holds (intake::Kind): unset, a box whose characters are restricted to no letters or
// kana holds a value, taken whole, and any other box free text.
void setValueKind(QLineEdit *box, intake::Kind kind);
// Whether the box's store takes the whole text the box would hold after a paste (a date that is a
// date): a paste it would not take changes nothing.
void setStoreRule(QLineEdit *box, std::function<bool(const QString &text)> takes);
void setStoreRule(QPlainTextEdit *box, std::function<bool(const QString &text)> takes);
// The box holds text that goes into no data file (a file name, a folder): it takes every character.
void takeAnyCharacters(QLineEdit *box);
void takeAnyCharacters(QPlainTextEdit *box);
// The box's text goes into a file that holds every character (intake::Rule::everyCodePage): it takes
// characters outside code page 932, and reads and refuses the rest as every box does.
void takeEveryCodePage(QLineEdit *box);
void takeEveryCodePage(QPlainTextEdit *box);

// An editable drop-down that keeps typed text as typed: nothing is completed from its list, and
// Return neither adds the text to the list nor picks an item of the same name. Alt+Down and F4 still
// open the list, and an item chosen there is taken whole.
void keepTypedText(QComboBox *combo);

}  // namespace platform
