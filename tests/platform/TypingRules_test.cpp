#include "platform/widgets/TypingRules.h"

#include "entry/application/WindowInput.h"
#include "platform/widgets/Beep.h"
#include "support/WindowActivation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using windowinput::pasteFromMenu;
using windowinput::systemKey;

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A dialog with an input of each kind, a box reached by its label's access key and a button with one.
class Inputs : public QDialog {
public:
    Inputs()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{name, digits, combo, number, notes, labelled})
            layout->addWidget(w);
        auto *label = new QLabel(QStringLiteral("氏名(&N)"), this);
        label->setBuddy(labelled);
        layout->addWidget(label);
        layout->addWidget(button);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("一般土木工事"), QStringLiteral("建築一式工事"), QStringLiteral("ABC")});
        number->setRange(0, 999999);
        platform::setAcceptedCharacters(digits, isDigit);
        QObject::connect(button, &QPushButton::pressed, this, [this] { ++pressed; });
    }

    QLineEdit *name = new QLineEdit(QStringLiteral("株式会社山田建設"), this);
    QLineEdit *digits = new QLineEdit(QStringLiteral("206563"), this);
    QComboBox *combo = new QComboBox(this);
    QSpinBox *number = new QSpinBox(this);
    QPlainTextEdit *notes = new QPlainTextEdit(QStringLiteral("備考"), this);
    QLineEdit *labelled = new QLineEdit(this);
    QPushButton *button = new QPushButton(QStringLiteral("参照(&B)"), this);
    int pressed = 0;
};

QString textOf(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return spin->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->toPlainText();
    return QString();
}

// Where a box's caret stands, and what it has selected.
std::pair<int, QString> caretAndSelectionOf(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return {box->cursorPosition(), box->selectedText()};
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return {plain->textCursor().position(), plain->textCursor().selectedText()};
    return {-1, QString()};
}

// Gives a box of one line or of several the text, with its caret at caret and nothing selected.
void placeCaret(QWidget *w, const QString &text, int caret)
{
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
        line->deselect();
        line->setCursorPosition(caret);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        plain->setPlainText(text);
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(caret);
        plain->setTextCursor(cursor);
    }
}

// The boxes an input method commits into: free text, digits up to a limit, a box with an intake of
// its own (upper, given the box and what intake is given), and a box of several lines.
struct CommitBoxes : QDialog {
    QLineEdit *free = new QLineEdit(this);
    QLineEdit *digits = new QLineEdit(this);
    QLineEdit *upper = new QLineEdit(this);
    QPlainTextEdit *area = new QPlainTextEdit(this);

    CommitBoxes(int digitLimit, std::function<bool(QLineEdit *, const QString &, bool)> intake)
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{free, digits, upper, area})
            layout->addWidget(w);
        platform::setAcceptedCharacters(digits, isDigit);
        platform::setTypingLimit(digits, digitLimit);
        platform::setAcceptedCharacters(area, [](QChar) { return true; });
        platform::setIntake(upper, [box = upper, intake = std::move(intake)](const QString &brought, bool typed) {
            return intake(box, brought, typed);
        });
    }
};

void selectAllIn(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->selectAll();
}

struct Chord {
    int key;
    const char *text;
    Qt::KeyboardModifiers mods;
};
const Chord AltChords[] = {
    {Qt::Key_Q, "q", Qt::AltModifier},
    {Qt::Key_Q, "Q", Qt::AltModifier | Qt::ShiftModifier},
    {Qt::Key_D, "d", Qt::AltModifier},
    {Qt::Key_X, "x", Qt::AltModifier},
    {Qt::Key_1, "1", Qt::AltModifier},
    {Qt::Key_Exclam, "!", Qt::AltModifier | Qt::ShiftModifier},
};

}  // namespace

TEST(TypingRules, AnAltChordThatNoAccessKeyTakesTypesIntoNoInput)
{
    Inputs d;
    d.number->setValue(78);
    d.combo->setEditText(QStringLiteral("一般"));
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    for (QWidget *input : std::initializer_list<QWidget *>{d.name, d.digits, d.combo, d.number, d.notes}) {
        for (const Chord &c : AltChords) {
            SCOPED_TRACE(std::string(input->metaObject()->className()) + " Alt+" + c.text);
            input->setFocus();
            selectAllIn(input);
            const QString before = textOf(input);
            systemKey(c.key, QString::fromLatin1(c.text), c.mods);
            EXPECT_EQ(textOf(input), before);
            EXPECT_EQ(QApplication::focusWidget(), input);
        }
    }
    EXPECT_EQ(d.pressed, 0);
}

TEST(TypingRules, AccessKeysStillTakeTheirAltChords)
{
    Inputs d;
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    d.name->setFocus();
    d.name->selectAll();
    systemKey(Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.labelled);
    EXPECT_EQ(d.labelled->text(), QString());
    EXPECT_EQ(d.name->text(), QStringLiteral("株式会社山田建設"));
    d.digits->setFocus();
    systemKey(Qt::Key_B, QStringLiteral("b"), Qt::AltModifier);
    EXPECT_EQ(d.pressed, 1);
    EXPECT_EQ(d.digits->text(), QStringLiteral("206563"));
}

TEST(TypingRules, CharactersTypedWithAltGrStillType)
{
    Inputs d;
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    d.name->setFocus();
    d.name->clear();
    // AltGr as Ctrl+Alt (as Windows reports it, and some X setups), and as the group switch.
    systemKey(Qt::Key_Q, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier);
    systemKey(Qt::Key_S, QStringLiteral("§"), Qt::GroupSwitchModifier);
    systemKey(Qt::Key_Plus, QStringLiteral("±"), Qt::AltModifier | Qt::GroupSwitchModifier);
    EXPECT_EQ(d.name->text(), QStringLiteral("@§±"));
}

namespace {

// Where a case's selection is: the caret alone when length is 0; start -1 is the end of the text.
struct Selection {
    int start;
    int length;
};

void select(QLineEdit *box, Selection s)
{
    const int start = s.start < 0 ? int(box->text().size()) : s.start;
    box->setSelection(start, s.length);
    if (s.length == 0)
        box->setCursorPosition(start);
}

// The ways the user brings text to where the selection is: each goes where the window system sends
// it (keys to the control with the keyboard, the menu to the box under the mouse).
using Bring = std::function<void(QLineEdit *, const QString &)>;
const std::pair<const char *, Bring> PasteWays[] = {
    {"Ctrl+V",
     [](QLineEdit *, const QString &text) {
         QApplication::clipboard()->setText(text);
         systemKey(Qt::Key_V, QString(), Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](QLineEdit *, const QString &text) {
         QApplication::clipboard()->setText(text);
         systemKey(Qt::Key_Insert, QString(), Qt::ShiftModifier);
     }},
    {"the context menu's paste",
     [](QLineEdit *box, const QString &text) {
         QApplication::clipboard()->setText(text);
         pasteFromMenu(box);
     }},
    {"an input method's commit",
     [](QLineEdit *, const QString &text) {
         QInputMethodEvent commit;
         commit.setCommitString(text);
         QApplication::sendEvent(QApplication::focusWidget(), &commit);
     }},
};

// A dialog with one box under the given rules.
class OneBox : public QDialog {
public:
    OneBox(std::function<bool(QChar)> accepts, int limit)
    {
        (new QVBoxLayout(this))->addWidget(box);
        platform::setAcceptedCharacters(box, std::move(accepts));
        platform::setTypingLimit(box, limit);
    }
    bool showActive()
    {
        show();
        return testsupport::activateWindow(this);
    }

    QLineEdit *box = new QLineEdit(this);
};

void press(const QKeySequence &keys)
{
    const QKeyCombination k = keys[0];
    systemKey(k.key(), QString(), k.keyboardModifiers());
}

}  // namespace

TEST(TypingRules, WhatIsBroughtInReplacesTheSelectionWithWhatTheBoxTakes)
{
    struct Case {
        const char *what;
        std::function<bool(QChar)> accepts;
        int limit;
        QString before;
        Selection selection;
        QString brought;
        QString after;
    } cases[] = {
        // A number is taken whole or not at all: never cut, never made of the digits of another text.
        {"a phone number over digits", isDigit, 6, QStringLiteral("098"), {0, 3}, QStringLiteral("03-1234-5678"),
         QStringLiteral("098")},
        {"a number too long", isDigit, 4, QStringLiteral("2190"), {0, 4}, QStringLiteral("23456"),
         QStringLiteral("2190")},
        {"a number with a letter", isDigit, 4, QStringLiteral("2190"), {0, 4}, QStringLiteral("1x0"),
         QStringLiteral("2190")},
        {"over part of the text", isDigit, 5, QStringLiteral("12345"), {2, 2}, QStringLiteral("99"),
         QStringLiteral("12995")},
        {"over part of the text, too long", isDigit, 5, QStringLiteral("12345"), {2, 2}, QStringLiteral("999"),
         QStringLiteral("12345")},
        {"full-width digits", isDigit, 6, QStringLiteral("098"), {0, 3}, QStringLiteral("　１２３４ "),
         QStringLiteral("1234")},
        {"a number with an invisible space in it", isDigit, 6, QStringLiteral("098"), {0, 3},
         QStringLiteral("12\u200B34"), QStringLiteral("098")},
        {"a number with an invisible space after it", isDigit, 6, QStringLiteral("098"), {0, 3},
         QStringLiteral("1234\u200B"), QStringLiteral("1234")},
        {"at the caret, room for two", {}, 6, QStringLiteral("1234"), {2, 0}, QStringLiteral("abcdef"),
         QStringLiteral("12ab34")},
        // A one-line box takes the first cell of a copied table.
        {"cells and lines", {}, 0, QStringLiteral("株式会社"), {0, 4}, QStringLiteral("改名\t建設\r\n二行目"),
         QStringLiteral("改名")},
        {"a roster row into digits", isDigit, 0, QString(), {0, 0}, QStringLiteral("2001\t山田\t花子"),
         QStringLiteral("2001")},
        {"a cell copied with its line break", {}, 0, QString(), {0, 0}, QStringLiteral("山田\r\n"),
         QStringLiteral("山田")},
        {"an empty first cell", {}, 0, QStringLiteral("山田"), {0, 2}, QStringLiteral("\t太郎"),
         QStringLiteral("山田")},
        {"nothing the box takes", isDigit, 0, QStringLiteral("206563"), {0, 6}, QStringLiteral("abc"),
         QStringLiteral("206563")},
        {"no room", {}, 4, QStringLiteral("1234"), {-1, 0}, QStringLiteral("5"), QStringLiteral("1234")},
        {"a surrogate pair is not cut", {}, 3, QStringLiteral("ab"), {-1, 0}, QStringLiteral("𠮷"),
         QStringLiteral("ab")},
        // Free text ends at what no data file holds, an invisible character included, and at a
        // control character.
        {"a character no file holds", {}, 0, QString(), {0, 0}, QStringLiteral("野家𠮷𩸽"), QStringLiteral("野家")},
        {"a character no file holds first", {}, 0, QStringLiteral("山田"), {0, 2}, QStringLiteral("𠮷野家"),
         QStringLiteral("山田")},
        {"invisible characters", {}, 0, QString(), {0, 0}, QStringLiteral("山\u00AD田\u200F"), QStringLiteral("山")},
        // Invisible characters at the start are trimmed, as at the end.
        {"a zero-width space first", {}, 0, QStringLiteral("山田"), {0, 2}, QStringLiteral("\u200B野家"),
         QStringLiteral("野家")},
        {"a direction mark first", {}, 0, QStringLiteral("山田"), {-1, 0}, QStringLiteral("\u200E野家\u200E"),
         QStringLiteral("山田野家")},
        {"control characters", {}, 0, QString(), {0, 0}, QStringLiteral("a\u0001b"), QStringLiteral("a")},
        {"the character 8", {}, 0, QString(), {0, 0}, QStringLiteral("a\bb"), QStringLiteral("a")},
        {"the wave dash", {}, 0, QString(), {0, 0}, QStringLiteral("9:00\u301C17:00"), QStringLiteral("9:00\uFF5E17:00")},
        // A user-defined character (外字), which code page 932 stores, is a character as any other.
        {"a private-use character", {}, 0, QString(), {0, 0}, QStringLiteral("A\uE000B"),
         QStringLiteral("A\uE000B")},
        // A cell copied from a grid or a spreadsheet with line breaks of its own comes quoted.
        {"a copied cell with lines", {}, 0, QStringLiteral("山田"), {0, 2}, QStringLiteral("\"ab\ncd\"\r"),
         QStringLiteral("ab")},
        {"a copied cell with lines, a quote doubled", {}, 0, QString(), {0, 0},
         QStringLiteral("\"「\"\"株\"\"」\r\n二行目\"\t次\r\n"), QStringLiteral("「\"株\"」")},
        {"a quoted cell of another program", {}, 0, QString(), {0, 0}, QStringLiteral("\"株\"\t次"),
         QStringLiteral("株")},
        {"a box without rules", {}, 0, QStringLiteral("東京"), {-1, 0}, QStringLiteral("都"),
         QStringLiteral("東京都")},
    };
    QDialog d;
    auto *box = new QLineEdit(&d);
    auto *combo = new QComboBox(&d);
    combo->setEditable(true);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(box);
    layout->addWidget(combo);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    // A box, and the box of an editable drop-down, which is handed its keys by the drop-down.
    const std::pair<QWidget *, QLineEdit *> inputs[] = {{box, box}, {combo, combo->lineEdit()}};
    for (const auto &[input, line] : inputs) {
        for (const Case &c : cases) {
            for (const auto &[way, bring] : PasteWays) {
                SCOPED_TRACE(std::string(input->metaObject()->className()) + ": " + c.what + " by " + way);
                platform::setAcceptedCharacters(line, c.accepts);
                platform::setTypingLimit(line, c.limit > 0 ? c.limit : 32767);
                line->setText(c.before);
                input->setFocus();
                select(line, c.selection);
                bring(line, c.brought);
                EXPECT_EQ(line->text(), c.after);
                // A paste the rules cut is one step of the box's undo, as any paste is.
                if (c.after != c.before) {
                    press(QKeySequence::Undo);
                    EXPECT_EQ(line->text(), c.before);
                }
            }
        }
    }
    // Text the program puts in is kept whole.
    box->setText(QStringLiteral("a\tb"));
    EXPECT_EQ(box->text(), QStringLiteral("a\tb"));

    // The window's own key rules see the paste key before the box does, and may refuse it.
    struct RefusePaste : QObject {
        bool eventFilter(QObject *, QEvent *event) override
        {
            return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste);
        }
    } refuse;
    box->installEventFilter(&refuse);
    box->setText(QStringLiteral("206563"));
    box->setFocus();
    box->selectAll();
    PasteWays[0].second(box, QStringLiteral("12"));
    EXPECT_EQ(box->text(), QStringLiteral("206563"));
}

TEST(TypingRules, ADropGoesWhereItFallsAndTheDragsSourceKeepsWhatWasLeftOut)
{
    OneBox d(isDigit, 6);
    ASSERT_TRUE(d.showActive());
    QLineEdit *box = d.box;
    struct Case {
        QString before;
        QString dropped;
        QString after;
        Qt::DropAction action;  // what the drag's source is told; IgnoreAction: the drop was refused
    } cases[] = {
        {QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("1234"), Qt::MoveAction},
        {QStringLiteral("12"), QStringLiteral("3456\t7"), QStringLiteral("123456"), Qt::CopyAction},
        {QStringLiteral("12"), QStringLiteral("3-4"), QStringLiteral("12"), Qt::IgnoreAction},
        {QStringLiteral("12"), QStringLiteral("34567"), QStringLiteral("12"), Qt::IgnoreAction},
        {QStringLiteral("12"), QStringLiteral("山田"), QStringLiteral("12"), Qt::IgnoreAction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dropped.toStdString());
        box->setText(c.before);
        box->selectAll();
        QMimeData data;
        data.setText(c.dropped);
        // A drag that would move the text (Shift held) comes in over the box, moves to its end and is
        // let go there.
        const QPoint at(box->width() - 2, box->height() / 2);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
        drop.ignore();
        QApplication::sendEvent(box, &drop);
        EXPECT_EQ(box->text(), c.after);
        EXPECT_EQ(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, c.action);
    }
}

TEST(TypingRules, UndoAndRedoGiveBackExactlyWhatTheBoxHeld)
{
    OneBox d(isDigit, 3);
    ASSERT_TRUE(d.showActive());
    QLineEdit *box = d.box;
    // Stored values the rules would not let the user type: a letter among digits, a value too long.
    using Edit = std::function<void()>;
    const std::pair<const char *, Edit> edits[] = {
        {"Delete", [] { systemKey(Qt::Key_Delete); }},
        {"a typed digit", [] { systemKey(Qt::Key_5, QStringLiteral("5")); }},
        {"a paste", [] { PasteWays[0].second(nullptr, QStringLiteral("987")); }},
    };
    for (const QString &stored : {QStringLiteral("1O0"), QStringLiteral("123456")}) {
        for (const auto &[what, edit] : edits) {
            SCOPED_TRACE(stored.toStdString() + ", " + what);
            box->setText(stored);
            box->setFocus();
            box->selectAll();
            edit();
            const QString edited = box->text();
            EXPECT_NE(edited, stored);
            press(QKeySequence::Undo);
            EXPECT_EQ(box->text(), stored);
            press(QKeySequence::Redo);
            EXPECT_EQ(box->text(), edited);
            press(QKeySequence::Undo);
            EXPECT_EQ(box->text(), stored);
        }
    }
    // A typed key that does not fit the limit changes nothing; over a selection it fits.
    box->setText(QStringLiteral("123"));
    box->end(false);
    systemKey(Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    box->setSelection(1, 1);
    systemKey(Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(box->text(), QStringLiteral("143"));
}

// A paste between typed keys is a step of the box's undo of its own, in every kind of box, as in any
// editor: undo takes back the keys typed after it, then the paste alone, leaving what was typed before
// it, then that; redo, by Ctrl+Y and by Ctrl+Shift+Z alike, puts each back in turn.
TEST(TypingRules, APasteBetweenTypedKeysIsAStepOfItsOwn)
{
    Inputs d;
    platform::setAcceptedCharacters(d.notes, [](QChar) { return true; });
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    const auto type = [](const QString &text) {
        for (const QChar c : text)
            systemKey(c.toUpper().unicode(), QString(c));
    };
    const QKeySequence ctrlY(Qt::ControlModifier | Qt::Key_Y);
    const QKeySequence ctrlShiftZ(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
    struct Box {
        const char *what;
        QWidget *widget;
        QLineEdit *line;  // where the box's own menu pastes; none for a box of several lines
        const char *before, *pasted, *after;
    };
    const Box boxes[] = {
        {"a box of free text", d.name, d.name, "abc", "def", "gh"},
        {"a box of digits", d.digits, d.digits, "12", "34", "56"},
        {"an editable drop-down", d.combo, d.combo->lineEdit(), "abc", "def", "gh"},
        {"a box of several lines", d.notes, nullptr, "abc", "def", "gh"},
    };
    for (const Box &b : boxes) {
        for (const auto &[way, bring] : PasteWays) {
            if (QString::fromLatin1(way).contains(QLatin1String("commit")) || (!b.line && !QString::fromLatin1(way).startsWith(u'C')))
                continue;
            SCOPED_TRACE(std::string(b.what) + ", " + way);
            if (b.line)
                b.line->clear();
            else
                d.notes->setPlainText(QString());
            b.widget->setFocus();
            const QString before = QString::fromLatin1(b.before);
            const QString pasted = before + QString::fromLatin1(b.pasted);
            const QString after = pasted + QString::fromLatin1(b.after);
            type(before);
            bring(b.line, QString::fromLatin1(b.pasted));
            type(QString::fromLatin1(b.after));
            ASSERT_EQ(textOf(b.widget), after);
            press(QKeySequence::Undo);
            EXPECT_EQ(textOf(b.widget), pasted);
            press(QKeySequence::Undo);
            EXPECT_EQ(textOf(b.widget), before);
            press(QKeySequence::Undo);
            EXPECT_EQ(textOf(b.widget), QString());
            press(ctrlY);
            EXPECT_EQ(textOf(b.widget), before);
            press(ctrlShiftZ);
            EXPECT_EQ(textOf(b.widget), pasted);
            press(ctrlY);
            EXPECT_EQ(textOf(b.widget), after);
        }
    }
}

// Ctrl+Y redoes as Ctrl+Shift+Z in a number box too, whose box of text takes its keys from it; where
// nothing can be typed (a box only shown, a drop-down of choices alone) it changes nothing. (Where
// the platform's keys give redo to Ctrl+Shift+Z alone, as on an X11 desktop, Ctrl+Y is the program's.)
TEST(TypingRules, CtrlYRedoesInANumberBoxAndChangesNothingWhereNothingIsTyped)
{
    Inputs d;
    auto *shown = new QLineEdit(QStringLiteral("表示のみ"), &d);
    shown->setReadOnly(true);
    auto *choices = new QComboBox(&d);
    choices->addItems({QStringLiteral("一般土木工事"), QStringLiteral("建築一式工事")});
    d.layout()->addWidget(shown);
    d.layout()->addWidget(choices);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    const QKeySequence ctrlY(Qt::ControlModifier | Qt::Key_Y);
    for (const QKeySequence &redo : {ctrlY, QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z)}) {
        SCOPED_TRACE(redo.toString().toStdString());
        d.number->setValue(0);
        d.number->setFocus();
        d.number->selectAll();
        for (const QChar c : QStringLiteral("345"))
            systemKey(c.unicode(), QString(c));
        ASSERT_EQ(textOf(d.number), QStringLiteral("345"));
        press(QKeySequence::Undo);
        ASSERT_EQ(textOf(d.number), QStringLiteral("0"));
        press(redo);
        EXPECT_EQ(textOf(d.number), QStringLiteral("345"));
    }
    shown->setFocus();
    press(ctrlY);
    EXPECT_EQ(shown->text(), QStringLiteral("表示のみ"));
    choices->setCurrentIndex(1);
    choices->setFocus();
    press(ctrlY);
    EXPECT_EQ(choices->currentIndex(), 1);
}

// A character outside the Basic Multilingual Plane comes from a key as two UTF-16 units: it counts as
// the two the limit counts, and comes whole or not at all. A user-defined character counts as one.
TEST(TypingRules, ATypedCharacterOfTwoUnitsOrAPrivateOneNeverPassesTheLimit)
{
    QDialog d;
    auto *line = new QLineEdit(&d);
    auto *area = new QPlainTextEdit(&d);
    // A box held only to Qt's own maximum length, which Qt would fill with half a pair.
    auto *qtLine = new QLineEdit(&d);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(line);
    layout->addWidget(area);
    layout->addWidget(qtLine);
    platform::setTypingLimit(line, 4);
    platform::setTypingLimit(area, 4);
    qtLine->setMaxLength(4);
    // Boxes of text that goes into no data file, which holds no such character.
    for (QLineEdit *box : {line, qtLine})
        platform::takeAnyCharacters(box);
    platform::takeAnyCharacters(area);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    struct Case {
        QString before;
        Selection selection;
        QString typed;
        QString after;
    } const cases[] = {
        {QStringLiteral("abcd"), {-1, 0}, QStringLiteral("𠮷"), QStringLiteral("abcd")},
        {QStringLiteral("abc"), {-1, 0}, QStringLiteral("𠮷"), QStringLiteral("abc")},
        {QStringLiteral("ab"), {-1, 0}, QStringLiteral("𠮷"), QStringLiteral("ab𠮷")},
        {QStringLiteral("abcd"), {1, 2}, QStringLiteral("𠮷"), QStringLiteral("a𠮷d")},
        {QStringLiteral("abcd"), {-1, 0}, QStringLiteral("\uE000"), QStringLiteral("abcd")},
        {QStringLiteral("abc"), {-1, 0}, QStringLiteral("\uE000"), QStringLiteral("abc\uE000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.before + u'+' + c.typed).toStdString());
        for (QLineEdit *box : {line, qtLine}) {
            box->setText(c.before);
            box->setFocus();
            select(box, c.selection);
            systemKey(Qt::Key_unknown, c.typed);
            EXPECT_EQ(box->text(), c.after) << (box == line ? "one line" : "Qt's maximum");
        }

        area->setPlainText(c.before);
        area->setFocus();
        QTextCursor cursor = area->textCursor();
        const int start = c.selection.start < 0 ? int(c.before.size()) : c.selection.start;
        cursor.setPosition(start);
        cursor.setPosition(start + c.selection.length, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        systemKey(Qt::Key_unknown, c.typed);
        EXPECT_EQ(area->toPlainText(), c.after) << "lines";
    }
}

// A key that a box's length refuses beeps, as one its characters refuse does, and changes nothing:
// Qt's own maximum length, the window's typing limit, a multi-line box's limit and an editable
// drop-down's box alike. A key that fits over the selection goes in without one.
TEST(TypingRules, AKeyTheLengthRefusesBeepsAndChangesNothing)
{
    QDialog d;
    auto *qtLine = new QLineEdit(&d);
    auto *limited = new QLineEdit(&d);
    auto *digits = new QLineEdit(&d);
    auto *area = new QPlainTextEdit(&d);
    auto *combo = new QComboBox(&d);
    auto *layout = new QVBoxLayout(&d);
    for (QWidget *w : std::initializer_list<QWidget *>{qtLine, limited, digits, area, combo})
        layout->addWidget(w);
    qtLine->setMaxLength(4);
    platform::setTypingLimit(limited, 4);
    platform::setAcceptedCharacters(digits, isDigit);
    platform::setTypingLimit(digits, 4);
    platform::setTypingLimit(area, 4);
    combo->setEditable(true);
    combo->lineEdit()->setMaxLength(4);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    struct Case {
        QString before;
        Selection selection;
        QString typed;
        QString after;
        bool beeps;
    } const cases[] = {
        {QStringLiteral("0312"), {-1, 0}, QStringLiteral("3"), QStringLiteral("0312"), true},
        {QStringLiteral("0312"), {0, 0}, QStringLiteral("9"), QStringLiteral("0312"), true},
        {QStringLiteral("031"), {-1, 0}, QStringLiteral("2"), QStringLiteral("0312"), false},
        {QStringLiteral("0312"), {1, 1}, QStringLiteral("9"), QStringLiteral("0912"), false},
    };
    for (QWidget *box : std::initializer_list<QWidget *>{qtLine, limited, digits, area, combo}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(box->metaObject()->className()) + " " + (c.before + u'+' + c.typed).toStdString());
            QWidget *input = box == combo ? combo->lineEdit() : box;
            if (auto *line = qobject_cast<QLineEdit *>(input)) {
                line->setText(c.before);
                line->setFocus();
                select(line, c.selection);
            } else {
                placeCaret(area, c.before, c.selection.start < 0 ? int(c.before.size()) : c.selection.start);
                QTextCursor cursor = area->textCursor();
                cursor.setPosition(cursor.position() + c.selection.length, QTextCursor::KeepAnchor);
                area->setTextCursor(cursor);
                area->setFocus();
            }
            const quint64 beeps = platform::beepsSounded();
            systemKey(Qt::Key_0 + c.typed.front().digitValue(), c.typed);
            EXPECT_EQ(textOf(box), c.after);
            EXPECT_EQ(platform::beepsSounded() - beeps, c.beeps ? 1u : 0u);
        }
    }
}

// A letter with more combining marks than any text carries ends free text there, with one beep, in a
// box of a data file, of a file of every character and of no file, however the text comes. A letter
// with as many goes in whole where the box's file holds its marks.
TEST(TypingRules, ALetterWithMoreMarksThanAnyTextEndsFreeTextThere)
{
    QDialog d;
    auto *data = new QLineEdit(&d);
    auto *every = new QLineEdit(&d);
    auto *any = new QLineEdit(&d);
    auto *layout = new QVBoxLayout(&d);
    for (QWidget *w : std::initializer_list<QWidget *>{data, every, any})
        layout->addWidget(w);
    platform::takeEveryCodePage(every);
    platform::takeAnyCharacters(any);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    // A letter and marks of two classes by turns.
    const auto marked = [](int marks) {
        QString text = QStringLiteral("abc");
        for (int i = 0; i < marks; ++i)
            text += QChar(i % 2 ? 0x0316 : 0x0301);
        return text + u'd';
    };
    const QString most = marked(platform::intake::MostMarks);
    for (QLineEdit *box : {data, every, any}) {
        for (const auto &[way, bring] : PasteWays) {
            for (const int marks : {platform::intake::MostMarks, platform::intake::MostMarks + 1, 32000}) {
                SCOPED_TRACE(std::string(box == data ? "a data file's" : box == every ? "every character's" : "no file's") +
                             " box by " + way + ", marks " + std::to_string(marks));
                box->clear();
                box->setFocus();
                const quint64 beeps = platform::beepsSounded();
                bring(box, marked(marks));
                const bool whole = marks <= platform::intake::MostMarks && box != data;
                EXPECT_EQ(box->text(), whole ? most : QStringLiteral("ab"));
                EXPECT_EQ(platform::beepsSounded() - beeps, whole ? 0u : 1u);
            }
        }
    }
}

TEST(TypingRules, TypedTextStaysAsTypedInAnEditableDropDown)
{
    Inputs d;
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    QComboBox *combo = d.combo;
    combo->setFocus();
    combo->setEditText(QString());
    for (const QChar c : QStringLiteral("一般"))
        systemKey(Qt::Key_A, QString(c));
    EXPECT_EQ(combo->lineEdit()->text(), QStringLiteral("一般"));
    EXPECT_FALSE(combo->lineEdit()->hasSelectedText());
    systemKey(Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("一般"));
    EXPECT_EQ(combo->count(), 3);

    // Return picks no item whose name differs only in case.
    combo->setEditText(QString());
    for (const QChar c : QStringLiteral("abc"))
        systemKey(Qt::Key_A, QString(c));
    systemKey(Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("abc"));

    // The list opens with Alt+Down and with F4, and a choice from it is taken whole.
    for (const Chord &open : {Chord{Qt::Key_Down, "", Qt::AltModifier}, Chord{Qt::Key_F4, "", Qt::NoModifier}}) {
        SCOPED_TRACE(open.key);
        combo->setEditText(QStringLiteral("建築"));
        systemKey(open.key, QString(), open.mods);
        ASSERT_TRUE(combo->view()->isVisible());
        combo->view()->setCurrentIndex(combo->model()->index(1, 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo->view(), &enter);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(combo->currentText(), QStringLiteral("建築一式工事"));
    }
}

// An input method that converts again what was typed before the caret commits the new text with the
// range it replaces: the range gives way to the commit, by the box's rules, in a box whose intake
// takes the commit too; with nothing selected the commit goes at the caret.
TEST(TypingRules, AConversionDoneAgainReplacesTheRangeItCameFrom)
{
    // A box that shows what it is brought in capitals, put in by its own intake.
    CommitBoxes d(6, [](QLineEdit *upper, const QString &brought, bool typed) {
        if (typed || brought.toUpper() == brought)
            return false;
        platform::pasteText(upper, brought.toUpper());
        return true;
    });
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    struct Case {
        QWidget *box;
        QString before;
        int caret;
        QString commit;
        int start;  // from the caret
        int length;
        QString after;
    } const cases[] = {
        {d.free, QStringLiteral("株式会社山田建設"), 6, QStringLiteral("山口"), -2, 2, QStringLiteral("株式会社山口建設")},
        {d.free, QStringLiteral("株式会社山田建設"), 4, QStringLiteral("山口"), 0, 2, QStringLiteral("株式会社山口建設")},
        {d.free, QStringLiteral("株式会社山田建設"), 4, QStringLiteral("本社"), 0, 0, QStringLiteral("株式会社本社山田建設")},
        {d.digits, QStringLiteral("206563"), 4, QStringLiteral("９９"), -2, 2, QStringLiteral("209963")},
        // What the box does not take leaves the range as it was.
        {d.digits, QStringLiteral("206563"), 4, QStringLiteral("999"), -2, 2, QStringLiteral("206563")},
        {d.digits, QStringLiteral("206563"), 4, QStringLiteral("ab"), -2, 2, QStringLiteral("206563")},
        {d.upper, QStringLiteral("xyzw"), 4, QStringLiteral("ab"), -2, 2, QStringLiteral("xyAB")},
        {d.upper, QStringLiteral("xyzw"), 1, QStringLiteral("cd"), 0, 3, QStringLiteral("xCD")},
        {d.area, QStringLiteral("一行目\n二行目"), 5, QStringLiteral("三"), -1, 1, QStringLiteral("一行目\n三行目")},
        {d.upper, QStringLiteral("xyzw"), 4, QStringLiteral("𠮷a"), -2, 2, QStringLiteral("xyzw")},
        {d.area, QStringLiteral("一行目\n二行目"), 5, QStringLiteral("𠮷"), -1, 1, QStringLiteral("一行目\n二行目")},
        {d.free, QStringLiteral("abcd"), 4, QStringLiteral("\u200B"), -3, 0, QStringLiteral("abcd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.before + u'+' + c.commit).toStdString());
        c.box->setFocus();
        placeCaret(c.box, c.before, c.caret);
        QInputMethodEvent commit;
        commit.setCommitString(c.commit, c.start, c.length);
        QApplication::sendEvent(c.box, &commit);
        EXPECT_EQ(textOf(c.box), c.after);
        if (c.after == c.before) {
            // Refused, it leaves no range selected for the next key to replace.
            EXPECT_EQ(caretAndSelectionOf(c.box), std::make_pair(c.caret, QString()));
        }
    }
}

// Input methods and web pages give 〜 − — ‖ ¢ £ ¬ ¦ where a data file holds ～ － ― ∥ ￠ ￡ ￢ ￤, and
// near twins of what it holds (– ‑ ‒, a no-break space, ¥ ‾) where it holds - , a blank, \ and ~:
// typed, committed or pasted, a box whose text goes into a file holds the file's, a value the
// half-width hyphen it takes for a minus sign or a dash. A box that holds no file's text takes each as
// it is.
TEST(TypingRules, ACharacterTheFileWritesUnderAnotherCodeGoesInAsTheFilesOwn)
{
    QDialog d;
    auto *free = new QLineEdit(&d);
    auto *value = new QLineEdit(&d);
    auto *combo = new QComboBox(&d);
    auto *area = new QPlainTextEdit(&d);
    auto *name = new QLineEdit(&d);
    auto *layout = new QVBoxLayout(&d);
    for (QWidget *w : std::initializer_list<QWidget *>{free, value, combo, area, name})
        layout->addWidget(w);
    combo->setEditable(true);
    platform::setAcceptedCharacters(value, [](QChar c) { return isDigit(c) || c == u'-'; });
    platform::setAcceptedCharacters(area, [](QChar) { return true; });
    platform::takeAnyCharacters(name);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    struct Pair {
        QChar brought, held;
        // What the value (digits and the hyphen) holds of 12, then the character and 34 committed or
        // pasted after it: a text it does not hold whole not at all.
        const char *value = "12";
    } const pairs[] = {
        {QChar(0x301C), QChar(0xFF5E)}, {QChar(0x2212), QChar(0xFF0D), "12-34"}, {QChar(0x2014), QChar(0x2015)},
        {QChar(0x2016), QChar(0x2225)}, {QChar(0x00A2), QChar(0xFFE0)}, {QChar(0x00A3), QChar(0xFFE1)},
        {QChar(0x00AC), QChar(0xFFE2)}, {QChar(0x00A6), QChar(0xFFE4)},
        // Near twins of characters the file holds: the dashes of web pages, their no-break space, the
        // yen sign of a Japanese keyboard, the overline.
        {QChar(0x2013), QChar(u'-'), "12-34"}, {QChar(0x2011), QChar(u'-'), "12-34"},
        {QChar(0x2012), QChar(u'-'), "12-34"}, {QChar(0x00A0), QChar(u' '), "1234"},
        {QChar(0x00A5), QChar(u'\\')}, {QChar(0x203E), QChar(u'~')},
    };
    const auto setText = [](QWidget *w, const QString &text) {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            plain->setPlainText(text);
            plain->moveCursor(QTextCursor::End);
        } else {
            QLineEdit *line = qobject_cast<QComboBox *>(w) ? static_cast<QComboBox *>(w)->lineEdit()
                                                          : static_cast<QLineEdit *>(w);
            line->setText(text);
            line->deselect();
            line->end(false);
        }
    };
    enum class Way { Typed, Committed, Pasted };
    for (const auto &[brought, held, valueHolds] : pairs) {
        for (const Way way : {Way::Typed, Way::Committed, Way::Pasted}) {
            SCOPED_TRACE(QString(brought).toStdString() + " way " + std::to_string(int(way)));
            for (QWidget *w : std::initializer_list<QWidget *>{free, value, combo, area, name}) {
                SCOPED_TRACE(w == value ? "a value" : w == name ? "a file name" : w->metaObject()->className());
                // Digits on either side of the character, which a value takes only for a minus sign.
                setText(w, QStringLiteral("12"));
                w->setFocus();
                const QString text = QString(brought) + QStringLiteral("34");
                if (way == Way::Typed) {
                    for (QChar c : text)
                        systemKey(Qt::Key_unknown, QString(c));
                } else if (way == Way::Committed) {
                    QInputMethodEvent commit;
                    commit.setCommitString(text);
                    QApplication::sendEvent(QApplication::focusWidget(), &commit);
                } else {
                    QApplication::clipboard()->setText(text);
                    systemKey(Qt::Key_V, QString(), Qt::ControlModifier);
                }
                QString expected = QStringLiteral("12") + (w == name ? brought : held) + QStringLiteral("34");
                // A value takes a text it does not hold whole not at all (blanks around it trimmed);
                // refusing a typed key is the window's own rule.
                if (w == value && (brought == QChar(0x2212) || way != Way::Typed))
                    expected = QString::fromUtf8(valueHolds);
                EXPECT_EQ(textOf(w), expected);
            }
        }
    }
}

// A box of one of Qt's own dialogs holds a name of the system, never text of a data file: it takes
// every character, typed or pasted.
TEST(TypingRules, QtsOwnDialogsTakeEveryCharacter)
{
    QFileDialog dialog(nullptr, QStringLiteral("名前を付けて保存"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    ASSERT_TRUE(testsupport::activateWindow(&dialog));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    const QString file = QStringLiteral("Café 𠮷 data〜.qns");
    name->setFocus();
    name->clear();
    for (qsizetype i = 0; i < file.size(); i += file[i].isHighSurrogate() ? 2 : 1)
        systemKey(Qt::Key_unknown, file.mid(i, file[i].isHighSurrogate() ? 2 : 1));
    EXPECT_EQ(name->text(), file);
    name->clear();
    QApplication::clipboard()->setText(file);
    systemKey(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(name->text(), file);
    dialog.reject();
}

// An input method's commit may name where it goes by a start from the caret and no length: it is
// checked where it goes in, a start outside the text held to it, and the box never pads its text to
// reach a start past its end. So in a box with an intake of its own and in a box of several lines.
TEST(TypingRules, ACommitGoesInWhereItIsCheckedWhereverItsStartLies)
{
    // A box whose intake puts in capitals of whatever it is brought, where the caret is.
    CommitBoxes d(5, [](QLineEdit *upper, const QString &brought, bool) {
        platform::pasteText(upper, brought.toUpper());
        return true;
    });
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    struct Box {
        QWidget *box;
        QString before;
        QString commit;
        QString inserted;  // what goes in; empty: the box refuses it wherever it lies
    } const boxes[] = {
        {d.free, QStringLiteral("abcd"), QStringLiteral("x"), QStringLiteral("x")},
        {d.digits, QStringLiteral("0001"), QStringLiteral("5"), QStringLiteral("5")},
        {d.digits, QStringLiteral("0001"), QStringLiteral("56"), QString()},
        {d.digits, QStringLiteral("0001"), QStringLiteral("a"), QString()},
        {d.upper, QStringLiteral("ab"), QStringLiteral("x"), QStringLiteral("X")},
        {d.area, QStringLiteral("ab\ncd"), QStringLiteral("x"), QStringLiteral("x")},
    };
    for (const Box &b : boxes) {
        const int size = int(b.before.size());
        for (int caret = 0; caret <= size; ++caret) {
            for (const int start : {-caret - 3, -caret, -1, 0, 1, size - caret, size - caret + 3}) {
                SCOPED_TRACE((b.before + u'+' + b.commit).toStdString() + " caret " + std::to_string(caret) +
                             " start " + std::to_string(start));
                b.box->setFocus();
                placeCaret(b.box, b.before, caret);
                QInputMethodEvent commit;
                commit.setCommitString(b.commit, start, 0);
                QApplication::sendEvent(b.box, &commit);
                const int at = std::clamp(caret + start, 0, size);
                const QString expected = b.inserted.isEmpty() ? b.before : b.before.left(at) + b.inserted + b.before.mid(at);
                EXPECT_EQ(textOf(b.box), expected);
                if (b.inserted.isEmpty()) {
                    EXPECT_EQ(caretAndSelectionOf(b.box), std::make_pair(caret, QString())) << "the caret stays";
                }
            }
        }
    }
}

// An input method's commit whose range starts or ends between the two halves of a surrogate pair
// replaces the whole pair, in the boxes that hold characters outside code page 932 (a file's that
// holds every character, and a box of no file): no half of a pair is ever left alone in a box.
TEST(TypingRules, ACommitWhoseRangeLiesInsideAPairReplacesTheWholePair)
{
    QDialog d;
    auto *everyCharacter = new QLineEdit(&d);
    auto *noFile = new QLineEdit(&d);
    auto *area = new QPlainTextEdit(&d);
    auto *layout = new QVBoxLayout(&d);
    for (QWidget *w : std::initializer_list<QWidget *>{everyCharacter, noFile, area})
        layout->addWidget(w);
    platform::takeEveryCodePage(everyCharacter);
    platform::takeAnyCharacters(noFile);
    platform::takeEveryCodePage(area);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    const QString before = QStringLiteral("a\U00020B9Fb");  // a𠮟b: the pair at 1 and 2
    struct Case {
        int caret;
        int start;  // from the caret
        int length;
        const char *after;
    } const cases[] = {
        {3, -1, 0, "axb"},   // no length, between the halves
        {3, -2, 1, "axb"},   // ends between the halves
        {1, 1, 0, "axb"},
        {1, 1, 1, "axb"},    // starts between the halves
        {0, 0, 2, "xb"},
        {3, -2, 2, "axb"},   // the pair whole, as it is
        {4, -4, 4, "x"},
        {3, 0, 0, "a\U00020B9Fxb"},
    };
    for (QWidget *w : std::initializer_list<QWidget *>{everyCharacter, noFile, area}) {
        SCOPED_TRACE(w == everyCharacter ? "a file of every character" : w == noFile ? "no file" : "several lines");
        for (const Case &c : cases) {
            SCOPED_TRACE("caret " + std::to_string(c.caret) + " start " + std::to_string(c.start) + " length " +
                         std::to_string(c.length));
            w->setFocus();
            placeCaret(w, before, c.caret);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("x"), c.start, c.length);
            QApplication::sendEvent(w, &commit);
            const QString now = textOf(w);
            EXPECT_EQ(now, QString::fromUtf8(c.after));
            for (qsizetype i = 0; i < now.size(); ++i) {
                const bool paired = now[i].isHighSurrogate() && i + 1 < now.size() && now[i + 1].isLowSurrogate();
                EXPECT_FALSE(now[i].isSurrogate() && !paired) << "a half of a pair left alone at " << i;
                i += paired;
            }
        }
    }
}
