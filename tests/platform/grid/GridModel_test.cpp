#include "platform/grid/BlockText.h"
#include "platform/grid/CellFormat.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridSort.h"
#include "platform/grid/SparseCells.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>

using namespace platform::grid;

namespace {

QString rowTexts(const CellSource &cells, int row, int cols)
{
    QStringList out;
    for (int c = 1; c <= cols; ++c)
        out << cells.text(c, row);
    return out.join(u'|');
}

// The plain rule of spans, for comparing: a span added takes the place of every span it shares a
// cell with; a single cell is no span.
void addPlainly(std::vector<Span> &plain, const Span &s)
{
    if (s.cols == 1 && s.rows == 1)
        return;
    std::erase_if(plain, [&](const Span &k) {
        return k.col < s.col + s.cols && s.col < k.col + k.cols && k.row < s.row + s.rows && s.row < k.row + k.rows;
    });
    plain.push_back(s);
}

std::vector<Span> inRowOrder(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) {
        return std::tie(a.row, a.col, a.rows, a.cols) < std::tie(b.row, b.col, b.rows, b.cols);
    });
    return spans;
}

// The layout's span of a cell is the plain rule's.
void expectSpanOfCell(const GridLayout &layout, const std::vector<Span> &plain, int col, int row)
{
    const auto holder = std::find_if(plain.begin(), plain.end(), [&](const Span &s) { return s.contains(col, row); });
    const Span *found = layout.spanAt(col, row);
    ASSERT_EQ(found != nullptr, holder != plain.end()) << col << "," << row;
    if (found) {
        ASSERT_EQ(*found, *holder) << col << "," << row;
    }
}

}  // namespace

TEST(SparseCells, StoresOnlyFilledCellsAndDropsWhatFallsOffTheShape)
{
    SparseCells cells(256, 32767);
    EXPECT_EQ(cells.filledCells(), 0);
    cells.setText(256, 32767, QStringLiteral("末尾"));
    cells.setText(1, 1, QStringLiteral("先頭"));
    cells.setText(0, 1, QStringLiteral("x"));      // outside: ignored
    cells.setText(257, 1, QStringLiteral("x"));
    cells.setText(1, 32768, QStringLiteral("x"));
    EXPECT_EQ(cells.filledCells(), 2);
    EXPECT_EQ(cells.text(256, 32767), QStringLiteral("末尾"));
    EXPECT_TRUE(cells.hasText(1, 1));
    EXPECT_FALSE(cells.hasText(2, 1));

    QStringList seen;
    cells.forEachCell([&](int c, int r, const QString &t) { seen << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(t); });
    EXPECT_EQ(seen, (QStringList{"1,1=先頭", "256,32767=末尾"}));

    cells.setText(1, 1, QString());  // emptying a cell frees it
    EXPECT_EQ(cells.filledCells(), 1);

    cells.setShape(255, 32767);
    EXPECT_EQ(cells.filledCells(), 0);
    EXPECT_EQ(cells.text(256, 32767), QString());
}

TEST(SparseCells, InsertAndRemoveRowsAndColumnsShiftTexts)
{
    SparseCells cells(3, 5);
    for (int r = 1; r <= 5; ++r)
        cells.setText(1, r, QString::number(r));

    cells.insertRows(2, 2);  // 1, -, -, 2, 3 (4 and 5 fall off the end)
    EXPECT_EQ(cells.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(cells.text(1, 2), QString());
    EXPECT_EQ(cells.text(1, 3), QString());
    EXPECT_EQ(cells.text(1, 4), QStringLiteral("2"));
    EXPECT_EQ(cells.text(1, 5), QStringLiteral("3"));

    cells.removeRows(1, 3);  // 2, 3, -, -, -
    EXPECT_EQ(cells.text(1, 1), QStringLiteral("2"));
    EXPECT_EQ(cells.text(1, 2), QStringLiteral("3"));
    EXPECT_EQ(cells.text(1, 5), QString());

    cells.setText(2, 1, QStringLiteral("b"));
    cells.setText(3, 1, QStringLiteral("c"));
    cells.insertCols(2, 1);  // 2, -, b (c falls off)
    EXPECT_EQ(rowTexts(cells, 1, 3), QStringLiteral("2||b"));
    cells.removeCols(1, 2);
    EXPECT_EQ(rowTexts(cells, 1, 3), QStringLiteral("b||"));

    // A count far past the sheet's end empties the columns from there on, like any insert that
    // pushes everything off, and leaves the columns before it alone.
    cells.setText(2, 1, QStringLiteral("x"));
    cells.setText(1, 2, QStringLiteral("k"));
    cells.setText(3, 2, QStringLiteral("y"));
    cells.insertCols(2, INT_MAX);
    EXPECT_EQ(rowTexts(cells, 1, 3), QStringLiteral("b||"));
    EXPECT_EQ(rowTexts(cells, 2, 3), QStringLiteral("k||"));
    EXPECT_EQ(cells.filledCells(), 2);
    cells.insertRows(1, INT_MAX);
    EXPECT_EQ(cells.filledCells(), 0);
}

TEST(SparseCells, PermuteWithinColumnsLeavesOtherColumns)
{
    SparseCells cells(3, 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            cells.setText(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r));
    cells.permuteRows(1, {2, 0, 1}, 1, 2);
    EXPECT_EQ(rowTexts(cells, 1, 3), QStringLiteral("a3|b3|c1"));
    EXPECT_EQ(rowTexts(cells, 2, 3), QStringLiteral("a1|b1|c2"));
    cells.permuteRows(1, {2, 0, 1}, 1, 3);
    EXPECT_EQ(rowTexts(cells, 1, 3), QStringLiteral("a2|b2|c3"));
}

TEST(BlockText, SplitsOnTabAndEveryLineEnd)
{
    struct Case {
        const char16_t *text;
        int rows;
        int firstRowCells;
    } cases[] = {
        {u"a\tb\tc\rd\te\tf\r", 2, 3},
        {u"a\tb\r\nc\td\r\n", 2, 2},  // CR LF from other programs is one row end
        {u"a\nb\n", 2, 1},
        {u"a\tb", 1, 2},               // no row end at all: one row
        {u"a\rb", 2, 1},               // a last row without its CR still counts
        {u"\t\r", 1, 2},               // two empty cells
        {u"", 0, 0},
        // In text that ends its rows in CR a lone LF stays inside its cell.
        {u"a\nb\tc\rd\te\r", 2, 2},
    };
    for (const Case &c : cases) {
        const auto rows = splitBlockText(QString::fromUtf16(c.text));
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ASSERT_EQ(rows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(rows[0].size(), c.firstRowCells);
        }
    }
}

TEST(BlockText, JoinsWithTabAndCrAndKeepsLineBreaksThroughTheClipboardForm)
{
    SparseCells cells(2, 2);
    cells.setText(1, 1, QStringLiteral("氏名"));
    cells.setText(2, 2, QStringLiteral("x"));
    EXPECT_EQ(joinBlockText(cells, 1, 1, 2, 2), QStringLiteral("氏名\t\r\tx\r"));

    // A cell holding a tab, a line break or a quote goes quoted, as spreadsheets write it, with no
    // control character in it; a line break stored as CR LF goes as a spreadsheet's LF.
    const QString twoLines = QStringLiteral("一行目\r\n二行目");
    const QString clip = cellToClipboard(twoLines);
    EXPECT_EQ(clip, QStringLiteral("\"一行目\n二行目\""));
    const auto rows = splitBlockText(clip + u'\r');
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].size(), 1);
    EXPECT_EQ(cellFromClipboard(rows[0][0]), twoLines);

    for (const QString &plain : {QStringLiteral("山田"), QStringLiteral("株 式"), QString()})
        EXPECT_EQ(cellToClipboard(plain), plain);
    const struct {
        const char16_t *cell, *written;
    } quoted[] = {
        {u"\"株\"", u"\"\"\"株\"\"\""},
        {u"株\"", u"\"株\"\"\""},
        {u"a\"b", u"\"a\"\"b\""},
        {u"関東\t局", u"\"関東\t局\""},
        // A lone CR goes as it is, a lone LF as CR LF, so that reading gives each back.
        {u"「\"A\"」\r二\n三", u"\"「\"\"A\"\"」\r二\r\n三\""},
        // A CR LF after a lone CR is not written as LF, which would make a CR LF of the two.
        {u"\r\r\n", u"\"\r\r\r\n\""},
    };
    for (const auto &q : quoted)
        EXPECT_EQ(cellToClipboard(QString::fromUtf16(q.cell)), QString::fromUtf16(q.written));
}

TEST(BlockText, AQuotedCellIsReadWholeAndOtherTextAsItStands)
{
    using namespace Qt::StringLiterals;
    struct Case {
        const char *what;
        const char16_t *text;
        QList<QStringList> rows;
    } const cases[] = {
        {"the grid's own copy", u"\"一行目\n二行目\"\tx\ry\t\r",
         {{u"一行目\n二行目"_s, u"x"_s}, {u"y"_s, QString()}}},
        {"a spreadsheet's, rows ended in CR LF", u"\"a\nb\"\tc\r\nd\t\"e\n\"\r\n",
         {{u"a\nb"_s, u"c"_s}, {u"d"_s, u"e\n"_s}}},
        {"a spreadsheet's, rows ended in LF", u"\"a\nb\"\tc\nd\te\n", {{u"a\nb"_s, u"c"_s}, {u"d"_s, u"e"_s}}},
        {"quotes doubled, tabs inside", u"\"say \"\"hi\"\"\n\tthere\"\r", {{u"say \"hi\"\n\tthere"_s}}},
        {"a quoted last cell without its row end", u"x\t\"1\r\n2\"", {{u"x"_s, u"1\r\n2"_s}}},
        // A quoted cell is read whole whatever it holds, as spreadsheets read it.
        {"a tab inside, no line break", u"\"a\tb\"\tc\r", {{u"a\tb"_s, u"c"_s}}},
        {"doubled quotes only", u"\"say \"\"hi\"\"\"\tx\r\n", {{u"say \"hi\""_s, u"x"_s}}},
        {"a word in quotes", u"\"四村\"\tdef\r", {{u"四村"_s, u"def"_s}}},
        {"empty, quoted", u"\"\"\t\"\"\"\"\r", {{QString(), u"\""_s}}},
        {"a cell that begins with a quote", u"\"\"\"株\"\"\"\t\"\"\"x\"\r", {{u"\"株\""_s, u"\"x"_s}}},
        // What only looks quoted is read as it stands.
        {"quotes inside a cell", u"he said \"x\ny\"\r", {{u"he said \"x\ny\""_s}}},
        {"no closing quote", u"\"abc\td\re\r", {{u"\"abc"_s, u"d"_s}, {u"e"_s}}},
        {"text after the closing quote", u"\"a\nb\"c\td\r", {{u"\"a\nb\"c"_s, u"d"_s}}},
        {"a lone quote inside", u"\"a\"b\nc\"\r", {{u"\"a\"b\nc\""_s}}},
        {"a lone quote", u"\"\tx\r", {{u"\""_s, u"x"_s}}},
        {"an LF before the quote in CR text", u"\"a\nb\"\nc\r", {{u"\"a\nb\"\nc"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitBlockText(QString::fromUtf16(c.text)), c.rows);
    }
}

TEST(BlockText, CellsWithLineBreaksQuotesAndTabsComeBackAsTheyWereCopied)
{
    // Cells as the grid stores them (a line break a CR LF) and as a file may bring them.
    const QStringList cells = {
        QStringLiteral("一行目\r\n二行目"),
        QStringLiteral("\"引用\"\r\n\"\""),
        QStringLiteral("a\tb\r\nc\td"),
        QStringLiteral("\r\n"),
        QStringLiteral("末尾\r\n"),
        QStringLiteral("\"x"),
        QStringLiteral("y\""),
        QStringLiteral("中\"間"),
        QStringLiteral("\""),
        QStringLiteral("\"\""),
        QStringLiteral("\t"),
        QStringLiteral("関東\t局"),
        QStringLiteral("\"a\tb\""),
        QStringLiteral("a\rb"),
        QStringLiteral("\r"),
        QStringLiteral("a\nb"),
        QStringLiteral("\n"),
        QStringLiteral("\r\r\n"),
        QStringLiteral("\n\r"),
        QStringLiteral("\r\n\r"),
        QStringLiteral("\r\n\n\r\r\n\r"),
        QStringLiteral("𠮷\uE000"),
        QString(),
    };
    // Every cell with every other, across and down, as a block of two rows and two columns.
    for (const QString &a : cells) {
        for (const QString &b : cells) {
            SparseCells block(2, 2);
            block.setText(1, 1, cellToClipboard(a));
            block.setText(2, 1, cellToClipboard(b));
            block.setText(1, 2, cellToClipboard(b));
            block.setText(2, 2, cellToClipboard(a));
            const auto rows = splitBlockText(joinBlockText(block, 1, 1, 2, 2));
            SCOPED_TRACE((a + u'|' + b).toStdString());
            ASSERT_EQ(rows.size(), 2);
            ASSERT_EQ(rows[0].size(), 2);
            ASSERT_EQ(rows[1].size(), 2);
            EXPECT_EQ(cellFromClipboard(rows[0][0]), a);
            EXPECT_EQ(cellFromClipboard(rows[0][1]), b);
            EXPECT_EQ(cellFromClipboard(rows[1][0]), b);
            EXPECT_EQ(cellFromClipboard(rows[1][1]), a);
        }
    }
}

// The roster's older copies wrote a line break inside a cell as the character 8: the roster reads it
// so in a cell not written quoted. Every other reading keeps it, and a cell holding one goes quoted,
// so that it comes back from its own copy with its character 8 in the roster too.
TEST(BlockText, TheRostersOldLineBreakIsReadAsALineBreak)
{
    QList<QList<bool>> quoted;
    const auto rows = splitBlockText(QStringLiteral("一行目\b二行目\t\b\b\t\"a\bb\"\r"), &quoted);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].size(), 3);
    EXPECT_EQ(quoted, (QList<QList<bool>>{{false, false, true}}));
    EXPECT_EQ(cellFromClipboard(rows[0][0], true), QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(cellFromClipboard(rows[0][1], true), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(cellFromClipboard(rows[0][0]), QStringLiteral("一行目\b二行目"));
    EXPECT_EQ(cellFromClipboard(rows[0][2]), QStringLiteral("a\bb"));
    for (const QString &cell : {QStringLiteral("a\bb"), QStringLiteral("\b"), QStringLiteral("x\b\ty")}) {
        SCOPED_TRACE(cell.toStdString());
        const QString clip = cellToClipboard(cell);
        EXPECT_TRUE(clip.startsWith(u'"'));
        QList<QList<bool>> back;
        const auto read = splitBlockText(clip + u'\r', &back);
        ASSERT_EQ(read.size(), 1);
        ASSERT_EQ(read[0].size(), 1);
        EXPECT_TRUE(back[0][0]);
        EXPECT_EQ(cellFromClipboard(read[0][0], !back[0][0]), cell);
    }
}

TEST(BlockText, ABoxReadsTheFirstCellQuotedOrUpToWhereItEnds)
{
    struct Case {
        const char16_t *text;
        bool keepsLineBreaks;
        const char16_t *cell;
        qsizetype end;
        bool quoted;
    } const cases[] = {
        {u"\"ab\ncd\"\r", false, u"ab\ncd", 7, true},
        {u"\"ab\ncd\"\r", true, u"ab\ncd", 7, true},
        {u"\"a\tb\nc\"\td\r", true, u"a\tb\nc", 7, true},
        {u"ab\ncd\r", false, u"ab\ncd", 5, false},  // the lone LF is the cell's, as in a grid's paste
        {u"ab\r\ncd\tef", false, u"ab", 2, false},
        {u"ab\r\ncd\tef", true, u"ab\r\ncd", 6, false},
        {u"\"ab\"\tc", false, u"ab", 4, true},
        {u"\"ab\"c\td", false, u"\"ab\"c", 5, false},
        {u"", false, u"", 0, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + (c.keepsLineBreaks ? " (lines)" : ""));
        const FirstCell first = firstCell(text, c.keepsLineBreaks);
        EXPECT_EQ(first.text, QString::fromUtf16(c.cell));
        EXPECT_EQ(first.end, c.end);
        EXPECT_EQ(first.quoted, c.quoted);
    }
}

TEST(GridSort, ThreeKeysEachWithItsOwnDirection)
{
    SparseCells cells(3, 6);
    const char16_t *rows[][3] = {
        {u"B", u"2", u"x"}, {u"A", u"10", u"y"}, {u"B", u"10", u"z"},
        {u"A", u"2", u"w"}, {u"B", u"2", u"a"},  {u"A", u"10", u"b"},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            cells.setText(c + 1, r + 1, QString::fromUtf16(rows[r][c]));
    // Column 1 ascending, column 2 descending (as numbers: 10 before 2), column 3 ascending.
    const auto order = sortOrder(cells, 1, 6, {{1, true}, {2, false}, {3, true}});
    cells.permuteRows(1, order, 1, 3);
    QStringList got;
    for (int r = 1; r <= 6; ++r)
        got << rowTexts(cells, r, 3);
    EXPECT_EQ(got, (QStringList{"A|10|b", "A|10|y", "A|2|w", "B|10|z", "B|2|a", "B|2|x"}));
}

TEST(GridSort, NumbersCompareAsNumbersTextsAsTextsAndTiesKeepTheirOrder)
{
    SparseCells cells(2, 5);
    const char16_t *keys[] = {u"100", u"2", u"あ", u"10", u"2"};
    for (int r = 0; r < 5; ++r) {
        cells.setText(1, r + 1, QString::fromUtf16(keys[r]));
        cells.setText(2, r + 1, QString::number(r));
    }
    const auto order = sortOrder(cells, 1, 5, {{1, true}, {0, false}});
    EXPECT_EQ(order, (std::vector<int>{1, 4, 3, 0, 2}));
}

TEST(GridSort, TextsThatReadAsNanOrInfinitySortAsTextsAndEmptyCellsComeFirst)
{
    SparseCells cells(1, 8);
    const char16_t *keys[] = {u"3", u"nan", u"", u"1", u"inf", u"2", u"", u"-inf"};
    for (int r = 0; r < 8; ++r)
        cells.setText(1, r + 1, QString::fromUtf16(keys[r]));
    // Empty, then numbers by value, then texts by code ("-inf" < "inf" < "nan").
    EXPECT_EQ(sortOrder(cells, 1, 8, {{1, true}}), (std::vector<int>{2, 6, 3, 5, 0, 7, 4, 1}));
    // Descending turns the whole order round; equal (empty) keys keep their order.
    EXPECT_EQ(sortOrder(cells, 1, 8, {{1, false}}), (std::vector<int>{1, 4, 7, 0, 5, 3, 2, 6}));
}

TEST(CellFormat, InputRulesOfEachKind)
{
    CellFormat integer;
    integer.kind = CellKind::Integer;
    integer.intMin = 0;
    integer.intMax = 99;
    CellFormat digits;
    digits.maxLength = 3;
    digits.charSet = CharSet::Digits;
    CellFormat alnum;
    alnum.charSet = CharSet::AlphaNumeric;
    CellFormat list;
    list.kind = CellKind::ComboList;
    list.items = QStringList{QStringLiteral(" "), QStringLiteral("常勤"), QStringLiteral("非常勤")};
    CellFormat check;
    check.kind = CellKind::CheckBox;
    CellFormat date;
    date.kind = CellKind::Date;
    CellFormat fixed;
    fixed.kind = CellKind::Static;
    CellFormat text;
    text.maxLength = 4;
    CellFormat capital;
    capital.maxLength = 1;
    capital.charSet = CharSet::Capitals;

    struct Case {
        const CellFormat *format;
        const char16_t *in;
        bool accepted;
        const char16_t *out;
    } cases[] = {
        {&integer, u"99", true, u"99"},
        {&integer, u"100", false, u""},
        {&integer, u"-1", false, u""},
        {&integer, u"abc", false, u""},
        {&integer, u"", true, u""},
        {&digits, u"0123", true, u"012"},
        {&digits, u"12a", false, u""},
        {&alnum, u"AB12", true, u"AB12"},
        {&alnum, u"ＡＢ", false, u""},
        {&list, u"常勤", true, u"常勤"},
        {&list, u"常", false, u""},
        {&check, u"", true, u"0"},
        {&check, u"1", true, u"1"},
        {&check, u"0", true, u"0"},
        // Only a check value: any other text is no tick.
        {&check, u"○", false, u""},
        {&check, u"×", false, u""},
        {&check, u"false", false, u""},
        {&date, u"2004/4/1", true, u"2004/04/01"},
        {&date, u"20040401", true, u"2004/04/01"},
        {&date, u"2004/2/30", false, u""},
        {&fixed, u"x", false, u""},
        {&text, u"あいうえお", true, u"あいうえ"},
        // A character of two UTF-16 units that would be cut in half is left out whole.
        {&text, u"あいう𠮷", true, u"あいう"},
        {&text, u"あい𠮷う", true, u"あい𠮷"},
        {&text, u"ab\r\ncd", true, u"ab"},
        {&text, u"ab\ncd", true, u"ab"},
        {&text, u"\rx", true, u""},
        {&capital, u"i", true, u"I"},
        {&capital, u"bc", true, u"B"},
        {&capital, u"", true, u""},
        {&capital, u"1", false, u""},
        {&capital, u"ａ", false, u""},
    };
    for (const Case &c : cases) {
        QString out;
        SCOPED_TRACE(QString::fromUtf16(c.in).toStdString());
        EXPECT_EQ(acceptInput(*c.format, QString::fromUtf16(c.in), &out), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(out, QString::fromUtf16(c.out));
        }
    }
    EXPECT_TRUE(acceptsCharacter(integer, u'7'));
    EXPECT_FALSE(acceptsCharacter(integer, u'-'));  // no negatives below a bound of 0
    EXPECT_FALSE(acceptsCharacter(digits, u'x'));
    EXPECT_TRUE(acceptsCharacter(capital, u'q'));
    EXPECT_FALSE(acceptsCharacter(capital, u'7'));
    EXPECT_EQ(typedText(capital, QStringLiteral("q")), QStringLiteral("Q"));
    EXPECT_EQ(typedText(text, QStringLiteral("q")), QStringLiteral("q"));
}

TEST(GridLayout, FormatsFollowCellThenRowThenColumnThenSheet)
{
    GridLayout layout(10, 100);
    layout.changeFormat({3, -1, 3, -1}, [](CellFormat &f) { f.kind = CellKind::Integer; });
    layout.changeFormat({-1, 5, -1, 5}, [](CellFormat &f) { f.backColor = qRgb(255, 0, 0); });
    layout.changeFormat({2, 7, 4, 8}, [](CellFormat &f) { f.hAlign = HAlign::Center; });

    EXPECT_EQ(layout.format(3, 50).kind, CellKind::Integer);
    // The whole-row colour did not undo the column's kind.
    EXPECT_EQ(layout.format(3, 5).kind, CellKind::Integer);
    EXPECT_EQ(layout.format(3, 5).backColor, qRgb(255, 0, 0));
    EXPECT_EQ(layout.format(1, 5).backColor, qRgb(255, 0, 0));
    EXPECT_EQ(layout.format(3, 7).kind, CellKind::Integer);
    EXPECT_EQ(layout.format(3, 7).hAlign, HAlign::Center);
    EXPECT_EQ(layout.format(1, 7).hAlign, HAlign::Left);

    // A column change reaches cells that had formats of their own, and rows with one.
    layout.changeFormat({3, -1, 3, -1}, [](CellFormat &f) { f.locked = true; });
    EXPECT_TRUE(layout.format(3, 7).locked);
    EXPECT_TRUE(layout.format(3, 5).locked);
    EXPECT_EQ(layout.format(3, 5).backColor, qRgb(255, 0, 0));
    EXPECT_FALSE(layout.format(2, 5).locked);

    // Equal formats are shared, so formatting many rows adds no formats.
    const int before = layout.formatCount();
    layout.changeFormat({5, 10, 6, 100}, [](CellFormat &f) { f.hAlign = HAlign::Center; });
    EXPECT_LE(layout.formatCount(), before + 1);

    layout.clearFormats({-1, -1, -1, -1});
    EXPECT_EQ(layout.format(3, 7), CellFormat());
    EXPECT_EQ(layout.formatCount(), 1);
}

TEST(GridLayout, SpansLieAmongTheCellsOnly)
{
    GridLayout layout(4, 6);
    const Span refused[] = {
        {0, 1, 2, 2},   // reaches into the row headers
        {1, 0, 2, 2},   // into the column headers
        {-1, -1, 3, 3}, // before them
        {2, 2, 1, 1},   // one cell is no span
        {2, 2, 0, 3},
    };
    for (const Span &s : refused) {
        layout.addSpan(s);
        EXPECT_TRUE(layout.spans().empty()) << s.col << "," << s.row;
    }
    for (int c = -1; c <= 2; ++c)
        for (int r = -1; r <= 2; ++r)
            EXPECT_EQ(layout.spanAt(c, r), nullptr);
    layout.addSpan({1, 1, 2, 2});
    ASSERT_NE(layout.spanAt(2, 2), nullptr);
    EXPECT_EQ(layout.spanAt(0, 0), nullptr);

    // Spans far beyond the sheet, or as long as the numbers go, are harmless to the row and
    // column commands (the sheet may grow to them later).
    GridLayout wide(10, 10);
    wide.addSpan({INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX});
    ASSERT_EQ(wide.spans().size(), 1u);
    EXPECT_EQ(wide.spans()[0], (Span{INT_MAX - 2, INT_MAX - 2, 2, 2}));  // cut where the numbers end
    wide.insertRows(1, 2);
    wide.insertCols(1, 2);
    EXPECT_TRUE(wide.spans().empty());  // pushed off the end, as any span beyond the sheet
    wide.addSpan({3, 3, INT_MAX, INT_MAX});
    wide.insertRows(1, 2);
    wide.insertCols(1, 2);
    wide.removeRows(1, 1);
    wide.removeCols(1, 1);
    ASSERT_EQ(wide.spans().size(), 1u);
    EXPECT_EQ(wide.spans()[0], (Span{4, 4, INT_MAX - 5, INT_MAX - 5}));
    EXPECT_EQ(wide.spanAt(4, INT_MAX - 2), &wide.spans()[0]);
}

// Spans added one after another: a span that overlaps earlier ones takes their place, one that
// touches them only at an edge leaves them; refused spans change nothing.
TEST(GridLayout, AnOverlappingSpanTakesThePlaceOfEarlierOnes)
{
    const struct {
        const char *name;
        std::vector<Span> added;
        std::vector<Span> kept;
    } cases[] = {
        {"side by side", {{1, 1, 2, 1}, {3, 1, 2, 1}}, {{1, 1, 2, 1}, {3, 1, 2, 1}}},
        {"one above the other", {{1, 1, 1, 2}, {1, 3, 1, 2}}, {{1, 1, 1, 2}, {1, 3, 1, 2}}},
        {"the same twice", {{2, 2, 2, 2}, {2, 2, 2, 2}}, {{2, 2, 2, 2}}},
        {"sharing one cell", {{1, 1, 2, 2}, {2, 2, 2, 2}}, {{2, 2, 2, 2}}},
        {"covering two", {{1, 1, 2, 1}, {1, 3, 2, 1}, {2, 1, 1, 3}}, {{2, 1, 1, 3}}},
        {"inside a larger one", {{1, 1, 5, 5}, {3, 3, 2, 1}}, {{3, 3, 2, 1}}},
        {"a refused one removes nothing", {{1, 1, 2, 2}, {1, 1, 1, 1}, {0, 1, 3, 3}}, {{1, 1, 2, 2}}},
        {"reaching past the sheet", {{9, 9, 1000, 1000}, {10, 12, 2, 1}, {1, 1, 2, 1}}, {{10, 12, 2, 1}, {1, 1, 2, 1}}},
        {"beyond the sheet meeting one that reaches there", {{2, 9, 2, 100}, {3, 50, 2, 2}}, {{3, 50, 2, 2}}},
        {"beyond the sheet apart", {{2, 9, 2, 10}, {3, 50, 2, 2}}, {{2, 9, 2, 10}, {3, 50, 2, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GridLayout layout(10, 10);
        for (const Span &s : c.added)
            layout.addSpan(s);
        EXPECT_EQ(inRowOrder(layout.spans()), inRowOrder(c.kept));
        for (int col = 0; col <= 12; ++col)
            for (int row = 0; row <= 60; ++row)
                ASSERT_NO_FATAL_FAILURE(expectSpanOfCell(layout, c.kept, col, row));
    }
}

// Many spans at random on a large sheet, with row and column commands between them: the spans kept
// and the span of every cell are those of the plain rule, each added span compared with every span
// kept so far.
TEST(GridLayout, SpansOfALargeSheetFollowThePlainRule)
{
    QRandomGenerator random(35);
    GridLayout layout(40, 300);
    std::vector<Span> plain;
    for (int i = 0; i < 3000; ++i) {
        const int pick = int(random.bounded(100));
        if (pick == 0) {
            const int row = int(random.bounded(1, 301)), count = int(random.bounded(1, 4));
            layout.insertRows(row, count);
            std::erase_if(plain, [&](const Span &s) { return s.row >= row && s.row > 300 - count; });
            for (Span &s : plain)
                if (s.row >= row)
                    s.row += count;
            continue;
        }
        if (pick == 1) {
            const int col = int(random.bounded(1, 41));
            layout.removeCols(col, 1);
            std::erase_if(plain, [&](const Span &s) { return s.col == col; });
            for (Span &s : plain) {
                if (s.col > col)
                    s.col -= 1;
                else if (s.col + s.cols > col)
                    s.cols -= 1;
            }
            std::erase_if(plain, [](const Span &s) { return s.cols == 1 && s.rows == 1; });
            continue;
        }
        // Mostly small spans, now and then a large one that sweeps many away.
        const bool large = pick < 4;
        const Span s{int(random.bounded(1, 41)), int(random.bounded(1, 301)),
                     int(random.bounded(1, large ? 30 : 4)), int(random.bounded(1, large ? 200 : 4))};
        layout.addSpan(s);
        addPlainly(plain, s);
    }
    ASSERT_EQ(inRowOrder(layout.spans()), inRowOrder(plain));
    for (int col = 1; col <= 40; ++col)
        for (int row = 1; row <= 300; ++row)
            ASSERT_NO_FATAL_FAILURE(expectSpanOfCell(layout, plain, col, row));
}

// The same rule on the largest sheet, with spans of every size at once: small ones, long narrow ones,
// wide flat ones and spans over thousands of rows, crowded into the top of the sheet so that they meet
// one another, and spans reaching past its end.
TEST(GridLayout, SpansOfEverySizeOnTheLargestSheetFollowThePlainRule)
{
    QRandomGenerator random(12);
    constexpr int kCols = 256, kRows = 32767, kArea = 3000;
    GridLayout layout(kCols, kRows);
    std::vector<Span> plain;
    for (int i = 0; i < 4000; ++i) {
        const int pick = int(random.bounded(100));
        if (pick == 0) {
            const int row = int(random.bounded(1, kArea)), count = int(random.bounded(1, 40));
            layout.insertRows(row, count);
            std::erase_if(plain, [&](const Span &s) { return s.row >= row && s.row > kRows - count; });
            for (Span &s : plain)
                if (s.row >= row)
                    s.row += count;
            continue;
        }
        Span s{int(random.bounded(1, kCols + 1)), int(random.bounded(1, kArea)), 1, 1};
        if (pick < 50) {
            s.cols = int(random.bounded(1, 4));
            s.rows = int(random.bounded(1, 4));
        } else if (pick < 70) {
            s.rows = int(random.bounded(2, kArea));
        } else if (pick < 90) {
            s.cols = int(random.bounded(2, kCols + 1));
        } else if (pick < 97) {
            s.cols = int(random.bounded(1, kCols + 1));
            s.rows = int(random.bounded(1, kArea));
        } else {
            s.row = int(random.bounded(kRows - 100, kRows + 1));
            s.rows = int(random.bounded(1, 100000));
        }
        layout.addSpan(s);
        addPlainly(plain, s);
    }
    ASSERT_EQ(inRowOrder(layout.spans()), inRowOrder(plain));
    for (int i = 0; i < 20000; ++i) {
        const int col = int(random.bounded(1, kCols + 1));
        const int row = i % 2 ? int(random.bounded(1, kArea + 100)) : int(random.bounded(1, kRows + 1));
        ASSERT_NO_FATAL_FAILURE(expectSpanOfCell(layout, plain, col, row));
    }
}

// Adding a span costs about the same however crowded its neighbourhood: it looks at the places it
// reaches and at the spans it covers, not at every span beside it. A sheet file may hold hundreds of
// thousands of spans, each added in turn.
TEST(GridLayout, ASpanAmongACrowdLooksOnlyAtWhatItCovers)
{
    const struct {
        const char *name;
        std::function<void(GridLayout &)> crowd;
        std::function<Span(int)> added;
    } cases[] = {
        {"a long narrow span, moved again and again, beside a column of small ones",
         [](GridLayout &l) {
             for (int r = 1; r <= 4096; ++r) {
                 l.addSpan({2, r, 2, 1});
                 if (r % 2)
                     l.addSpan({4, r, 1, 2});
             }
         },
         [](int i) { return Span{1, 1 + i % 2, 1, 4095}; }},
        {"a span over half the sheet, moved again and again, beside many small ones",
         [](GridLayout &l) {
             for (int i = 0; i < 20000; ++i)
                 l.addSpan({1 + 2 * (i % 128), 20000 + i / 128, 2, 1});
         },
         [](int i) { return Span{1, 1 + i % 2, 256, 16000}; }},
        {"small spans below long spans that stand apart",
         [](GridLayout &l) {
             for (int i = 0; i < 1792; ++i)
                 l.addSpan({1 + i % 256, 1 + 4112 * (i / 256), 1, 4112});
         },
         [](int i) { return Span{1 + 2 * (i % 128), 28785 + i / 128, 2, 1}; }},
        {"wide flat spans over one another",
         [](GridLayout &l) {
             for (int i = 0; i < 4000; ++i)
                 l.addSpan({1 + (i * 37) % 200, 1 + (i * 13) % 500, 2 + (i * 53) % 200, 1});
         },
         [](int i) { return Span{1 + (i * 41) % 200, 1 + (i * 17) % 500, 2 + (i * 59) % 200, 1}; }},
    };
    constexpr int kAdded = 2000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GridLayout layout(256, 32767);
        c.crowd(layout);
        const qint64 before = layout.spanIndexVisits();
        for (int i = 0; i < kAdded; ++i)
            layout.addSpan(c.added(i));
        const qint64 perSpan = (layout.spanIndexVisits() - before) / kAdded;
        EXPECT_LE(perSpan, 400);
        const Span last = c.added(kAdded - 1);
        ASSERT_NE(layout.spanAt(last.col, last.row), nullptr);
        EXPECT_EQ(*layout.spanAt(last.col, last.row), last);
    }
}

// Removing rows or columns inside a span makes it smaller; it never reaches over what moves up into
// the removed place.
TEST(GridLayout, ASpanLosesTheRowsAndColumnsRemovedFromIt)
{
    GridLayout layout(10, 10);
    layout.addSpan({1, 2, 2, 4});  // A2:B5
    layout.addSpan({1, 7, 2, 1});  // A7:B7
    layout.addSpan({4, 1, 3, 1});  // D1:F1
    layout.addSpan({5, 3, 2, 1});  // E3:F3
    layout.removeRows(3, 2);
    layout.removeCols(5, 1);
    std::vector<Span> kept = layout.spans();
    std::sort(kept.begin(), kept.end(), [](const Span &a, const Span &b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
    const std::vector<Span> expected = {{4, 1, 2, 1}, {1, 2, 2, 2}, {1, 5, 2, 1}};
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(layout.spanAt(1, 5)->row, 5);
    layout.removeCols(2, 1);  // A2:B3 becomes A2:A3; A5:B5 becomes one cell, no span
    kept = layout.spans();
    std::sort(kept.begin(), kept.end(), [](const Span &a, const Span &b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
    EXPECT_EQ(kept, (std::vector<Span>{{3, 1, 2, 1}, {1, 2, 1, 2}}));
}

TEST(GridLayout, RowsCarryTheirSizesAndFormatsThroughInsertDeleteAndSort)
{
    GridLayout layout(4, 6);
    layout.setRowHeight(2, 600);
    layout.setRowHidden(3, true);
    layout.changeFormat({1, 2, 1, 2}, [](CellFormat &f) { f.kind = CellKind::CheckBox; });
    layout.addSpan({1, 4, 2, 1});

    layout.insertRows(1, 1);
    EXPECT_EQ(layout.rowHeight(3), 600);
    EXPECT_TRUE(layout.rowHidden(4));
    EXPECT_EQ(layout.format(1, 3).kind, CellKind::CheckBox);
    ASSERT_NE(layout.spanAt(2, 5), nullptr);
    EXPECT_EQ(layout.spanAt(2, 5)->col, 1);

    layout.removeRows(1, 2);
    EXPECT_EQ(layout.rowHeight(1), 600);
    EXPECT_EQ(layout.rowHeight(6), layout.defaultRowHeight());
    EXPECT_TRUE(layout.rowHidden(2));

    layout.permuteRows(1, {1, 0});
    EXPECT_TRUE(layout.rowHidden(1));
    EXPECT_EQ(layout.rowHeight(2), 600);
    EXPECT_EQ(layout.format(1, 2).kind, CellKind::CheckBox);

    layout.setColWidth(2, 0);
    EXPECT_TRUE(layout.colHidden(2));
    layout.insertCols(1, 1);
    EXPECT_TRUE(layout.colHidden(3));
    EXPECT_EQ(layout.format(2, 2).kind, CellKind::CheckBox);
    layout.removeCols(1, 2);
    EXPECT_TRUE(layout.colHidden(1));
}

TEST(GridLayout, FormatsReadOutLevelByLevelAndSetBackGiveTheSameCells)
{
    GridLayout source(6, 8);
    source.changeFormat({-1, -1, -1, -1}, [](CellFormat &f) { f.maxLength = 200; });
    source.changeFormat({2, -1, 2, -1}, [](CellFormat &f) { f.kind = CellKind::Integer; });
    source.changeFormat({-1, 3, -1, 3}, [](CellFormat &f) { f.backColor = qRgb(1, 2, 3); });
    source.changeFormat({4, 5, 5, 6}, [](CellFormat &f) { f.locked = true; });

    GridLayout copy(6, 8);
    const CellFormat sheet = source.sheetFormat();
    copy.changeFormat({-1, -1, -1, -1}, [&](CellFormat &f) { f = sheet; });
    for (int c = 0; c <= 6; ++c)
        if (const CellFormat *f = source.colFormat(c))
            copy.setFormat({c, -1, c, -1}, *f);
    for (int r = 0; r <= 8; ++r)
        if (const CellFormat *f = source.rowFormat(r))
            copy.setFormat({-1, r, -1, r}, *f);
    source.forEachCellFormat([&](int c, int r, const CellFormat &f) { copy.setFormat({c, r, c, r}, f); });

    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(copy.format(c, r), source.format(c, r)) << c << "," << r;
}

TEST(CellFormat, DateCellsReadThroughTheInstalledNormaliser)
{
    CellFormat date;
    date.kind = CellKind::Date;
    QString out;
    EXPECT_FALSE(acceptInput(date, QStringLiteral("H16/4/1"), &out));
    setDateNormaliser([](const QString &typed, QString *stored) {
        if (typed == u"H16/4/1") {
            *stored = QStringLiteral("H16/04/01");
            return true;
        }
        return westernDate(typed, stored);
    });
    EXPECT_TRUE(acceptInput(date, QStringLiteral("H16/4/1"), &out));
    EXPECT_EQ(out, QStringLiteral("H16/04/01"));
    setDateNormaliser({});
    EXPECT_FALSE(acceptInput(date, QStringLiteral("H16/4/1"), &out));
    EXPECT_TRUE(acceptsCharacter(date, u'平'));
}

TEST(CellFormat, GroupedIntegerCellsShowSeparatorsButKeepDigits)
{
    CellFormat amount;
    amount.kind = CellKind::Integer;
    amount.intMin = 0;
    amount.intMax = 290000000000LL;
    amount.thousands = true;

    struct Case {
        QString shown, display;
    };
    for (const Case &c : {Case{"", ""}, Case{"7", "7"}, Case{"1000", "1,000"}, Case{"999999", "999,999"},
                          Case{"29999999997", "29,999,999,997"}, Case{"-1234", "-1,234"}, Case{"12.5", "12.5"},
                          Case{"１２３４", "１２３４"}})
        EXPECT_EQ(displayedText(amount, c.shown), c.display) << c.shown.toStdString();

    // Typed or pasted in the display form, the text is stored as digits; the bound still holds.
    QString out;
    ASSERT_TRUE(acceptInput(amount, QStringLiteral("1,234,567"), &out));
    EXPECT_EQ(out, QStringLiteral("1234567"));
    ASSERT_TRUE(acceptInput(amount, QStringLiteral("290,000,000,000"), &out));
    EXPECT_EQ(out, QStringLiteral("290000000000"));
    EXPECT_FALSE(acceptInput(amount, QStringLiteral("290,000,000,001"), &out));
    EXPECT_TRUE(acceptsCharacter(amount, u','));

    // Without grouping nothing changes: the display is the text and a comma is refused.
    CellFormat plain = amount;
    plain.thousands = false;
    EXPECT_EQ(displayedText(plain, QStringLiteral("1000")), QStringLiteral("1000"));
    EXPECT_FALSE(acceptInput(plain, QStringLiteral("1,000"), &out));
    EXPECT_FALSE(acceptsCharacter(plain, u','));
    EXPECT_NE(plain.key(), amount.key());
}
