// The design window's gestures, keys, page commands and label Enter rule, driven without the window.
#include "designer/DesignController.h"
#include "designer/DesignDrag.h"
#include "designer/DesignerFixture.h"
#include "layout/mdlInitializeDesign.h"

#include <cmath>

using namespace designertest;

namespace {

class ControllerTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        c = std::make_unique<DesignController>(sheetName, 1.0);
        c->toolbarFont = {u("ＭＳ 明朝"), QStringLiteral("10.5"), false, false, false};
        gDesigner().gLockControl = false;
    }
    void TearDown() override
    {
        c.reset();
        DesignerTest::TearDown();
    }
    void rebuild()
    {
        c->view.ClearHandles();
        c->view.MakeHandles();
    }
    // A press, one movement and a release, in page twips at the controller's zoom.
    DesignController::MouseResult drag(double x0, double y0, double x1, double y1, int shift = 0, int button = 1)
    {
        const double z = c->view.msngZoom;
        c->MouseDown(button, shift, x0 * z, y0 * z);
        c->MouseMove(button, shift, x1 * z, y1 * z);
        return c->MouseUp(button, shift, x1 * z, y1 * z);
    }
    DesignController::MouseResult click(double x, double y, int shift = 0)
    {
        const double z = c->view.msngZoom;
        c->MouseDown(1, shift, x * z, y * z);
        return c->MouseUp(1, shift, x * z, y * z);
    }
    // Selects these objects of the controller's page and nothing else, the first the reference.
    void pick(std::initializer_list<DesignObject> objects)
    {
        selectIn(c->view, objects);
        c->view.SetGrabPos();
    }
    std::shared_ptr<CHandle> handleOf(const DesignObject &o) const
    {
        for (const auto &h : c->view.mHandles)
            if (designObject::same(h->source(), o))
                return h;
        return nullptr;
    }
    // The centre of a grab square of an object, page twips.
    QPointF grabCentre(const DesignObject &o, int number) const
    {
        const dwRECT g = handleOf(o)->grab(number);
        const double z = c->view.msngZoom;
        return {(g.Left() + g.Right()) / 2.0 / z, (g.Top() + g.Bottom()) / 2.0 / z};
    }
    bool snapshotTaken() const { return gDesigner().undoOffered; }

    std::unique_ptr<DesignController> c;
};

}  // namespace

TEST_F(ControllerTest, DragsMoveOnOneAxisWithShiftSelectOnlyWhileLockedAndCopyWithCtrl)
{
    auto a = label(1000, 1000, 2000, 1500, u("a"));
    rebuild();

    drag(1500, 1200, 2100, 1500, DesignController::Shift);
    EXPECT_EQ(a->Left, 1600) << "the larger displacement wins";
    EXPECT_EQ(a->Top, 1000);
    EXPECT_TRUE(gDesignChanged);

    gDesigner().gLockControl = true;
    designObject::setSelected(a, false);
    drag(1700, 1200, 3000, 3000);
    EXPECT_TRUE(a->Selected) << "a press on a locked object selects it";
    EXPECT_EQ(a->Left, 1600);
    EXPECT_EQ(a->Top, 1000);

    gDesigner().gLockControl = false;
    drag(1700, 1200, 2700, 1700, DesignController::Ctrl);
    ASSERT_EQ(page()->Labels->Count(), 2);
    auto copy = page()->Labels->Item(2);
    EXPECT_EQ(copy->Left, 2600);
    EXPECT_EQ(copy->Top, 1500);
    EXPECT_EQ(a->Left, 1600) << "the original stays";
}

TEST_F(ControllerTest, RectangleToolInsertsOnlyRealDragsAtLeastAHundredSquare)
{
    gDesigner().gInsertTool = 4;
    click(3000, 3000);
    EXPECT_EQ(page()->Squares->Count(), 0) << "a click inserts nothing";
    EXPECT_EQ(gDesigner().gInsertTool, 4) << "and keeps the tool";

    // Dragged past the paper's corner: the band is held 90 inside, 50 × 50 twips.
    drag(140, 140, 0, 0);
    ASSERT_EQ(page()->Squares->Count(), 1);
    auto r = page()->Squares->Item(1);
    EXPECT_EQ(r->Left, 90);
    EXPECT_EQ(r->Top, 90);
    EXPECT_EQ(r->Width(), 100);
    EXPECT_EQ(r->Height(), 100);
    EXPECT_TRUE(r->Selected);
    EXPECT_EQ(gDesigner().gSelKind, 4);
    EXPECT_FALSE(snapshotTaken()) << "insertion takes no snapshot";

    // The right edge dragged to 150 twips from the paper's right edge ends 90 inside it.
    gDesigner().gInsertTool = 0;
    auto box = square(2000, 2000, 3000, 3000);
    rebuild();
    pick({box});
    const int32_t W = c->view.paperWidth();
    const QPointF grab = grabCentre(box, 6);
    // The edge follows the mouse with the offset the press had from it.
    drag(grab.x(), grab.y(), W - 150 + (grab.x() - 3000), 2500);
    EXPECT_EQ(box->Right, W - 90);
    EXPECT_EQ(box->Left, 2000);
}

TEST_F(ControllerTest, CirclesStayOnThePaper)
{
    gDesigner().gInsertTool = 8;
    drag(500, 3000, 3000, 3000);
    ASSERT_EQ(page()->Cirs->Count(), 1);
    auto circle = page()->Cirs->Item(1);
    EXPECT_LE(circle->rd, 410) << "the room to the left margin";
    EXPECT_EQ(circle->Width(), 2 * circle->rd);

    // Resized through its bottom-right square far past the paper's corner.
    gDesigner().gInsertTool = 0;
    auto near = this->circle(10000, 15000, 500);
    rebuild();
    pick({near});
    const QPointF grab = grabCentre(near, 7);
    drag(grab.x(), grab.y(), 30000, 30000);
    EXPECT_LE(near->Right, c->view.paperWidth() - 90);
    EXPECT_LE(near->Bottom, c->view.paperHeight() - 90);
    EXPECT_EQ(near->Width(), near->Height());
    EXPECT_EQ(near->rd, near->Width() / 2);
}

TEST_F(ControllerTest, BandsAddWithShiftChangeNothingWithCtrlAndAClickSelectsNothing)
{
    auto a = label(1000, 1000, 1500, 1300);
    auto b = label(3000, 3000, 3500, 3300);
    rebuild();
    pick({a});

    drag(2900, 2900, 3600, 3400, DesignController::Shift);
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(b->Selected) << "Shift adds";

    pick({a});
    drag(2900, 2900, 3600, 3400, DesignController::Ctrl);
    EXPECT_TRUE(a->Selected);
    EXPECT_FALSE(b->Selected) << "Ctrl selects nothing new";

    click(8000, 8000);
    EXPECT_FALSE(a->Selected);
    EXPECT_FALSE(b->Selected) << "a click on empty space is no band over the whole page";
    EXPECT_EQ(c->view.selectedCount(), 0);
}

// The menu of a right click acts on the object under it: one not selected becomes the selection and
// the reference, as a left click makes it; over a selected object or empty space the selection stays.
// No right press moves anything or arms a drag.
TEST_F(ControllerTest, ARightPressSelectsTheObjectItOpensTheMenuOn)
{
    auto a = label(1000, 1000, 1500, 1300);
    auto b = label(3000, 3000, 3500, 3300);
    auto r = square(5000, 5000, 6000, 6000);
    rebuild();
    auto rightClick = [&](double x, double y) {
        DesignController::MouseResult down = c->MouseDown(DesignController::Right, 0, x, y);
        DesignController::MouseResult up = c->MouseUp(DesignController::Right, 0, x, y);
        EXPECT_TRUE(up.popup);
        return down;
    };
    struct Case {
        const char *name;
        std::initializer_list<DesignObject> before;
        QPointF at;
        std::vector<bool> selected;  // a, b, r
        DesignObject reference;
        bool refills;
    };
    const Case cases[] = {
        {"an object not selected", {a}, {3200, 3100}, {false, true, false}, b, true},
        {"one of the selection", {a, b}, {3200, 3100}, {true, true, false}, a, false},
        {"empty space", {a, b}, {8000, 8000}, {true, true, false}, a, false},
        {"a rectangle's border with nothing selected", {}, {5000, 5500}, {false, false, true}, r, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        pick(k.before);
        const DesignController::MouseResult down = rightClick(k.at.x(), k.at.y());
        EXPECT_EQ(a->Selected, k.selected[0]);
        EXPECT_EQ(b->Selected, k.selected[1]);
        EXPECT_EQ(r->Selected, k.selected[2]);
        EXPECT_TRUE(designObject::same(gDesigner().gSelSource, k.reference));
        EXPECT_EQ(gDesigner().gSelKind, designObject::kindOf(k.reference));
        EXPECT_EQ(down.setTlbXY, k.refills);
        EXPECT_EQ(down.out.refreshProperty, k.refills);
        EXPECT_FALSE(c->mbMoveDrag || c->mbBandDrag || c->mbResizeDrag);
    }
    EXPECT_EQ(b->Left, 3000);
    EXPECT_FALSE(snapshotTaken());
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(ControllerTest, ClicksAndKeysThatChangeNothingTakeNoSnapshot)
{
    auto a = label(1000, 1000, 1500, 1300);
    rebuild();
    pick({a});
    click(1200, 1100);
    EXPECT_FALSE(snapshotTaken());
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(a->Left, 1000);

    pick({});
    c->DeleteKey();
    const DesignController::NudgeSteps steps;
    c->Nudge(DesignController::Key::Right, 0, steps);
    c->Nudge(DesignController::Key::Right, DesignController::Shift | DesignController::Ctrl, steps);
    EXPECT_FALSE(snapshotTaken());
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(page()->Labels->Count(), 1);
}

TEST_F(ControllerTest, NudgesUseTheStepOfTheirModifiersAndStopAtTheMargin)
{
    auto line = this->line(1000, 1000, 2000, 1000);
    rebuild();
    pick({line});
    const DesignController::NudgeSteps steps;  // 283.5, 5.67, 5.67
    struct Case {
        int shift;
        double expectedStep;
    };
    for (const Case k : {Case{0, 283.5}, Case{DesignController::Shift, 5.67}, Case{DesignController::Ctrl, 5.67}}) {
        const float before = line->Pos1->X;
        c->Nudge(DesignController::Key::Right, k.shift, steps);
        EXPECT_NEAR(line->Pos1->X - before, k.expectedStep, 0.5) << "modifiers " << k.shift;
    }
    EXPECT_TRUE(snapshotTaken());

    auto box = label(100, 3000, 600, 3300);
    rebuild();
    pick({box});
    gDesigner().undoOffered = false;
    gDesignChanged = false;
    c->Nudge(DesignController::Key::Left, 0, steps);
    EXPECT_EQ(box->Left, 100) << "refused: it would cross the margin";
    EXPECT_FALSE(snapshotTaken());
    EXPECT_FALSE(gDesignChanged);
    c->Nudge(DesignController::Key::Right, 0, steps);
    EXPECT_NEAR(box->Left, 383.5, 0.5);
}

TEST_F(ControllerTest, LineEndsKeepTheDraggedEndFirstAndGoStraightWithAModifier)
{
    auto l = line(1000, 1000, 3000, 2000);
    rebuild();
    pick({l});
    const QPointF end2 = grabCentre(l, 1);
    drag(end2.x(), end2.y(), 5000, 1300, DesignController::Shift);
    EXPECT_FLOAT_EQ(l->Pos1->X, 5000);
    EXPECT_FLOAT_EQ(l->Pos1->Y, 1000) << "horizontal through the fixed end";
    EXPECT_FLOAT_EQ(l->Pos2->X, 1000);
    EXPECT_FLOAT_EQ(l->Pos2->Y, 1000);
}

TEST_F(ControllerTest, LabelEnterRule)
{
    using A = DesignController::LabelTyping::Action;
    struct Stroke {
        enum { Char, Enter, CtrlEnter, ComposingEnter } kind;
    };
    // Each script ends with the action of its last key.
    struct Case {
        const char *name;
        std::vector<Stroke> keys;
        A last;
    };
    const std::vector<Case> cases = {
        {"ab Enter", {{Stroke::Char}, {Stroke::Char}, {Stroke::Enter}}, A::End},
        {"composition, Enter, Enter", {{Stroke::Char}, {Stroke::ComposingEnter}, {Stroke::Enter}}, A::End},
        {"first Enter after opening", {{Stroke::Enter}}, A::Swallow},
        {"Ctrl+Enter", {{Stroke::Char}, {Stroke::CtrlEnter}}, A::LineBreak},
    };
    for (const Case &k : cases) {
        DesignController::LabelTyping typing;
        typing.opened();
        A action = A::Pass;
        for (const Stroke &s : k.keys) {
            const bool enter = s.kind != Stroke::Char;
            action = typing.keyPress(enter, s.kind == Stroke::CtrlEnter, s.kind == Stroke::ComposingEnter);
            typing.keyRelease(enter, s.kind == Stroke::CtrlEnter);
        }
        EXPECT_EQ(int(action), int(k.last)) << k.name;
    }
}

TEST_F(ControllerTest, PageCommandsOnThreePagesShowingPageTwo)
{
    sheet->ShType = 1;
    sheet->MaxPage = 3;
    sheet->DPages->Add(0);
    sheet->DPages->Add(0);
    auto pageTwo = sheet->DPages->Item(2);
    c->view.mintCurPage = 2;
    c->SheetMnuSts();

    EXPECT_EQ(c->InsertPage().text, u("3ページ/4ページ"));
    EXPECT_EQ(sheet->DPages->Item(3), pageTwo) << "the page in view stays in view";
    EXPECT_TRUE(gDesignChanged);

    sheet->DPages->Remove(2);
    sheet->MaxPage = 3;
    c->view.mintCurPage = 2;
    EXPECT_EQ(c->AddPage().text, u("2ページ/4ページ"));

    sheet->DPages->Remove(4);
    sheet->MaxPage = 3;
    auto pageThree = sheet->DPages->Item(3);
    c->view.mintCurPage = 2;
    EXPECT_FALSE(c->DeletePageRefusal());
    EXPECT_EQ(c->DeletePage().text, u("2ページ/2ページ"));
    EXPECT_EQ(c->view.page(), pageThree);

    c->DeletePage();
    EXPECT_EQ(c->DeletePageRefusal().value_or(QString()), u("これ以上削除できません"));

    sheet->ShType = 0;
    EXPECT_TRUE(c->InsertPageRefusal().has_value());
}

TEST_F(ControllerTest, AutoScrollLeadsOnTheRightAndNudgesScrollTheLeadingEdgeIntoView)
{
    const QPointF step = designDrag::AutoScrollStep(9700, 500, 0, 0, 10000, 8000);
    EXPECT_DOUBLE_EQ(step.x(), 200);
    EXPECT_DOUBLE_EQ(step.y(), 0);
    EXPECT_DOUBLE_EQ(designDrag::AutoScrollStep(-50, 9000, 0, 0, 10000, 8000).y(), 1000);

    const QPointF into = designDrag::ScrollIntoView(dwRECT(10500, 100, 11000, 300), 1.0, 0, 0, 10000, 8000);
    EXPECT_DOUBLE_EQ(into.x(), 1000);
    EXPECT_DOUBLE_EQ(into.y(), 0);
    EXPECT_DOUBLE_EQ(designDrag::ScrollIntoView(dwRECT(0, 0, 20000, 300), 1.0, 5000, 0, 10000, 8000).x(), 0)
        << "wider than the view";
}

TEST(DesignDrag, ResizeHoldsTheMovedEdgeInsideTheMarginTheLeastSizeAndThePage)
{
    const double W = 11906, H = 16838;
    const dwRECT box(1000, 1000, 3000, 2000);
    const auto resize = [&](int grab, double dx, double dy) {
        CPoint down;
        down.X = 2000;
        down.Y = 1500;
        return designDrag::ResizeBox(grab, box, down, 2000 + dx, 1500 + dy, W, H);
    };
    const struct {
        int grab;
        double dx, dy;
        QRectF expected;
        const char *what;
    } cases[] = {
        {0, -500, -300, {500, 700, 2500, 1300}, "top-left follows the drag"},
        {1, -5000, -300, {90, 1000, 2910, 1000}, "left stops at the margin, height untouched"},
        {7, 20000, -2000, {1000, 1000, W - 90 - 1000, 100}, "bottom-right stops at the page, least height"},
        {2, 1950, 0, {2900, 1000, 100, 1000}, "left edge past the right keeps the least width"},
        {4, 0, 500, {1000, 1000, 2000, 1500}, "bottom only"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resize(c.grab, c.dx, c.dy), c.expected) << c.what;
}
