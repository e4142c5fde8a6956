// The easy table: its dialog's checks and the lines and data fields it builds.
#include "DesignerFixture.h"

#include "designer/EasyTable.h"
#include "resources/StringTable.h"

using namespace designertest;

namespace {

class EasyTableTest : public DesignerTest {
protected:
    frmEasySpr::Result ok(const char *rows, const char *cols, const char *reference = nullptr)
    {
        frmEasySpr::Input in;
        in.rows = u(rows);
        in.cols = u(cols);
        if (reference) {
            in.useData = true;
            in.reference = u(reference);
        }
        const frmEasySpr::OkOutcome out = frmEasySpr::Ok(in);
        EXPECT_TRUE(out.accepted) << rows << "x" << cols << " " << (reference ? reference : "");
        return out.result;
    }
    DesignOutcome build(const dwRECT &band, const frmEasySpr::Result &r)
    {
        gDesigner().gEasyTableMode = true;
        return EasyTable::MakeEasyTable(*view, band, r, {u("ＭＳ ゴシック"), u("10.5"), true, false, false});
    }
    QStringList cells() const
    {
        QStringList names;
        for (const auto &d : *page()->Datas)
            names << d->CellPosText;
        return names;
    }
};

TEST_F(EasyTableTest, ATableIsFourBordersInnerRulesAndOneFieldPerCellColumnByColumn)
{
    build(dwRECT(1000, 1000, 3000, 2000), ok("1", "1"));
    ASSERT_EQ(page()->Lines->Count(), 4);
    ASSERT_EQ(page()->Datas->Count(), 1);
    const auto field = page()->Datas->Item(1);
    EXPECT_EQ(field->Left, 1200);  // a tenth of the cell in, four fifths of it wide
    EXPECT_EQ(field->Right, 2800);
    EXPECT_EQ(field->Top, 1100);
    EXPECT_EQ(field->Bottom, 1900);
    EXPECT_EQ(field->Font->Name, u("ＭＳ ゴシック"));
    EXPECT_FLOAT_EQ(field->Font->SIZE, 10.5f);
    EXPECT_TRUE(field->Font->Bold);
    EXPECT_EQ(field->StartRow, 1);

    page()->Lines->clear();
    page()->Datas->clear();
    showPage();
    const DesignOutcome out = build(dwRECT(1000, 1000, 3000, 4000), ok("3", "2"));
    EXPECT_EQ(page()->Lines->Count(), 7);
    ASSERT_EQ(page()->Datas->Count(), 6);
    EXPECT_EQ(page()->Datas->Item(2)->Left, page()->Datas->Item(1)->Left);  // down the first column
    EXPECT_EQ(page()->Datas->Item(2)->Top, 2100);
    EXPECT_EQ(page()->Datas->Item(4)->Left, 2100);
    // The bottom border is the reference object; every new object is selected, found first.
    EXPECT_EQ(gDesigner().gSelKind, PrintStyleLine);
    const auto bottom = page()->Lines->Item(4);
    EXPECT_FLOAT_EQ(bottom->Pos1->Y, 4000.0f);
    EXPECT_TRUE(designObject::same(gDesigner().gSelSource, bottom));
    EXPECT_EQ(view->selectedCount(), 13);
    EXPECT_TRUE(designObject::same(view->mHandles.Item(1)->source(), page()->Datas->Item(6)));
    EXPECT_FALSE(gDesigner().gEasyTableMode);
    EXPECT_EQ(gDesigner().gInsertTool, 0);
    EXPECT_TRUE(out.changed && gDesignChanged);
}

TEST_F(EasyTableTest, ABandUnder100TwipsOrACancelledDialogMakesNothingAndEndsTheMode)
{
    build(dwRECT(1000, 1000, 1099, 3000), ok("2", "2"));
    EXPECT_EQ(page()->Lines->Count(), 0);
    EXPECT_FALSE(gDesigner().gEasyTableMode);
    frmEasySpr::Result cancelled;
    build(dwRECT(1000, 1000, 3000, 3000), cancelled);
    EXPECT_EQ(page()->Lines->Count(), 0);
    EXPECT_EQ(gDesigner().gInsertTool, 0);
}

TEST_F(EasyTableTest, ReferenceCellsRunAcrossColumnsAndDownRows)
{
    const struct {
        const char *reference;
        const char *rows, *cols;
        QStringList cells;
    } cases[] = {
        {"B3P20", "2", "3", {u("B3P20"), u("B4P20"), u("C3P20"), u("C4P20"), u("D3P20"), u("D4P20")}},
        {"Z5", "1", "3", {u("Z5"), u("AA5"), u("AB5")}},
        {"AY1", "1", "4", {u("AY1"), u("AZ1"), u("BA1"), u("BB1")}},
        {"a1", "2", "1", {u("A1"), u("A2")}},
    };
    for (const auto &c : cases) {
        page()->Datas->clear();
        build(dwRECT(1000, 1000, 9000, 9000), ok(c.rows, c.cols, c.reference));
        EXPECT_EQ(cells(), c.cells) << c.reference;
        EXPECT_EQ(page()->Datas->Item(1)->shNo, 23);
    }
}

TEST_F(EasyTableTest, OkRefusesReferencesThatNameNoCellAndTablesPastColumnZZ)
{
    for (const char *reference : {"1A", "A", "AB", "A1P", "1.5", "A-1", "A1PX", "", "  "}) {
        frmEasySpr::Input in;
        in.useData = true;
        in.reference = u(reference);
        const auto out = frmEasySpr::Ok(in);
        EXPECT_FALSE(out.accepted) << reference;
        EXPECT_TRUE(out.result.pbCancel);
        EXPECT_EQ(out.refusal.text, LoadResString(15021)) << reference;
    }
    frmEasySpr::Input past;
    past.useData = true;
    past.reference = u("ZY1");
    past.cols = u("3");
    EXPECT_FALSE(frmEasySpr::Ok(past).accepted);
    past.cols = u("2");
    EXPECT_TRUE(frmEasySpr::Ok(past).accepted);

    frmEasySpr::Result r;
    ASSERT_TRUE(frmEasySpr::ParseCellRef(u("a1p20"), r));
    EXPECT_EQ(r.pstrDtAlpha, u("A"));
    EXPECT_EQ(r.plngDtRow, 1);
    EXPECT_EQ(r.pstrDtPitch, u("P20"));
    ASSERT_TRUE(frmEasySpr::ParseCellRef(u("AP20"), r));
    EXPECT_EQ(r.pstrDtAlpha, u("AP"));
    EXPECT_EQ(r.plngDtRow, 20);
    EXPECT_EQ(r.pstrDtPitch, QString());

    frmEasySpr::Input sizes;
    sizes.fixSize = true;
    sizes.rowHeight = u("1.00");
    EXPECT_EQ(frmEasySpr::Ok(sizes).refusal.text, u("列幅を入力してください!!"));
    sizes.rowHeight = u("0");
    EXPECT_EQ(frmEasySpr::Ok(sizes).refusal.text, u("行の高さと列幅を入力してください!!"));
}

TEST_F(EasyTableTest, TheBandKeeps90PageTwipsInsideThePaperAtEveryZoom)
{
    view->msngZoom = 5.0;
    const dwRECT band = EasyTable::BandOnPage(*view, 0, 0, 11907 * 5.0, 16840 * 5.0);
    EXPECT_EQ(band.Left(), 90);
    EXPECT_EQ(band.Top(), 90);
    EXPECT_EQ(band.Right(), 11907 - 90);
    EXPECT_EQ(band.Bottom(), 16840 - 90);
    build(band, ok("0", "2"));  // no rows count as one
    EXPECT_EQ(page()->Lines->Count(), 5);
    EXPECT_EQ(page()->Datas->Count(), 2);
    EXPECT_FLOAT_EQ(page()->Lines->Item(1)->Pos1->X, 90.0f);
}

TEST_F(EasyTableTest, AFixedSizeMustFitBelowAndRightOfTheBandsCorner)
{
    frmEasySpr::Input in;
    in.rows = u("2");
    in.fixSize = true;
    in.rowHeight = u("1.00");
    in.colWidth = u("2.00");
    const frmEasySpr::Result r = frmEasySpr::Ok(in).result;
    // 2 rows of 1 cm need 1134 twips above the bottom margin.
    DesignOutcome out = build(dwRECT(1000, 16840 - 90 - 1133, 1100, 16840 - 90), r);
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_EQ(out.notices[0].text, u("高さがシートをはみ出すので表作成できません!"));
    EXPECT_TRUE(out.notices[0].stop);
    EXPECT_EQ(page()->Lines->Count(), 0);
    out = build(dwRECT(1000, 16840 - 90 - 1134, 1100, 16840 - 90), r);
    EXPECT_TRUE(out.notices.isEmpty());
    EXPECT_EQ(page()->Lines->Count(), 5);
    EXPECT_FLOAT_EQ(page()->Lines->Item(2)->Pos2->X, 1000.0f + 1134.0f);  // the top border, 2 cm
}

TEST_F(EasyTableTest, ATableThatWouldOverfillAKindMakesNothing)
{
    for (int i = 0; i < kMaxObjectsPerKind - 3; ++i)
        page()->Lines->Add(0);
    const DesignOutcome out = build(dwRECT(1000, 1000, 3000, 3000), ok("1", "1"));  // needs 4 lines
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_EQ(out.notices[0].text, u("これ以上追加できません"));
    EXPECT_EQ(page()->Lines->Count(), kMaxObjectsPerKind - 3);
    EXPECT_EQ(page()->Datas->Count(), 0);
    EXPECT_FALSE(gDesigner().gEasyTableMode);
}

}  // namespace
