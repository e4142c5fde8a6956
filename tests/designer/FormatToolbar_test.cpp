// The format toolbar's views of the selection and its position-box commits.
#include "DesignerFixture.h"

#include "designer/FormatToolbar.h"
#include "designer/mdlChangeFont.h"

using namespace designertest;

namespace {

class FormatToolbarTest : public DesignerTest {};

TEST_F(FormatToolbarTest, PositionBoxesNameAndShowALinesEndsOrABoxsPlace)
{
    auto ln = line(567, 1134, 2835, 1134);
    auto box = label(1134, 567, 2268, 1134);
    showPage();
    FormatToolbar::PositionBoxes boxes = FormatToolbar::SetTlbXYWidthHeight();
    EXPECT_FALSE(boxes.enabled);

    select({ln});
    boxes = FormatToolbar::SetTlbXYWidthHeight();
    EXPECT_TRUE(boxes.enabled);
    EXPECT_EQ(boxes.captions, (std::array<QString, 4>{u("X1(cm)"), u("Y1(cm)"), u("X2(cm)"), u("Y2(cm)")}));
    EXPECT_EQ(boxes.texts, (std::array<QString, 4>{u("1.000"), u("2.000"), u("5.000"), u("2.000")}));

    select({box});
    boxes = FormatToolbar::SetTlbXYWidthHeight();
    EXPECT_EQ(boxes.captions[2], u("幅(cm)"));
    EXPECT_EQ(boxes.texts, (std::array<QString, 4>{u("2.000"), u("1.000"), u("2.000"), u("1.000")}));
}

TEST_F(FormatToolbarTest, ACommitAppliesTheValueOrRefusesWithItsMessage)
{
    auto rect = square(1000, 1000, 2000, 1500);
    auto ln = line(1000, 3000, 2000, 3000);
    showPage();
    select({rect});
    using FormatToolbar::Box;

    FormatToolbar::PositionCommit c = FormatToolbar::CommitPositionBox(*view, Box::W, 0);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.refusal.text, u("0以上の数値を入力してください。"));
    EXPECT_EQ(c.refusal.title, u("幅(cm)"));
    c = FormatToolbar::CommitPositionBox(*view, Box::W, 0.1);  // 57 twips, under the smallest size
    EXPECT_EQ(c.refusal.text, u("入力した値が不正です。適切な値を入力してください"));
    EXPECT_EQ(rect->Width(), 1000);
    EXPECT_FALSE(gDesignChanged);

    c = FormatToolbar::CommitPositionBox(*view, Box::X, 3.5);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(rect->Left, 1984);  // 1984.5 rounds to the even twip
    EXPECT_EQ(rect->Width(), 1000);
    EXPECT_EQ(c.text, u("3.499"));
    EXPECT_EQ(c.propertyKey, u("ID0103"));
    EXPECT_TRUE(gDesignChanged);

    select({ln});
    c = FormatToolbar::CommitPositionBox(*view, Box::W, 30);
    EXPECT_EQ(c.refusal.text, u("シートをはみ出すコントロールが在るので変更できません"));
    EXPECT_EQ(c.refusal.title, u("X2(cm)"));
    c = FormatToolbar::CommitPositionBox(*view, Box::H, 0);
    EXPECT_EQ(c.refusal.text, u("入力した値が不正です。適切な値を入力してください"));
    c = FormatToolbar::CommitPositionBox(*view, Box::Y, 2);
    ASSERT_TRUE(c.ok);
    EXPECT_FLOAT_EQ(ln->Pos1->Y, 1134.0f);
    EXPECT_EQ(c.propertyKey, u("ID0302"));
}

TEST_F(FormatToolbarTest, AFontChangeReachesTheFourTextKindsOnly)
{
    auto lbl = label(100, 100, 500, 500);
    auto field = data(600, 100, 900, 500);
    auto fr = frame(1000, 100, 1500, 500);
    auto chk = page()->Checks->Add(0);
    auto rect = square(2000, 100, 2500, 500);
    showPage();
    select({lbl, field, fr, chk, rect});
    mdlChangeFont::ChangeFontName(view.get(), u("ＭＳ ゴシック"));
    mdlChangeFont::ChangeFontSize(view.get(), 0.3);
    mdlChangeFont::ChangeFontBold(view.get(), true);
    for (const CFont *f : {lbl->Font.get(), field->Font.get(), fr->Font.get(), chk->Font.get()}) {
        EXPECT_EQ(f->Name, u("ＭＳ ゴシック"));
        EXPECT_FLOAT_EQ(f->SIZE, 1.0f);
        EXPECT_TRUE(f->Bold);
    }
    EXPECT_TRUE(gDesignChanged);
    EXPECT_DOUBLE_EQ(mdlChangeFont::NormalFontSize(10.555), 10.56);

    gDesignChanged = false;
    mdlChangeFont::ChangeFontName(nullptr, u("x"));  // no design window: nothing
    EXPECT_FALSE(gDesignChanged);

    gDesigner().gSelSource = field;
    const FormatToolbar::FontTools tools = FormatToolbar::SetTlbFont();
    EXPECT_TRUE(tools.valid && tools.bold);
    EXPECT_EQ(tools.size, u("1"));
    gDesigner().gSelSource = rect;
    EXPECT_FALSE(FormatToolbar::SetTlbFont().valid);

    EXPECT_EQ(FormatToolbar::ChangePropertyDt(u("ID0114"), u("1")), u("1 - する"));
    EXPECT_EQ(FormatToolbar::ChangePropertyDt(u("ID0113"), u("10.5")), u("10.5"));
    EXPECT_FALSE(FormatToolbar::ChangePropertyDt(u("ID0117"), u("1")));
}

}  // namespace
