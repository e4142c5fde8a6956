// The designer as a user works it with the keyboard: 様式１'s sheet opened from the navigator, the
// lock off, a label moved with the move bar and nudged with the arrow keys while the format toolbar's
// position boxes are read, a value typed into a property row reached with the arrow keys and
// confirmed with Return, the next row reached with Down, and the property window opened from the
// menu of a right click on a label that was not selected.

#include "SessionFixture.h"

#include "designer/frmMoveBar.h"
#include "designer/frmProperty.h"
#include "platform/widgets/grid/FlexGrid.h"

#include <QMenu>
#include <QTreeWidget>
#include <QToolButton>

using namespace sessionTest;

namespace {

// The page-twip point's place on the design window's page surface, in its pixels.
QPointF surfacePoint(frmDesign *design, double x, double y)
{
    const double z = design->view().msngZoom;
    return {x * z / design->twipsPerPixel(), y * z / design->twipsPerPixel()};
}

QPointF centreOf(frmDesign *design, const CLabelPrintStyle &label)
{
    return surfacePoint(design, label.Left + label.Width() / 2.0, label.Top + label.Height() / 2.0);
}

// What the format toolbar's position box shows.
QString positionBox(MDIMain &frame, const char *id)
{
    QLineEdit *box = frame.ssActTlb()->edit(QString::fromLatin1(id));
    return box ? box->text() : QStringLiteral("(no box)");
}

QString centimetres(double twips)
{
    return QString::number(twips / 567.0, 'f', 3);
}

TEST_F(Session, TheDesignerTakesTheKeysAndShowsWhereTheSelectionIs)
{
    firstStartOnANewFile();
    // The navigator's sheet list, 様式１'s sheet chosen and Return: the sheet opens with the keyboard
    // on its page.
    step("designer");
    auto *navigator = qobject_cast<frmMenu *>(frameCommands::navigator().window());
    ASSERT_NE(navigator, nullptr);
    navigator->cmdTabChange->click();
    pump();
    QTreeWidget *sheets = navigator->ssTrv[1];
    ASSERT_TRUE(sheets->isVisible());
    const QString sinseiSheet = sheetNamed(u("様式１"));
    const QList<QTreeWidgetItem *> found = sheets->findItems(sinseiSheet, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    sheets->setCurrentItem(found.first());
    sheets->setFocus();
    pump();
    windowinput::key(Qt::Key_Return);
    pump();
    auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->sheetName(), sinseiSheet);
    expectInFront(design, "design window");
    expectKeyboardIn(design->surface(), "the design window opened");
    frame->ToolClick(QStringLiteral("IDM_MNUFMTROCK"));  // the lock every new design window starts with
    pump();

    // Two labels that a click at their centre finds: the first to move, the second to right-click.
    const auto page = gDesignSheets().Item(sinseiSheet)->DPages->Item(1);
    std::shared_ptr<CLabelPrintStyle> label, other;
    for (int i = 1; i <= page->Labels->Count() && !other; ++i) {
        const auto candidate = page->Labels->Item(i);
        const QPointF at = centreOf(design, *candidate);
        const auto hit = design->view().HitControl(at.x() * design->twipsPerPixel(), at.y() * design->twipsPerPixel(),
                                                   design->twipsPerPixel());
        const bool oneLine = !candidate->Text.trimmed().isEmpty() && !candidate->Text.contains(QLatin1Char('\n'));
        if (!hit || !designObject::same(hit->source(), candidate) || !oneLine)
            continue;
        (label ? other : label) = candidate;
    }
    ASSERT_TRUE(label && other);
    ASSERT_NE(label->Text, other->Text);
    windowinput::systemClick(design->surface(), centreOf(design, *label).toPoint());
    pump();
    ASSERT_TRUE(label->Selected);
    EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLX"), centimetres(label->Left));

    // ---- The move bar: 5 mm typed, Tab to its down arrow, Space. The boxes show where the label is.
    step("move bar");
    command("IDM_MNUVIEWMOVETOOL");
    settle();
    {
        QPointer<frmMoveBar> bar = qobject_cast<frmMoveBar *>(QApplication::activeWindow());
        ASSERT_NE(bar, nullptr);
        bar->txt()->setFocus();
        settle();
        windowinput::type(QStringLiteral("5"));
        EXPECT_EQ(bar->txt()->text(), QStringLiteral("5"));
        const int top = label->Top;
        windowinput::key(Qt::Key_Tab);
        windowinput::key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(bar->imgMove(1))) << "the down arrow";
        windowinput::key(Qt::Key_Space, QStringLiteral(" "));
        settle();
        EXPECT_NEAR(label->Top - top, 283.5, 1.0);
        EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLY"), centimetres(label->Top)) << "after the move bar's step";
        EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLX"), centimetres(label->Left));
        windowinput::key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(bar.isNull() || !bar->isVisible());
        expectKeyboardIn(design->surface(), "the move bar closed");
    }

    // ---- An arrow key nudges the label; the boxes follow.
    step("nudge");
    {
        const int left = label->Left;
        windowinput::key(Qt::Key_Right);
        pump();
        EXPECT_NE(label->Left, left);
        EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLX"), centimetres(label->Left)) << "after the arrow key";
        EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLY"), centimetres(label->Top));
    }

    // ---- The property window: Down to Ｘ座標, 2.5 typed, Return, Down. Every digit reaches the value,
    // and Down after Return goes to the next row, not to the label.
    step("property window");
    command("IDM_MNUVIEWPRO");
    settle();
    {
        QPointer<frmProperty> property = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
        ASSERT_NE(property, nullptr);
        expectKeyboardIn(property, "the property window opened");
        platform::FlexGrid *grid = property->faProperty();
        const int x = property->rowOf(QStringLiteral("ID0103"));
        ASSERT_GE(x, 0);
        for (int n = 0; n <= x && grid->row() < x; ++n)
            windowinput::key(Qt::Key_Down);
        ASSERT_EQ(grid->row(), x);
        const int top = label->Top;
        windowinput::type(QStringLiteral("2.5"));
        windowinput::key(Qt::Key_Return);
        settle();
        EXPECT_EQ(label->Left, 1418) << "2.5 cm";
        EXPECT_EQ(grid->textMatrix(x, 2), QStringLiteral("2.501"));
        EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLX"), centimetres(label->Left)) << "the toolbar's box follows the edit";
        expectKeyboardIn(property, "after Return");
        windowinput::key(Qt::Key_Down);
        settle();
        EXPECT_EQ(grid->row(), property->rowOf(QStringLiteral("ID0104"))) << "Down goes to the next row";
        EXPECT_EQ(label->Top, top) << "Down moved the label";

        // The move bar from the frame's menus, their letters typed while the property window has the
        // keyboard; Escape closes the move bar and gives the keyboard to the page, where an arrow
        // moves the label.
        windowinput::systemKey(Qt::Key_V, QStringLiteral("v"), Qt::AltModifier);
        settle();
        QMenu *view = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUVIEW"));
        ASSERT_EQ(QApplication::activePopupWidget(), static_cast<QWidget *>(view));
        windowinput::systemKey(Qt::Key_M, QStringLiteral("m"));
        settle();
        QPointer<frmMoveBar> bar = qobject_cast<frmMoveBar *>(QApplication::activeWindow());
        ASSERT_NE(bar, nullptr);
        windowinput::key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(bar.isNull() || !bar->isVisible());
        expectKeyboardIn(design->surface(), "the move bar opened from the menus closed");
        const int left = label->Left;
        windowinput::systemKey(Qt::Key_Right);
        settle();
        EXPECT_NE(label->Left, left) << "Right after the move bar closed";

        property->activateWindow();
        settle();
        ASSERT_EQ(QApplication::activeWindow(), static_cast<QWidget *>(property));
        windowinput::key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(property.isNull() || !property->isVisible());
        expectKeyboardIn(design->surface(), "the property window closed");
    }

    // ---- Nothing selected, a right click on the other label, then プロパティウィンドウ(W) from its menu:
    // the window shows that label.
    step("right click");
    {
        QPointF empty;
        for (double y = 200; y < design->view().paperHeight() && empty.isNull(); y += 150)
            for (double x = 200; x < design->view().paperWidth() && empty.isNull(); x += 150)
                if (!design->view().HitControl(x, y, design->twipsPerPixel()))
                    empty = surfacePoint(design, x, y);
        ASSERT_FALSE(empty.isNull());
        windowinput::systemClick(design->surface(), empty.toPoint());
        pump();
        ASSERT_EQ(design->view().selectedCount(), 0);
        windowinput::click(design->surface(), centreOf(design, *other), Qt::RightButton);
        settle();
        QMenu *menu = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUPOPUP1"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible()) << "the menu of the right click";
        key(menu, Qt::Key_W, QStringLiteral("w"));
        settle();
        EXPECT_FALSE(menu->isVisible());
        auto *property = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->windowTitle(), u("ラベルのプロパティ"));
        const int text = property->rowOf(QStringLiteral("ID0102"));
        ASSERT_GE(text, 0);
        EXPECT_EQ(property->faProperty()->textMatrix(text, 2), other->Text);
        EXPECT_TRUE(other->Selected);
        EXPECT_FALSE(label->Selected);
        EXPECT_EQ(positionBox(*frame, "IDM_MNUCTRLX"), centimetres(other->Left));
    }
    EXPECT_FALSE(gDataChanged);
}

// The property window and the move bar open together, in either order, where neither covers the
// other (no window manager here would let the user move one away), on the screen and off the menus;
// with the design window beside the navigator and with it filling the workspace.
TEST_F(Session, TheToolWindowsOpenWhereTheyDoNotCoverEachOther)
{
    firstStartOnANewFile();
    step("designer");
    frameCommands::designer().ShowDesignForm(sheetNamed(u("様式１")));
    pump();
    auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
    ASSERT_NE(design, nullptr);
    const QRect workspace(frame->mdiArea()->mapToGlobal(QPoint(0, 0)), frame->mdiArea()->size());

    struct Order {
        const char *what;
        const char *first, *second;
    };
    // The second round finds the property window's place stored by the first.
    const Order orders[] = {{"the property window, then the move bar", "IDM_MNUVIEWPRO", "IDM_MNUVIEWMOVETOOL"},
                            {"the move bar, then the property window", "IDM_MNUVIEWMOVETOOL", "IDM_MNUVIEWPRO"}};
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "design window maximized" : "design window beside the navigator");
        if (maximized) {
            // As the designer opens where the navigator's check box for it is cleared.
            mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSideSheet"),
                                       QStringLiteral("0"));
            frameCommands::designer().ShowDesignForm(sheetNamed(u("様式１")));
            settle();
            ASSERT_TRUE(design->parentWidget()->isMaximized());
            // A place stored beside the navigator is no test of where a first opening goes.
            mdlRegControl::DeleteSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("left"));
        }
        for (const Order &o : orders) {
            SCOPED_TRACE(o.what);
            step(o.what);
            command(o.first);
            settle();
            command(o.second);
            settle();
            QPointer<QWidget> property = mdlControlform::gPropertyForm.data();
            QPointer<QWidget> bar = frame->findChild<frmMoveBar *>();
            ASSERT_TRUE(property && property->isVisible());
            ASSERT_TRUE(bar && bar->isVisible());
            const QRect a = property->frameGeometry(), b = bar->frameGeometry();
            EXPECT_FALSE(a.intersects(b)) << "property window " << rectText(a) << ", move bar " << rectText(b);
            for (const QRect &r : {a, b}) {
                EXPECT_TRUE(workspace.contains(r)) << rectText(r) << " workspace " << rectText(workspace);
                EXPECT_TRUE(screenArea().contains(r)) << rectText(r) << " screen " << rectText(screenArea());
            }
            bar->close();
            frameCommands::designer().UnloadPropertyWindow();
            settle();
        }
    }
    EXPECT_FALSE(gDesignChanged) << "only looked at";
}

}  // namespace
