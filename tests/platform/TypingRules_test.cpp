#include "platform/widgets/TypingRules.h"

#include "entry/application/WindowInput.h"
#include "support/WindowActivation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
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
    systemKey(Qt::Key_E, QStringLiteral("€"), Qt::GroupSwitchModifier);
    systemKey(Qt::Key_E, QStringLiteral("é"), Qt::AltModifier | Qt::GroupSwitchModifier);
    EXPECT_EQ(d.name->text(), QStringLiteral("@€é"));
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
        // A paste that begins or ends as the old text does takes none of the old text with it.
        {"sharing the first character, cut at the limit", isDigit, 6, QStringLiteral("098"), {0, 3},
         QStringLiteral("03-1234-5678"), QStringLiteral("031234")},
        {"sharing first and last characters", isDigit, 4, QStringLiteral("2190"), {0, 4},
         QStringLiteral("2-3456-7890"), QStringLiteral("2345")},
        {"sharing the last character", isDigit, 4, QStringLiteral("2190"), {0, 4}, QStringLiteral("1x0"),
         QStringLiteral("10")},
        {"over part of the text", isDigit, 5, QStringLiteral("12345"), {2, 2}, QStringLiteral("9x9x9"),
         QStringLiteral("12995")},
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
        {"surrogate pairs", {}, 0, QString(), {0, 0}, QStringLiteral("𠮷野家\t𩸽"), QStringLiteral("𠮷野家")},
        {"control characters", {}, 0, QString(), {0, 0}, QStringLiteral("a\u0001b"), QStringLiteral("ab")},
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
        {QStringLiteral("12"), QStringLiteral("3-4\t5"), QStringLiteral("1234"), Qt::CopyAction},
        {QStringLiteral("12"), QStringLiteral("345678"), QStringLiteral("123456"), Qt::CopyAction},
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
        {"a paste the rules cut", [] { PasteWays[0].second(nullptr, QStringLiteral("98x76")); }},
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
