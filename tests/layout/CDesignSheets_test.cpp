#include "layout/CDesignSheets.h"
#include "layout/mdlInitializeDesign.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

std::shared_ptr<CDesignSheet> addNamed(CDesignSheets &sheets, const QString &name, int index = 0)
{
    return sheets.Add(nullptr, index, name, name);
}

QStringList names(const CDesignSheets &sheets)
{
    QStringList out;
    for (const auto &s : sheets)
        out << s->Name;
    return out;
}

}  // namespace

TEST(CDesignSheets, CreateNameTakesTheFirstFreeNumberIgnoringCase)
{
    CDesignSheets sheets;
    EXPECT_EQ(sheets.CreateName(), u("シート1"));
    addNamed(sheets, u("シート1"));
    addNamed(sheets, u("シート3"));
    EXPECT_EQ(sheets.CreateName(), u("シート2"));

    CDesignSheets latin;
    addNamed(latin, u("ｼｰﾄ1"));  // half width is another name
    EXPECT_EQ(latin.CreateName(), u("シート1"));

    // Case folding only matters for letters that have case; a name differing only in case is taken.
    EXPECT_TRUE(layout::sameKey(u("Sheet"), u("SHEET")));
    EXPECT_FALSE(layout::sameKey(u("ＳＨＥＥＴ"), u("SHEET")));
    EXPECT_TRUE(layout::sameKey(u("ＳＨＥＥＴ"), u("ｓｈｅｅｔ")));
}

TEST(CDesignSheets, AddInsertsBeforeAValidPositionElseAppends)
{
    struct Case {
        int index;
        QStringList expected;
    };
    const Case cases[] = {
        {0, {"a", "b", "c", "new"}},  {4, {"a", "b", "c", "new"}}, {5, {"a", "b", "c", "new"}},
        {-1, {"a", "b", "c", "new"}}, {1, {"new", "a", "b", "c"}}, {3, {"a", "b", "new", "c"}},
    };
    for (const Case &c : cases) {
        CDesignSheets sheets;
        for (const char *n : {"a", "b", "c"})
            addNamed(sheets, u(n));
        addNamed(sheets, u("new"), c.index);
        EXPECT_EQ(names(sheets), c.expected) << c.index;
    }
}

TEST(CDesignSheets, AddGivesBackTheSheetAndNamesNewOnes)
{
    CDesignSheets sheets;
    auto prepared = std::make_shared<CDesignSheet>();
    prepared->Name = u("old");
    auto returned = sheets.Add(prepared, 0, u("様式"), u("様式"));
    EXPECT_EQ(returned.get(), prepared.get());
    EXPECT_EQ(returned->Name, u("様式"));
    EXPECT_EQ(sheets.Item(u("様式")).get(), prepared.get());

    auto unnamed = sheets.Add(nullptr, 0, QString(), QString());
    EXPECT_EQ(unnamed->Name, u("シート1"));
    EXPECT_EQ(sheets.Count(), 2);

    // A taken key: the sheet comes back but is not stored, and the stored one stays.
    auto dup = sheets.Add(nullptr, 0, u("様式"), u("様式"));
    ASSERT_TRUE(dup);
    EXPECT_EQ(sheets.Count(), 2);
    EXPECT_EQ(sheets.Item(u("様式")).get(), prepared.get());
}

TEST(CDesignSheets, ItemAndRemoveOfAbsentMembersAreHarmless)
{
    CDesignSheets sheets;
    addNamed(sheets, u("Abc"));
    EXPECT_EQ(sheets.Item(0), nullptr);
    EXPECT_EQ(sheets.Item(2), nullptr);
    EXPECT_EQ(sheets.Item(u("zzz")), nullptr);
    EXPECT_NE(sheets.Item(u("ABC")), nullptr);
    EXPECT_FALSE(sheets.Remove(2));
    EXPECT_FALSE(sheets.Remove(u("zzz")));
    EXPECT_EQ(sheets.Count(), 1);
    EXPECT_TRUE(sheets.Remove(u("abc")));
    EXPECT_EQ(sheets.Count(), 0);
}

TEST(CDesignSheets, RenameNeverLosesASheet)
{
    CDesignSheets sheets;
    addNamed(sheets, u("Alpha"));
    addNamed(sheets, u("Beta"));
    addNamed(sheets, u("Gamma"));

    EXPECT_FALSE(sheets.Rename(u("Beta"), u("ALPHA")));  // another sheet has it
    EXPECT_FALSE(sheets.Rename(u("Beta"), QString()));
    EXPECT_FALSE(sheets.Rename(u("Nope"), u("Delta")));
    EXPECT_EQ(names(sheets), QStringList({"Alpha", "Beta", "Gamma"}));

    EXPECT_TRUE(sheets.Rename(u("beta"), u("BETA")));  // case only
    EXPECT_TRUE(sheets.Rename(u("Gamma"), u("Delta")));
    EXPECT_EQ(names(sheets), QStringList({"Alpha", "BETA", "Delta"}));
    EXPECT_EQ(sheets.Item(u("delta"))->Name, u("Delta"));
    EXPECT_EQ(sheets.Item(u("Gamma")), nullptr);

    // Inserting under a taken name adds nothing and removes nothing.
    addNamed(sheets, u("delta"), 1);
    EXPECT_EQ(names(sheets), QStringList({"Alpha", "BETA", "Delta"}));
    EXPECT_TRUE(sheets.Exists(u("alpha")));
    EXPECT_FALSE(sheets.Exists(u("Ａｌｐｈａ")));
}

TEST(CDesignSheets, ANameIsFreeAgainOnceItsSheetIsGoneOrRenamed)
{
    CDesignSheets sheets;
    for (const char *n : {"a", "b", "c", "d"})
        addNamed(sheets, u(n));
    EXPECT_TRUE(sheets.Remove(1));
    EXPECT_TRUE(sheets.Remove(u("C")));
    EXPECT_TRUE(sheets.Rename(u("b"), u("e")));
    EXPECT_FALSE(sheets.Exists(u("a")));
    EXPECT_FALSE(sheets.Exists(u("b")));
    EXPECT_FALSE(sheets.Exists(u("c")));
    for (const char *n : {"A", "B", "C"})
        addNamed(sheets, u(n), 1);
    EXPECT_EQ(names(sheets), QStringList({"C", "B", "A", "e", "d"}));
    EXPECT_EQ(sheets.Item(u("e")).get(), sheets.Item(4).get());
    EXPECT_FALSE(sheets.Rename(u("e"), u("a")));

    CDesignSheets moved = std::move(sheets);
    EXPECT_EQ(moved.Item(u("d")).get(), moved.Item(5).get());
    moved.clear();
    EXPECT_FALSE(moved.Exists(u("d")));
    EXPECT_EQ(moved.CreateName(), u("シート1"));
}

TEST(CDesignSheets, MoveKeepsEverySheetAndItsKey)
{
    CDesignSheets sheets;
    for (const char *n : {"A", "B", "C", "D"})
        addNamed(sheets, u(n));
    const auto b = sheets.Item(u("b"));
    EXPECT_TRUE(sheets.Move(2, 4));
    EXPECT_EQ(names(sheets), (QStringList{u("A"), u("C"), u("D"), u("B")}));
    EXPECT_EQ(sheets.Item(u("B")), b);
    EXPECT_TRUE(sheets.Move(4, 1));
    EXPECT_EQ(names(sheets), (QStringList{u("B"), u("A"), u("C"), u("D")}));
    EXPECT_TRUE(sheets.Move(3, 3));
    // Positions outside the collection change nothing.
    for (const auto &[from, to] : {std::pair{0, 1}, {1, 0}, {5, 1}, {1, 5}})
        EXPECT_FALSE(sheets.Move(from, to)) << from << "→" << to;
    EXPECT_EQ(names(sheets), (QStringList{u("B"), u("A"), u("C"), u("D")}));
    EXPECT_EQ(sheets.Count(), 4);
}

TEST(CDesignSheet, NewSheetHasTheClassDefaults)
{
    CDesignSheet s;
    EXPECT_EQ(s.SizeNo, 9);
    EXPECT_EQ(s.Orientation, 0);
    EXPECT_EQ(s.SIZE->cx, 11907);
    EXPECT_EQ(s.SIZE->cy, 16840);
    EXPECT_EQ(s.ShType, 1);
    EXPECT_EQ(s.MaxPage, 1);
    EXPECT_EQ(s.PrtMode, 0);
    EXPECT_EQ(s.Margin->X, 0.0f);
    ASSERT_EQ(s.DPages->Count(), 1);
    auto page = s.DPages->Item(1);
    EXPECT_EQ(page->PicFileZoom, 100.0f);
    EXPECT_EQ(page->Labels->Count() + page->Datas->Count() + page->Lines->Count() + page->Squares->Count()
                  + page->Wakus->Count() + page->Checks->Count() + page->Pics->Count() + page->Cirs->Count(),
              0);
    EXPECT_EQ(s.DPages->Item(0), nullptr);
    EXPECT_EQ(s.DPages->Item(2), nullptr);
}

TEST(CDesignSheet, MembersHandOutSharedReferences)
{
    CDesignSheet s;
    auto margin = std::make_shared<CPoint>();
    s.Margin = margin;
    margin->X = 120;
    EXPECT_EQ(s.Margin->X, 120.0f);

    CLabelPrintStyle a, b;
    b.Font = a.Font;
    a.Font->Bold = true;
    EXPECT_TRUE(b.Font->Bold);
}

TEST(mdlInitializeDesign, DefaultLayoutIsTheFiveSheetsWhateverWasThere)
{
    CDesignSheets &sheets = gDesignSheets();
    sheets.clear();
    sheets.Add(nullptr, 0, u("x"), u("x"));
    mdlInitializeDesign::InitDesignSheets();
    ASSERT_EQ(sheets.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        auto s = sheets.Item(i + 1);
        EXPECT_EQ(s->Name, LoadResString(10 + i));
        EXPECT_EQ(sheets.Item(LoadResString(10 + i)).get(), s.get());
        EXPECT_EQ(s->DPages->Count(), 1);
        EXPECT_EQ(s->SIZE->cy, 16840);
    }
    EXPECT_EQ(sheets.Item(3)->Name, u("様式３-１ 業態調書－親子会社に関する調書"));
    EXPECT_EQ(sheets.Item(u("x")), nullptr);
    sheets.clear();
}
