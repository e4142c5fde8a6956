#include "data/RecordSet.h"
#include "data/RecordStep.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "entry/company/EigyoSheets.h"
#include "entry/company/NumberedOffices.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace EigyoSheets;
using namespace companytest;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Offices named by their old position, so a test sees where each one went.
class EigyoSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = gRecordSet;
        numberedOffices(5);
    }
    void TearDown() override { gRecordSet = m_saved; }


    RecordSet m_saved;
};

}  // namespace

TEST_F(EigyoSheetsTest, Sheet0ColumnsStoreByTheirRules)
{
    struct Case {
        int col;
        const char *typed;
        const char *stored;
    } const cases[] = {
        {1, "12345", "2"},  // a number too long: refused, never cut to another number
        {1, "123", "123"},
        {1, "abc", "123"},  // not a number: refused, the office keeps its number
        {1, "", ""},
        {1, "7", "7"},
        {2, "１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０１", "１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０"},
        {3, "123456", ""},
        {3, "27100", "27100"},
        {3, "abcdefg", "abcdefg"},  // not a number: kept whole
        {4, "123", "123"},
        {4, "1000", "123"},  // four digits are no code and too long for the first part: refused
        {5, "0001", "0001"},
        {5, "00011", "0001"},
        {6, "aaaaaaaaaabbbbbbbbbbccccccccccddddddddddeeee", "aaaaaaaaaabbbbbbbbbbccccccccccdd"},
        {7, "03-1234-5678-9012", "03-1234-5678-9"},
        {9, "山田太郎山田太郎山田太郎山田", "山田太郎山田太郎山田太郎"},
        {12, "x", "x"},
    };
    for (const Case &c : cases) {
        QString stored;
        ASSERT_TRUE(StoreCell(gRecordSet, 0, c.col, 2, u(c.typed), &stored)) << c.col;
        EXPECT_EQ(stored, u(c.stored)) << c.col << " " << c.typed;
        EXPECT_EQ(Sheet0Text(gEigyoList[1], c.col), u(c.stored)) << c.col;
    }
    // The two fields the sheets do not show stay untouched.
    EXPECT_EQ(gEigyoList[1].Address[1], QString());

    // A whole postal code typed or pasted into either part fills both parts; nothing is dropped.
    for (int col : {4, 5}) {
        for (const char *code : {"1000001", "100-0001", "１００－０００１", "100\t0001", "〒100 0001"}) {
            gEigyoList[1].Zip = {};
            ASSERT_TRUE(StoreCell(gRecordSet, 0, col, 2, u(code)));
            EXPECT_EQ(Sheet0Text(gEigyoList[1], 4), u("100")) << col << " " << code;
            EXPECT_EQ(Sheet0Text(gEigyoList[1], 5), u("0001")) << col << " " << code;
            EXPECT_TRUE(Sheet0Takes(col, u(code))) << col << " " << code;
        }
    }
    // The second part holds up to four digits of its own: a shorter number is its value, not a code,
    // and a longer one no code of it.
    const struct {
        const char *text;
        const char *ue, *sita;
    } lower[] = {{"0001", "643", "0001"}, {"1000", "643", "1000"}, {"27", "643", "27"},
                 {"27127", "643", "2619"}};
    for (const auto &l : lower) {
        gEigyoList[1].Zip = {u("643"), u("2619")};
        ASSERT_TRUE(StoreCell(gRecordSet, 0, 5, 2, u(l.text)));
        EXPECT_EQ(gEigyoList[1].Zip.Ue, u(l.ue)) << l.text;
        EXPECT_EQ(gEigyoList[1].Zip.Sita, u(l.sita)) << l.text;
        EXPECT_EQ(Sheet0Takes(5, u(l.text)), QString(u(l.sita)) == u(l.text)) << l.text;
        bool lost = false;
        EXPECT_FALSE(Sheet0Intake(5, u(l.text), &lost)) << l.text;
    }
    // Digits split over two cells are a whole code only as its two parts, and over two lines none.
    for (int col : {4, 5}) {
        for (const char *split : {"12\r\n34", "100\r\n0001", "1000\t001", "10 00001"}) {
            bool lost = false;
            EXPECT_FALSE(Sheet0Intake(col, u(split), &lost)) << col << " " << split;
        }
    }
}

TEST_F(EigyoSheetsTest, OnlyOfficeCellsAreStored)
{
    const RecordSet before = gRecordSet;
    struct Cell {
        int sheet, col, row;
    } const refused[] = {
        {0, 1, 0},  {0, 1, 6},  {0, 0, 1},  {0, 13, 1},  // sheet 0: header, past the offices, no column
        {1, 4, 1},  {1, 4, 2},  {1, 4, 3},               // sheet 1: the heading rows
        {1, 1, 4},  {1, 3, 4},  {1, 32, 4}, {1, 4, 14},  // fixed columns, past the work types, past the offices
        {2, 1, 1},
    };
    for (const Cell &c : refused)
        EXPECT_FALSE(StoreCell(gRecordSet, c.sheet, c.col, c.row, u("99"))) << c.sheet << "," << c.col << "," << c.row;
    EXPECT_TRUE(gRecordSet == before);

    // Trade row 2k + 4 and area row 2k + 5 of office k.
    ASSERT_TRUE(StoreCell(gRecordSet, 1, 31, TradeRow(4), u("○")));
    ASSERT_TRUE(StoreCell(gRecordSet, 1, 5, AreaRow(2), u("00")));
    EXPECT_EQ(gEigyoList[4].GyosyuKuiki(27, 0), u("○"));
    EXPECT_EQ(gEigyoList[2].GyosyuKuiki(1, 1), u("00"));
    EXPECT_EQ(gEigyoList[2].Gyosyu[29], u("00"));
}

TEST_F(EigyoSheetsTest, SourcesShowTheRecordsAndMirrorNumberAndName)
{
    Sheet0Source sheet0;
    Sheet1Source sheet1;
    sheet0.setText(2, 3, u("本店"));
    sheet0.setText(1, 3, u("123"));
    EXPECT_EQ(sheet1.text(3, TradeRow(2)), u("本店"));
    EXPECT_EQ(sheet1.text(2, TradeRow(2)), u("123"));
    EXPECT_EQ(sheet1.text(1, TradeRow(2)), u("3"));
    EXPECT_EQ(sheet1.text(1, AreaRow(2)), QString());
    EXPECT_EQ(sheet1.text(FirstWorkCol, TradeRow(0)), u("○"));
    EXPECT_EQ(sheet1.text(FirstWorkCol, AreaRow(4)), u("05"));

    // Headings.
    EXPECT_EQ(sheet1.text(12, 1), u("建"));
    EXPECT_EQ(sheet1.text(24, 1), u("種"));
    EXPECT_EQ(sheet1.text(13, 1), QString());
    EXPECT_EQ(sheet1.text(16, 2), u("業"));
    EXPECT_EQ(sheet1.text(2, 3), u("番号"));
    EXPECT_EQ(sheet1.text(3, 3), u("営業所名称"));
    const char *initials[28] = {"土", "建", "大", "左", "と", "石", "屋", "電", "管", "タ", "鋼", "筋", "ほ", "しゅ",
                                "板", "ガ", "塗", "防", "内", "機", "絶", "通", "園", "井", "具", "水", "消", "清"};
    for (int j = 0; j < 28; ++j)
        EXPECT_EQ(sheet1.text(FirstWorkCol + j, 3), u(initials[j])) << j;
    // Past the offices nothing shows.
    EXPECT_EQ(sheet0.text(1, 6), QString());
    EXPECT_EQ(sheet1.text(1, Sheet1Rows(5) + 1), QString());
}

TEST_F(EigyoSheetsTest, SelectedRowsGiveTheirOffices)
{
    struct Case {
        int sheet, row1, row2, first, last;
    } const cases[] = {
        {0, 3, 4, 2, 3},  {0, 1, 1, 0, 0},  {0, 4, 9, 3, 4},  // sheet 0: row r is office r - 1
        {1, 5, 6, 0, 1},                                      // area row of office 0, trade row of office 1
        {1, 4, 4, 0, 0},  {1, 5, 5, 0, 0},  {1, 6, 7, 1, 1},  {1, 1, 13, 0, 4},
        {1, 1, 3, 0, -1}, {1, 12, 40, 4, 4},
    };
    for (const Case &c : cases) {
        const OfficeSpan s = OfficesOfRows(c.sheet, c.row1, c.row2, 5);
        EXPECT_EQ(s.first, c.first) << c.sheet << ":" << c.row1 << "-" << c.row2;
        EXPECT_EQ(s.last, c.last) << c.sheet << ":" << c.row1 << "-" << c.row2;
    }
    EXPECT_TRUE(OfficesOfRows(1, 2, 3, 5).empty());
}

TEST_F(EigyoSheetsTest, RowCommandsKeepTheOrderAndTheLimits)
{
    ASSERT_TRUE(DeleteOffices(gRecordSet, 1, 1));
    EXPECT_EQ(officeNames(), (QStringList{u("営業所1"), u("営業所3"), u("営業所4"), u("営業所5")}));
    EXPECT_EQ(gEigyoHeaderData.Count, 4);

    ASSERT_TRUE(InsertOffices(gRecordSet, 2, 2));
    EXPECT_EQ(officeNames(), (QStringList{u("営業所1"), u("営業所3"), u(""), u(""), u("営業所4"), u("営業所5")}));
    EXPECT_TRUE(gEigyoList[2] == EigyoData{});
    ASSERT_TRUE(AddOffices(gRecordSet, 1));
    EXPECT_EQ(gEigyoHeaderData.Count, 7);
    EXPECT_EQ(gEigyoList.size(), 7);

    // The list stays within 1 to 99 offices: a command that would leave it is refused whole.
    numberedOffices(95);
    const RecordSet before = gRecordSet;
    EXPECT_FALSE(InsertOffices(gRecordSet, 0, 10));
    EXPECT_FALSE(AddOffices(gRecordSet, 5));
    EXPECT_FALSE(DeleteOffices(gRecordSet, 0, 95));
    EXPECT_TRUE(gRecordSet == before);
    EXPECT_TRUE(AddOffices(gRecordSet, 4));
    EXPECT_EQ(gEigyoHeaderData.Count, 99);
    EXPECT_FALSE(AddOffices(gRecordSet, 1));
    numberedOffices(1);
    EXPECT_FALSE(DeleteOffices(gRecordSet, 0, 1));

    EXPECT_EQ(DeleteQuestion(2, 2), u("2行目を削除します。よろしいですか？"));
    EXPECT_EQ(DeleteQuestion(1, 2), u("1行目から2行目を削除します。よろしいですか？"));
}

// A step back kept over the offices follows each office through the rows put in and taken out after
// it, and is taken back into the office it changed; one whose office was taken out is no longer
// offered and changes nothing.
TEST_F(EigyoSheetsTest, AStepBackFollowsItsOfficeThroughRowCommands)
{
    {
        RecordStep step;
        gEigyoList[3].Name.clear();
        ASSERT_TRUE(step.finish());
        ASSERT_TRUE(InsertOffices(gRecordSet, 0, 2));
        ASSERT_TRUE(DeleteOffices(gRecordSet, 3, 1));
        ASSERT_TRUE(AddOffices(gRecordSet, 1));
        EXPECT_TRUE(step.takeBack());
        EXPECT_EQ(officeNames(),
                  (QStringList{u(""), u(""), u("営業所1"), u("営業所3"), u("営業所4"), u("営業所5"), u("")}));
    }
    RecordStep step;
    gEigyoList[3].Name.clear();
    ASSERT_TRUE(step.finish());
    ASSERT_TRUE(DeleteOffices(gRecordSet, 2, 2));
    const RecordSet now = gRecordSet;
    EXPECT_FALSE(step.takeBack());
    EXPECT_TRUE(gRecordSet == now);
}

TEST(EigyoSheetsKeys, Sheet0)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    struct Case {
        int key, col, row;
        KeyAction action;
        int toCol, toRow;
    } const cases[] = {
        {Qt::Key_Right, 12, 2, KeyAction::MoveTo, 1, 3},
        {Qt::Key_Right, 12, 5, KeyAction::ToSheet1, 0, 0},
        {Qt::Key_Right, 5, 2, KeyAction::Default, 0, 0},
        {Qt::Key_Left, 1, 3, KeyAction::MoveTo, 12, 2},
        {Qt::Key_Left, 1, 1, KeyAction::Default, 0, 0},
        {Qt::Key_Return, 12, 5, KeyAction::ToSheet1, 0, 0},
        {Qt::Key_Return, 12, 4, KeyAction::Default, 0, 0},
        {Qt::Key_Delete, 3, 3, KeyAction::Delete, 0, 0},
        {Qt::Key_Up, 3, 3, KeyAction::Default, 0, 0},
        {Qt::Key_F4, 3, 5, KeyAction::Pick, 0, 0},  // the municipality-code picker
        {Qt::Key_F4, 4, 2, KeyAction::Default, 0, 0},
    };
    for (const Case &c : cases) {
        const KeyResult r = Sheet0Key(c.key, none, c.col, c.row, 5);
        EXPECT_EQ(r.action, c.action) << c.key << " at " << c.col << "," << c.row;
        if (c.action == KeyAction::MoveTo) {
            EXPECT_EQ(r.col, c.toCol);
            EXPECT_EQ(r.row, c.toRow);
        }
    }
    EXPECT_EQ(Sheet0Key(Qt::Key_Right, Qt::ShiftModifier, 12, 2, 5).action, KeyAction::Default);
    EXPECT_EQ(Sheet0Key(Qt::Key_F4, Qt::ControlModifier, 3, 2, 5).action, KeyAction::Default);  // Ctrl+F4 closes
}

TEST(EigyoSheetsKeys, Sheet1)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Five offices: rows 4-13.
    struct Case {
        int key, col, row;
        KeyAction action;
        int toCol, toRow;
    } const cases[] = {
        {Qt::Key_Tab, 1, 6, KeyAction::MoveTo, 4, 6},
        {Qt::Key_Right, 1, 6, KeyAction::MoveTo, 4, 6},
        {Qt::Key_Tab, 31, 6, KeyAction::MoveTo, 4, 7},
        {Qt::Key_Right, 31, 11, KeyAction::MoveTo, 4, 12},
        {Qt::Key_Right, 31, 12, KeyAction::NextDocument, 0, 0},
        {Qt::Key_Right, 31, 13, KeyAction::NextDocument, 0, 0},
        {Qt::Key_Tab, 31, 13, KeyAction::Stay, 0, 0},
        {Qt::Key_Return, 1, 8, KeyAction::MoveTo, 4, 8},
        {Qt::Key_Return, 31, 13, KeyAction::NextDocument, 0, 0},
        {Qt::Key_Return, 31, 11, KeyAction::StartEdit, 0, 0},
        {Qt::Key_Return, 10, 13, KeyAction::StartEdit, 0, 0},
        {Qt::Key_Left, 4, 4, KeyAction::ToSheet0, 0, 0},
        {Qt::Key_Left, 4, 7, KeyAction::MoveTo, 31, 6},
        {Qt::Key_Left, 1, 9, KeyAction::MoveTo, 31, 8},
        {Qt::Key_Left, 10, 9, KeyAction::Default, 0, 0},
        {Qt::Key_Up, 10, 4, KeyAction::Stay, 0, 0},
        {Qt::Key_Up, 10, 9, KeyAction::MoveTo, 10, 8},
        {Qt::Key_Down, 10, 13, KeyAction::MoveTo, 10, 13},
        {Qt::Key_Down, 10, 9, KeyAction::MoveTo, 10, 10},
        {Qt::Key_Delete, 10, 9, KeyAction::Delete, 0, 0},
        {Qt::Key_F4, 10, 13, KeyAction::Pick, 0, 0},  // an area row: the sales-area picker
        {Qt::Key_F4, 10, 12, KeyAction::Default, 0, 0},
    };
    for (const Case &c : cases) {
        const KeyResult r = Sheet1Key(c.key, none, c.col, c.row, 5);
        EXPECT_EQ(r.action, c.action) << c.key << " at " << c.col << "," << c.row;
        if (c.action == KeyAction::MoveTo) {
            EXPECT_EQ(r.col, c.toCol) << c.key << " at " << c.col << "," << c.row;
            EXPECT_EQ(r.row, c.toRow) << c.key << " at " << c.col << "," << c.row;
        }
    }
}

TEST(EigyoSheetsCells, HintsInputMethodsAndFilters)
{
    EXPECT_EQ(HintId(0, 1, 1), 470);
    EXPECT_EQ(HintId(0, 9, 1), 478);
    EXPECT_EQ(HintId(0, 11, 1), 479);
    EXPECT_EQ(HintId(1, 5, 4), 483);
    EXPECT_EQ(HintId(1, 5, 5), 484);
    EXPECT_EQ(HintId(1, 2, 5), 470);
    for (int col : {1, 3, 4, 5, 7, 8})
        EXPECT_EQ(Sheet0ImeMode(col), 3) << col;
    for (int col : {2, 6, 9})
        EXPECT_EQ(Sheet0ImeMode(col), 4) << col;
    EXPECT_EQ(Sheet0ImeMode(10), 0);
    EXPECT_FALSE(AcceptsCharacter(0, 1, u'a'));
    EXPECT_TRUE(AcceptsCharacter(0, 3, u'7'));
    EXPECT_TRUE(AcceptsCharacter(0, 7, u'('));
    EXPECT_FALSE(AcceptsCharacter(0, 8, u'a'));
    EXPECT_TRUE(AcceptsCharacter(0, 2, u'a'));
    EXPECT_TRUE(AcceptsCharacter(1, 4, u'a'));
    EXPECT_FALSE(AcceptsCharacter(1, 4, u'１'));  // read as 1
    EXPECT_EQ(AreaCode(0), u("00"));
    EXPECT_EQ(AreaName(0), u("全国"));
    EXPECT_EQ(AreaCode(47), u("47"));
    EXPECT_EQ(AreaName(13), u("東京都"));
    EXPECT_EQ(AreaName(47), u("沖縄県"));
}

TEST(EigyoSheetsFile, OfficesSurviveADataFile)
{
    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gEigyoList = QList<EigyoData>(3);
    set.gEigyoHeaderData.Count = 3;
    ASSERT_TRUE(StoreCell(set, 0, 2, 2, u("大阪支店")));
    ASSERT_TRUE(StoreCell(set, 0, 3, 2, u("27100")));
    ASSERT_TRUE(StoreCell(set, 1, 7, AreaRow(1), u("27")));
    ASSERT_TRUE(StoreCell(set, 1, 7, TradeRow(1), u("○")));
    ASSERT_TRUE(InsertOffices(set, 0, 1));
    set.gEigyoHeaderData.OtherName[0] = u("資本金");

    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(mdlData2007FileIO::SaveDataFile2007(buffer, set));
    buffer.close();
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    RecordSet read;
    ASSERT_TRUE(mdlData2007FileIO::LoadDataFile2007(buffer, 2, read));
    EXPECT_EQ(read.gEigyoHeaderData.Count, 4);
    ASSERT_EQ(read.gEigyoList.size(), 4);
    EXPECT_TRUE(read.gEigyoList == set.gEigyoList);
    EXPECT_EQ(read.gEigyoList[2].Name, u("大阪支店"));
    EXPECT_EQ(read.gEigyoList[2].GyosyuKuiki(3, 1), u("27"));
    EXPECT_EQ(read.gEigyoHeaderData.OtherName[0], u("資本金"));
}
