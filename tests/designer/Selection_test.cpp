// Hit tests, grab squares, selection and the moves and edge changes that keep objects on the paper.
#include "DesignerFixture.h"

#include "designer/mdlChangeRect.h"
#include "designer/mdlDesign.h"

using namespace designertest;

namespace {

constexpr double kTwipsPerPixel = 15;

class SelectionTest : public DesignerTest {};

TEST_F(SelectionTest, ALineIsFoundWithinItsWidthPlus30TwipsAndNotPastItsEnds)
{
    // Width 1 on a screen of 15 twips per pixel: 45 twips around the stroke.
    const CHandle h(line(1000, 1000, 3000, 1000), 1.0);
    const struct {
        double x, y;
        bool hit;
    } cases[] = {
        {2000, 1045, true}, {2000, 955, true}, {2000, 1046, false}, {2000, 954, false},
        {3045, 1000, true}, {3046, 1000, false}, {954, 1000, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(h.InHandle(c.x, c.y, kTwipsPerPixel), c.hit) << c.x << "," << c.y;

    const CHandle slanted(line(1000, 1000, 2000, 2000), 1.0);
    EXPECT_TRUE(slanted.InHandle(1500 + 31, 1500 - 31, kTwipsPerPixel));   // 43.8 off the stroke
    EXPECT_FALSE(slanted.InHandle(1500 + 33, 1500 - 33, kTwipsPerPixel));  // 46.7 off
}

TEST_F(SelectionTest, ARectangleIsFoundOnItsBorderOnlyAndAnEllipseAnywhereInItsBox)
{
    const CHandle rect(square(1000, 1000, 3000, 2000, 0), 1.0);
    EXPECT_FALSE(rect.InHandle(2000, 1500, kTwipsPerPixel));  // the middle
    EXPECT_TRUE(rect.InHandle(1030, 1500, kTwipsPerPixel));   // the border + 30
    EXPECT_TRUE(rect.InHandle(2000, 2040, kTwipsPerPixel));
    EXPECT_FALSE(rect.InHandle(2000, 2046, kTwipsPerPixel));

    const CHandle ellipse(square(1000, 1000, 3000, 2000, 1), 1.0);
    EXPECT_TRUE(ellipse.InHandle(2000, 1500, kTwipsPerPixel));
    EXPECT_TRUE(ellipse.InHandle(975, 975, kTwipsPerPixel));
    EXPECT_FALSE(ellipse.InHandle(974, 1500, kTwipsPerPixel));
}

TEST_F(SelectionTest, GrabSquaresSitAtTheWindowsZoomAndOnlySelectedObjectsHaveThem)
{
    auto box = label(1000, 1000, 2000, 1500);
    auto circ = circle(4000, 4000, 500);
    auto ln = line(100, 200, 300, 400);
    showPage();

    int grab = -1;
    EXPECT_EQ(view->HitGrab(0, 0), nullptr);
    select({box, circ, ln});
    view->msngZoom = 2.0;
    view->SetGrabPos();
    // Frame 90 screen twips outside the box at 200 %: (1910, 1910) to (4090, 3090).
    const CHandle &boxHandle = *view->mHandles.Item(1);
    EXPECT_EQ(boxHandle.grab(0).Left(), 1910);
    EXPECT_EQ(boxHandle.grab(7).Right(), 4090);
    EXPECT_EQ(boxHandle.grab(3).Left(), 2955);  // (1910 + 4090 − 90) / 2
    EXPECT_TRUE(boxHandle.InGrab(grab, 4089, 3089));
    EXPECT_EQ(grab, 7);

    // A circle has the corners only, a line its two ends.
    const auto circleHandle = view->HitControl(4500, 4500, kTwipsPerPixel);
    ASSERT_NE(circleHandle, nullptr);
    EXPECT_EQ(circleHandle->grabNumbers(), (std::vector<int>{0, 2, 5, 7}));
    const auto found = view->HitGrab(100 * 2 - 45, 200 * 2 + 45);  // the line's first end, square edges count
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(designObject::same(found->source(), ln));
    EXPECT_EQ(view->mintGrabNo, 0);
}

TEST_F(SelectionTest, HandlesFollowTheHitTestOrderAndOrderCommandsChangeItOnce)
{
    auto lower = square(1000, 1000, 3000, 3000, 1);
    auto upper = label(1500, 1500, 2500, 2500);
    showPage();
    EXPECT_TRUE(designObject::same(view->HitControl(2000, 2000, kTwipsPerPixel)->source(), upper));

    view->mCurHandle = view->HitControl(2000, 2000, kTwipsPerPixel);
    view->ChangeZOrder(1);
    EXPECT_TRUE(designObject::same(view->HitControl(2000, 2000, kTwipsPerPixel)->source(), lower));
    view->ChangeZOrder(0);  // the current handle was taken out: nothing moves
    EXPECT_TRUE(designObject::same(view->HitControl(2000, 2000, kTwipsPerPixel)->source(), lower));
    showPage();
    EXPECT_TRUE(designObject::same(view->HitControl(2000, 2000, kTwipsPerPixel)->source(), upper));
}

TEST_F(SelectionTest, ABandSelectsWhatItEnclosesAndAPointBandTheWholePage)
{
    auto inside = label(1000, 1000, 2000, 2000);
    auto touched = label(2500, 1000, 4000, 2000);
    auto outside = label(-900, -900, -100, -100);
    showPage();

    DesignOutcome out = view->SelectInRect(dwRECT(900, 900, 3000, 2100), false);
    EXPECT_TRUE(inside->Selected);
    EXPECT_FALSE(touched->Selected);
    EXPECT_EQ(gDesigner().gSelKind, PrintStyleLabel);
    EXPECT_EQ(out.toolState(QStringLiteral("IDM_MNUEDITCUT")), 1);
    EXPECT_EQ(view->SelCtrlRgn.Left(), 1000);
    EXPECT_EQ(view->SelCtrlRgn.Right(), 2000);

    view->SelectAll();
    EXPECT_TRUE(inside->Selected && touched->Selected && outside->Selected);
    EXPECT_EQ(view->SelCtrlRgn.Left(), -900);

    mdlSelectControl::ClearSelectControl(sheetName, 1);
    EXPECT_FALSE(view->CalcSelCtrlRgn());
    EXPECT_EQ(view->SelCtrlRgn.Right(), 10);
}

TEST_F(SelectionTest, MenuStatusFollowsTheNumberOfSelectedObjects)
{
    auto a = label(1000, 1000, 2000, 2000);
    auto b = label(3000, 1000, 4000, 2000);
    showPage();
    const QString align = QStringLiteral("IDM_MNUALIGNL");
    auto stateOf = [&](const QString &id) {
        DesignOutcome o;
        o.tools = view->SetMenuStatus();
        return o.toolState(id);
    };
    EXPECT_EQ(stateOf(align), 0);
    EXPECT_EQ(stateOf(QStringLiteral("IDM_MNUEDITPASTE")), 0);
    select({a});
    EXPECT_EQ(stateOf(align), -1);  // one object keeps the alignment tools as they were
    EXPECT_EQ(stateOf(QStringLiteral("IDM_MNUEDITCOPY")), 1);
    select({a, b});
    EXPECT_EQ(stateOf(align), 1);
    EXPECT_EQ(stateOf(QStringLiteral("IDM_MNUEDITALL")), 1);
    EXPECT_EQ(stateOf(QStringLiteral("IDM_MNUINSPAGE")), 1);  // a multi-page sheet
}

TEST_F(SelectionTest, EdgesAndSizesByValueChangeEverySelectedBoxOrNone)
{
    // A4 portrait: 11907 wide, so a box 1000 wide may start at 90 … 10817.
    auto wide = label(1000, 1000, 2000, 1500);
    auto narrow = label(500, 3000, 600, 3500);
    auto ln = line(100, 100, 900, 100);
    showPage();
    select({wide, narrow, ln});

    EXPECT_TRUE(mdlChangeRect::ChangeLeft(*view, 90));
    EXPECT_EQ(wide->Left, 90);
    EXPECT_EQ(wide->Right, 1090);
    EXPECT_EQ(narrow->Right, 190);
    EXPECT_FALSE(mdlChangeRect::ChangeLeft(*view, 89));
    EXPECT_FALSE(mdlChangeRect::ChangeLeft(*view, 10818));  // the narrow box would fit, but none moves
    EXPECT_EQ(wide->Left, 90);
    EXPECT_EQ(narrow->Left, 90);
    EXPECT_FLOAT_EQ(ln->Pos1->X, 100.0f);  // lines are not boxes

    EXPECT_TRUE(mdlChangeRect::ChangeWidth(*view, 90));
    EXPECT_FALSE(mdlChangeRect::ChangeWidth(*view, 89));
    EXPECT_TRUE(mdlChangeRect::ChangeLineX1(*view, 11907 - 90));
    EXPECT_FALSE(mdlChangeRect::ChangeLineX1(*view, 11907 - 89));
    EXPECT_FLOAT_EQ(ln->Pos1->X, 11817.0f);
}

TEST_F(SelectionTest, TheMouseRuleTestsEveryEdgeAndTheKeyboardRuleOnlyTheLeadingOne)
{
    auto box = label(50, 1000, 1050, 2000);  // its left edge already inside the margin
    showPage();
    select({box});
    const dwRECT rgn = view->SelCtrlRgn;
    EXPECT_FALSE(view->MoveControl(rgn, 20, 0, view->Movexmax(), view->Moveymax(), false, 0));
    EXPECT_FALSE(view->MoveControl(rgn, 20, 0, view->Movexmax(), view->Moveymax(), true, 0));
    EXPECT_TRUE(view->MoveControl(rgn, 20, 0, view->Movexmax(), view->Moveymax(), true, 3));
    EXPECT_EQ(box->Left, 70);
    EXPECT_EQ(box->Width(), 1000);
    EXPECT_FALSE(view->MoveControl(view->SelCtrlRgn, -10, 0, view->Movexmax(), view->Moveymax(), true, 1));

    // At 200 % the distance is in screen twips, half of it on the paper; an edge exactly at the
    // margin is allowed, one twip further is not.
    box->Left = 1000;
    box->Right = 2000;
    view->msngZoom = 2.0;
    view->CalcSelCtrlRgn();
    EXPECT_FALSE(view->MoveControl(view->SelCtrlRgn, -1822, 0, view->Movexmax(), view->Moveymax(), false, 0));
    EXPECT_TRUE(view->MoveControl(view->SelCtrlRgn, -1820, 0, view->Movexmax(), view->Moveymax(), false, 0));
    EXPECT_EQ(box->Left, 90);
    EXPECT_EQ(box->Right, 1090);
}

TEST_F(SelectionTest, ObjectsStartLockedAndTheLockToolSwitchesThem)
{
    EXPECT_TRUE(DesignerState().gLockControl);
    mdlDesign::mnuFormatLockControl_Click(false);
    EXPECT_FALSE(gDesigner().gLockControl);
    mdlDesign::mnuFormatLockControl_Click(true);
    EXPECT_TRUE(gDesigner().gLockControl);
}

}  // namespace
