#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The key and focus rules that the company dialogs give their inputs:
// - Enter, Down and Up move to the next or previous input, passing over the buttons between (an Enter
//   never reaches a button); getting the focus from a key or a click selects the whole text, while
//   the focus given back when another window or a list closes finds the box as it was left;
// - a digit box takes only digits (anything else typed is refused with a beep), a wide one typed,
//   pasted or dropped read as the narrow one;
// - while the input method composes, keys belong to it, and an Enter that arrives with the text it
//   commits only confirms it and stays;
// - combo boxes keep Up and Down for their lists and move on when Enter is released, unless the Enter
//   confirmed typing (gEditPending);
// - a leave rule, when given, runs when the focus leaves the input (and whenever the dialog asks for it
//   before it stores); a rule that refuses what was typed puts back what the box held before (settle).
class DialogInputs : public QObject {
    Q_OBJECT
public:
    explicit DialogInputs(QDialog *dialog);

    enum Filter { AnyText, Digits };
    using LeaveRule = std::function<void()>;

    // typingLimit: the most characters the user can type or paste into the box (0: no limit). Text
    // put in by the program is shown and kept whole however long it is.
    void addText(QLineEdit *box, Filter filter = AnyText, LeaveRule onLeave = {}, int typingLimit = 0);
    void addCombo(QComboBox *combo, LeaveRule onLeave = {});
    // Check boxes and other inputs that only move on Enter, Down and Up.
    void addOther(QWidget *input);
    // Every push button of the dialog: Enter on a button that has the keyboard presses it, as Space
    // does (Tab reaches them; Enter from an input passes over them).
    void addButtons();

    // Runs the leave rule of the input that has the focus, as if the focus left it.
    void leaveFocused();
    // Runs the leave rule of a text box typed into since its text was last set (by the program or by
    // its rule), as if the focus left it: what the user typed is stored in the form it takes once
    // left, whether or not the box was left before the dialog stores.
    void leaveIfTyped(QLineEdit *box);
    // What a leave rule made of a box's text: the text it shows, or std::nullopt when the rule refused
    // it. A refused text gives way, with a beep, to the text the program last put into the box (what
    // was shown before the user typed over it). True when the text was taken.
    bool settle(QLineEdit *box, const std::optional<QString> &shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { Text, Combo, Other };
    struct Input {
        Kind kind = Kind::Text;
        Filter filter = AnyText;
        LeaveRule onLeave;
        bool composing = false;
        bool committed = false;  // a composition was committed; an Enter right after it belongs to it
        QString kept;            // text boxes: the value a refused text gives way to
    };
    bool textKey(Input &in, QEvent *event);
    bool comboKey(QComboBox *combo, Input &in, QEvent *event);
    // Enter, Down and Up: on to the next or previous input; true when the key was used.
    bool moveByKey(const QKeyEvent *e);
    void trackComposition(QWidget *w, Input &in, QEvent *event);

    QDialog *m_dialog;
    QHash<QObject *, Input> m_inputs;
};

namespace CompanyDialogs {

// The band across the top of the company dialogs: the title on the system highlight colour and, at its
// right end, the buttons given.
QFrame *Band(QWidget *parent, const QString &title, std::initializer_list<QPushButton *> buttons);
// A section heading followed by a two-tone rule.
QWidget *Heading(QWidget *parent, const QString &text);
// A hint in the tooltip colours.
QLabel *Hint(QWidget *parent, const QString &text);
// The fonts of the dialogs: a Windows face name at a point size.
QFont Font(const QString &faceName, double points, bool bold = false);
// A combo box that takes typed text besides its list, without adding what is typed to the list.
QComboBox *TypedCombo(QWidget *parent);
// Fills a combo box with the 47 prefectures, keeping its text.
void FillPrefectures(QComboBox *combo);

// The postal-code lookup as both address dialogs run it: looks the code up, tells when nothing was
// found (focus to the prefecture), asks before overwriting an address, then fills the prefecture and
// the first address line, empties the second and leaves the caret at the end of the first.
void FillAddressFromPostalCode(QLineEdit *zipUe, QLineEdit *zipSita, QComboBox *prefecture, QLineEdit *address1,
                               QLineEdit *address2);

// Chains the widgets in this tab order.
void SetTabOrder(const QList<QWidget *> &widgets);

// Text zoom of a fixed dialog: fonts, then the dialog's size by gTextZoomFactor, kept on the screen.
void ScaleDialog(QDialog *dialog);

}  // namespace CompanyDialogs
