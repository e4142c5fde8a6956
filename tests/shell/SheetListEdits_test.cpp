#include "shell/SheetListEdits.h"

#include "layout/CDesignSheets.h"

#include <gtest/gtest.h>

using namespace SheetListEdits;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

QStringList names(const CDesignSheets &sheets)
{
    QStringList out;
    for (const auto &s : sheets)
        out << s->Name;
    return out;
}

void fill(CDesignSheets &sheets, std::initializer_list<const char *> list)
{
    for (const char *n : list)
        sheets.Add(nullptr, 0, u(n), u(n));
}

}  // namespace

TEST(SheetListEdits, NamesAreCheckedTheWayTheSheetsAreKeyed)
{
    CDesignSheets sheets;
    fill(sheets, {"A", "Sheet1", "シート"});
    struct Case {
        const char *name;
        const char *own;
        NameCheck expected;
    } cases[] = {
        {"", "", NameCheck::Empty},
        {"B", "", NameCheck::Accepted},
        {"a", "", NameCheck::Taken},
        {"sheet1", "", NameCheck::Taken},
        {"SHEET1", "A", NameCheck::Taken},
        {"sheet1", "Sheet1", NameCheck::Accepted},  // its own name in another case
        {"Sheet1", "Sheet1", NameCheck::Accepted},
        {"ｼｰﾄ", "", NameCheck::Accepted},  // width is not folded
        {"しーと", "", NameCheck::Accepted},  // nor kana type
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckSheetName(sheets, u(c.name), u(c.own)), c.expected) << c.name << " / " << c.own;
}

TEST(SheetListEdits, MovesStepOnePlaceAndStopAtTheEnds)
{
    struct Case {
        int position;
        int step;
        int expected;
        QStringList order;
    } cases[] = {
        {1, -1, 1, {"A", "B", "C"}},
        {3, +1, 3, {"A", "B", "C"}},
        {2, -1, 1, {"B", "A", "C"}},
        {2, +1, 3, {"A", "C", "B"}},
        {0, -1, 0, {"A", "B", "C"}},
        {4, +1, 0, {"A", "B", "C"}},
    };
    for (const Case &c : cases) {
        CDesignSheets sheets;
        fill(sheets, {"A", "B", "C"});
        EXPECT_EQ(MoveSheet(sheets, c.position, c.step), c.expected) << c.position << " " << c.step;
        EXPECT_EQ(names(sheets), c.order) << c.position << " " << c.step;
        for (const QString &name : c.order)
            EXPECT_EQ(sheets.Item(name)->Name, name);
    }
}

TEST(SheetListEdits, RenameKeepsThePlaceAndNeverLosesASheet)
{
    CDesignSheets sheets;
    fill(sheets, {"A", "B", "C"});
    const auto b = sheets.Item(u("B"));
    EXPECT_FALSE(RenameSheet(sheets, u("B"), u("a")));
    EXPECT_FALSE(RenameSheet(sheets, u("B"), QString()));
    EXPECT_FALSE(RenameSheet(sheets, u("Z"), u("Y")));
    EXPECT_EQ(names(sheets), (QStringList{u("A"), u("B"), u("C")}));

    EXPECT_TRUE(RenameSheet(sheets, u("B"), u("b")));
    EXPECT_TRUE(RenameSheet(sheets, u("b"), u("X")));
    EXPECT_EQ(names(sheets), (QStringList{u("A"), u("X"), u("C")}));
    EXPECT_EQ(sheets.Item(u("x")), b);
    EXPECT_FALSE(sheets.Exists(u("B")));
}

TEST(SheetListEdits, NewSheetsGoBeforeAPositionOrAtTheEnd)
{
    CDesignSheets sheets;
    fill(sheets, {"A", "B", "C"});
    ASSERT_TRUE(AddNewSheet(sheets, u("D"), 3));
    ASSERT_TRUE(AddNewSheet(sheets, u("E"), 0));
    EXPECT_EQ(AddNewSheet(sheets, u("d"), 1), nullptr);
    EXPECT_EQ(names(sheets), (QStringList{u("A"), u("B"), u("D"), u("C"), u("E")}));
    const auto d = sheets.Item(u("D"));
    EXPECT_EQ(d->SizeNo, 9);
    EXPECT_EQ(d->DPages->Count(), 1);
}
