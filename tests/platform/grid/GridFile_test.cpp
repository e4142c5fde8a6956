#include "platform/grid/GridFile.h"

#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/GridDescription.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace platform::grid;
using testsupport::ByteBuilder;

namespace {

const QString kHardText = QStringLiteral("一行目\r\n二行目\tタブ𠮷");

ByteBuilder &text(ByteBuilder &b, const QString &t)
{
    const QByteArray utf8 = t.toUtf8();
    return b.i32(utf8.size()).raw(utf8);
}

ByteBuilder section(const char *tag, const ByteBuilder &body)
{
    ByteBuilder b;
    b.raw(QByteArray(tag, 4)).i32(body.size()).raw(body.bytes());
    return b;
}

// One format as the layout gives it: kind, multi-line, limit, character set, integer bounds, items,
// button caption, alignments, wrap, colours, four borders, lock.
ByteBuilder &format(ByteBuilder &b, int kind, int maxLength, quint32 backColor, const QStringList &items = {})
{
    b.u8(kind).u8(0).i32(maxLength).u8(0).i64(-5).i64(99).i32(items.size());
    for (const QString &item : items)
        text(b, item);
    text(b, QString()).u8(2).u8(1).u8(1).i32(backColor).i32(0);
    for (int side = 0; side < 4; ++side)
        b.u8(side == 3 ? 1 : 0).i32(side == 3 ? 0xFF0000FF : 0);
    return b.u8(1);
}

// A sheet of 3 columns and 4 rows made from the documented bytes, as this program's writer lays them
// out: every section once, in the writer's order.
QByteArray smallSheet()
{
    ByteBuilder shape;
    shape.i32(3).i32(4).i32(1).i32(0).i32(960).i32(225);
    ByteBuilder sizes;
    sizes.i32(1).i32(2).i32(1500);         // column B 1500 twips wide
    sizes.i32(1).i32(3).i32(400);          // row 3 400 twips high
    sizes.i32(1).i32(4);                   // row 4 hidden
    ByteBuilder formats;
    formats.i32(2);
    format(formats, 0, 200, 0xFFFFFFFF);
    format(formats, 4, 0, 0xFFFFFF00, {QStringLiteral("有"), QStringLiteral("無")});
    formats.i32(0);                        // the sheet's format: the first
    formats.i32(0);                        // no column formats
    formats.i32(0);                        // no row formats
    formats.i32(1).i32(2).i32(2).i32(1);   // B2 takes the second
    ByteBuilder spans;
    spans.i32(1).i32(1).i32(3).i32(2).i32(1);  // A3:B3
    ByteBuilder texts;
    texts.i32(3);
    text(texts.i32(2).i32(0), QStringLiteral("見出し"));
    text(texts.i32(1).i32(1), kHardText);
    text(texts.i32(3).i32(4), QStringLiteral("末尾"));

    ByteBuilder file;
    file.raw("OSTRLGRD").i16(1).i32(5);
    file.raw(section("SHAP", shape)).raw(section("SIZE", sizes)).raw(section("FMTS", formats));
    file.raw(section("SPAN", spans)).raw(section("TEXT", texts));
    return file;
}

GridFileResult::Status statusOf(const QByteArray &bytes, GridFileLimits limits = {})
{
    GridContent content;
    return decodeGrid(bytes, content, limits).status;
}

QByteArray encode(const GridContent &c)
{
    return encodeGrid(GridParts{c.layout, c.cells, c.frozenCols, c.frozenRows, &c.colHeaderTexts,
                                &c.rowHeaderTexts});
}

TEST(GridFile, ReadsASheetBuiltFromTheDocumentedBytes)
{
    GridContent c;
    ASSERT_TRUE(decodeGrid(smallSheet(), c));
    EXPECT_EQ(c.layout.cols(), 3);
    EXPECT_EQ(c.layout.rows(), 4);
    EXPECT_EQ(c.frozenCols, 1);
    EXPECT_EQ(c.layout.colWidth(1), 960);
    EXPECT_EQ(c.layout.colWidth(2), 1500);
    EXPECT_EQ(c.layout.ownColWidth(1), -1);
    EXPECT_EQ(c.layout.rowHeight(3), 400);
    EXPECT_EQ(c.layout.rowHeight(2), 225);
    EXPECT_TRUE(c.layout.rowHidden(4));
    EXPECT_FALSE(c.layout.rowHidden(3));

    const CellFormat &plain = c.layout.format(1, 1);
    EXPECT_EQ(plain.maxLength, 200);
    EXPECT_EQ(plain.backColor, 0xFFFFFFFFu);
    const CellFormat &list = c.layout.format(2, 2);
    EXPECT_EQ(list.kind, CellKind::ComboList);
    EXPECT_EQ(list.items, QStringList({QStringLiteral("有"), QStringLiteral("無")}));
    EXPECT_EQ(list.intMin, -5);
    EXPECT_EQ(list.intMax, 99);
    EXPECT_EQ(list.hAlign, HAlign::Right);
    EXPECT_EQ(list.vAlign, VAlign::Center);
    EXPECT_TRUE(list.wrap);
    EXPECT_TRUE(list.borders[BorderBottom].on);
    EXPECT_EQ(list.borders[BorderBottom].color, 0xFF0000FFu);
    EXPECT_FALSE(list.borders[BorderLeft].on);
    EXPECT_TRUE(list.locked);
    EXPECT_EQ(c.layout.format(2, 1).kind, CellKind::Text);

    ASSERT_NE(c.layout.spanAt(2, 3), nullptr);
    EXPECT_EQ(*c.layout.spanAt(2, 3), (Span{1, 3, 2, 1}));
    EXPECT_EQ(c.colHeaderTexts.value(2), QStringLiteral("見出し"));
    EXPECT_EQ(c.cells.text(1, 1), kHardText);
    EXPECT_EQ(c.cells.text(3, 4), QStringLiteral("末尾"));
    EXPECT_EQ(c.cells.filledCells(), 2);

    // The writer lays the same grid out byte for byte as documented.
    EXPECT_EQ(encode(c), smallSheet());
}

TEST(GridFile, EveryPartOfAGridComesBack)
{
    GridContent g;
    g.layout.setShape(256, 32767);
    g.cells.setShape(256, 32767);
    g.frozenCols = 2;
    g.frozenRows = 1;
    g.layout.setDefaultRowHeight(225);
    g.layout.setColWidth(0, 600);
    g.layout.setColWidth(256, 0);
    g.layout.setRowHeight(32767, GridLayout::kMaxSizeTwips);
    g.layout.setRowHidden(10, true);
    CellFormat every;
    every.kind = CellKind::Integer;
    every.multiLine = true;
    every.maxLength = 7;
    every.charSet = CharSet::Capitals;
    every.intMin = std::numeric_limits<qint64>::min();
    every.intMax = std::numeric_limits<qint64>::max();
    every.items = {kHardText, QString()};
    every.buttonText = QStringLiteral("押す");
    every.hAlign = HAlign::Center;
    every.vAlign = VAlign::Top;
    every.wrap = true;
    every.backColor = 0xFF123456;
    every.foreColor = 0x80654321;
    every.borders[BorderTop] = {true, 0xFF00FF00};
    every.locked = true;
    g.layout.changeFormat({-1, -1, -1, -1}, [](CellFormat &f) { f.backColor = 0xFFFFFFFF; });
    g.layout.changeFormat({3, -1, 3, -1}, [](CellFormat &f) { f.hAlign = HAlign::Right; });
    g.layout.changeFormat({-1, 5, -1, 5}, [](CellFormat &f) { f.foreColor = 0xFF0000FF; });
    g.layout.setFormat({4, 4, 4, 4}, every);
    g.layout.addSpan({5, 6, 3, 2});
    g.cells.setText(1, 1, kHardText);
    g.cells.setText(256, 32767, QStringLiteral("隅"));
    g.rowHeaderTexts.insert(3, QStringLiteral("三"));
    g.colHeaderTexts.insert(0, QStringLiteral("角"));

    const QByteArray bytes = encode(g);
    GridContent back;
    ASSERT_TRUE(decodeGrid(bytes, back));
    EXPECT_EQ(encode(back), bytes);
    EXPECT_EQ(back.layout.format(4, 4), every);
    EXPECT_EQ(back.layout.format(3, 5).hAlign, HAlign::Right);  // the cell of column and row keeps both
    EXPECT_EQ(back.layout.format(3, 5).foreColor, 0xFF0000FFu);
    EXPECT_EQ(back.layout.format(9, 9).backColor, 0xFFFFFFFFu);
    EXPECT_EQ(back.layout.colWidth(256), 0);
    EXPECT_EQ(back.layout.rowHeight(32767), GridLayout::kMaxSizeTwips);
    EXPECT_TRUE(back.layout.rowHidden(10));
    EXPECT_EQ(back.frozenCols, 2);
    EXPECT_EQ(back.frozenRows, 1);
    EXPECT_EQ(back.cells.text(1, 1), kHardText);
    EXPECT_EQ(back.cells.text(256, 32767), QStringLiteral("隅"));
    EXPECT_EQ(back.rowHeaderTexts.value(3), QStringLiteral("三"));
    EXPECT_EQ(back.colHeaderTexts.value(0), QStringLiteral("角"));
    EXPECT_EQ(back.layout.spans(), g.layout.spans());

    // Through a device and through a file, the same.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(writeGrid(buffer, GridParts{g.layout, g.cells, 2, 1, &g.colHeaderTexts, &g.rowHeaderTexts}));
    buffer.seek(0);
    GridContent viaDevice;
    ASSERT_TRUE(readGrid(buffer, viaDevice));
    EXPECT_EQ(encode(viaDevice), bytes);
    const QString path = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/a.spr");
    ASSERT_TRUE(saveGridFile(path, GridParts{g.layout, g.cells, 2, 1, &g.colHeaderTexts, &g.rowHeaderTexts}));
    GridContent viaFile;
    ASSERT_TRUE(loadGridFile(path, viaFile));
    EXPECT_EQ(encode(viaFile), bytes);
}

TEST(GridFile, EveryCutOffFileIsDamagedAndChangesNothing)
{
    const QByteArray whole = smallSheet();
    GridContent c;
    c.cells.setShape(1, 1);
    c.cells.setText(1, 1, QStringLiteral("前"));
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const GridFileResult r = decodeGrid(whole.left(n), c);
        EXPECT_EQ(r.status, GridFileResult::Damaged) << n;
    }
    EXPECT_EQ(c.cells.text(1, 1), QStringLiteral("前"));
    // Bytes after the last section are damage too.
    EXPECT_EQ(statusOf(whole + QByteArray(1, 0)), GridFileResult::Damaged);
}

TEST(GridFile, ForeignNewerAndRandomFilesAreRefused)
{
    EXPECT_EQ(statusOf("SS3\x01"), GridFileResult::NotGridFile);
    EXPECT_EQ(statusOf("PK\x03\x04 something else entirely"), GridFileResult::NotGridFile);
    QByteArray newer = smallSheet();
    newer[8] = 2;
    EXPECT_EQ(statusOf(newer), GridFileResult::NewerVersion);
    newer[8] = 0;
    EXPECT_EQ(statusOf(newer), GridFileResult::Damaged);

    QRandomGenerator random(28);
    const QByteArray good = smallSheet();
    for (int i = 0; i < 2000; ++i) {
        QByteArray noise(int(random.bounded(1, 300)), Qt::Uninitialized);
        for (char &ch : noise)
            ch = char(random.bounded(256));
        EXPECT_NE(statusOf(noise), GridFileResult::Ok);
        EXPECT_NE(statusOf(QByteArray("OSTRLGRD\x01\x00", 10) + noise), GridFileResult::Ok);
        // A good file with a few bytes changed reads or is refused, and never does more.
        QByteArray changed = good;
        for (int k = 0; k < 3; ++k)
            changed[int(random.bounded(14, int(good.size())))] = char(random.bounded(256));
        statusOf(changed);
    }
}

TEST(GridFile, CountsAndValuesOutOfRangeAreDamage)
{
    auto withSection = [](const char *tag, const ByteBuilder &body) {
        ByteBuilder shape;
        shape.i32(3).i32(4).i32(0).i32(0).i32(960).i32(225);
        ByteBuilder f;
        f.raw("OSTRLGRD").i16(1).i32(2).raw(section("SHAP", shape)).raw(section(tag, body));
        return QByteArray(f);
    };
    auto bigCount = [](qint64 n) {
        ByteBuilder b;
        b.i32(n);
        return b;
    };
    ByteBuilder hugeText;
    hugeText.i32(1).i32(1).i32(1).i32(0x7FFFFFF0);
    ByteBuilder hugeItems;
    hugeItems.i32(1).u8(4).u8(0).i32(0).u8(0).i64(0).i64(0).i32(0x40000000);
    ByteBuilder badEnum;
    format(badEnum.i32(1), 8, 0, 0).i32(0).i32(0).i32(0).i32(0);
    ByteBuilder goodFormat;
    format(goodFormat.i32(1), 0, 0, 0).i32(0).i32(0).i32(0).i32(0);
    QByteArray flagTwo = goodFormat.bytes();
    flagTwo[4 + 1] = 2;  // multi-line, after the count and the kind
    ByteBuilder badFlag;
    badFlag.raw(flagTwo);
    ByteBuilder negativeWidth;
    negativeWidth.i32(1).i32(1).i32(-5).i32(0).i32(0);
    ByteBuilder wideWidth;
    wideWidth.i32(1).i32(1).i32(GridLayout::kMaxSizeTwips + 1).i32(0).i32(0);
    ByteBuilder outsideCol;
    outsideCol.i32(1).i32(4).i32(1);
    text(outsideCol, QStringLiteral("x"));
    ByteBuilder singleSpan;
    singleSpan.i32(1).i32(1).i32(1).i32(1).i32(1);
    ByteBuilder spanBefore;
    spanBefore.i32(1).i32(-352321535).i32(1).i32(2).i32(1);
    ByteBuilder formatIndex;
    format(formatIndex.i32(1), 0, 0, 0).i32(1).i32(0).i32(0).i32(0);

    EXPECT_EQ(statusOf(withSection("FMTS", goodFormat)), GridFileResult::Ok);
    const std::pair<const char *, QByteArray> cases[] = {
        {"text count", withSection("TEXT", bigCount(0xFFFFFFFF))},
        {"format count", withSection("FMTS", bigCount(0x10000000))},
        {"no formats", withSection("FMTS", bigCount(0).i32(0).i32(0).i32(0).i32(0))},
        {"size count", withSection("SIZE", bigCount(0x7FFFFFFF))},
        {"span count", withSection("SPAN", bigCount(0x20000000))},
        {"text length", withSection("TEXT", hugeText)},
        {"item count", withSection("FMTS", hugeItems)},
        {"cell kind", withSection("FMTS", badEnum)},
        {"flag", withSection("FMTS", badFlag)},
        {"negative width", withSection("SIZE", negativeWidth)},
        {"too wide", withSection("SIZE", wideWidth)},
        {"text outside", withSection("TEXT", outsideCol)},
        {"one-cell span", withSection("SPAN", singleSpan)},
        {"span before the sheet", withSection("SPAN", spanBefore)},
        {"format index", withSection("FMTS", formatIndex)},
        {"unknown section", withSection("XTRA", ByteBuilder())},
        {"shape twice", withSection("SHAP", ByteBuilder().i32(3).i32(4).i32(0).i32(0).i32(960).i32(225))},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_EQ(statusOf(bytes), GridFileResult::Damaged) << name;

    // Shapes outside the sheet's limits, and a section before the shape.
    auto shaped = [](qint64 cols, qint64 rows, qint64 frozenCols) {
        ByteBuilder shape;
        shape.i32(cols).i32(rows).i32(frozenCols).i32(0).i32(960).i32(225);
        ByteBuilder f;
        f.raw("OSTRLGRD").i16(1).i32(1).raw(section("SHAP", shape));
        return QByteArray(f);
    };
    EXPECT_EQ(statusOf(shaped(256, 32767, 0)), GridFileResult::Ok);
    EXPECT_EQ(statusOf(shaped(0, 10, 0)), GridFileResult::Damaged);
    EXPECT_EQ(statusOf(shaped(257, 10, 0)), GridFileResult::Damaged);
    EXPECT_EQ(statusOf(shaped(3, 32768, 0)), GridFileResult::Damaged);
    EXPECT_EQ(statusOf(shaped(3, 10, 4)), GridFileResult::Damaged);
    EXPECT_EQ(statusOf(shaped(300, 10, 0), GridFileLimits{1, 300, 1, 10}), GridFileResult::Ok);
    ByteBuilder textFirst;
    textFirst.raw("OSTRLGRD").i16(1).i32(1).raw(section("TEXT", bigCount(0)));
    EXPECT_EQ(statusOf(textFirst), GridFileResult::Damaged);
}

TEST(GridFile, AFailedSaveKeepsTheOldFile)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString path = folder + QStringLiteral("/keep.spr");
    GridContent g;
    g.layout.setShape(30, 500);
    g.cells.setShape(30, 500);
    ASSERT_TRUE(saveGridFile(path, GridParts{g.layout, g.cells}));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    for (int r = 1; r <= 500; ++r)
        g.cells.setText(1, r, QString(100, u'字'));
    {
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        const GridFileResult r = saveGridFile(path, GridParts{g.layout, g.cells});
        EXPECT_EQ(r.status, GridFileResult::FileError);
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);

    const GridFileResult missing = loadGridFile(folder + QStringLiteral("/none.spr"), g);
    EXPECT_EQ(missing.status, GridFileResult::FileError);
    EXPECT_EQ(missing.fileError, QFileDevice::OpenError);
}

// The two small sheets that once reopened different: an empty header text (70 bytes: shape and one
// text) and a column at the widest size (74 bytes: shape and one width). Each is read, written and
// read again, and must hold the same; written again it gives the same bytes.
TEST(GridFile, SmallSheetsReadWrittenAndReadAgainHoldTheSame)
{
    ByteBuilder shape;
    shape.i32(3).i32(4).i32(0).i32(0).i32(960).i32(225);
    ByteBuilder emptyHeader;
    emptyHeader.i32(1);
    text(emptyHeader.i32(2).i32(0), QString());  // column B's header shows nothing instead of "B"
    ByteBuilder widest;
    widest.i32(1).i32(1).i32(GridLayout::kMaxSizeTwips).i32(0).i32(0);
    ByteBuilder emptyRowHeader;
    emptyRowHeader.i32(2);
    text(emptyRowHeader.i32(0).i32(3), QString());
    text(emptyRowHeader.i32(0).i32(0), QString());  // the top-left corner
    const struct {
        const char *name;
        const char *tag;
        ByteBuilder body;
        qsizetype size;
    } cases[] = {
        {"empty column header", "TEXT", emptyHeader, 70},
        {"widest column", "SIZE", widest, 74},
        {"empty row header and corner", "TEXT", emptyRowHeader, 82},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuilder file;
        file.raw("OSTRLGRD").i16(1).i32(2).raw(section("SHAP", shape)).raw(section(c.tag, c.body));
        ASSERT_EQ(file.size(), c.size);
        GridContent first;
        ASSERT_TRUE(decodeGrid(file, first));
        const QByteArray written = encodeGrid({first.layout, first.cells, first.frozenCols, first.frozenRows,
                                               &first.colHeaderTexts, &first.rowHeaderTexts});
        GridContent again;
        ASSERT_TRUE(decodeGrid(written, again));
        EXPECT_EQ(testsupport::describeGrid(again), testsupport::describeGrid(first));
        EXPECT_EQ(encodeGrid({again.layout, again.cells, again.frozenCols, again.frozenRows, &again.colHeaderTexts,
                              &again.rowHeaderTexts}),
                  written);
    }
}

}  // namespace
