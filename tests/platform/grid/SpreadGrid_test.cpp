#include "platform/widgets/grid/SpreadGrid.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/Beep.h"
#include "entry/application/WindowInput.h"
#include "support/AltChords.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

using platform::GridKey;
using platform::SpreadGrid;
using namespace platform::grid;

namespace {

struct Change {
    int col, row;
    bool operator==(const Change &) const = default;
};

// A grid shown offscreen, with every cell change recorded.
struct Fixture {
    SpreadGrid grid;
    std::vector<Change> changes;

    Fixture(int cols = 6, int rows = 20)
    {
        grid.resize(600, 400);
        grid.setMaxCols(cols);
        grid.setMaxRows(rows);
        QObject::connect(&grid, &SpreadGrid::cellChanged, [this](int c, int r) { changes.push_back({c, r}); });
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        QApplication::processEvents();
    }

    QWidget *keyTarget() const
    {
        if (auto *combo = qobject_cast<QComboBox *>(grid.editor()))
            return combo->isEditable() ? static_cast<QWidget *>(combo->lineEdit()) : combo;
        return grid.editor() ? grid.editor() : const_cast<SpreadGrid *>(&grid);
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(keyTarget(), &press);
    }

    void key(QKeySequence::StandardKey command)
    {
        const QKeyCombination k = QKeySequence(command)[0];
        key(k.key(), k.keyboardModifiers());
    }

    void type(const QString &text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, Qt::NoModifier, QString(c));
    }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        const QPointF at = grid.cellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), button, button, mods);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), button, Qt::NoButton,
                            mods);
        QApplication::sendEvent(grid.viewport(), &release);
    }
};

}  // namespace

TEST(SpreadGrid, PastedBlockOfThreeByTwoReportsSixChangedCells)
{
    Fixture f;
    f.grid.setActiveCell(2, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\rd\te\tf\r"));
    f.key(Qt::Key_V, Qt::ControlModifier);

    const std::vector<Change> expected{{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(f.changes, expected);
    EXPECT_EQ(f.grid.blockText({2, 3, 4, 4}), QStringLiteral("a\tb\tc\rd\te\tf\r"));
}

TEST(SpreadGrid, EditMenuCommandsWorkOnTheEditorsTextWhileACellIsEdited)
{
    Fixture f;
    f.grid.setText(1, 1, QStringLiteral("東京都"));
    f.grid.setText(2, 1, QStringLiteral("x"));

    // On the selected cells, as copy, cut and paste.
    f.grid.setSelection({1, 1, 2, 1});
    f.grid.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("東京都\tx\r"));
    f.grid.cutToClipboard();
    EXPECT_FALSE(f.grid.hasText(1, 1));
    EXPECT_FALSE(f.grid.hasText(2, 1));
    f.grid.setActiveCell(1, 3);
    f.grid.pasteFromClipboard();
    EXPECT_EQ(f.grid.text(1, 3), QStringLiteral("東京都"));
    EXPECT_EQ(f.grid.text(2, 3), QStringLiteral("x"));

    // On the editor's selected text, leaving the other cells alone.
    f.grid.setActiveCell(1, 3);
    f.key(Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(f.grid.editor());
    ASSERT_NE(line, nullptr);
    line->setSelection(0, 2);
    f.grid.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("東京"));
    f.grid.cutToClipboard();
    EXPECT_EQ(line->text(), QStringLiteral("都"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("東京"));
    line->setCursorPosition(1);
    f.grid.pasteFromClipboard();
    EXPECT_EQ(line->text(), QStringLiteral("都東京"));
    EXPECT_EQ(f.grid.text(2, 3), QStringLiteral("x"));
    EXPECT_TRUE(f.grid.editMode());
}

TEST(SpreadGrid, CopyCutAndDeleteGoThroughTheClipboardAndReportEmptiedCells)
{
    Fixture f;
    f.grid.setText(1, 1, QStringLiteral("一行目\r\n二行目"));
    f.grid.setText(2, 1, QStringLiteral("x"));
    f.grid.setText(1, 2, QStringLiteral("y"));
    f.grid.setSelection({1, 1, 2, 2});
    f.grid.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\"一行目\n二行目\"\tx\ry\t\r"));
    EXPECT_TRUE(f.changes.empty());

    f.grid.cut();
    // Only cells that held text changed; the empty one is not reported.
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, 1}, {1, 2}, {2, 1}}));
    EXPECT_FALSE(f.grid.hasText(1, 1));

    // Pasting the copied form back restores the line break.
    f.changes.clear();
    f.grid.setActiveCell(3, 5);
    f.grid.changeFormat({3, 5, 3, 5}, [](CellFormat &c) { c.multiLine = true; });
    f.grid.paste();
    EXPECT_EQ(f.grid.text(3, 5), QStringLiteral("一行目\r\n二行目"));
    // The copied empty cell over an empty one changes nothing and is not reported.
    EXPECT_EQ(f.changes, (std::vector<Change>{{3, 5}, {4, 5}, {3, 6}}));

    // Delete clears the selection and leaves the clipboard alone.
    f.changes.clear();
    f.grid.setSelection({3, 5, 4, 6});
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.changes.size(), 3u);
    EXPECT_FALSE(f.grid.hasText(3, 5));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\"一行目\n二行目\"\tx\ry\t\r"));
}

// Cells copied and pasted back are the same cells: one holding lines and quotes goes quoted, as a
// spreadsheet writes it, and comes back whole, in a block pasted at rest and in a cell's editor; a
// one-line editor takes the first line of the first cell.
TEST(SpreadGrid, CellsWithLinesAndQuotesComeBackWholeFromTheClipboard)
{
    Fixture f(4, 6);
    f.grid.changeFormat({1, 1, 4, 4}, [](CellFormat &c) { c.multiLine = true; });
    const QString cells[2][3] = {
        {QStringLiteral("一行目\r\n二行目"), QStringLiteral("「\"株\"」\r\n\r\n"), QStringLiteral("\"x")},
        {QStringLiteral("y\""), QStringLiteral("普通"), QString()},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            f.grid.setText(c + 1, r + 1, cells[r][c]);
    f.grid.setSelection({1, 1, 3, 2});
    f.grid.copy();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QStringLiteral("\"一行目\n二行目\"\t\"「\"\"株\"\"」\n\n\"\t\"\"\"x\"\r\"y\"\"\"\t普通\t\r"));

    f.grid.clearSelection();
    f.grid.setActiveCell(1, 3);
    f.grid.paste();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(f.grid.text(c + 1, r + 3), cells[r][c]) << c + 1 << ", " << r + 3;

    f.grid.setActiveCell(4, 1);
    f.key(Qt::Key_F2);
    f.key(Qt::Key_V, Qt::ControlModifier);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(4, 1), cells[0][0]);

    f.grid.setActiveCell(4, 5);
    f.key(Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit *>(f.grid.editor()), nullptr);
    f.key(Qt::Key_V, Qt::ControlModifier);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(4, 5), QStringLiteral("一行目"));
}

// Every cell's text comes back unchanged from the grid's own copy, whatever it holds: read from the
// clipboard cell by cell, and pasted back over the cells it came from, each keeping its text and its
// column (a tab read as the end of a cell would move the rest of its row).
TEST(SpreadGrid, EveryCellComesBackUnchangedFromItsOwnCopy)
{
    const QString texts[] = {
        QStringLiteral("関東\t局"),
        QStringLiteral("\t"),
        QStringLiteral("a\tb\t"),
        QStringLiteral("\"四村\""),
        QStringLiteral("\"株"),
        QStringLiteral("中\"間"),
        QStringLiteral("末尾\""),
        QStringLiteral("\""),
        QStringLiteral("\"\"\""),
        QStringLiteral("say \"\"hi\"\""),
        QStringLiteral("一行目\r\n二行目"),
        QStringLiteral("一行目\r二行目"),
        QStringLiteral("一行目\n二行目"),
        QStringLiteral("\r"),
        QStringLiteral("\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r\r\n\n\r"),
        QStringLiteral("\"a\tb\"\r\n\"c\""),
        QStringLiteral("普通"),
        QString(),
    };
    const int n = int(std::size(texts));
    Fixture f(3, n);
    f.grid.changeFormat({1, 1, 3, n}, [](CellFormat &c) { c.multiLine = true; });
    for (int r = 1; r <= n; ++r) {
        f.grid.setText(1, r, texts[r - 1]);
        f.grid.setText(2, r, QStringLiteral("次"));
        f.grid.setText(3, r, texts[n - r]);
    }
    f.grid.setSelection({1, 1, 3, n});
    f.grid.copy();
    const auto rows = splitBlockText(QGuiApplication::clipboard()->text());
    f.grid.paste();
    ASSERT_EQ(rows.size(), n);
    for (int r = 1; r <= n; ++r) {
        SCOPED_TRACE(r);
        const QString expected[] = {texts[r - 1], QStringLiteral("次"), texts[n - r]};
        ASSERT_EQ(rows[r - 1].size(), 3);
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(cellFromClipboard(rows[r - 1][c - 1]), expected[c - 1]) << "read, column " << c;
            EXPECT_EQ(f.grid.text(c, r), expected[c - 1]) << "pasted back, column " << c;
        }
    }
}

// A character outside the Basic Multilingual Plane comes from a key as two UTF-16 units: typed at rest
// or in the editor it fits where both do, and is refused whole where they do not.
TEST(SpreadGrid, ACharacterOfTwoUnitsIsTypedWholeWithinTheLimitOrNotAtAll)
{
    Fixture f(3, 3);
    f.grid.changeFormat({1, 1, 3, 3}, [](CellFormat &c) { c.maxLength = 4; });
    f.grid.changeFormat({2, 1, 2, 3}, [](CellFormat &c) { c.multiLine = true; });
    f.grid.changeFormat({3, 1, 3, 3}, [](CellFormat &c) { c.maxLength = 1; });
    // The cells of a grid whose file holds any character.
    f.grid.setEveryCodePage(true);
    const QString yoshi = QStringLiteral("𠮷");
    const auto typeYoshi = [&] { f.key(Qt::Key_unknown, Qt::NoModifier, yoshi); };

    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        // At rest it opens the editor; the cell then takes two more characters and no more.
        f.grid.setActiveCell(col, 1);
        typeYoshi();
        ASSERT_TRUE(f.grid.editMode());
        f.type(QStringLiteral("abc"));
        typeYoshi();
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid.text(col, 1), yoshi + QStringLiteral("ab"));

        // In the editor: not with three characters, nor at the limit; over a selection of two, yes.
        for (const auto &[stored, kept] : {std::pair{QStringLiteral("abc"), QStringLiteral("abc")},
                                           std::pair{QStringLiteral("abcd"), QStringLiteral("abcd")},
                                           std::pair{QStringLiteral("ab"), QStringLiteral("ab") + yoshi}}) {
            f.grid.setText(col, 2, stored);
            f.grid.setActiveCell(col, 2);
            f.key(Qt::Key_F2);
            typeYoshi();
            f.key(Qt::Key_Return);
            EXPECT_EQ(f.grid.text(col, 2), kept);
        }
    }
    // A cell of one character cannot take it: typing it starts no edit.
    f.grid.setActiveCell(3, 1);
    typeYoshi();
    EXPECT_FALSE(f.grid.editMode());
    EXPECT_EQ(f.grid.text(3, 1), QString());
    // Nor does a cell of digits, at rest or in its editor.
    f.grid.changeFormat({1, 3, 1, 3}, [](CellFormat &c) { c.charSet = CharSet::Digits; });
    f.grid.setActiveCell(1, 3);
    typeYoshi();
    EXPECT_FALSE(f.grid.editMode());
    f.key(Qt::Key_F2);
    typeYoshi();
    ASSERT_NE(qobject_cast<QLineEdit *>(f.grid.editor()), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit *>(f.grid.editor())->text(), QString());
    f.key(Qt::Key_Return);
    EXPECT_FALSE(f.grid.editMode());
    EXPECT_EQ(f.grid.text(1, 3), QString());
}

TEST(SpreadGrid, CancelledLeaveKeepsTheActiveCell)
{
    Fixture f;
    QObject::connect(&f.grid, &SpreadGrid::leaveCell, [](int, int, int, int newRow, bool *cancel) {
        if (newRow < 2)
            *cancel = true;  // the heading row never becomes active
    });
    f.grid.setActiveCell(2, 2);
    f.key(Qt::Key_Up);
    EXPECT_EQ(f.grid.activeRow(), 2);
    f.click(3, 1);
    EXPECT_EQ(f.grid.activeCol(), 2);
    EXPECT_EQ(f.grid.activeRow(), 2);

    // Leaving towards an allowed cell moves; a cell being edited is stored first.
    f.type(QStringLiteral("7"));
    ASSERT_TRUE(f.grid.editMode());
    f.key(Qt::Key_Down);
    EXPECT_FALSE(f.grid.editMode());
    EXPECT_EQ(f.grid.text(2, 2), QStringLiteral("7"));
    EXPECT_EQ(f.grid.activeRow(), 3);
}

TEST(SpreadGrid, IntegerCellRefusesAValueAboveItsBound)
{
    Fixture f;
    f.grid.changeFormat({2, -1, 2, -1}, [](CellFormat &c) {
        c.kind = CellKind::Integer;
        c.intMin = 0;
        c.intMax = 99;
    });
    f.grid.setActiveCell(2, 1);
    f.type(QStringLiteral("150"));
    f.key(Qt::Key_Return);
    // Refused: still editing the same cell, nothing stored or reported.
    EXPECT_TRUE(f.grid.editMode());
    EXPECT_EQ(f.grid.activeRow(), 1);
    EXPECT_FALSE(f.grid.hasText(2, 1));
    EXPECT_TRUE(f.changes.empty());
    f.key(Qt::Key_Escape);
    EXPECT_FALSE(f.grid.editMode());

    // Letters never reach the editor; a value within the bound is stored.
    f.type(QStringLiteral("4x2"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("42"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{2, 1}}));
    EXPECT_EQ(f.grid.activeRow(), 2);

    // Paste is held to the same bound.
    f.changes.clear();
    f.grid.setActiveCell(2, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("100\r"));
    f.grid.paste();
    EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("42"));
    EXPECT_TRUE(f.changes.empty());

    // A value past the bound that the cell holds already (read from a file) is left by Return as it
    // was, after F2 alone or after a paste into the editor that brings nothing the cell takes.
    f.grid.setText(2, 3, QStringLiteral("9876"));
    for (const QString &pasted : {QString(), QStringLiteral("abc")}) {
        f.changes.clear();
        f.grid.setActiveCell(2, 3);
        f.key(Qt::Key_F2);
        ASSERT_TRUE(f.grid.editMode());
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            f.key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        }
        f.key(Qt::Key_Return);
        EXPECT_FALSE(f.grid.editMode()) << pasted.toStdString();
        EXPECT_EQ(f.grid.text(2, 3), QStringLiteral("9876"));
        EXPECT_TRUE(f.changes.empty());
    }
}

TEST(SpreadGrid, LockedCellUnderProtectionCannotBeEdited)
{
    Fixture f;
    f.grid.setText(3, 2, QStringLiteral("未入力"));
    f.grid.changeFormat({3, -1, 3, -1}, [](CellFormat &c) { c.locked = true; });
    f.grid.setProtected(true);
    f.grid.setActiveCell(3, 2);

    f.type(QStringLiteral("a"));
    EXPECT_FALSE(f.grid.editMode());
    f.key(Qt::Key_F2);
    EXPECT_FALSE(f.grid.editMode());
    f.grid.setEditMode(true);
    EXPECT_FALSE(f.grid.editMode());
    f.key(Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r"));
    f.grid.paste();
    EXPECT_EQ(f.grid.text(3, 2), QStringLiteral("未入力"));
    EXPECT_TRUE(f.changes.empty());

    // The lock holds only under protection.
    f.grid.setProtected(false);
    f.key(Qt::Key_F2);
    EXPECT_TRUE(f.grid.editMode());
}

// F4 opens the list of a drop-down cell and, as F2 does, the editor of any other cell.
TEST(SpreadGrid, F4EditsAPlainCellAndOpensTheListOfADropDown)
{
    Fixture f;
    f.grid.changeFormat({4, -1, 4, -1}, [](CellFormat &c) {
        c.kind = CellKind::ComboList;
        c.items = QStringList{QStringLiteral("常勤"), QStringLiteral("非常勤")};
    });
    f.grid.setActiveCell(1, 1);
    f.key(Qt::Key_F4);
    EXPECT_NE(qobject_cast<QLineEdit *>(f.grid.editor()), nullptr);
    f.key(Qt::Key_Escape);
    ASSERT_EQ(f.grid.editor(), nullptr);
    f.grid.setActiveCell(4, 1);
    f.key(Qt::Key_F4);
    auto *combo = qobject_cast<QComboBox *>(f.grid.editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

TEST(SpreadGrid, ListOnlyDropDownAcceptsOnlyItsItems)
{
    Fixture f;
    const QStringList items{QStringLiteral(" "), QStringLiteral("常勤"), QStringLiteral("非常勤")};
    f.grid.changeFormat({4, -1, 4, -1}, [&](CellFormat &c) {
        c.kind = CellKind::ComboList;
        c.items = items;
    });
    f.grid.setActiveCell(4, 1);
    f.key(Qt::Key_F2);
    auto *combo = qobject_cast<QComboBox *>(f.grid.editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(4, 1), QStringLiteral("非常勤"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{4, 1}}));

    f.changes.clear();
    f.grid.setActiveCell(4, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("パート\r常勤\r"));
    f.grid.paste();
    EXPECT_EQ(f.grid.text(4, 1), QStringLiteral("非常勤"));
    EXPECT_EQ(f.grid.text(4, 2), QStringLiteral("常勤"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{4, 2}}));

    // Typing in a list-only cell picks the item that starts with it.
    f.grid.setActiveCell(4, 3);
    f.type(QStringLiteral("非"));
    ASSERT_NE(qobject_cast<QComboBox *>(f.grid.editor()), nullptr);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(4, 3), QStringLiteral("非常勤"));

    // An editable drop-down takes typed text too.
    f.grid.changeFormat({5, -1, 5, -1}, [](CellFormat &c) {
        c.kind = CellKind::ComboEdit;
        c.items = QStringList{QStringLiteral("男"), QStringLiteral("女")};
    });
    f.grid.setActiveCell(5, 1);
    f.type(QStringLiteral("x"));
    ASSERT_NE(qobject_cast<QComboBox *>(f.grid.editor()), nullptr);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(5, 1), QStringLiteral("x"));
}

TEST(SpreadGrid, SortsByTwoKeysAndMovesRowFormatsAlong)
{
    Fixture f(3, 6);
    const char16_t *rows[][3] = {{u"東京", u"3", u"a"}, {u"大阪", u"1", u"b"}, {u"東京", u"1", u"c"},
                                 {u"大阪", u"2", u"d"}, {u"東京", u"2", u"e"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            f.grid.setText(c + 1, r + 1, QString::fromUtf16(rows[r][c]));
    f.grid.setRowHeight(3, 555);  // row "東京 1 c"

    f.grid.sort({-1, 1, -1, 5}, {{1, false}, {2, true}});
    EXPECT_EQ(f.grid.blockText({1, 1, 3, 5}),
              QStringLiteral("東京\t1\tc\r東京\t2\te\r東京\t3\ta\r大阪\t1\tb\r大阪\t2\td\r"));
    EXPECT_EQ(f.grid.rowHeight(1), 555);
    EXPECT_TRUE(f.changes.empty());
}

TEST(SpreadGrid, TypingEnterAndF2BehaveAsInASpreadsheet)
{
    Fixture f;
    f.grid.setText(1, 1, QStringLiteral("元"));
    f.grid.setActiveCell(1, 1);

    // Typing replaces the text; Enter stores and moves down.
    f.type(QStringLiteral("ab"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("ab"));
    EXPECT_EQ(f.grid.activeRow(), 2);

    // F2 edits in place, keeping the text; Escape drops the edit.
    f.grid.setActiveCell(1, 1);
    f.key(Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(f.grid.editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("ab"));
    f.type(QStringLiteral("c"));
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
    f.key(Qt::Key_Escape);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("ab"));

    // Enter moving right, as the special-input sheet can set it.
    f.grid.setEnterAction(SpreadGrid::EnterAction::Right);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.activeCol(), 2);
    EXPECT_EQ(f.grid.activeRow(), 1);
    f.grid.setActiveCell(f.grid.maxCols(), 1);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.activeCol(), 1);
    EXPECT_EQ(f.grid.activeRow(), 2);

    // Tab moves right; hidden columns and rows are stepped over.
    f.grid.setColWidth(2, 0);
    f.grid.setActiveCell(1, 2);
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.grid.activeCol(), 3);
    f.grid.setRowHidden(3, true);
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.grid.activeRow(), 4);

    // A multi-line cell takes a line break from Ctrl+Enter; Enter alone stores.
    f.grid.changeFormat({3, 4, 3, 4}, [](CellFormat &c) { c.multiLine = true; });
    f.type(QStringLiteral("a"));
    ASSERT_NE(qobject_cast<QPlainTextEdit *>(f.grid.editor()), nullptr);
    f.key(Qt::Key_Return, Qt::ControlModifier);
    f.type(QStringLiteral("b"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(3, 4), QStringLiteral("a\r\nb"));
}

TEST(SpreadGrid, InputMethodCompositionStartsEditingTheActiveCell)
{
    Fixture f;
    f.grid.setActiveCell(2, 2);
    QInputMethodEvent preedit(QStringLiteral("かn"), {});
    QApplication::sendEvent(&f.grid, &preedit);
    ASSERT_TRUE(f.grid.editMode());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("寒"));
    QApplication::sendEvent(f.keyTarget(), &commit);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(2, 2), QStringLiteral("寒"));
}

// A conversion started on a cell at rest opens its editor empty; one that brings nothing the cell
// takes leaves the cell as it was, as a refused key does, whether it commits at once or after a
// composition, or is given up.
TEST(SpreadGrid, AConversionThatBringsNothingLeavesTheCellAtRestAsItWas)
{
    // Each step: the composition shown, and the text committed (null: none).
    struct Step {
        QString preedit;
        QString commit;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        const char *stored;
    };
    const Case cases[] = {
        {"a refused commit", {{QString(), QStringLiteral("abc")}}, "123"},
        {"a composition committed refused", {{QStringLiteral("あ"), QString()}, {QString(), QStringLiteral("あ")}}, "123"},
        {"a composition given up", {{QStringLiteral("あ"), QString()}, {QString(), QString()}}, "123"},
        {"a number committed", {{QString(), QStringLiteral("45")}}, "45"},
        {"a number composed and committed", {{QStringLiteral("４"), QString()}, {QString(), QStringLiteral("４５")}}, "45"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.grid.changeFormat({2, 2, 2, 2}, [](CellFormat &cell) {
            cell.kind = CellKind::Integer;
            cell.intMin = 0;
            cell.intMax = 99999;
        });
        f.grid.setText(2, 2, QStringLiteral("123"));
        f.grid.setActiveCell(2, 2);
        for (const Step &step : c.steps) {
            QInputMethodEvent event(step.preedit, {});
            if (!step.commit.isNull())
                event.setCommitString(step.commit);
            QApplication::sendEvent(f.grid.editMode() ? f.keyTarget() : static_cast<QWidget *>(&f.grid), &event);
        }
        if (f.grid.editMode())
            f.key(Qt::Key_Return);
        EXPECT_FALSE(f.grid.editMode());
        EXPECT_EQ(f.grid.text(2, 2), QString::fromUtf8(c.stored));
    }
}

TEST(SpreadGrid, KeyNotificationsComeFirstAndCanConsume)
{
    Fixture f;
    f.grid.setText(1, 1, QStringLiteral("keep"));
    // A window that handles Delete itself, and lets only digits into column 2.
    QObject::connect(&f.grid, &SpreadGrid::keyDown, [](GridKey *k) {
        if (k->key == Qt::Key_Delete)
            k->consumed = true;
    });
    QObject::connect(&f.grid, &SpreadGrid::keyPress, [&](GridKey *k) {
        if (f.grid.activeCol() == 2 && !(k->text >= u"0" && k->text <= u"9"))
            k->consumed = true;
    });
    f.grid.setActiveCell(1, 1);
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("keep"));

    f.grid.setActiveCell(2, 1);
    f.type(QStringLiteral("x"));
    EXPECT_FALSE(f.grid.editMode());
    f.type(QStringLiteral("1y2"));  // also while editing
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("12"));
}

TEST(SpreadGrid, KeysTheEditorLeavesAloneAreReportedOnceAndEndAtTheGrid)
{
    // A key no editor takes (F5, or Delete in a list-only drop-down) travels back up to the grid;
    // it must stop there instead of going round between the grid and its editor.
    Fixture f;
    f.grid.changeFormat({2, -1, 2, -1}, [](CellFormat &fmt) {
        fmt.kind = CellKind::ComboList;
        fmt.items = {QStringLiteral("甲"), QStringLiteral("乙")};
    });
    int downs = 0;
    QObject::connect(&f.grid, &SpreadGrid::keyDown, [&](GridKey *) { ++downs; });
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        f.grid.setActiveCell(col, 1);
        f.grid.setEditMode(true);
        ASSERT_TRUE(f.grid.editMode());
        downs = 0;
        f.key(Qt::Key_F5);
        f.key(Qt::Key_Delete);
        EXPECT_EQ(downs, 2);
        EXPECT_TRUE(f.grid.editMode());
        // With the focus on the grid itself the editor still takes the key, once.
        f.grid.setFocus();
        downs = 0;
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(&f.grid, &f5);
        EXPECT_EQ(downs, 1);
        f.grid.setEditMode(false);
    }
}

TEST(SpreadGrid, MouseClicksCheckBoxesHeadersAndRightClick)
{
    Fixture f;
    f.grid.changeFormat({2, -1, 2, -1}, [](CellFormat &c) {
        c.kind = CellKind::CheckBox;
        c.hAlign = HAlign::Center;
    });
    std::vector<int> states;
    QObject::connect(&f.grid, &SpreadGrid::buttonClicked, [&](int, int, int s) { states.push_back(s); });
    std::vector<Change> clicks;
    QObject::connect(&f.grid, &SpreadGrid::clicked, [&](int c, int r) { clicks.push_back({c, r}); });
    std::vector<Change> rights;
    QObject::connect(&f.grid, &SpreadGrid::rightClicked, [&](int c, int r, const QPoint &) { rights.push_back({c, r}); });
    std::vector<Change> blocks;
    QObject::connect(&f.grid, &SpreadGrid::blockSelected, [&](int c1, int r1, int, int) { blocks.push_back({c1, r1}); });

    f.click(2, 3);
    EXPECT_EQ(f.grid.text(2, 3), QStringLiteral("1"));
    f.click(2, 3);
    EXPECT_EQ(f.grid.text(2, 3), QStringLiteral("0"));
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.changes, (std::vector<Change>{{2, 3}, {2, 3}}));

    // A column header selects the whole column; a row header whole rows.
    f.click(4, 0);
    ASSERT_TRUE(f.grid.isBlockSelected());
    EXPECT_EQ(f.grid.selectedBlock(), (Block{4, -1, 4, -1}));
    f.click(0, 5);
    EXPECT_EQ(f.grid.selectedBlock(), (Block{-1, 5, -1, 5}));
    EXPECT_EQ(blocks, (std::vector<Change>{{4, -1}, {-1, 5}}));

    // The right click is reported and moves nothing; the window decides.
    f.grid.setActiveCell(1, 1);
    f.click(5, 6, Qt::RightButton);
    EXPECT_EQ(rights, (std::vector<Change>{{5, 6}}));
    EXPECT_EQ(f.grid.activeCol(), 1);
    EXPECT_EQ(clicks.back(), (Change{0, 5}));

    // Shift+arrows select a block from the active cell.
    f.key(Qt::Key_Right, Qt::ShiftModifier);
    f.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.grid.selectedBlock(), (Block{1, 1, 2, 2}));
}

TEST(SpreadGrid, RowAndColumnCommandsShiftTextsAndKeepTheShape)
{
    Fixture f(4, 5);
    for (int r = 1; r <= 5; ++r)
        f.grid.setText(1, r, QString::number(r));
    f.grid.insertRows(2, 2);
    EXPECT_EQ(f.grid.maxRows(), 5);
    EXPECT_EQ(f.grid.blockText({1, 1, 1, 5}), QStringLiteral("1\r\r\r2\r3\r"));
    f.grid.deleteRows(2, 2);
    EXPECT_EQ(f.grid.blockText({1, 1, 1, 5}), QStringLiteral("1\r2\r3\r\r\r"));

    f.grid.setText(2, 1, QStringLiteral("b"));
    f.grid.insertCols(1, 1);
    EXPECT_EQ(f.grid.blockText({1, 1, 3, 1}), QStringLiteral("\t1\tb\r"));
    f.grid.deleteCols(1, 2);
    EXPECT_EQ(f.grid.blockText({1, 1, 2, 1}), QStringLiteral("b\t\r"));

    // Column headers count in letters as cell references do; a header text of its own wins.
    f.grid.setMaxCols(256);
    EXPECT_EQ(f.grid.headerText(1, 0), QStringLiteral("A"));
    EXPECT_EQ(f.grid.headerText(26, 0), QStringLiteral("Z"));
    EXPECT_EQ(f.grid.headerText(27, 0), QStringLiteral("AA"));
    EXPECT_EQ(f.grid.headerText(256, 0), QStringLiteral("IV"));
    EXPECT_EQ(f.grid.headerText(0, 4), QStringLiteral("4"));
    f.grid.setText(0, 4, QStringLiteral("3"));
    EXPECT_EQ(f.grid.headerText(0, 4), QStringLiteral("3"));
    f.grid.deleteRows(1, 1);
    EXPECT_EQ(f.grid.headerText(0, 3), QStringLiteral("3"));
    f.grid.setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    EXPECT_EQ(f.grid.headerText(1, 0), QString());
    f.grid.setMaxCols(4);

    f.grid.setMaxRows(2);
    EXPECT_FALSE(f.grid.hasText(1, 3));
    f.grid.setMaxRows(5);
    EXPECT_FALSE(f.grid.hasText(1, 3));
}

TEST(SpreadGrid, OutOfRangeIndicesAndCountsAreHarmless)
{
    Fixture f(4, 5);
    f.grid.setText(1, 1, QStringLiteral("a"));
    f.grid.setText(4, 5, QStringLiteral("z"));
    f.grid.setText(0, 5, QStringLiteral("末"));
    f.grid.setText(4, 0, QStringLiteral("D"));
    for (int bad : {-2, 0, 6, INT_MIN, INT_MAX}) {
        f.grid.insertRows(bad, 1);
        f.grid.deleteRows(bad, 1);
        f.grid.insertCols(bad, 1);
        f.grid.deleteCols(bad, 1);
        f.grid.setText(bad, bad, QStringLiteral("x"));
    }
    EXPECT_EQ(f.grid.blockText({1, 1, 4, 5}), QStringLiteral("a\t\t\t\r\t\t\t\r\t\t\t\r\t\t\t\r\t\t\tz\r"));
    // Counts far past the end empty the rest of the sheet and never wrap the header numbers round.
    f.grid.insertRows(5, INT_MAX);
    f.grid.insertCols(4, INT_MAX);
    EXPECT_EQ(f.grid.maxRows(), 5);
    EXPECT_EQ(f.grid.maxCols(), 4);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("a"));
    EXPECT_FALSE(f.grid.hasText(4, 5));
    EXPECT_FALSE(f.grid.hasText(0, 5));
    EXPECT_FALSE(f.grid.hasText(4, 0));
    f.grid.deleteRows(1, INT_MAX);
    f.grid.deleteCols(1, INT_MAX);
    EXPECT_FALSE(f.grid.hasText(1, 1));
    EXPECT_TRUE(f.changes.empty());

    // With no rows the active cell stays at 1, 1 but is no cell: a check box sheet reports nothing.
    f.grid.changeFormat({-1, -1, -1, -1}, [](CellFormat &fmt) { fmt.kind = CellKind::CheckBox; });
    f.grid.setMaxRows(0);
    int clicks = 0;
    QObject::connect(&f.grid, &SpreadGrid::buttonClicked, [&](int, int, int) { ++clicks; });
    f.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    f.key(Qt::Key_Delete);
    f.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(f.changes.empty());
    EXPECT_EQ(clicks, 0);
}

TEST(SpreadGrid, FrozenRowsStayInViewWhileTheRestScrolls)
{
    Fixture f(30, 2000);
    f.grid.setFrozenRows(1);
    f.grid.setFrozenCols(2);
    std::vector<Change> scrolls;
    QObject::connect(&f.grid, &SpreadGrid::topLeftChanged, [&](int c, int r) { scrolls.push_back({c, r}); });
    const QRect frozenBefore = f.grid.cellRect(1, 1);
    f.grid.setActiveCell(20, 1500);
    EXPECT_FALSE(f.grid.cellRect(20, 1500).isEmpty());
    EXPECT_EQ(f.grid.cellRect(1, 1), frozenBefore);
    EXPECT_FALSE(f.grid.cellRect(2, 1500).isEmpty());  // frozen column beside the far row
    EXPECT_TRUE(f.grid.cellRect(5, 2).isEmpty());
    EXPECT_FALSE(scrolls.empty());

    // Sizes are twips: 1440 to the inch.
    f.grid.setColWidth(1, 1440);
    EXPECT_EQ(f.grid.cellRect(1, 1).width(), f.grid.logicalDpiX());
}

namespace {

// A window's records shown through the grid without a copy: the grid reads and writes the records,
// and a sort reorders the window's display order.
struct Record {
    QString name;
    QString kana;
};

class RecordSource : public CellSource {
public:
    std::vector<Record> records;
    std::vector<int> order;  // display position -> record index

    QString text(int col, int row) const override
    {
        if (row < 1 || row > int(order.size()))
            return QString();
        const Record &r = records[size_t(order[size_t(row - 1)])];
        return col == 1 ? r.name : col == 2 ? r.kana : QString();
    }
    void setText(int col, int row, const QString &t) override
    {
        if (row < 1 || row > int(order.size()))
            return;
        Record &r = records[size_t(order[size_t(row - 1)])];
        (col == 1 ? r.name : r.kana) = t;
    }
    void setShape(int, int) override {}
    void insertRows(int, int) override {}
    void removeRows(int, int) override {}
    void insertCols(int, int) override {}
    void removeCols(int, int) override {}
    void permuteRows(int firstRow, const std::vector<int> &perm, int, int) override
    {
        std::vector<int> moved(order);
        for (size_t i = 0; i < perm.size(); ++i)
            moved[size_t(firstRow - 1) + i] = order[size_t(firstRow - 1 + perm[i])];
        order = moved;
    }
};

}  // namespace

TEST(SpreadGrid, WindowRecordsShowThroughASourceOfTheirOwn)
{
    Fixture f(2, 3);
    RecordSource source;
    source.records = {{QStringLiteral("山田"), QStringLiteral("ヤマダ")},
                      {QStringLiteral("伊藤"), QStringLiteral("イトウ")},
                      {QStringLiteral("佐藤"), QStringLiteral("サトウ")}};
    source.order = {0, 1, 2};
    f.grid.setSource(&source);
    EXPECT_EQ(f.grid.text(1, 2), QStringLiteral("伊藤"));

    f.grid.sort({-1, 1, -1, 3}, {{2, true}});
    EXPECT_EQ(source.order, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("伊藤"));

    f.grid.setActiveCell(1, 3);
    f.type(QStringLiteral("x"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(source.records[0].name, QStringLiteral("x"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, 3}}));
    f.grid.setSource(nullptr);
}

TEST(SpreadGrid, SampleGridPictureForReview)
{
    SpreadGrid grid;
    grid.resize(720, 300);
    grid.setMaxCols(8);
    grid.setMaxRows(40);
    grid.setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    grid.setRowHeight(0, 200);
    grid.setRowHeight(1, 500);
    grid.setFrozenRows(1);
    grid.setFrozenCols(1);
    for (int c = 1; c <= 8; ++c)
        grid.setColWidth(c, c == 1 ? 1200 : 1000);

    const QRgb face = grid.palette().color(QPalette::Button).rgb();
    grid.changeFormat({1, 1, 8, 1}, [&](CellFormat &c) {
        c.kind = CellKind::Static;
        c.hAlign = HAlign::Center;
        c.wrap = true;
        c.backColor = face;
        c.borders[BorderBottom] = {true, qRgb(0x40, 0x40, 0x40)};
    });
    grid.addSpan({2, 1, 3, 1});
    grid.setText(1, 1, QStringLiteral("氏名"));
    grid.setText(2, 1, QStringLiteral("法令による免許"));
    grid.setText(5, 1, QStringLiteral("常勤・非常勤"));
    grid.setText(6, 1, QStringLiteral("技術者"));
    grid.setText(7, 1, QStringLiteral("専任業種"));
    grid.setText(8, 1, QStringLiteral("操作"));
    grid.changeFormat({5, 2, 5, 40}, [](CellFormat &c) {
        c.kind = CellKind::ComboList;
        c.items = QStringList{QStringLiteral(" "), QStringLiteral("常勤"), QStringLiteral("非常勤")};
    });
    grid.changeFormat({6, 2, 6, 40}, [](CellFormat &c) {
        c.kind = CellKind::CheckBox;
        c.hAlign = HAlign::Center;
    });
    grid.changeFormat({7, 2, 7, 40}, [](CellFormat &c) {
        c.locked = true;
        c.backColor = qRgb(0xFF, 0xFF, 0xE1);
    });
    grid.changeFormat({8, 2, 8, 40}, [](CellFormat &c) {
        c.kind = CellKind::Button;
        c.buttonText = QStringLiteral("選択...");
    });
    grid.changeFormat({2, -1, 2, -1}, [](CellFormat &c) { c.borders[BorderLeft] = {true, qRgb(0, 0, 0x80)}; });
    const char16_t *names[] = {u"山田 太郎", u"伊藤 花子", u"佐藤 一郎", u"鈴木 次郎"};
    for (int r = 2; r <= 40; ++r) {
        grid.setText(1, r, QString::fromUtf16(names[r % 4]));
        grid.setText(2, r, QStringLiteral("一級建築士"));
        grid.setText(5, r, r % 2 ? QStringLiteral("常勤") : QStringLiteral("非常勤"));
        grid.setText(6, r, r % 3 ? QStringLiteral("1") : QStringLiteral("0"));
        grid.setText(7, r, QStringLiteral("未入力"));
    }
    grid.setActiveCell(2, 3);
    grid.setSelection({2, 3, 3, 5});
    grid.show();
    QApplication::processEvents();

    const QImage image = grid.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(OSTREL_GRID_SAMPLE_PNG)));
    // The locked column's colour shows where that column is drawn.
    const QRect locked = grid.cellRect(7, 10).translated(grid.viewport()->pos());
    EXPECT_EQ(image.pixelColor(locked.left() + 2, locked.center().y()).rgb(), qRgb(0xFF, 0xFF, 0xE1));
}

namespace {

// A window shown offscreen with a grid of three by three cells and another control beside it.
struct GridBesideABox {
    QWidget window;
    SpreadGrid *grid = new SpreadGrid(&window);
    QLineEdit *other = new QLineEdit(&window);

    GridBesideABox()
    {
        grid->setGeometry(0, 0, 400, 300);
        other->setGeometry(0, 310, 100, 20);
        grid->setMaxCols(3);
        grid->setMaxRows(3);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(SpreadGrid, FocusIsGainedAndLostOnlyAcrossTheGridAndItsEditor)
{
    GridBesideABox w;
    SpreadGrid *grid = w.grid;
    QLineEdit *other = w.other;
    other->setFocus();
    if (QApplication::focusWidget() != other)
        GTEST_SKIP() << "the platform gives no keyboard focus";

    int gained = 0, lost = 0;
    QObject::connect(grid, &SpreadGrid::focusGained, [&] { ++gained; });
    QObject::connect(grid, &SpreadGrid::focusLost, [&] { ++lost; });
    grid->setFocus();
    EXPECT_EQ(gained, 1);
    // Moving into the grid's own editor is no loss of focus; leaving the editor for another control
    // stores the cell and is.
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(grid, &z);
    ASSERT_TRUE(grid->editMode());
    EXPECT_EQ(QApplication::focusWidget(), grid->editor());
    EXPECT_EQ(lost, 0);
    other->setFocus();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("z"));
    grid->setFocus();
    EXPECT_EQ(gained, 2);
}

TEST(SpreadGrid, TheMenuBarHoldsTheKeyboardOnlyWhileACommandIsChosen)
{
    QWidget window;
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("New"));
    auto *grid = new SpreadGrid(&window);
    auto *other = new QLineEdit(&window);
    bar->setGeometry(0, 0, 400, 20);
    grid->setGeometry(0, 20, 400, 300);
    other->setGeometry(0, 330, 100, 20);
    grid->setMaxCols(3);
    grid->setMaxRows(3);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    grid->setFocus();
    if (!grid->hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";

    int gained = 0, lost = 0;
    QObject::connect(grid, &SpreadGrid::focusGained, [&] { ++gained; });
    QObject::connect(grid, &SpreadGrid::focusLost, [&] { ++lost; });
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(grid, &z);
    ASSERT_TRUE(grid->editMode());
    QWidget *editor = grid->editor();
    // To the menu bar and back: the cell is still being typed and the grid never lost the keyboard.
    bar->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(grid->editMode());
    editor->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(gained, 0);
    EXPECT_EQ(lost, 0);
    // From the menu bar on to another control: that is the loss, the cell is stored.
    bar->setFocus(Qt::MenuBarFocusReason);
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("z"));
    grid->setFocus();
    EXPECT_EQ(gained, 1);
}

TEST(SpreadGrid, WidthAndDoubleClickNotifications)
{
    Fixture f;
    // Dragging a column header's right edge resizes the column and reports it once.
    std::vector<int> widths;
    QObject::connect(&f.grid, &SpreadGrid::columnWidthChanged, [&](int c) { widths.push_back(c); });
    const QRect header = f.grid.cellRect(2, 0);
    const QPointF edge(header.right() + 1, header.center().y());
    const QPointF to = edge + QPointF(30, 0);
    QMouseEvent press(QEvent::MouseButtonPress, edge, edge, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, to, to, Qt::LeftButton, Qt::NoButton, {});
    const int before = f.grid.colWidth(2);
    QApplication::sendEvent(f.grid.viewport(), &press);
    QApplication::sendEvent(f.grid.viewport(), &move);
    QApplication::sendEvent(f.grid.viewport(), &release);
    EXPECT_EQ(widths, std::vector<int>{2});
    EXPECT_NEAR(f.grid.colWidth(2), before + f.grid.pixelsToTwips(30), 30);

    // A double click is reported before the cell opens for editing.
    std::vector<Change> doubles;
    bool editingWhenReported = true;
    QObject::connect(&f.grid, &SpreadGrid::doubleClicked, [&](int c, int r) {
        doubles.push_back({c, r});
        editingWhenReported = f.grid.editMode();
    });
    f.click(3, 4);
    const QPointF at = f.grid.cellRect(3, 4).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(f.grid.viewport(), &dbl);
    EXPECT_EQ(doubles, (std::vector<Change>{{3, 4}}));
    EXPECT_FALSE(editingWhenReported);
    EXPECT_TRUE(f.grid.editMode());
}

TEST(SpreadGrid, SpansActAsOneCellAndPasteStopsAtTheGridEdge)
{
    Fixture f(4, 4);
    f.grid.addSpan({2, 1, 2, 2});  // columns 2-3 of rows 1-2
    f.grid.setText(2, 1, QStringLiteral("見出し"));
    f.click(3, 2);
    EXPECT_EQ(f.grid.activeCol(), 2);
    EXPECT_EQ(f.grid.activeRow(), 1);
    EXPECT_EQ(f.grid.cellRect(3, 2), f.grid.cellRect(2, 1));
    f.key(Qt::Key_Right);
    EXPECT_EQ(f.grid.activeCol(), 4);
    f.key(Qt::Key_Left);
    EXPECT_EQ(f.grid.activeCol(), 2);

    // A block pasted near the edge is cut there; cells under a span other than its first are skipped.
    f.grid.setActiveCell(3, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\rd\te\tf\rg\th\ti\r"));
    f.grid.paste();
    EXPECT_EQ(f.grid.blockText({3, 3, 4, 4}), QStringLiteral("a\tb\rd\te\r"));
    EXPECT_EQ(f.changes.size(), 4u);
    f.changes.clear();
    f.grid.setActiveCell(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\r"));
    f.grid.paste();
    EXPECT_EQ(f.grid.blockText({1, 1, 3, 1}), QStringLiteral("1\t2\t\r"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, 1}, {2, 1}}));

    // A span reaching into the row headers is refused: the cell beside the header stays a cell.
    f.grid.addSpan({0, 3, 2, 2});
    f.grid.setActiveCell(4, 4);
    f.click(1, 3);
    EXPECT_EQ(f.grid.activeCol(), 1);
    EXPECT_EQ(f.grid.activeRow(), 3);
}

TEST(SpreadGrid, ClearingAWholeLargeSheetReportsOnlyCellsThatHeldText)
{
    Fixture f(256, 32767);
    f.grid.setText(1, 1, QStringLiteral("a"));
    f.grid.setText(256, 32767, QStringLiteral("z"));
    f.grid.selectAll();
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, 1}, {256, 32767}}));
    EXPECT_FALSE(f.grid.hasText(256, 32767));
    // Ctrl+End reaches the last cell; the grid scrolled there.
    f.key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.grid.activeCol(), 256);
    EXPECT_EQ(f.grid.activeRow(), 32767);
    EXPECT_FALSE(f.grid.cellRect(256, 32767).isEmpty());
}

TEST(SpreadGrid, DraggingSelectsABlockAndScrollsPastTheEdge)
{
    Fixture f(6, 500);
    std::vector<Block> blocks;
    QObject::connect(&f.grid, &SpreadGrid::blockSelected,
                     [&](int c1, int r1, int c2, int r2) { blocks.push_back({c1, r1, c2, r2}); });
    const QPointF from = f.grid.cellRect(1, 1).center();
    const QPointF below(f.grid.cellRect(3, 1).center().x(), f.grid.viewport()->height() + 5);
    QMouseEvent press(QEvent::MouseButtonPress, from, from, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(f.grid.viewport(), &press);
    const int top = f.grid.topRow();
    for (int i = 0; i < 3; ++i) {
        QMouseEvent move(QEvent::MouseMove, below, below, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.grid.viewport(), &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, below, below, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(f.grid.viewport(), &release);
    EXPECT_EQ(f.grid.topRow(), top + 3);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].col1, 1);
    EXPECT_EQ(blocks[0].col2, 3);
    EXPECT_EQ(blocks[0].row1, 1);
    EXPECT_GT(blocks[0].row2, 10);
    EXPECT_EQ(f.grid.activeRow(), 1);

    // Ctrl+A selects the whole sheet and says so.
    f.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(blocks.back(), (Block{-1, -1, -1, -1}));
}

TEST(SpreadGrid, SpanAcrossTheFrozenEdgeStaysOneCellWhileTheRestScrolls)
{
    Fixture f(10, 200);
    f.grid.setFrozenRows(2);
    f.grid.setFrozenCols(1);
    f.grid.addSpan({1, 2, 2, 3});  // columns 1-2 of rows 2-4: starts in both frozen parts
    f.grid.setText(1, 2, QStringLiteral("結合"));
    const QRect whole = f.grid.cellRect(1, 2);
    EXPECT_EQ(f.grid.cellRect(2, 4), whole);

    // Scrolled so that row 3 and column 2 are out of view: what is shown of the span is one
    // rectangle from the frozen part on, and a click on it lands on its first cell.
    f.grid.setTopRow(4);
    f.grid.setLeftCol(3);
    const QRect part = f.grid.cellRect(1, 2);
    EXPECT_FALSE(part.isEmpty());
    EXPECT_EQ(part.top(), whole.top());
    EXPECT_LT(part.height(), whole.height());
    EXPECT_LT(part.width(), whole.width());
    EXPECT_EQ(f.grid.cellRect(2, 3), part);
    f.grid.setActiveCell(5, 10);
    f.click(1, 2);
    EXPECT_EQ(f.grid.activeCol(), 1);
    EXPECT_EQ(f.grid.activeRow(), 2);
    (void)f.grid.grab();

    // Far away, only the frozen part of the span is left.
    f.grid.setTopRow(150);
    f.grid.setLeftCol(8);
    EXPECT_EQ(f.grid.cellRect(1, 2).top(), whole.top());
    (void)f.grid.grab();
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.grid.activeRow(), 5);
    EXPECT_EQ(f.grid.activeCol(), 1);
}

TEST(SpreadGrid, CutAndDeleteLeaveFixedTextCellsAlone)
{
    Fixture f(3, 3);
    f.grid.changeFormat({-1, 1, -1, 1}, [](CellFormat &c) { c.kind = CellKind::Static; });
    f.grid.setText(1, 1, QStringLiteral("見出し"));
    f.grid.setText(1, 2, QStringLiteral("a"));
    f.grid.setText(2, 2, QStringLiteral("b"));
    f.grid.setSelection({1, 1, 2, 2});
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("見出し"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, 2}, {2, 2}}));

    // A cut copies the heading along but clears only what the user may change.
    f.changes.clear();
    f.grid.setText(2, 2, QStringLiteral("c"));
    f.grid.setSelection({1, 1, 2, 2});
    f.grid.cut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("見出し\t\r\tc\r"));
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("見出し"));
    EXPECT_EQ(f.changes, (std::vector<Change>{{2, 2}}));
}

// A wrapping cell shows all of its text: a word too long for the cell's width is broken where it
// must be, as its editor breaks it, not cut off at both sides.
TEST(SpreadGrid, AWrappingCellBreaksAWordLongerThanItsWidth)
{
    Fixture f(2, 2);
    f.grid.setRowHeaderVisible(false);
    f.grid.setColHeaderVisible(false);
    f.grid.setColWidth(1, 310);
    f.grid.setRowHeight(1, 1500);
    f.grid.changeFormat({1, 1, 1, 1}, [](CellFormat &c) {
        c.wrap = true;
        c.hAlign = HAlign::Center;
    });
    const QRect cell = f.grid.cellRect(1, 1);
    const int line = f.grid.fontMetrics().height();
    ASSERT_GT(cell.height(), 4 * line);
    // The rows of the cell that hold any ink: one line's worth when the word is cut off.
    const auto inkRows = [&](const QString &text) {
        f.grid.setText(1, 1, text);
        f.grid.setActiveCell(2, 2);
        const QImage image = f.grid.viewport()->grab().toImage();
        int rows = 0;
        for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
            for (int x = cell.left() + 1; x < cell.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    ASSERT_GT(f.grid.fontMetrics().horizontalAdvance(QStringLiteral("abcdefgh")), 2 * cell.width());
    EXPECT_GT(inkRows(QStringLiteral("abcdefgh")), 2 * line);
}

TEST(SpreadGrid, CapitalLetterCellsTakeLettersAsCapitalsTypedOrPasted)
{
    Fixture f(3, 3);
    f.grid.changeFormat({1, 1, 3, 3}, [](CellFormat &c) {
        c.charSet = CharSet::Capitals;
        c.maxLength = 1;
    });
    // Typed: the editor opens on the capital, a second letter does not fit, the digit beeps.
    f.type(QStringLiteral("i"));
    ASSERT_TRUE(f.grid.editMode());
    f.type(QStringLiteral("j"));
    // Made a capital, a letter is still held to the limit: the editor shows no more than is stored.
    EXPECT_EQ(qobject_cast<QLineEdit *>(f.grid.editor())->text(), QStringLiteral("I"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("I"));
    f.grid.setActiveCell(2, 1);
    f.key(Qt::Key_F2);
    f.type(QStringLiteral("7b"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("B"));

    // Pasted: lower case becomes capitals, a digit leaves the cell as it was.
    f.changes.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("c\t1\r"));
    f.grid.setActiveCell(1, 2);
    f.grid.paste();
    EXPECT_EQ(f.grid.text(1, 2), QStringLiteral("C"));
    EXPECT_EQ(f.grid.text(2, 2), QString());
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, 2}}));

    // Pasted into the editor, by key or by the paste command: it shows the capital it stores.
    for (bool byKey : {true, false}) {
        f.grid.setActiveCell(3, 3);
        f.key(Qt::Key_F2);
        ASSERT_TRUE(f.grid.editMode());
        QGuiApplication::clipboard()->setText(QStringLiteral("d"));
        if (byKey)
            f.key(Qt::Key_V, Qt::ControlModifier);
        else
            f.grid.pasteFromClipboard();
        EXPECT_EQ(qobject_cast<QLineEdit *>(f.grid.editor())->text(), QStringLiteral("D"));
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid.text(3, 3), QStringLiteral("D"));
        f.grid.setText(3, 3, QString());
    }
}

TEST(SpreadGrid, ActiveCellCanStayMarkedWhileAnotherWindowHasTheFocus)
{
    Fixture f(3, 3);
    f.grid.setRowHeaderVisible(false);
    f.grid.setColHeaderVisible(false);
    f.grid.setActiveCell(2, 2);
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(f.grid.hasFocus());
    const QPoint middle = f.grid.cellRect(2, 2).center();
    const QColor base = f.grid.palette().color(QPalette::Base);
    auto colourAt = [&](const QPoint &p) { return f.grid.viewport()->grab().toImage().pixelColor(p); };
    EXPECT_EQ(colourAt(middle), base);
    f.grid.setActiveCellMarkedAlways(true);
    EXPECT_NE(colourAt(middle), base);
    // Only the active cell is marked.
    EXPECT_EQ(colourAt(f.grid.cellRect(1, 1).center()), base);
    f.grid.setActiveCellMarkedAlways(false);
    EXPECT_EQ(colourAt(middle), base);
}

TEST(SpreadGrid, RowNumbersCanStartBelowACaptionRow)
{
    SpreadGrid grid;
    grid.setMaxRows(6);
    EXPECT_EQ(grid.headerText(0, 1), QStringLiteral("1"));
    grid.setRowNumberOffset(-1);
    EXPECT_EQ(grid.headerText(0, 1), QString());
    EXPECT_EQ(grid.headerText(0, 2), QStringLiteral("1"));
    EXPECT_EQ(grid.headerText(0, 6), QStringLiteral("5"));
    // Inserted and deleted rows renumber by themselves; a row's own header text still wins.
    grid.insertRows(3, 1);
    EXPECT_EQ(grid.headerText(0, 6), QStringLiteral("5"));
    grid.setText(0, 4, QStringLiteral("*"));
    EXPECT_EQ(grid.headerText(0, 4), QStringLiteral("*"));
    EXPECT_EQ(grid.headerText(1, 0), QStringLiteral("A"));
}

TEST(SpreadGrid, SavedGridLoadsBackWholeAndARefusedFileChangesNothing)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString path = folder + QStringLiteral("/g.spr");

    Fixture a(6, 20);
    a.grid.setText(2, 3, QStringLiteral("一\r\n二"));
    a.grid.setText(0, 4, QStringLiteral("行見出し"));
    a.grid.setColWidth(2, 1300);
    a.grid.setFrozenRows(1);
    a.grid.changeFormat({2, 3, 2, 3}, [](CellFormat &f) { f.backColor = 0xFF00FF00; });
    a.grid.addSpan({3, 5, 2, 2});
    ASSERT_TRUE(a.grid.saveFile(path));
    // Sizes shown enlarged are stored plain; a size dragged while enlarged is stored divided by the zoom.
    a.grid.setSizeZoom(1.3);
    EXPECT_EQ(a.grid.shownColWidth(2), 1690);
    EXPECT_EQ(a.grid.colWidth(2), 1300);
    a.grid.setColWidth(3, 1000);
    ASSERT_TRUE(a.grid.saveFile(path + QStringLiteral(".plain")));

    Fixture b(3, 3);
    b.grid.setText(1, 1, QStringLiteral("前"));
    ASSERT_TRUE(b.grid.loadFile(path));
    EXPECT_EQ(b.grid.maxCols(), 6);
    EXPECT_EQ(b.grid.maxRows(), 20);
    EXPECT_EQ(b.grid.text(2, 3), QStringLiteral("一\r\n二"));
    EXPECT_EQ(b.grid.text(1, 1), QString());
    EXPECT_EQ(b.grid.headerText(0, 4), QStringLiteral("行見出し"));
    EXPECT_EQ(b.grid.colWidth(2), 1300);
    EXPECT_EQ(b.grid.frozenRows(), 1);
    EXPECT_EQ(b.grid.cellFormat(2, 3).backColor, 0xFF00FF00u);
    EXPECT_NE(b.grid.layoutModel().spanAt(4, 6), nullptr);
    EXPECT_TRUE(b.changes.empty());  // a load is not an edit

    ASSERT_TRUE(b.grid.loadFile(path + QStringLiteral(".plain")));
    EXPECT_EQ(b.grid.colWidth(2), 1300);
    EXPECT_EQ(b.grid.colWidth(3), 1000);

    QFile bad(folder + QStringLiteral("/bad.spr"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("OSTRLGRD\x01\x00", 10);
    bad.close();
    EXPECT_EQ(b.grid.loadFile(bad.fileName()).status, GridFileResult::Damaged);
    EXPECT_EQ(b.grid.maxRows(), 20);
    EXPECT_EQ(b.grid.text(2, 3), QStringLiteral("一\r\n二"));
}

TEST(SpreadGrid, KeepsItsEditingKeysAheadOfTheWindowsShortcuts)
{
    Fixture f;
    f.grid.setText(1, 1, QStringLiteral("東京都"));
    f.grid.setSelection({1, 1, 1, 1});
    QStringList fired;
    std::vector<std::unique_ptr<QAction>> commands;
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_X),
                                    QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_A),
                                    QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Z)}) {
        auto command = std::make_unique<QAction>();
        command->setShortcut(key);
        QObject::connect(command.get(), &QAction::triggered, [&fired, key] { fired << key.toString(); });
        f.grid.addAction(command.get());
        commands.push_back(std::move(command));
    }

    QGuiApplication::clipboard()->clear();
    f.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("東京都")));
    f.key(Qt::Key_Delete);
    EXPECT_FALSE(f.grid.hasText(1, 1));
    EXPECT_TRUE(fired.isEmpty()) << fired.join(u' ').toStdString();

    // A key the grid has no use for goes on to the window's command.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList{QKeySequence(Qt::CTRL | Qt::Key_Z).toString()});
}

// Ctrl+F4 closes the window and Alt+F4 the program: the cell opens neither its editor nor its list,
// and the key goes on up to the window.
TEST(SpreadGrid, F4WithCtrlOrAltIsLeftToTheWindow)
{
    struct Parent : QWidget {
        QStringList keys;
        void keyPressEvent(QKeyEvent *e) override { keys << QKeySequence(e->keyCombination()).toString(); }
    } window;
    auto *grid = new SpreadGrid(&window);
    grid->resize(400, 300);
    grid->setMaxCols(2);
    grid->setMaxRows(3);
    grid->changeFormat({2, -1, 2, -1}, [](CellFormat &c) {
        c.kind = CellKind::ComboEdit;
        c.items = QStringList{QStringLiteral("男"), QStringLiteral("女")};
    });
    window.show();
    grid->setFocus();
    QApplication::processEvents();
    for (int col : {1, 2}) {
        for (Qt::KeyboardModifier mod : {Qt::ControlModifier, Qt::AltModifier}) {
            SCOPED_TRACE(col);
            grid->setActiveCell(col, 1);
            window.keys.clear();
            QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, mod);
            QApplication::sendEvent(grid, &f4);
            EXPECT_FALSE(grid->editMode());
            EXPECT_EQ(window.keys, QStringList{QKeySequence(mod | Qt::Key_F4).toString()});
        }
    }
    // In the open drop-down's editor, too, Ctrl+F4 is no request for its list.
    grid->setActiveCell(2, 1);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(grid, &f2);
    auto *combo = qobject_cast<QComboBox *>(grid->editor());
    ASSERT_NE(combo, nullptr);
    QKeyEvent ctrlF4(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
    QApplication::sendEvent(combo->lineEdit(), &ctrlF4);
    EXPECT_FALSE(combo->view()->isVisible());
}

// An edit ended while the grid's window is not the active one (another window in front, or none
// made active without a window manager) leaves the window's keyboard in the grid, not on its first
// field once the window is active again.
TEST(SpreadGrid, AnEditEndedInAWindowNotActiveKeepsItsKeyboardInTheGrid)
{
    for (int endKey : {int(Qt::Key_Return), int(Qt::Key_Tab), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(endKey);
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *grid = new SpreadGrid(&window);
        first->setGeometry(0, 0, 100, 20);
        grid->setGeometry(0, 30, 400, 300);
        grid->setMaxCols(3);
        grid->setMaxRows(3);
        window.show();
        QWidget front;
        front.show();
        QApplication::setActiveWindow(&front);
        grid->setFocus();
        QApplication::processEvents();
        ASSERT_NE(QApplication::activeWindow(), &window);
        QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(grid, &z);
        ASSERT_TRUE(grid->editMode());
        ASSERT_EQ(window.focusWidget(), grid->editor());
        QKeyEvent end(QEvent::KeyPress, endKey, Qt::NoModifier);
        QApplication::sendEvent(grid->editor(), &end);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(grid->editMode());
        EXPECT_EQ(window.focusWidget(), grid);
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

// An Alt chord that no menu and no access key took types nothing, on a cell or in its editor, and no
// handler of the grid's window hears of it. Characters typed with AltGr, as Ctrl+Alt or the group
// switch, type into a cell as any other.
TEST(SpreadGrid, AnAltChordTypesNothingAndReachesNoHandler)
{
    Fixture f(3, 3);
    f.grid.changeFormat({2, 1, 2, 1}, [](CellFormat &c) { c.kind = CellKind::CheckBox; });
    f.grid.changeFormat({3, 1, 3, 1}, [](CellFormat &c) {
        c.kind = CellKind::ComboList;
        c.items = {QStringLiteral("a"), QStringLiteral("q")};
    });
    f.grid.setText(1, 1, QStringLiteral("元"));
    f.grid.setText(3, 1, QStringLiteral("a"));
    QStringList heard;
    QObject::connect(&f.grid, &SpreadGrid::keyDown, [&](GridKey *k) { heard << k->text; });
    QObject::connect(&f.grid, &SpreadGrid::keyPress, [&](GridKey *k) { heard << k->text; });
    for (int col : {1, 2, 3}) {
        for (bool editing : {false, true}) {
            if (editing && col == 2)
                continue;  // a check box has no editor
            for (const testsupport::KeyChord &c : testsupport::AltChords) {
                SCOPED_TRACE(testing::Message() << "column " << col << (editing ? ", editing, " : ", ") << c.name());
                f.grid.setActiveCell(col, 1);
                if (editing) {
                    f.grid.setEditMode(true);
                    ASSERT_TRUE(f.grid.editMode());
                }
                heard.clear();
                f.key(c.key, c.mods, c.typed());
                EXPECT_TRUE(heard.isEmpty()) << heard.join(u',').toStdString();
                EXPECT_EQ(f.grid.editMode(), editing);
                f.grid.setEditMode(false);
            }
        }
    }
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("元"));
    EXPECT_EQ(f.grid.text(2, 1), QString());
    EXPECT_EQ(f.grid.text(3, 1), QStringLiteral("a"));
    EXPECT_TRUE(f.changes.empty());

    for (Qt::KeyboardModifiers altGr : {Qt::ControlModifier | Qt::AltModifier, Qt::KeyboardModifiers(Qt::GroupSwitchModifier)}) {
        f.grid.setActiveCell(1, 2);
        f.key(Qt::Key_Q, altGr, QStringLiteral("@"));
        f.key(Qt::Key_Q, altGr, QStringLiteral("@"));
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid.text(1, 2), QStringLiteral("@@"));
    }
}

// A paste into the editor of a cell brings one value, as a paste over the cell at rest does: free text
// its start, up to the length the format or the window allows; a number, code or date whole, when the
// editor's text with it is one the cell takes, or not at all. A paste that leaves nothing changes
// nothing, and the editor still ends with Return. A block pasted over cells not being edited goes to
// the cells as they take it, not through this.
TEST(SpreadGrid, APasteIntoACellsEditorBringsOneValueAsACellAtRestTakesIt)
{
    const auto digitsOnly = [](int, int, QChar c) { return c >= u'0' && c <= u'9'; };
    const auto number = [](CellFormat &c) { c.kind = CellKind::Integer; c.intMin = 0; c.intMax = 99999999; };
    const auto grouped = [](CellFormat &c) { c.kind = CellKind::Integer; c.thousands = true; c.intMin = 0; };
    const auto signedNumber = [](CellFormat &c) { c.kind = CellKind::Integer; c.intMin = -99; c.intMax = 99; };
    const auto code3 = [](CellFormat &c) { c.charSet = CharSet::Digits; c.maxLength = 3; };
    const auto date = [](CellFormat &c) { c.kind = CellKind::Date; };
    struct Case {
        const char *name;
        std::function<void(CellFormat &)> format;
        SpreadGrid::CellCharacters accepts;
        SpreadGrid::CellLength limit;
        const char *stored, *clip, *kept;
    } const cases[] = {
        {"number", number, {}, {}, "16", "25", "1625"},
        {"number in full width", number, {}, {}, "16", "２５", "1625"},
        {"number with letters", number, {}, {}, "16", "2a5x", "16"},
        {"number, nothing taken", number, {}, {}, "16", "abc", "16"},
        {"number out of range", number, {}, {}, "16", "9999999", "16"},
        {"grouped number", grouped, {}, {}, "1", "2,345", "12345"},
        {"grouped number with a letter", grouped, {}, {}, "1", "2,3a4", "1"},
        {"a comma alone", grouped, {}, {}, "1", ",", "1"},
        {"signed number", signedNumber, {}, {}, "", "-42", "-42"},
        {"signed number with a letter", signedNumber, {}, {}, "", "-4x2", ""},
        {"code (digits, length 3)", code3, {}, {}, "", "245", "245"},
        {"code with letters", code3, {}, {}, "", "a2b4c5d6", ""},
        {"code, stored one first", code3, {}, {}, "9", "01", "901"},
        {"code, one digit too long", code3, {}, {}, "9", "012", "9"},
        {"letters and digits", [](CellFormat &c) { c.charSet = CharSet::AlphaNumeric; }, {}, {}, "", "AB12c",
         "AB12c"},
        {"letters and digits with a hyphen", [](CellFormat &c) { c.charSet = CharSet::AlphaNumeric; }, {}, {}, "",
         "AB-12 c", ""},
        {"capitals", [](CellFormat &c) { c.charSet = CharSet::Capitals; c.maxLength = 2; }, {}, {}, "", "xy", "XY"},
        {"capitals with digits", [](CellFormat &c) { c.charSet = CharSet::Capitals; c.maxLength = 2; }, {}, {}, "",
         "x1y2z", ""},
        {"text with a limit", [](CellFormat &c) { c.maxLength = 5; }, {}, {}, "ab", "cdefgh", "abcde"},
        {"drop-down taking text", [](CellFormat &c) { c.kind = CellKind::ComboEdit; c.items = {QStringLiteral("土木")}; c.maxLength = 4; },
         {}, {}, "一般", "土木工事業", "一般土木"},
        {"date", date, {}, {}, "", "2004/4/1", "2004/04/01"},
        {"date followed by a word", date, {}, {}, "2001/01/01", "2004/4/1 foo", "2001/01/01"},
        {"window's digits and length", [](CellFormat &) {}, digitsOnly, [](int, int) { return 5; }, "16", "345",
         "16345"},
        {"window's digits, too long", [](CellFormat &) {}, digitsOnly, [](int, int) { return 5; }, "16", "3456",
         "16"},
        {"window's digits, nothing taken", [](CellFormat &) {}, digitsOnly, [](int, int) { return 5; },
         "16", "mixed text", "16"},
        {"window's length within the format's", [](CellFormat &c) { c.maxLength = 6; }, {}, [](int, int) { return 3; },
         "", "abcdef", "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(2, 2);
        f.grid.changeFormat({1, 1, 1, 1}, c.format);
        f.grid.setInputRule(c.accepts, c.limit);
        f.grid.setText(1, 1, QString::fromUtf8(c.stored));
        f.grid.setActiveCell(1, 1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        f.key(Qt::Key_F2);
        ASSERT_TRUE(f.grid.editMode());
        f.key(Qt::Key_V, Qt::ControlModifier);
        f.key(Qt::Key_Return);
        EXPECT_FALSE(f.grid.editMode()) << "Return ends the edit";
        EXPECT_EQ(f.grid.text(1, 1), QString::fromUtf8(c.kept));
        EXPECT_EQ(f.changes.empty(), QLatin1String(c.stored) == QLatin1String(c.kept)) << "reported once changed";
    }

    // Over cells not being edited, a block goes to the cells: a digits cell keeps its value when the
    // text is no number; the window's store decides what a cell of no rule of its own keeps.
    Fixture f(2, 1);
    f.grid.changeFormat({1, 1, 1, 1}, [](CellFormat &c) { c.charSet = CharSet::Digits; });
    f.grid.setInputRule(digitsOnly);
    f.grid.setText(1, 1, QStringLiteral("16"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x7\t1234567\r"));
    f.grid.setActiveCell(1, 1);
    f.grid.paste();
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("16"));
    EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("1234567"));
}

// A text cell with no length of its own, of one line or of several, holds what a String of a file
// holds (32,767 characters of any kind fit in its 65,535 bytes): a longer run of letters pasted at
// rest or into its editor is cut there, before the grid or the editor lays it out.
TEST(SpreadGrid, ATextCellWithNoLengthOfItsOwnHoldsWhatAFileStringHolds)
{
    const QString pasted(40000, u'a');
    for (const bool multiLine : {false, true}) {
        for (const bool editor : {false, true}) {
            SCOPED_TRACE(std::string(multiLine ? "several lines" : "one line") + (editor ? ", its editor" : ", at rest"));
            Fixture f(2, 2);
            f.grid.changeFormat({1, 1, 1, 1}, [multiLine](CellFormat &c) {
                c.multiLine = multiLine;
                c.wrap = multiLine;
            });
            f.grid.setActiveCell(1, 1);
            QGuiApplication::clipboard()->setText(pasted);
            if (editor) {
                f.key(Qt::Key_F2);
                ASSERT_TRUE(f.grid.editMode());
            }
            f.key(Qt::Key_V, Qt::ControlModifier);
            if (editor)
                f.key(Qt::Key_Return);
            EXPECT_FALSE(f.grid.editMode());
            EXPECT_EQ(f.grid.text(1, 1), QString(32767, u'a'));
        }
    }
}

namespace {

// Where the selection is in a cell's text area: the caret alone when length is 0; start -1 is the end
// of the text.
struct AreaSelection {
    int start;
    int length;
};

void select(QPlainTextEdit *area, AreaSelection s)
{
    QTextCursor cursor = area->textCursor();
    cursor.movePosition(QTextCursor::End);
    if (s.start >= 0)
        cursor.setPosition(s.start);
    cursor.setPosition(int(cursor.position()) + s.length, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
}

}  // namespace

// A multi-line cell's editor takes a paste by the cell's rules, line breaks too (Ctrl+Enter types
// one): of free text, the text before its first tab, its first characters up to the length the format
// or the window allows, a line break counted as the two characters the cell stores; a number whole or
// not at all. It replaces the selection, as one step of the editor's undo.
TEST(SpreadGrid, AMultiLineCellsEditorTakesAPasteByItsRulesLineBreaksIncluded)
{
    const auto digitsOnly = [](int, int, QChar c) { return c >= u'0' && c <= u'9'; };
    const auto digitCell = [](int length) {
        return [length](CellFormat &c) {
            c.charSet = CharSet::Digits;
            c.maxLength = length;
        };
    };
    const auto textCell = [](int length) { return [length](CellFormat &c) { c.maxLength = length; }; };
    struct Case {
        const char *name;
        std::function<void(CellFormat &)> format;
        SpreadGrid::CellCharacters accepts;
        SpreadGrid::CellLength limit;
        QString stored;
        AreaSelection selection;
        QString clip;
        QString kept;  // what the cell stores
    } const cases[] = {
        {"lines", textCell(0), {}, {}, QStringLiteral("変更前"), {0, 3}, QStringLiteral("新商号\r\n株式会社"),
         QStringLiteral("新商号\r\n株式会社")},
        {"lines ended in LF or CR", textCell(0), {}, {}, QString(), {0, 0}, QStringLiteral("一\n二\r三"),
         QStringLiteral("一\r\n二\r\n三")},
        {"a copied table's first cell", textCell(0), {}, {}, QStringLiteral("元"), {0, 1},
         QStringLiteral("改名\r\n二行目\t建設"), QStringLiteral("改名\r\n二行目")},
        {"a grid's cell with a line break of its own", textCell(0), {}, {}, QString(), {0, 0},
         QStringLiteral("\"前\n後\"\r"), QStringLiteral("前\r\n後")},
        {"a line break counts two", textCell(6), {}, {}, QString(), {0, 0}, QStringLiteral("ab\ncd\nef"),
         QStringLiteral("ab\r\ncd")},
        {"no room for a whole line break", textCell(5), {}, {}, QStringLiteral("abcd"), {-1, 0},
         QStringLiteral("\nx"), QStringLiteral("abcd")},
        {"a phone number over digits", digitCell(6), {}, {}, QStringLiteral("098"), {0, 3},
         QStringLiteral("03-1234\n5678"), QStringLiteral("098")},
        {"a number too long", digitCell(4), {}, {}, QStringLiteral("2190"), {0, 4}, QStringLiteral("23456"),
         QStringLiteral("2190")},
        {"over part of the lines, the window's digits", textCell(0), digitsOnly, {}, QStringLiteral("12\r\n34"),
         {1, 3}, QStringLiteral("99"), QStringLiteral("1994")},
        {"lines over the window's digits", textCell(0), digitsOnly, {}, QStringLiteral("12\r\n34"), {1, 3},
         QStringLiteral("9\n9"), QStringLiteral("12\r\n34")},
        {"the window's length within the format's", textCell(10), {}, [](int, int) { return 4; }, QString(),
         {0, 0}, QStringLiteral("ab\r\ncd"), QStringLiteral("ab\r\n")},
        {"over a stored value the rules would refuse", digitCell(4), {}, {}, QStringLiteral("1O\r\n0"), {0, 4},
         QStringLiteral("56"), QStringLiteral("56")},
        {"nothing the cell takes", textCell(0), {}, {}, QStringLiteral("東北"), {0, 2}, QStringLiteral("\t北陸"),
         QStringLiteral("東北")},
        {"a control character ends it", textCell(0), {}, {}, QString(), {0, 0}, QStringLiteral("a\r\nb\u0001c"),
         QStringLiteral("a\r\nb")},
        {"the character 8 ends it", textCell(0), {}, {}, QString(), {0, 0}, QStringLiteral("a\bb"), QStringLiteral("a")},
        {"a wave dash is the file's", textCell(0), {}, {}, QString(), {0, 0}, QStringLiteral("9:00\u301C\r\n17:00"),
         QStringLiteral("9:00\uFF5E\r\n17:00")},
    };
    // By the paste key, the frame's paste command, the editor's own menu, an input method's commit.
    const std::pair<const char *, std::function<void(Fixture &, const QString &)>> ways[] = {
        {"Ctrl+V",
         [](Fixture &f, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             f.key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](Fixture &f, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             f.key(Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the paste command",
         [](Fixture &f, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             f.grid.pasteFromClipboard();
         }},
        {"the editor's menu",
         [](Fixture &f, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             windowinput::pasteFromMenu(qobject_cast<QPlainTextEdit *>(f.grid.editor())->viewport());
         }},
        {"an input method's commit",
         [](Fixture &f, const QString &text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QApplication::sendEvent(f.grid.editor(), &commit);
         }},
    };
    const auto shown = [](QString stored) { return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    for (const auto &[way, paste] : ways) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " by " + way);
            Fixture f(2, 2);
            f.grid.changeFormat({1, 1, 1, 1}, [&](CellFormat &cell) {
                cell.multiLine = true;
                c.format(cell);
            });
            f.grid.setInputRule(c.accepts, c.limit);
            f.grid.setText(1, 1, c.stored);
            f.grid.setActiveCell(1, 1);
            f.key(Qt::Key_F2);
            auto *area = qobject_cast<QPlainTextEdit *>(f.grid.editor());
            ASSERT_NE(area, nullptr);
            select(area, c.selection);
            paste(f, c.clip);
            EXPECT_EQ(area->toPlainText(), shown(c.kept));
            // Undo and redo give back exactly what the editor held, rules or not.
            if (c.kept != c.stored) {
                f.key(QKeySequence::Undo);
                EXPECT_EQ(area->toPlainText(), shown(c.stored));
                f.key(QKeySequence::Redo);
                EXPECT_EQ(area->toPlainText(), shown(c.kept));
            }
            f.key(Qt::Key_Return);
            EXPECT_FALSE(f.grid.editMode()) << "Return ends the edit";
            EXPECT_EQ(f.grid.text(1, 1), c.kept);
        }
    }

    // A paste is an undo step of its own, apart from the typing before it.
    Fixture f(2, 2);
    f.grid.changeFormat({1, 1, 1, 1}, [](CellFormat &c) { c.multiLine = true; });
    f.grid.setActiveCell(1, 1);
    f.type(QStringLiteral("ab"));
    auto *area = qobject_cast<QPlainTextEdit *>(f.grid.editor());
    ASSERT_NE(area, nullptr);
    ways[0].second(f, QStringLiteral("cd\te"));
    EXPECT_EQ(area->toPlainText(), QStringLiteral("abcd"));
    f.key(QKeySequence::Undo);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("ab"));
    f.key(Qt::Key_Escape);

    // Typing stops at the limit as a paste does, a line break (Ctrl+Enter) counting two.
    f.grid.changeFormat({1, 1, 1, 1}, [](CellFormat &c) { c.maxLength = 5; });
    f.grid.setText(1, 1, QStringLiteral("abc"));
    f.grid.setActiveCell(1, 1);
    f.key(Qt::Key_F2);
    area = qobject_cast<QPlainTextEdit *>(f.grid.editor());
    ASSERT_NE(area, nullptr);
    f.key(Qt::Key_Return, Qt::ControlModifier);
    f.key(Qt::Key_Return, Qt::ControlModifier);
    f.type(QStringLiteral("d"));
    EXPECT_EQ(area->toPlainText(), QStringLiteral("abc\n"));
    f.key(Qt::Key_Escape);
    f.grid.setText(1, 1, QStringLiteral("abcd"));
    f.key(Qt::Key_F2);
    area = qobject_cast<QPlainTextEdit *>(f.grid.editor());
    ASSERT_NE(area, nullptr);
    f.key(Qt::Key_Return, Qt::ControlModifier);
    f.type(QStringLiteral("e"));
    EXPECT_EQ(area->toPlainText(), QStringLiteral("abcde"));
    f.key(Qt::Key_Escape);

    // A drop goes where it falls, by the same rules; what was left out stays with the drag's source.
    f.grid.changeFormat({1, 1, 1, 1}, [](CellFormat &c) { c.maxLength = 8; });
    f.grid.setText(1, 1, QStringLiteral("a\r\nb"));
    f.key(Qt::Key_F2);
    area = qobject_cast<QPlainTextEdit *>(f.grid.editor());
    ASSERT_NE(area, nullptr);
    area->selectAll();
    QMimeData data;
    data.setText(QStringLiteral("c\r\nde\tf"));
    QWidget *viewport = area->viewport();
    const QPoint end(viewport->width() - 2, viewport->height() - 2);
    QDragEnterEvent enter(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("a\nbc\nd"));
}

// A block pasted over cells at rest keeps in each what F2, a paste over its whole text and Return
// would store there: the characters and length of the cell and of the window, the window's own reading
// of a text (its intake), and a multi-line cell's line breaks. A check cell takes a check value only,
// and a value the cell or its window's store would refuse or empty changes nothing.
TEST(SpreadGrid, APasteOverCellsAtRestKeepsWhatTheEditorWouldAndNothingItsStoreRefuses)
{
    const auto digitsOnly = [](int, int, QChar c) { return c >= u'0' && c <= u'9'; };
    const auto limit = [](int length) { return [length](int, int) { return length; }; };
    const auto text = [](CellFormat &) {};
    const auto multiLine = [](int length) {
        return [length](CellFormat &c) {
            c.multiLine = true;
            c.maxLength = length;
        };
    };
    // A date as a store of records keeps it: "2004/4/1" or nothing.
    const SpreadGrid::CellStore dates = [](int, int, const QString &t) {
        QString stored;
        return t.isEmpty() || westernDate(t, &stored);
    };
    // A whole code at the start of a text, kept past the cell's length.
    const SpreadGrid::CellIntake codes = [](int, int, const QString &entered) -> std::optional<SpreadGrid::Intake> {
        if (!entered.startsWith(u'〒'))
            return std::nullopt;
        return SpreadGrid::Intake{entered.mid(1, 7), entered.size() > 8};
    };
    struct Case {
        const char *name;
        std::function<void(CellFormat &)> format;
        SpreadGrid::CellCharacters accepts;
        SpreadGrid::CellLength length;
        SpreadGrid::CellStore store;
        SpreadGrid::CellIntake intake;
        const char *before;  // cells (1, 1) and (1, 2), the second a check cell
        const char *clip;
        const char *after;
        bool sameInEditor;  // F2, the whole text selected, Ctrl+V and Return store the same
    } const cases[] = {
        {"the window's digits", text, digitsOnly, limit(3), {}, {}, "16|1", "245", "245|1", true},
        {"the window's digits, with letters", text, digitsOnly, limit(3), {}, {}, "16|1", "a2b4", "16|1", true},
        {"the window's digits, one too many", text, digitsOnly, limit(3), {}, {}, "16|1", "2456", "16|1", true},
        {"the window's digits in full width", text, digitsOnly, limit(3), {}, {}, "16|1", "２４５", "245|1", true},
        {"the window's length", text, {}, limit(5), {}, {}, "ab|1", "abcdefgh", "abcde|1", true},
        {"nothing the window takes", text, digitsOnly, {}, {}, {}, "16|1", "東京", "16|1", true},
        {"a value the store refuses", text, {}, {}, dates, {}, "2004/4/1|1", "foo", "2004/4/1|1", false},
        {"a value the store takes", text, {}, {}, dates, {}, "2004/4/1|1", "2005/5/5", "2005/5/5|1", true},
        {"the window's reading, whole past the length", text, digitsOnly, limit(3), {}, codes, "643|1",
         "〒1000001 東京都", "1000001|1", true},
        {"text over a check cell", text, {}, {}, {}, {}, "a|0", "b\r\n整備局\r\n", "b|0", false},
        {"a check value over a check cell", text, {}, {}, {}, {}, "a|0", "b\r\n1\r\n", "b|1", false},
        {"a multi-line cell takes lines from another program", multiLine(5), {}, {}, {}, {}, "東北|0",
         "関東地方\r\n整備局", "関東地方|0", true},
        {"a line break at the limit", multiLine(5), {}, {}, {}, {}, "東北|0", "関東\r\n局", "関東\r\n局|0", true},
        {"a grid's own copy goes in rows", multiLine(5), {}, {}, {}, {}, "東北|0", "関東\r1\r", "関東|1", false},
        {"a copied cell's line break in a one-line cell", text, {}, {}, {}, {}, "x|0", "\"a\nb\"\r", "a|0", true},
        {"a copied two-line cell over digits", text, digitsOnly, {}, {}, {}, "86843|0", "\"12\n34\"\r", "86843|0",
         true},
        {"what the cell holds already", [](CellFormat &c) { c.maxLength = 3; }, {}, {}, {}, {}, "123456|0", "123456",
         "123456|0", false},
        {"an invisible character first", text, {}, {}, {}, {}, "ab|1", "\u200B野家", "野家|1", true},
    };
    const auto values = [](Fixture &f) { return f.grid.text(1, 1) + u'|' + f.grid.text(1, 2); };
    for (const Case &c : cases) {
        for (bool editor : {false, true}) {
            if (editor && !c.sameInEditor)
                continue;
            SCOPED_TRACE(std::string(c.name) + (editor ? ", in the editor" : ", at rest"));
            Fixture f(2, 3);
            f.grid.changeFormat({1, 1, 1, 1}, c.format);
            f.grid.changeFormat({1, 2, 1, 2}, [](CellFormat &cell) { cell.kind = CellKind::CheckBox; });
            f.grid.setInputRule(c.accepts, c.length);
            f.grid.setStoreRule(c.store);
            f.grid.setIntake(c.intake);
            const QStringList before = QString::fromUtf8(c.before).split(u'|');
            f.grid.setText(1, 1, before[0]);
            f.grid.setText(1, 2, before[1]);
            f.grid.setActiveCell(1, 1);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
            if (editor) {
                f.key(Qt::Key_F2);
                ASSERT_TRUE(f.grid.editMode());
                if (auto *line = qobject_cast<QLineEdit *>(f.grid.editor()))
                    line->selectAll();
                else if (auto *area = qobject_cast<QPlainTextEdit *>(f.grid.editor()))
                    area->selectAll();
                f.key(Qt::Key_V, Qt::ControlModifier);
                f.key(Qt::Key_Return);
            } else {
                f.key(Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_FALSE(f.grid.editMode());
            EXPECT_EQ(values(f), QString::fromUtf8(c.after));
        }
    }

    // A key the window's characters refuse starts no edit, as one its format refuses.
    Fixture f(2, 2);
    f.grid.setInputRule(digitsOnly);
    f.grid.setActiveCell(1, 1);
    f.type(QStringLiteral("a"));
    EXPECT_FALSE(f.grid.editMode());
    f.type(QStringLiteral("7"));
    ASSERT_TRUE(f.grid.editMode());
    f.type(QStringLiteral("x"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("7"));
}

// An input method's commit into a cell's editor that names a start from the caret and no length goes
// in where it was checked, its start held to the text: the editor never pads the text with blanks to
// reach a start past its end, and the cell's limit never cuts the commit off for them.
TEST(SpreadGrid, ACommitWithAStartGoesIntoTheEditorWhereItWasChecked)
{
    const QString held = QStringLiteral("ab");
    for (int caret = 0; caret <= 2; ++caret) {
        for (const int start : {-caret - 2, -1, 0, 1, 2 - caret, 6 - caret}) {
            SCOPED_TRACE("caret " + std::to_string(caret) + " start " + std::to_string(start));
            Fixture f(2, 2);
            f.grid.changeFormat({1, 1, 1, 1}, [](CellFormat &cell) { cell.maxLength = 5; });
            f.grid.setText(1, 1, held);
            f.grid.setActiveCell(1, 1);
            f.key(Qt::Key_F2);
            auto *line = qobject_cast<QLineEdit *>(f.grid.editor());
            ASSERT_TRUE(line);
            line->deselect();
            line->setCursorPosition(caret);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("x"), start, 0);
            QApplication::sendEvent(line, &commit);
            f.key(Qt::Key_Return);
            EXPECT_EQ(f.grid.text(1, 1), QString(held).insert(std::clamp(caret + start, 0, 2), u'x'));
        }
    }
}

// A character typed on a cell at rest, which opens its editor, or into the editor goes in as the data
// file holds it (〜 as ～, ¥ as the backslash's 5C), for the window's key rules too, also in a grid
// whose file holds every character; an invisible character is typed into neither, at rest or in the
// editor.
TEST(SpreadGrid, ATypedCharacterTheFileWritesUnderAnotherCodeIsTheFilesOwn)
{
    for (const bool everyCodePage : {false, true}) {
        SCOPED_TRACE(everyCodePage);
        Fixture f(2, 2);
        f.grid.setEveryCodePage(everyCodePage);
        QString heard;
        QObject::connect(&f.grid, &SpreadGrid::keyPress, [&](platform::GridKey *key) { heard += key->text; });
        f.grid.setActiveCell(1, 1);
        f.key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u301C"));
        ASSERT_TRUE(f.grid.editMode());
        f.key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2212"));
        EXPECT_EQ(heard, QStringLiteral("\uFF5E\uFF0D"));
        f.key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u200B"));
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("\uFF5E\uFF0D"));

        // Near twins of characters the file holds: the yen key at rest, a no-break space, an en dash and
        // an overline in the editor.
        f.grid.setActiveCell(2, 1);
        f.key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00A5"));
        ASSERT_TRUE(f.grid.editMode());
        for (const char *twin : {"\u00A0", "\u2013", "\u203E"})
            f.key(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(twin));
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("\\ -~"));

        f.grid.setActiveCell(1, 2);
        f.key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u200B"));
        EXPECT_FALSE(f.grid.editMode());
        EXPECT_EQ(f.grid.text(1, 2), QString());
    }
}

// A letter with more combining marks than any text carries ends a cell's text there, with a beep,
// pasted at rest or into the cell's editor, in a grid of a data file or of a file of every character.
TEST(SpreadGrid, ALetterWithMoreMarksThanAnyTextEndsACellsTextThere)
{
    // A letter and marks of two classes by turns.
    QString marked = QStringLiteral("abc");
    for (int i = 0; i < 32000; ++i)
        marked += QChar(i % 2 ? 0x0316 : 0x0301);
    marked += u'd';
    for (const bool everyCodePage : {false, true}) {
        for (const bool editor : {false, true}) {
            SCOPED_TRACE(std::string(everyCodePage ? "every character" : "a data file") + (editor ? ", editor" : ", at rest"));
            Fixture f(2, 2);
            f.grid.setEveryCodePage(everyCodePage);
            f.grid.setText(1, 1, QStringLiteral("xy"));
            f.grid.setActiveCell(1, 1);
            QGuiApplication::clipboard()->setText(marked);
            const quint64 beeps = platform::beepsSounded();
            if (editor) {
                f.key(Qt::Key_F2);
                ASSERT_TRUE(f.grid.editMode());
                if (auto *line = qobject_cast<QLineEdit *>(f.grid.editor()))
                    line->selectAll();
                f.key(Qt::Key_V, Qt::ControlModifier);
                f.key(Qt::Key_Return);
            } else {
                f.key(Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_FALSE(f.grid.editMode());
            EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("ab"));
            EXPECT_EQ(platform::beepsSounded() - beeps, 1u);
        }
    }
}

// A grid deleted while it or its cell editor holds the keyboard: the keyboard leaves it only in
// QWidget's destructor, when the object is no grid any more, and the grid hears nothing of it (under
// the sanitizers, no member of a grid is touched).
TEST(SpreadGrid, AGridDeletedWithTheKeyboardHearsNothingOfItsGoing)
{
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "its editor open" : "at rest");
        GridBesideABox w;
        SpreadGrid *grid = w.grid;
        grid->setFocus();
        if (!grid->hasFocus())
            GTEST_SKIP() << "the platform gives no keyboard focus";
        if (editing) {
            QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
            QApplication::sendEvent(grid, &z);
            ASSERT_TRUE(grid->editMode());
            ASSERT_EQ(QApplication::focusWidget(), grid->editor());
        }
        int heard = 0;
        for (const auto signal : {&SpreadGrid::focusLost, &SpreadGrid::focusGained})
            QObject::connect(grid, signal, [&] { ++heard; });
        QObject::connect(grid, &SpreadGrid::cellChanged, [&] { ++heard; });
        QObject::connect(grid, &SpreadGrid::editModeChanged, [&] { ++heard; });
        delete grid;
        EXPECT_EQ(heard, 0);
        // The keyboard goes on as the window gives it.
        w.other->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), w.other);
    }
}

// A key that a cell's length refuses beeps, in the editor the key opened and in one opened by F2 (a
// one-line and a multi-line cell, the format's limit and the window's), and leaves the editor's text
// and the cell as they were.
TEST(SpreadGrid, AKeyPastACellsLengthBeepsAndChangesNothing)
{
    Fixture f(3, 2);
    f.grid.changeFormat({1, 1, 1, 2}, [](CellFormat &c) { c.maxLength = 3; });
    f.grid.changeFormat({2, 1, 2, 2}, [](CellFormat &c) {
        c.maxLength = 3;
        c.multiLine = true;
    });
    f.grid.setInputRule({}, [](int col, int) { return col == 3 ? 3 : 0; });
    for (int col = 1; col <= 3; ++col) {
        SCOPED_TRACE(col);
        f.grid.setActiveCell(col, 1);
        quint64 beeps = platform::beepsSounded();
        f.type(QStringLiteral("12345"));
        ASSERT_TRUE(f.grid.editMode());
        EXPECT_EQ(platform::beepsSounded() - beeps, 2u);
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid.text(col, 1), QStringLiteral("123"));

        f.grid.setText(col, 2, QStringLiteral("abc"));
        f.grid.setActiveCell(col, 2);
        f.key(Qt::Key_F2);
        ASSERT_TRUE(f.grid.editMode());
        f.changes.clear();
        beeps = platform::beepsSounded();
        f.type(QStringLiteral("9"));
        EXPECT_EQ(platform::beepsSounded() - beeps, 1u);
        const QWidget *editor = f.grid.editor();
        if (auto *line = qobject_cast<const QLineEdit *>(editor))
            EXPECT_EQ(line->text(), QStringLiteral("abc"));
        else if (auto *area = qobject_cast<const QPlainTextEdit *>(editor))
            EXPECT_EQ(area->toPlainText(), QStringLiteral("abc"));
        else
            ADD_FAILURE() << "no text editor";
        f.key(Qt::Key_Return);
        EXPECT_FALSE(f.grid.editMode());
        EXPECT_EQ(f.grid.text(col, 2), QStringLiteral("abc"));
        EXPECT_TRUE(f.changes.empty());
    }
}

namespace {

// The texts of columns 1-4 and rows 1-5, row by row.
QStringList textsOf(const SpreadGrid &grid)
{
    QStringList out;
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 4; ++col)
            out << grid.text(col, row);
    return out;
}

// Some cells holding text, some empty.
void fillSome(SpreadGrid &grid)
{
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 4; ++col)
            grid.setText(col, row, (col + row) % 3 == 0 ? QString() : QStringLiteral("r%1c%2").arg(row).arg(col));
}

}  // namespace

// A paste, a cut or Delete over cells at rest is one step back: Ctrl+Z gives every cell it wrote the
// text it showed before, reports each of them (so that a window stores it again) and leaves nothing
// more to take back. A window that stores a pasted text in its own form (capitals) changes nothing
// of it; one that pastes cell by cell in one step has it taken back whole. Redo, by Ctrl+Y and by
// Ctrl+Shift+Z alike, gives the cells what the step left, reported the same way, and offers the step
// for undo again; then there is nothing to redo.
TEST(SpreadGrid, APasteCutOrDeleteAtRestIsOneStepThatCtrlZTakesBack)
{
    struct Case {
        const char *what;
        QString clipboard;
        std::function<void(Fixture &)> act;
        bool storesCapitals = false;
    };
    const auto ctrl = [](Qt::Key k) { return [k](Fixture &f) { f.key(k, Qt::ControlModifier); }; };
    const std::vector<Case> cases = {
        {"Ctrl+V into one cell", QStringLiteral("new"),
         [](Fixture &f) {
             f.grid.setActiveCell(2, 3);
             f.key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"Ctrl+V of a block over full and empty cells", QStringLiteral("a\tb\tc\rd\t\tf\r"),
         [](Fixture &f) {
             f.grid.setActiveCell(1, 2);
             f.key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"the Edit menu's paste", QStringLiteral("x\ty\r"),
         [](Fixture &f) {
             f.grid.setActiveCell(3, 4);
             f.grid.pasteFromClipboard();
         }},
        {"Delete over a block", QString(),
         [](Fixture &f) {
             f.grid.setSelection({1, 1, 3, 4});
             f.key(Qt::Key_Delete);
         }},
        {"Ctrl+X over a block", QString(),
         [ctrl](Fixture &f) {
             f.grid.setSelection({2, 2, 4, 5});
             ctrl(Qt::Key_X)(f);
         }},
        {"a window's paste cell by cell", QString(),
         [](Fixture &f) {
             const SpreadGrid::UndoStep step(f.grid);
             f.grid.pasteIntoCell(1, 1, QStringLiteral("p"));
             f.grid.pasteIntoCell(4, 5, QStringLiteral("q"));
             f.grid.pasteIntoCell(1, 1, QStringLiteral("pp"));
         }},
        {"a paste the window stores in capitals", QStringLiteral("new\tnewer\r"),
         [](Fixture &f) {
             f.grid.setActiveCell(3, 1);
             f.key(Qt::Key_V, Qt::ControlModifier);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        int offers = 0;
        QObject::connect(&f.grid, &SpreadGrid::undoAvailable, [&offers](bool on) { offers += on ? 1 : 0; });
        if (c.storesCapitals)
            QObject::connect(&f.grid, &SpreadGrid::cellChanged, [&f](int col, int row) {
                if (f.grid.text(col, row).startsWith(u"new"))
                    f.grid.setText(col, row, f.grid.text(col, row).toUpper());
            });
        fillSome(f.grid);
        const QStringList before = textsOf(f.grid);
        if (!c.clipboard.isNull())
            QGuiApplication::clipboard()->setText(c.clipboard);
        EXPECT_FALSE(f.grid.canUndo());
        c.act(f);
        const QStringList changed = textsOf(f.grid);
        ASSERT_NE(changed, before);
        if (c.storesCapitals) {
            EXPECT_EQ(f.grid.text(3, 1), QStringLiteral("NEW"));
        }
        EXPECT_TRUE(f.grid.canUndo());
        EXPECT_EQ(offers, 1);
        std::vector<Change> written;
        for (int i = 0; i < before.size(); ++i)
            if (before[i] != changed[i])
                written.push_back({i % 4 + 1, i / 4 + 1});
        f.changes.clear();

        f.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textsOf(f.grid), before);
        EXPECT_FALSE(f.grid.canUndo());
        // Every cell the step wrote is reported, each once.
        std::vector<Change> reported = f.changes;
        const auto order = [](const Change &a, const Change &b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); };
        std::sort(reported.begin(), reported.end(), order);
        EXPECT_EQ(reported, written);

        // Nothing more to take back.
        f.changes.clear();
        f.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textsOf(f.grid), before);
        EXPECT_TRUE(f.changes.empty());

        for (const Qt::KeyboardModifiers redo : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                 Qt::ControlModifier | Qt::ShiftModifier}) {
            SCOPED_TRACE(redo == Qt::ControlModifier ? "Ctrl+Y" : "Ctrl+Shift+Z");
            EXPECT_TRUE(f.grid.canRedo());
            offers = 0;
            f.changes.clear();
            f.key(redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
            EXPECT_EQ(textsOf(f.grid), changed);
            EXPECT_TRUE(f.grid.canUndo());
            EXPECT_FALSE(f.grid.canRedo());
            EXPECT_EQ(offers, 1);
            reported = f.changes;
            std::sort(reported.begin(), reported.end(), order);
            EXPECT_EQ(reported, written);
            // Nothing more to do again.
            f.changes.clear();
            f.key(redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
            EXPECT_EQ(textsOf(f.grid), changed);
            EXPECT_TRUE(f.changes.empty());
            f.key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(textsOf(f.grid), before);
        }
    }
}

// The step back is offered only while its cells show what it left: a cell typed into or checked, a
// text the program writes over one of its cells (another record shown), the view drawn again or rows
// moved take it back, and Ctrl+Z then changes nothing. A text the program writes elsewhere, an editor
// opened and left as it was, or a paste that changes nothing (also one the window stores as the cells
// showed it) leave it. The same holds for a step taken back and its redo (Ctrl+Y), offered while its
// cells show what taking it back left.
TEST(SpreadGrid, TheStepBackGoesWhenItsCellsChangeAnotherWay)
{
    struct Case {
        const char *what;
        std::function<void(Fixture &)> act;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"a cell typed into", [](Fixture &f) {
             f.grid.setActiveCell(4, 4);
             f.type(QStringLiteral("t"));
             f.key(Qt::Key_Return);
         }, false},
        {"a check cell checked", [](Fixture &f) {
             f.grid.changeFormat({4, 5, 4, 5}, [](CellFormat &c) { c.kind = CellKind::CheckBox; });
             f.grid.setActiveCell(4, 5);
             f.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
         }, false},
        {"the program's text over a pasted cell", [](Fixture &f) { f.grid.setText(2, 3, QStringLiteral("new")); }, false},
        {"the view drawn again", [](Fixture &f) { f.grid.refreshView(); }, false},
        {"a row inserted", [](Fixture &f) { f.grid.insertRows(1, 1); }, false},
        {"the source behind the cells changed", [](Fixture &f) { f.grid.source().setText(2, 3, QStringLiteral("z")); },
         false},
        {"the program's text elsewhere", [](Fixture &f) { f.grid.setText(4, 5, QStringLiteral("total")); }, true},
        {"an editor opened and left as it was", [](Fixture &f) {
             f.grid.setActiveCell(1, 1);
             f.key(Qt::Key_F2);
             f.key(Qt::Key_Return);
         }, true},
        {"a paste that changes nothing", [](Fixture &f) {
             QGuiApplication::clipboard()->setText(QStringLiteral("r1c1"));
             f.grid.setActiveCell(1, 1);
             f.key(Qt::Key_V, Qt::ControlModifier);
         }, true},
        {"a paste the window stores as the cell showed it", [](Fixture &f) {
             QObject::connect(&f.grid, &SpreadGrid::cellChanged, &f.grid, [&f](int col, int row) {
                 f.grid.setText(col, row, f.grid.text(col, row).toLower());
             });
             QGuiApplication::clipboard()->setText(QStringLiteral("R1C3\tR1C4"));
             f.grid.setActiveCell(3, 1);
             f.key(Qt::Key_V, Qt::ControlModifier);
         }, true},
    };
    for (const bool takenBack : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (takenBack ? ", taken back" : ""));
            Fixture f;
            fillSome(f.grid);
            const QStringList before = textsOf(f.grid);
            QGuiApplication::clipboard()->setText(QStringLiteral("new"));
            f.grid.setActiveCell(2, 3);
            f.key(Qt::Key_V, Qt::ControlModifier);
            ASSERT_TRUE(f.grid.canUndo());
            if (takenBack) {
                f.key(Qt::Key_Z, Qt::ControlModifier);
                ASSERT_TRUE(f.grid.canRedo());
            }
            c.act(f);
            const QStringList now = textsOf(f.grid);
            EXPECT_EQ(takenBack ? f.grid.canRedo() : f.grid.canUndo(), c.kept);
            if (takenBack)
                f.key(Qt::Key_Y, Qt::ControlModifier);
            else
                f.key(Qt::Key_Z, Qt::ControlModifier);
            if (c.kept) {
                QStringList expected = now;
                expected[(3 - 1) * 4 + (2 - 1)] = takenBack ? QStringLiteral("new") : before[(3 - 1) * 4 + (2 - 1)];
                EXPECT_EQ(textsOf(f.grid), expected);
            } else {
                EXPECT_EQ(textsOf(f.grid), now);
            }
        }
    }
}

// A scroll bar is shown only while there is something to scroll: columns that all fit beside the
// rows' scroll bar leave no bar across, however the grid came to its size, and a column widened past
// the width brings it.
TEST(SpreadGrid, AScrollBarShowsOnlyWhenThereIsSomethingToScroll)
{
    Fixture f(3, 40);
    for (int c = 1; c <= 3; ++c)
        f.grid.setColWidth(c, 1000);
    // Laid out first narrower than the columns, then made as wide as they are with the bar down.
    f.grid.resize(120, 300);
    QApplication::processEvents();
    const int columns = f.grid.twipsToPixels(600 + 3 * 1000);
    f.grid.resize(columns + f.grid.verticalScrollBar()->sizeHint().width() + 2 * f.grid.frameWidth() + 2, 300);
    QApplication::processEvents();
    EXPECT_TRUE(f.grid.verticalScrollBar()->isVisible());
    EXPECT_FALSE(f.grid.horizontalScrollBar()->isVisible()) << "a bar across with nothing to scroll";

    f.grid.setColWidth(3, 4000);
    QApplication::processEvents();
    EXPECT_TRUE(f.grid.horizontalScrollBar()->isVisible());
}
