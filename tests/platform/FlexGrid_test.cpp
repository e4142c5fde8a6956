#include "platform/widgets/grid/FlexGrid.h"
#include "platform/widgets/Beep.h"
#include "support/AltChords.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using platform::FlexGrid;

TEST(FlexGrid, EditorsOpenAfterBeforeEditAndStayWhileValidationRefuses)
{
    FlexGrid grid;
    grid.resize(300, 200);
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(1, 1, QStringLiteral("old"));
    int changes = 0, afters = 0;
    QObject::connect(&grid, &FlexGrid::rowColChange, [&] { ++changes; });
    QObject::connect(&grid, &FlexGrid::afterEdit, [&](int, int) { ++afters; });
    bool cancelNext = true;
    QObject::connect(&grid, &FlexGrid::beforeEdit, [&](int row, int, bool *cancel) { *cancel = row == 0; });
    QObject::connect(&grid, &FlexGrid::validateEdit, [&](int, int, const QString &text, bool *cancel) {
        *cancel = cancelNext && text == QStringLiteral("bad");
    });

    grid.setCurrentCell(0, 1);
    grid.editCell();
    EXPECT_FALSE(grid.isEditing()) << "a cancelled beforeEdit opens no editor";

    grid.setCurrentCell(1, 1);
    EXPECT_EQ(changes, 2);
    grid.editCell();
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editText(), QStringLiteral("old"));
    grid.setEditText(QStringLiteral("bad"));
    EXPECT_FALSE(grid.commitEdit());
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("old"));
    grid.setEditText(QStringLiteral("good"));
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("good"));
    EXPECT_EQ(afters, 1);
}

TEST(FlexGrid, ListsAreDropDownsThatTakeTypedTextWhenTheyBeginWithABar)
{
    FlexGrid grid;
    grid.setRows(1);
    grid.setCols(1);
    grid.setCurrentCell(0, 0);
    QString list;
    QObject::connect(&grid, &FlexGrid::beforeEdit, [&](int, int, bool *) { grid.setComboList(list); });
    struct Case {
        const char *list;
        bool editable;
        int entries;
    };
    for (const Case k : {Case{"0 - する|1 - しない", false, 2}, Case{"|2|3|4", true, 3}}) {
        list = QString::fromUtf8(k.list);
        grid.editCell();
        auto *combo = qobject_cast<QComboBox *>(grid.editor());
        ASSERT_NE(combo, nullptr) << k.list;
        EXPECT_EQ(combo->isEditable(), k.editable) << k.list;
        EXPECT_EQ(combo->count(), k.entries) << k.list;
        grid.cancelEdit();
    }
    list.clear();
    grid.editCell();
    EXPECT_NE(qobject_cast<QLineEdit *>(grid.editor()), nullptr);
    grid.cancelEdit();
}

namespace {

// A window as the staff editor lays one out: a line box before the grid (職員No comes first in its
// window) and one after it.
struct EditWindow {
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    FlexGrid *grid = new FlexGrid(&window);
    QLineEdit *after = new QLineEdit(&window);
    QWidget other;
    QStringList heard;  // keyDown as the window hears it: key, then the cell's text at that moment

    explicit EditWindow(bool active)
    {
        first->setGeometry(0, 0, 100, 20);
        grid->setGeometry(0, 30, 300, 150);
        after->setGeometry(0, 190, 100, 20);
        grid->setRows(4);
        grid->setCols(2);
        QWidget::setTabOrder(first, grid);
        QWidget::setTabOrder(grid, after);
        QObject::connect(grid, &FlexGrid::keyDown, grid, [this](platform::GridKey *key) {
            heard << QStringLiteral("%1 %2%3").arg(key->key, 0, 16).arg(grid->textMatrix(0, 1), key->endedEdit ? "" : " idle");
            // The Tab that ends an edit moves down the column, as the staff editor's does.
            if (key->key == Qt::Key_Tab && key->endedEdit && grid->row() + 1 < grid->rows()) {
                grid->setCurrentCell(grid->row() + 1, 1);
                key->consumed = true;
            }
        });
        window.resize(320, 220);
        window.show();
        // Another window in front takes the activation the platform may give a window it shows.
        if (!active)
            other.show();
        QWidget *front = active ? &window : &other;
        QApplication::setActiveWindow(front);
        front->activateWindow();
        grid->setFocus();
        QApplication::processEvents();
    }

    // The widget the window's keyboard is on, active or not.
    QWidget *keyboard() const { return window.focusWidget(); }
};

void send(QWidget *target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
}

}  // namespace

// An Alt chord that no menu and no access key took types nothing, on a cell or in its editor, and its
// window hears nothing of it (a window that opens the editor on a typed character would take it as
// the cell's first character). Characters typed with AltGr, as Ctrl+Alt or the group switch, type.
TEST(FlexGrid, AnAltChordTypesNothingAndItsWindowHearsNothingOfIt)
{
    EditWindow w(true);
    QStringList typed;
    QObject::connect(w.grid, &FlexGrid::keyPress, w.grid, [&](platform::GridKey *key) {
        typed << key->text;
        w.grid->editCell();
    });
    w.grid->setTextMatrix(0, 1, QStringLiteral("元"));
    w.grid->setCurrentCell(0, 1);
    for (bool editing : {false, true}) {
        for (const testsupport::KeyChord &c : testsupport::AltChords) {
            SCOPED_TRACE((editing ? "editing, " : "") + c.name());
            w.heard.clear();
            typed.clear();
            if (editing) {
                w.grid->editCell();
                ASSERT_TRUE(w.grid->isEditing());
            }
            send(w.keyboard(), c.key, c.mods, c.typed());
            EXPECT_TRUE(w.heard.isEmpty());
            EXPECT_TRUE(typed.isEmpty());
            EXPECT_EQ(w.grid->isEditing(), editing);
            EXPECT_EQ(w.grid->editText(), editing ? QStringLiteral("元") : QString());
            w.grid->cancelEdit();
            EXPECT_EQ(w.grid->textMatrix(0, 1), QStringLiteral("元"));
        }
    }
    for (Qt::KeyboardModifiers altGr : {Qt::ControlModifier | Qt::AltModifier, Qt::KeyboardModifiers(Qt::GroupSwitchModifier)}) {
        send(w.grid, Qt::Key_Q, altGr, QStringLiteral("@"));
        ASSERT_TRUE(w.grid->isEditing());
        EXPECT_EQ(w.grid->editText(), QStringLiteral("@"));
        w.grid->cancelEdit();
    }
}

// The keys that end an edit: the keyboard stays in the grid, never passing to the window's first field
// (the cell editor hidden while it had it would hand it on). Return and Tab reach the window after the
// cell was stored; Escape drops the text and reaches nobody. Active or not, as the window is with and
// without a window manager while a dialog of its own is up.
TEST(FlexGrid, TheKeyThatEndsAnEditLeavesTheKeyboardInTheGrid)
{
    struct Case {
        const char *what;
        int key;
        Qt::KeyboardModifiers mods;
        const char *stored;
        const char *heard;  // "" when the window hears nothing
        int row;            // the current row afterwards
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, "113", "1000004 113", 0},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "113", "1000005 113", 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "113", "1000001 113", 1},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "", "", 0},
    };
    for (bool active : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (active ? ", window active" : ", window not active"));
            EditWindow w(active);
            w.grid->setCurrentCell(0, 1);
            w.grid->editCell();
            ASSERT_TRUE(w.grid->isEditing());
            ASSERT_EQ(w.keyboard(), w.grid->editor());
            w.grid->setEditText(QStringLiteral("113"));
            send(w.grid->editor(), c.key, c.mods);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            EXPECT_FALSE(w.grid->isEditing());
            EXPECT_EQ(w.keyboard(), w.grid) << (w.keyboard() ? w.keyboard()->metaObject()->className() : "nothing");
            if (active) {
                EXPECT_EQ(QApplication::focusWidget(), w.grid);
            }
            EXPECT_EQ(w.grid->textMatrix(0, 1), QString::fromUtf8(c.stored));
            EXPECT_EQ(w.heard.join(u'|'), QString::fromUtf8(c.heard));
            EXPECT_EQ(w.grid->row(), c.row);
            EXPECT_TRUE(w.first->text().isEmpty());
        }
    }
}

// Tab on a grid that is not being edited goes to the window first, not marked as ending an edit;
// left alone, it moves the keyboard on to the next field, and Shift+Tab to the previous one.
TEST(FlexGrid, TabThatTheWindowLeavesMovesToTheNextField)
{
    EditWindow w(true);
    w.grid->setCurrentCell(1, 1);
    send(w.grid, Qt::Key_Tab);
    EXPECT_EQ(w.keyboard(), w.after);
    EXPECT_EQ(w.grid->row(), 1);
    w.grid->setFocus();
    send(w.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.keyboard(), w.first);
    EXPECT_EQ(w.heard, (QStringList{QStringLiteral("1000001  idle"), QStringLiteral("1000002  idle")}));
}

// Ctrl+Tab is no Tab to the grid, idle or editing: the grid's window hears of it, the keyboard stays
// where it is, and a cell being edited stays open.
TEST(FlexGrid, CtrlTabGoesUpToTheWindow)
{
    struct UpToTheWindow : QObject {
        QList<Qt::KeyboardModifiers> heard;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                auto *key = static_cast<QKeyEvent *>(event);
                if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                    heard << key->modifiers();
            }
            return false;
        }
    };
    const struct {
        const char *what;
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
                {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    for (bool editing : {false, true}) {
        for (const auto &k : keys) {
            SCOPED_TRACE(std::string(k.what) + (editing ? ", editing" : ", idle"));
            EditWindow w(true);
            UpToTheWindow window;
            w.window.installEventFilter(&window);
            w.grid->setCurrentCell(1, 1);
            if (editing)
                w.grid->editCell();
            QWidget *keyboard = w.keyboard();
            send(keyboard, k.key, k.mods);
            EXPECT_EQ(window.heard, QList<Qt::KeyboardModifiers>{k.mods});
            EXPECT_EQ(w.keyboard(), keyboard);
            EXPECT_EQ(w.grid->isEditing(), editing);
            EXPECT_EQ(w.grid->row(), 1);
        }
    }
}

// A character typed on a cell at rest goes to the window, and into the editor it opens, as the data
// file holds it (〜 as ～, and a near twin of a character it holds, ¥ or an en dash, as that one).
TEST(FlexGrid, ATypedCharacterTheFileWritesUnderAnotherCodeIsTheFilesOwn)
{
    for (const auto &[typed, held] : {std::pair{u'\u301C', u'\uFF5E'}, std::pair{u'\u00A5', u'\\'},
                                      std::pair{u'\u2013', u'-'}, std::pair{u'\u00A0', u' '}}) {
        SCOPED_TRACE(int(typed));
        FlexGrid grid;
        grid.resize(300, 200);
        grid.setRows(2);
        grid.setCols(2);
        grid.show();
        grid.setFocus();
        grid.setCurrentCell(1, 1);
        QString heard;
        QObject::connect(&grid, &FlexGrid::keyPress, [&](platform::GridKey *key) {
            heard = key->text;
            grid.editCell();
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(typed)));
        QApplication::sendEvent(&grid, &press);
        EXPECT_EQ(heard, QString(QChar(held)));
        ASSERT_TRUE(grid.isEditing());
        EXPECT_EQ(grid.editText(), QString(QChar(held)));
    }
}

namespace {

void press(QWidget *target, QPoint at, QEvent::Type type)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void clickOn(QWidget *target)
{
    const QPoint at = target->rect().center();
    press(target, at, QEvent::MouseButtonPress);
    press(target, at, QEvent::MouseButtonRelease);
}

}  // namespace

// Leaving a cell by a click elsewhere stores it before the click acts, in another window too; a text
// the window refuses keeps its editor and the click goes nowhere, and a second click gives the text
// up and acts. The editor's own list, the grid's scroll bar and a frame command behave as they should:
// the list and the bar leave the editor open, a command stores the cell first.
TEST(FlexGrid, LeavingACellStoresItBeforeWhatLeftItActs)
{
    EditWindow w(true);
    QPushButton button(QStringLiteral("elsewhere"), &w.other);
    button.resize(80, 24);
    w.other.show();
    QStringList events;
    QObject::connect(&button, &QPushButton::pressed, [&] { events << QStringLiteral("pressed"); });
    QObject::connect(&button, &QPushButton::clicked, [&] { events << QStringLiteral("clicked"); });
    QObject::connect(w.grid, &FlexGrid::validateEdit, [&](int, int, const QString &text, bool *cancel) {
        events << QStringLiteral("validate ") + text;
        *cancel = text == QStringLiteral("bad");
    });
    w.grid->setRows(40);
    w.grid->setTextMatrix(0, 1, QStringLiteral("old"));
    w.grid->setCurrentCell(0, 1);

    w.grid->editCell();
    w.grid->setEditText(QStringLiteral("good"));
    clickOn(&button);
    EXPECT_EQ(events, (QStringList{QStringLiteral("validate good"), QStringLiteral("pressed"), QStringLiteral("clicked")}));
    EXPECT_FALSE(w.grid->isEditing());
    EXPECT_EQ(w.grid->textMatrix(0, 1), QStringLiteral("good"));

    events.clear();
    w.grid->editCell();
    w.grid->setEditText(QStringLiteral("bad"));
    clickOn(&button);
    EXPECT_EQ(events, QStringList{QStringLiteral("validate bad")});
    EXPECT_TRUE(w.grid->isEditing());
    EXPECT_EQ(w.grid->editText(), QStringLiteral("bad"));
    clickOn(&button);
    EXPECT_EQ(events, (QStringList{QStringLiteral("validate bad"), QStringLiteral("pressed"), QStringLiteral("clicked")}));
    EXPECT_FALSE(w.grid->isEditing());
    EXPECT_EQ(w.grid->textMatrix(0, 1), QStringLiteral("good"));

    // The grid's own scroll bar scrolls it; the list of a drop-down takes its clicks.
    events.clear();
    w.grid->editCell();
    clickOn(w.grid->verticalScrollBar());
    EXPECT_TRUE(w.grid->isEditing());
    w.grid->cancelEdit();
    QObject::connect(w.grid, &FlexGrid::beforeEdit, [&](int, int, bool *) { w.grid->setComboList(QStringLiteral("a|b|c")); });
    w.grid->editCell();
    auto *list = qobject_cast<QComboBox *>(w.grid->editor());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    clickOn(list->view()->viewport());
    EXPECT_TRUE(w.grid->isEditing());
    list->hidePopup();
    list->setCurrentIndex(2);
    EXPECT_TRUE(events.isEmpty());

    // A frame command acts on what the cell shows.
    EXPECT_TRUE(FlexGrid::storeOpenEdit());
    EXPECT_EQ(events, QStringList{QStringLiteral("validate c")});
    EXPECT_EQ(w.grid->textMatrix(0, 1), QStringLiteral("c"));
    EXPECT_TRUE(FlexGrid::storeOpenEdit()) << "nothing open";
}

namespace {

// A grid of one cell under a fixed row and column, shown with the keyboard on that cell.
struct OneCell {
    FlexGrid grid;
    explicit OneCell(const QString &text)
    {
        grid.resize(300, 200);
        grid.setRows(2);
        grid.setCols(2);
        grid.setTextMatrix(1, 1, text);
        grid.show();
        grid.setFocus();
        grid.setCurrentCell(1, 1);
    }
};

}  // namespace

// A key that a cell's length refuses beeps, as one its characters refuse does, and leaves the
// editor's text as it was; a key that fits goes in without one.
TEST(FlexGrid, AKeyPastACellsLengthBeepsAndChangesNothing)
{
    OneCell cell(QStringLiteral("ab"));
    FlexGrid &grid = cell.grid;
    grid.setInputRule({}, [](int, int) { return 3; });
    grid.editCell();
    ASSERT_TRUE(grid.isEditing());
    auto *line = qobject_cast<QLineEdit *>(grid.editor());
    ASSERT_TRUE(line);
    line->end(false);
    const auto typeInto = [line](const QString &c) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, c);
        QApplication::sendEvent(line, &press);
    };
    quint64 beeps = platform::beepsSounded();
    typeInto(QStringLiteral("c"));
    EXPECT_EQ(grid.editText(), QStringLiteral("abc"));
    EXPECT_EQ(platform::beepsSounded(), beeps);
    typeInto(QStringLiteral("d"));
    EXPECT_EQ(grid.editText(), QStringLiteral("abc"));
    EXPECT_EQ(platform::beepsSounded() - beeps, 1u);
}

// The cell's own copy pasted back over it in its editor, and the copy itself, are no key of the edit
// (a window that shows a value rounded would store the rounded one); a paste that changes the text and
// a typed key are.
TEST(FlexGrid, APasteThatLeavesTheEditorsTextIsNoKeyOfTheEdit)
{
    OneCell cell(QStringLiteral("45.023"));
    FlexGrid &grid = cell.grid;
    int edits = 0;
    QObject::connect(&grid, &FlexGrid::keyDownEdit, [&](int, int, int) { ++edits; });
    const auto send = [&](int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(grid.editor(), &press);
    };
    grid.editCell();
    ASSERT_TRUE(grid.isEditing());
    QGuiApplication::clipboard()->clear();
    send(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("45.023"));
    send(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.editText(), QStringLiteral("45.023"));
    EXPECT_EQ(edits, 0);

    QGuiApplication::clipboard()->setText(QStringLiteral("30"));
    qobject_cast<QLineEdit *>(grid.editor())->selectAll();
    send(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.editText(), QStringLiteral("30"));
    EXPECT_EQ(edits, 1);
    send(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(grid.editText(), QStringLiteral("305"));
    EXPECT_EQ(edits, 2);
    send(Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
}
