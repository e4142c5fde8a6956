// The property window's rows, values, lists and edits, without the window.
#include "DesignerFixture.h"

#include "designer/PropertyModel.h"
#include "resources/StringTable.h"

using namespace designertest;

namespace {

class PropertyModelTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        savedRecords = gRecordSet;
    }
    void TearDown() override
    {
        gRecordSet = savedRecords;
        DesignerTest::TearDown();
    }
    // The rows for a selection (none: the sheet).
    PropertyModel &show(std::initializer_list<DesignObject> objects = {})
    {
        showPage();
        select(objects);
        model.ShowProperty(view.get());
        return model;
    }
    PropertyChange edit(const char *key, const char *text) { return model.ChangeData(u(key), u(text)); }

    PropertyModel model;
    RecordSet savedRecords;
};

TEST_F(PropertyModelTest, TheSheetShowsItsThirteenRowsWithCodedValues)
{
    show();
    EXPECT_EQ(model.title(), u("シートのプロパティ"));
    ASSERT_EQ(model.rows().size(), 13);
    EXPECT_EQ(model.rows()[0].key, u("ID0001"));
    EXPECT_EQ(model.rows()[0].caption, u("名前"));
    EXPECT_EQ(model.value(u("ID0001")), sheetName);
    EXPECT_EQ(model.value(u("ID0004")), u("8 - A4、210 x 297 mm "));  // its trailing space kept
    EXPECT_EQ(model.value(u("ID0011")), u("21.000"));
    EXPECT_EQ(model.value(u("ID0006")), u("1 - 複数ページ"));
    EXPECT_EQ(model.value(u("ID0007")), u("1"));

    sheet->SizeNo = 42;
    model.ShowProperty(view.get());
    EXPECT_EQ(model.value(u("ID0004")), u("41 - ユーザー設定"));
    EXPECT_TRUE(PropertyModel::IsReadOnly(u("ID0007")));
}

TEST_F(PropertyModelTest, ObjectValuesShowCaptionsColoursAndItemNames)
{
    gSinseiData.OtherName[3] = u("独自の項目");
    gHenkouData.OtherName[0] = u("備考欄");
    auto grey = label(1000, 1000, 2000, 1500);
    grey->BorderColor = 8421504;
    grey->Font->SIZE = 10.5f;
    show({grey});
    EXPECT_EQ(model.title(), u("ラベルのプロパティ"));
    EXPECT_EQ(model.rows().size(), 19);
    EXPECT_EQ(model.value(u("ID0118")), u("0 - 黒"));
    EXPECT_EQ(model.value(u("ID0113")), u("10.5"));
    EXPECT_EQ(model.value(u("ID0103")), u("1.764"));

    const struct {
        int source, item;
        const char *cell;
        QString shown;
    } items[] = {
        {0, 70, "", u("70 - 独自の項目")},
        {9, 145, "", u("145 - 3:備考欄")},
        {0, 500, "", QString()},  // outside its source
        {23, 0, "A1P20", u("A1P20")},
    };
    for (const auto &c : items) {
        auto field = data(3000, 3000, 4000, 3500, c.source);
        field->DtNo = c.item;
        field->CellPosText = u(c.cell);
        show({field});
        EXPECT_EQ(model.value(u("ID0202")), c.shown) << c.source << "/" << c.item;
    }
    EXPECT_EQ(model.rows().size(), 24);
    // The frame's and check mark's font-size captions end in a half-width sound mark.
    show({frame(100, 100, 1000, 400)});
    EXPECT_EQ(model.rows()[17].caption, u("フォントサイズﾞ"));
}

TEST_F(PropertyModelTest, ListsNumberTheirEntries)
{
    auto field = data(1000, 1000, 2000, 1500, 0);
    show({field});
    EXPECT_EQ(model.SetRowList(u("ID0101")), u("0 - する(ユーザー設定)|1 - しない(ユーザー設定)|2 - 常に印刷"));
    EXPECT_TRUE(model.SetRowList(u("ID0113")).startsWith(u("|2|3|4|")));
    EXPECT_TRUE(model.SetRowList(u("ID0113")).endsWith(u("|48|72")));
    const QString items = model.SetRowList(u("ID0202"));
    EXPECT_TRUE(items.startsWith(u("0 - ")));
    EXPECT_TRUE(items.endsWith(u("|")));
    EXPECT_EQ(items.count(u'|'), 79);
    // The eras added to the group come last, so every earlier item keeps its number.
    EXPECT_TRUE(items.endsWith(u("|77 - 年号:適格組合証明|78 - 年号:申請日|"))) << qPrintable(items.right(80));
    EXPECT_TRUE(model.SetRowList(u("ID0201")).endsWith(u("23 - 都道府県特殊入力|")));
    EXPECT_TRUE(model.SetRowList(u("ID0004")).startsWith(u("0 - レター、8 1/2 x 11 インチ|")));
    EXPECT_EQ(model.SetRowList(u("ID0102")), QString());
}

TEST_F(PropertyModelTest, SheetRowsCheckTheirRanges)
{
    show();
    const struct {
        const char *key, *text;
        bool accepted;
    } cases[] = {
        {"ID0008", "9", true},   {"ID0008", "-9", true},  {"ID0008", "9.01", false}, {"ID0009", "-9.01", false},
        {"ID0801", "50", true},  {"ID0801", "50.5", false}, {"ID0802", "-9", true},
    };
    for (const auto &c : cases) {
        const PropertyChange r = edit(c.key, c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.key << " " << c.text;
        EXPECT_EQ(r.refusal.text.isEmpty(), c.accepted);
    }
    EXPECT_FLOAT_EQ(sheet->Margin->X, -5103.0f);
    EXPECT_EQ(sheet->PrtPosiX, 28350);

    ASSERT_TRUE(edit("ID0100", "1 - 袋とじ印刷").accepted);
    EXPECT_EQ(sheet->PrtPosiX, 11907);
    EXPECT_EQ(sheet->PrtPosiY, 0);
    EXPECT_EQ(sheet->PrtMode, 1);
}

TEST_F(PropertyModelTest, APaperThatLeavesAnObjectOffIsRefused)
{
    label(1000, 15000, 2000, 16000);
    show();
    PropertyChange r = edit("ID0010", "20");  // 11340 twips high
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.refusal.text, u("シートをはみ出すコントロールが在るので変更できません。"));
    EXPECT_EQ(sheet->SizeNo, 9);
    EXPECT_EQ(sheet->SIZE->cy, 16840);

    r = edit("ID0010", "29");
    ASSERT_TRUE(r.accepted);
    EXPECT_TRUE(r.sizeChanged);
    EXPECT_EQ(sheet->SizeNo, 42);
    EXPECT_EQ(sheet->SIZE->cy, 16443);
    EXPECT_EQ(sheet->SIZE->cx, 11907);

    // A user paper too small for anything between its margins.
    for (const char *text : {"0", "-3", "0.49"})
        EXPECT_EQ(edit("ID0011", text).refusal.text, u("値が不正です。")) << text;
    EXPECT_EQ(sheet->SIZE->cx, 11907);

    // The same orientation again leaves a user size as it is; turning it swaps its sides.
    ASSERT_TRUE(edit("ID0005", "0 - 縦").accepted);
    EXPECT_EQ(sheet->SIZE->cx, 11907);
    EXPECT_EQ(sheet->SIZE->cy, 16443);
    EXPECT_FALSE(edit("ID0005", "1 - 横").accepted);  // the label lies below 11907
}

TEST_F(PropertyModelTest, CirclesCountWhenThePaperShrinks)
{
    circle(1000, 10000, 1000);  // reaches down to 12000
    show();
    EXPECT_FALSE(edit("ID0005", "1").accepted);
    EXPECT_EQ(sheet->Orientation, 0);
    EXPECT_EQ(edit("ID0004", "10 - A5、148 x 210 mm ").refusal.text,
              u("シートをはみ出すコントロールが在るので変更できません。"));
    EXPECT_EQ(sheet->SizeNo, 9);
}

TEST_F(PropertyModelTest, AnEditReachesEverySelectedObjectThatHasTheMember)
{
    auto lbl = label(1000, 1000, 2000, 1500);
    auto field = data(3000, 1000, 4000, 1500);
    auto rect = square(5000, 1000, 6000, 1500);
    show({lbl, field, rect});
    const PropertyChange r = edit("ID0108", "2 - 上段右揃え");
    ASSERT_TRUE(r.accepted);
    EXPECT_TRUE(r.fontChanged);
    EXPECT_EQ(lbl->Align, 2);
    EXPECT_EQ(field->Align, 2);
    EXPECT_TRUE(gDesignChanged);

    ASSERT_TRUE(edit("ID0118", "4 - 青").accepted);
    EXPECT_EQ(rect->BorderColor, 16711680);
    EXPECT_EQ(edit("ID0306", "21").refusal.text, u("(1 ≦ 入力値 ≦ 20)にして下さい。"));
    EXPECT_FALSE(edit("ID0306", "300").error.number == MdlErrTrap::errNone);
    EXPECT_EQ(rect->BorderWidth, 1);
    ASSERT_TRUE(edit("ID0113", "500").accepted);
    EXPECT_FLOAT_EQ(lbl->Font->SIZE, 400.0f);
    EXPECT_EQ(edit("ID0113", "abc").error.number, MdlErrTrap::errTypeMismatch);
    EXPECT_EQ(edit("ID0101", "x").error.number, MdlErrTrap::errTypeMismatch);
}

TEST_F(PropertyModelTest, RowEditsNeedDigitsInRangeAndSourcesWithRows)
{
    auto roster = data(1000, 1000, 2000, 1500, 11);
    auto application = data(3000, 1000, 4000, 1500, 0);
    roster->StartRow = 1;
    application->StartRow = 1;
    show({roster});
    for (const char *text : {"0", "100", "x", "1.5", "-2"})
        EXPECT_EQ(edit("ID0204", text).refusal.text, u("値が不正です。")) << text;
    ASSERT_TRUE(edit("ID0204", "5").accepted);
    EXPECT_EQ(roster->StartRow, 5);
    EXPECT_EQ(edit("ID0205", "32768").refusal.text, u("値が不正です。"));
    EXPECT_TRUE(edit("ID0205", "32767").pagesChanged);

    select({roster, application});
    const PropertyChange r = edit("ID0204", "7");
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.refusal.text, u("この項目を持たないコントロール（データ参照元が「名簿」や「営業所一覧」でないコントロール）\n"
                                "が在るので変更できません。"));
    EXPECT_EQ(roster->StartRow, 5);
    EXPECT_EQ(application->StartRow, 1);
}

TEST_F(PropertyModelTest, SourcesItemsAndCellReferences)
{
    auto a = data(1000, 1000, 2000, 1500, 0);
    auto b = data(3000, 1000, 4000, 1500, 11);
    a->DtNo = 7;
    b->DtNo = 9;
    show({a, b});
    ASSERT_TRUE(edit("ID0202", "5 - 何か").accepted);
    EXPECT_EQ(a->DtNo, 5);
    EXPECT_EQ(b->DtNo, 9);  // another source keeps its item
    ASSERT_TRUE(edit("ID0201", "11 - 職員名簿").accepted);
    EXPECT_EQ(a->shNo, 11);
    EXPECT_EQ(a->DtNo, 0);
    EXPECT_EQ(b->DtNo, 9);  // it had the source already

    auto cell = data(5000, 1000, 6000, 1500, 23);
    show({cell});
    const struct {
        const char *text;
        bool accepted;
        const char *stored;
    } cases[] = {
        {"1A", false, ""}, {"A", false, ""},  {"AB", false, ""}, {"A1P", false, ""},    {"1.5", false, ""},
        {"A-1", false, ""}, {"a1p20", true, "A1P20"}, {"AP20", true, "AP20"}, {"A0P20", true, "A0P20"},
        {"", true, ""},
    };
    for (const auto &c : cases) {
        const PropertyChange r = edit("ID0202", c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
        if (c.accepted)
            EXPECT_EQ(cell->CellPosText, u(c.stored)) << c.text;
        else
            EXPECT_EQ(r.refusal.text, LoadResString(15021)) << c.text;
    }
}

TEST_F(PropertyModelTest, LineEndsAndCircleRadiusStayOnThePaper)
{
    auto ln = line(1000, 1000, 3000, 1000);
    show({ln});
    EXPECT_FALSE(edit("ID0301", "0.15").accepted);  // 85.05 twips
    ASSERT_TRUE(edit("ID0301", "0.16").accepted);
    EXPECT_FLOAT_EQ(ln->Pos1->X, 90.72f);

    auto circ = circle(1000, 14000, 500);
    show({circ});
    for (const char *text : {"0", "-1", "0.0005"})
        EXPECT_EQ(edit("ID0901", text).refusal.text, u("0以上の数値を入力してください。")) << text;
    // 2r from the top must stay above the bottom margin too.
    EXPECT_EQ(edit("ID0901", "2.5").refusal.text, u("シートをはみ出すコントロールが在るので変更できません。"));
    EXPECT_EQ(circ->rd, 500);
    ASSERT_TRUE(edit("ID0901", "1").accepted);
    EXPECT_EQ(circ->rd, 567);
    EXPECT_EQ(circ->Bottom, 14000 + 1134);
    ASSERT_TRUE(edit("ID0902", "90").accepted);
    model.ShowProperty(view.get());
    EXPECT_EQ(model.value(u("ID0902")), u("90.000"));
}

TEST_F(PropertyModelTest, FrameCountAndCellWidth)
{
    auto narrow = frame(1000, 1000, 1500, 1300);
    auto wide = frame(3000, 1000, 6000, 1300);
    show({wide, narrow});
    for (const char *text : {"0", "100"})
        EXPECT_EQ(edit("ID0501", text).refusal.text, u("(1 ≦ 入力値 ≦ 99)にして下さい。"));
    EXPECT_EQ(edit("ID0502", "1").refusal.text, u("値が不正です。"));  // 567 > the narrow frame
    ASSERT_TRUE(edit("ID0502", "0.5").accepted);
    EXPECT_EQ(narrow->WWidth, 284);
    EXPECT_EQ(wide->WWidth, 284);
}

}  // namespace
