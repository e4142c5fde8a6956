/*
 * Exercises the document window base class inside a loaded main frame, using a sample subclass
 * with one sheet page and one three-by-three grid page. The sheet holds two line edits and two
 * click-focus buttons, and the sample records every store callback, click and cell change into
 * hashes the tests read back. The fixture registers indices 0 to 2 with factories that all build
 * the sample and keep the newest one in last, so each test opens windows through the frame's show
 * call and then inspects last. Tests drive keys, input method events, mouse events and toolbar
 * clicks, then check placement, focus paths, stored values, status-bar hints, zoom scaling and
 * grid rules.
 */
#include "shell/FrameFixture.h"

#include "entry/common/DocumentForm.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MdlMainFocus.h"
#include "shell/ShellWindows.h"
#include "shell/basMenuStatus.h"
#include "shell/ssActTlb.h"
#include "entry/application/WindowInput.h"
#include "support/WindowActivation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <functional>

using namespace shelltest;
using platform::SpreadGrid;

namespace {

// A document window with one small sheet of two boxes and one grid page, recording what it stores.
class SampleDocument : public DocumentForm {
public:
    // Builds the toolbar first, then the sheet with its inputs, then the grid page, and ends by
    // calling PageButton for page1. The tests rely on that last call: the window opens on the
    // sheet page with the page1 button disabled.
    explicit SampleDocument(int index) : DocumentForm(index)
    {
        // The toolbar made before the inputs, as some windows make it.
        BuildToolbar({{QStringLiteral("page1"), QStringLiteral("頁1"), QString(), QStringLiteral("sinsei")},
                      {QStringLiteral("page2"), QStringLiteral("頁2"), QString(), QStringLiteral("kanko")}});
        SetPageKeys({QStringLiteral("page1"), QStringLiteral("page2")});
        // Sizes are in twips. The zoom test compares sheetTwips against these same constants, so
        // changing them changes its expected values.
        page = AddPaperPage(QStringLiteral("vsvSample"), SheetWidth, SheetHeight);
        first = new QLineEdit(page->sheet());
        second = new QLineEdit(page->sheet());
        // The second box sits much lower on the 5000-twip-high sheet than the first. In a short
        // window, focusing it has to scroll, which the narrow-window test checks.
        Place(first, 300, 300, 3000, 300);
        Place(second, 300, 4200, 3000, 300);
        // Only digits pass this box's filter. Its hint id gives the status-bar message the
        // keystroke tests expect while it has focus, and store copies its text into stored under
        // "first".
        EntryInput digits;
        digits.hintId = 111;
        digits.accepts = [](QChar c) { return c.isDigit(); };
        digits.store = [this] { stored["first"] = first->text(); };
        AddInput(first, digits);
        EntryInput text;
        // This box has no filter and no hint, so the status bar goes empty when focus reaches it,
        // as the keystroke test checks after Enter.
        text.store = [this] { stored["second"] = second->text(); };
        AddInput(second, text);
        // Two buttons off the Tab chain (reached by a click): one plain, one an input with its rules.
        plainButton = new QPushButton(QStringLiteral("plain"), page->sheet());
        inputButton = new QPushButton(QStringLiteral("input"), page->sheet());
        Place(plainButton, 3500, 300, 1000, 300);
        Place(inputButton, 3500, 4200, 1000, 300);
        // Click focus keeps both buttons out of the Tab chain. Each click is counted under the
        // button's caption, so the Return test can tell the two buttons apart.
        for (QPushButton *b : {plainButton, inputButton}) {
            b->setFocusPolicy(Qt::ClickFocus);
            connect(b, &QPushButton::clicked, this, [this, b] { ++clicks[b->text()]; });
        }
        // Registering the button as an input, even with default rules, is what makes Return move
        // on instead of clicking it.
        AddInput(inputButton, EntryInput{});

        grid = new SpreadGrid;
        grid->setMaxCols(3);
        grid->setMaxRows(3);
        AddGridPage(grid);
        EntryGrid::Rules rules;
        // Only rows 2 and 3 take the cursor. Row 1 refuses Up from row 2 and ignores a
        // right-click, as the grid tests expect.
        rules.enterable = [](int, int row) { return row > 1; };
        // Column 2 gets mode 4 and the other columns get mode 3. The tests see the input method on
        // in column 2 and off in column 1.
        rules.imeMode = [](int col, int) { return col == 2 ? 4 : 3; };
        rules.hintId = [](int, int) { return 117; };
        entryGrid = new EntryGrid(this, grid, rules);
        AddGrid(entryGrid);
        // Each change is keyed by column then row; for example, column 1 row 2 is stored as
        // "cell1,2". The Delete test relies on one entry for each cleared cell.
        connect(grid, &SpreadGrid::cellChanged, this,
                [this](int c, int r) { stored[QStringLiteral("cell%1,%2").arg(c).arg(r)] = grid->text(c, r); });

        PageButton(QStringLiteral("page1"));
    }

    // The button of the page shown is off.
    void PageButton(const QString &key) override
    {
        // The local flag hides the member pointer of the same name inside this method.
        const bool second = key == QLatin1String("page2");
        ShowPageWidget(second ? static_cast<QWidget *>(grid) : page);
        // The button of the shown page is disabled, and that is what lets Tab pass over it in the
        // toolbar test.
        Button(QStringLiteral("page1"))->setEnabled(second);
        Button(QStringLiteral("page2"))->setEnabled(!second);
    }
    // Counters for the base class hooks; the tests expect FirstActivate to run once for each new
    // window.
    void ReShow() override { ++reShows; }
    void FirstActivate() override { ++firstActivations; }

    static constexpr int SheetWidth = 6000;
    static constexpr int SheetHeight = 5000;
    PaperPage *page;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *plainButton;
    QPushButton *inputButton;
    QHash<QString, int> clicks;
    SpreadGrid *grid;
    EntryGrid *entryGrid;
    QHash<QString, QString> stored;
    int reShows = 0;
    int firstActivations = 0;
};

class DocumentFormTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The shell windows are installed before the factories are registered, and before any test
        // loads the frame.
        ShellWindows::install();
        // All three indices build the same sample class, yet indices 0 and 1 get different titles
        // and tags, so those follow the index. open returns whichever instance was built last.
        for (int i = 0; i < 3; ++i)
            mdlControlform::registerDocumentWindow(i, [this, i] { return last = new SampleDocument(i); });
    }
    void TearDown() override
    {
        // The frame is released first, then deferred deletes are flushed, so windows scheduled for
        // deletion are gone before the base teardown runs.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrameTest::TearDown();
        // ToggleTextZoom changes these globals. Resetting them stops an enlarged state from
        // leaking into the next test.
        gTextZoomState = 0;
        gTextZoomFactor = 1.0;
    }

    // Writes the ShowMenuSide setting. With "1" a window opens beside the navigator; with "0" it
    // opens maximized. Each test sets it after loading the frame and before opening a window.
    void side(const char *value)
    {
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QString::fromLatin1(value));
    }

    void loadShownFrame()
    {
        frame = loadFrame();
        QCoreApplication::processEvents();
    }

    // Expects the show call to succeed and processes events so activation finishes. If no factory
    // ran, this returns the previously built window.
    SampleDocument *open(int index)
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(index));
        QCoreApplication::processEvents();
        return last;
    }

    QMdiSubWindow *subOf(QWidget *form) { return qobject_cast<QMdiSubWindow *>(form->parentWidget()); }

    // The release goes to whatever has focus after the press, because the press may have moved
    // focus, as Enter does.
    void press(QWidget *w, int key, const QString &text = QString())
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &up);
    }

    // Digits map to their own key code, so '3' becomes Key_0 + 3. Every other character is sent as
    // Key_A carrying its text, so filters judge it by the text alone.
    void type(QWidget *w, const QString &text)
    {
        for (QChar c : text)
            press(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }

    // Collects the action ids in the window list category; the tests filter them by the data-entry
    // title prefix.
    QStringList windowListEntries()
    {
        QStringList out;
        for (const QString &id : frame->ssActTlb()->ids())
            if (frame->ssActTlb()->category(id) == ssActTlb::windowListCategory())
                out << id;
        return out;
    }

    std::unique_ptr<MDIMain> frame;
    SampleDocument *last = nullptr;
};

}  // namespace

// With the side setting on, the window starts one pixel past the navigator's right edge and fills
// the rest of the area. For a navigator ending at x 199 in a 1000×700 area, that gives QRect(200,
// 0, 800, 700).
TEST_F(DocumentFormTest, PlacedBesideTheNavigatorAtFullHeightOrMaximized)
{
    loadShownFrame();
    side("1");
    SampleDocument *doc = open(0);
    QWidget *menu = frameCommands::navigator().window();
    ASSERT_NE(menu, nullptr);
    const QRect nav = menu->parentWidget()->geometry();
    const QSize area = frame->mdiArea()->viewport()->size();
    EXPECT_EQ(subOf(doc)->geometry(), QRect(nav.right() + 1, 0, area.width() - nav.right() - 1, area.height()));
    EXPECT_FALSE(subOf(doc)->isMaximized());
    EXPECT_FALSE(doc->MenuSide());

    side("0");
    doc = open(1);
    EXPECT_TRUE(subOf(doc)->isMaximized());
}

TEST_F(DocumentFormTest, ASecondDocumentClosesTheFirstAndLeavesOneWindowListEntry)
{
    loadShownFrame();
    side("0");
    // A QPointer lets the test see the first window become null once its deferred deletion runs.
    QPointer<SampleDocument> first = open(0);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("データ入力 - 様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"));
    EXPECT_EQ(mdlControlform::FormTag(first), QStringLiteral("SINSEI"));
    EXPECT_EQ(first->firstActivations, 1);
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeEntry);

    SampleDocument *second = open(1);
    // The replaced window is deleted later, not at once, so deferred deletes must be flushed
    // before checking it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(windowListEntries().filter(QStringLiteral("データ入力")),
              QStringList{QStringLiteral("データ入力 - 様式２　　工事分割内訳表")});
    EXPECT_EQ(second->firstActivations, 1);

    // The same document opened again: the new window keeps its entry when the old one goes.
    open(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windowListEntries().filter(QStringLiteral("データ入力")).size(), 1);
}

TEST_F(DocumentFormTest, ToolbarClosesAndOpensTheNeighbouringDocuments)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    // Records the toolbar in order, with each separator shown as "|".
    const QStringList keys = [&] {
        QStringList out;
        for (QAction *a : doc->tlb->actions())
            out << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return out;
    }();
    EXPECT_EQ(keys, (QStringList{"close", "|", "page1", "page2", "|", "prefrm", "nextfrm"}));
    // Index 0 has no document before it, so prefrm starts disabled.
    EXPECT_FALSE(doc->Button(QStringLiteral("prefrm"))->isEnabled());

    // nextfrm opens index 1 and closes this window; last then holds the new one.
    doc->tlb_ButtonClick(QStringLiteral("nextfrm"));
    QCoreApplication::processEvents();
    ASSERT_EQ(last->documentIndex(), 1);
    EXPECT_TRUE(last->Button(QStringLiteral("prefrm"))->isEnabled());
    QPointer<SampleDocument> second = last;
    second->tlb_ButtonClick(QStringLiteral("close"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
}

TEST_F(DocumentFormTest, KeystrokesAreStoredEscRestoresAndRefusedCharactersStayOut)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    // Focus moves away and back after setting the text, so the focus-in captures "12" as the saved
    // text that Escape later restores.
    doc->second->setFocus();
    doc->first->setText(QStringLiteral("12"));
    doc->first->setFocus();
    EXPECT_EQ(doc->savedText(), QStringLiteral("12"));
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("番号を入力してください。"));

    // Moves the cursor to the end without selecting, so the typed digit appends instead of
    // replacing.
    doc->first->end(false);
    type(doc->first, QStringLiteral("3"));
    EXPECT_EQ(doc->stored.value("first"), QStringLiteral("123"));
    // The 'x' arrives as Key_A with text "x", and the digit filter refuses it by its text.
    type(doc->first, QStringLiteral("x"));  // refused by the box's filter
    EXPECT_EQ(doc->first->text(), QStringLiteral("123"));

    // Escape puts back the saved text and stores it again, overwriting the stored "123".
    press(doc->first, Qt::Key_Escape);
    EXPECT_EQ(doc->first->text(), QStringLiteral("12"));
    EXPECT_EQ(doc->stored.value("first"), QStringLiteral("12"));

    // Enter moves on; the hint goes with the focus.
    press(doc->first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), doc->second);
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
}

// A question or a dialog over the window, or the menu bar woken by Alt, takes the keyboard from a
// box being typed in and gives it back: the box is as the user left it, so the next key goes on with
// the typing instead of replacing it. Reached again by Tab, the box selects its text as ever.
TEST_F(DocumentFormTest, TheKeyboardBackFromAnotherWindowOrTheMenuFindsTheBoxAsItWasLeft)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    struct Case {
        const char *what;
        std::function<void()> takeAndGiveBack;
    } cases[] = {
        {"a question over the window",
         [&] {
             {
                 QWidget question;
                 question.resize(200, 100);
                 question.show();
                 ASSERT_TRUE(testsupport::activateWindow(&question));
                 EXPECT_FALSE(doc->first->hasFocus());
             }
             ASSERT_TRUE(testsupport::activateWindow(frame.get()));
         }},
        {"the menu bar woken by Alt and put to sleep again",
         [&] {
             // Stands in for Alt: focus leaves the box with the menu bar reason and comes back
             // with the same reason.
             frame->menuBar()->setFocus(Qt::MenuBarFocusReason);
             EXPECT_FALSE(doc->first->hasFocus());
             doc->first->setFocus(Qt::MenuBarFocusReason);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Tab-reason focus selects the whole text, so end(false) is needed next to clear the
        // selection before typing.
        doc->second->setFocus(Qt::TabFocusReason);
        doc->first->setText(QStringLiteral("12"));
        doc->first->setFocus(Qt::TabFocusReason);
        doc->first->end(false);
        type(doc->first, QStringLiteral("3"));
        ASSERT_EQ(doc->first->text(), QStringLiteral("123"));

        c.takeAndGiveBack();
        ASSERT_EQ(QApplication::focusWidget(), doc->first);
        // Unlike Tab, getting the keyboard back keeps the cursor after "123" with nothing
        // selected, so the next key appends.
        EXPECT_FALSE(doc->first->hasSelectedText());
        EXPECT_EQ(doc->first->cursorPosition(), 3);
        EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("番号を入力してください。"));
        type(doc->first, QStringLiteral("4"));
        EXPECT_EQ(doc->first->text(), QStringLiteral("1234"));
        press(doc->first, Qt::Key_Escape);
        // The saved text is still the one captured at the Tab focus, so "1234" falls back to "12".
        EXPECT_EQ(doc->first->text(), QStringLiteral("12")) << "Escape gives back the text from before the typing";

        doc->second->setFocus(Qt::TabFocusReason);
        // Arriving again by Backtab selects the whole text once more.
        doc->first->setFocus(Qt::BacktabFocusReason);
        EXPECT_EQ(doc->first->selectedText(), QStringLiteral("12"));
    }
}

// Return presses a button that has the keyboard, as Space does; a button that is one of the window's
// inputs moves on with Enter as the other inputs do.
TEST_F(DocumentFormTest, ReturnPressesAButtonUnlessItIsAnInput)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    doc->plainButton->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), doc->plainButton);
    // A plain button clicks on Return and keeps focus.
    press(doc->plainButton, Qt::Key_Return);
    EXPECT_EQ(doc->clicks.value(QStringLiteral("plain")), 1);
    EXPECT_EQ(QApplication::focusWidget(), doc->plainButton);

    doc->inputButton->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), doc->inputButton);
    // The input button is not clicked; Return moves focus away from it instead.
    press(doc->inputButton, Qt::Key_Return);
    EXPECT_EQ(doc->clicks.value(QStringLiteral("input")), 0);
    EXPECT_NE(QApplication::focusWidget(), doc->inputButton);
}

TEST_F(DocumentFormTest, AnEnterThatConfirmsAConversionStoresAndStaysTheNextEnterMoves)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    doc->second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), doc->second);
    doc->stored.clear();
    // Preedit-only events carry no commit, so nothing should be stored yet.
    for (const char *preedit : {"や", "やま", "山"}) {
        QInputMethodEvent composing(QString::fromUtf8(preedit), {});
        QApplication::sendEvent(doc->second, &composing);
    }
    EXPECT_FALSE(doc->stored.contains("second"));
    // The input method takes the Enter and hands over the confirmed text only.
    QInputMethodEvent confirmed;
    confirmed.setCommitString(QStringLiteral("山"));
    QApplication::sendEvent(doc->second, &confirmed);
    EXPECT_EQ(doc->stored.value("second"), QStringLiteral("山"));
    EXPECT_EQ(QApplication::focusWidget(), doc->second);
    EXPECT_FALSE(gEditPending);

    // With nothing pending, the following Return moves on as usual.
    press(doc->second, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), doc->second);
}

TEST_F(DocumentFormTest, ClosingStoresACellBeingEditedAndAMousePastedBox)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    doc->second->setFocus();
    // insert raises no key event, yet the change is still marked. Closing must store it.
    doc->second->insert(QStringLiteral("貼り付けた住所"));  // no key is raised
    EXPECT_TRUE(gDataChanged);
    // The hash is reached through a pointer taken before the close. It is read before deferred
    // deletes are flushed, while the window still exists.
    QHash<QString, QString> *stored = &doc->stored;
    doc->tlb_ButtonClick(QStringLiteral("close"));
    EXPECT_EQ(stored->value("second"), QStringLiteral("貼り付けた住所"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    doc = open(1);
    doc->tlb_ButtonClick(QStringLiteral("page2"));
    doc->grid->setFocus();
    // A typed key in cell (2,2) puts the grid in edit mode. Closing the sub-window must then store
    // the cell under "cell2,2".
    doc->entryGrid->MoveTo(2, 2);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(doc->grid, &typed);
    ASSERT_TRUE(doc->grid->editMode());
    stored = &doc->stored;
    subOf(doc)->close();
    EXPECT_EQ(stored->value("cell2,2"), QStringLiteral("a"));
}

TEST_F(DocumentFormTest, EnlargingAndRestoringReturnsWithinATwipAndAWindowOpenedEnlargedIsEnlarged)
{
    loadShownFrame();
    side("1");
    SampleDocument *doc = open(0);
    // Measured at normal zoom; the later checks scale these values.
    const QRectF before = doc->PlacedTwips(doc->first);
    const double fontBefore = doc->first->font().pointSizeF();
    const int colBefore = doc->grid->colWidth(2);

    // State 1 is enlarged. Box sizes, positions, fonts and grid columns grow by 1.3, the sheet
    // width by 1.32 and its height by 1.3, so the 6000×5000 sheet becomes 7920×6500.
    frame->ToggleTextZoom();
    EXPECT_EQ(gTextZoomState, 1);
    const QRectF enlarged = doc->PlacedTwips(doc->first);
    EXPECT_NEAR(enlarged.width(), before.width() * 1.3, 1e-6);
    EXPECT_NEAR(enlarged.top(), before.top() * 1.3, 1e-6);
    EXPECT_NEAR(doc->page->sheetTwips().width(), SampleDocument::SheetWidth * 1.32, 1e-6);
    EXPECT_NEAR(doc->page->sheetTwips().height(), SampleDocument::SheetHeight * 1.3, 1e-6);
    EXPECT_NEAR(doc->first->font().pointSizeF(), fontBefore * 1.3, 0.01);
    // Column widths are rounded, so a 100-pixel column becomes 130.
    EXPECT_EQ(doc->grid->colWidth(2), qRound(colBefore * 1.3));

    // Grown, the window stays inside the frame's area.
    const QRect area = frame->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(subOf(doc)->geometry())) << subOf(doc)->x() << "," << subOf(doc)->width();

    // A window opened now opens enlarged.
    SampleDocument *other = open(1);
    EXPECT_NEAR(other->PlacedTwips(other->first).width(), before.width() * 1.3, 1e-6);

    // State 2 is the restored state. Each edge must come back within one twip of the first
    // measurement.
    frame->ToggleTextZoom();
    EXPECT_EQ(gTextZoomState, 2);
    const QRectF restored = other->PlacedTwips(other->first);
    for (double d : {restored.left() - before.left(), restored.top() - before.top(),
                     restored.width() - before.width(), restored.height() - before.height()})
        EXPECT_LT(std::abs(d), 1.0);
    EXPECT_NEAR(other->page->sheetTwips().width(), SampleDocument::SheetWidth, 1.0);
    EXPECT_EQ(other->grid->colWidth(2), colBefore);
    EXPECT_NEAR(other->first->font().pointSizeF(), fontBefore, 0.01);
}

// The pages are laid out again hidden; the box being typed in keeps the keyboard through it.
TEST_F(DocumentFormTest, EnlargingAndRestoringLeaveTheKeyboardInItsBox)
{
    loadShownFrame();
    side("1");
    SampleDocument *doc = open(0);
    doc->first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), doc->first);
    frame->ToggleTextZoom();
    EXPECT_EQ(QApplication::focusWidget(), doc->first);
    frame->ToggleTextZoom();
    EXPECT_EQ(QApplication::focusWidget(), doc->first);
}

TEST_F(DocumentFormTest, NarrowWindowsShowTheSheet120TwipsInAndWideOnesCentreIt)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    QMdiSubWindow *sub = subOf(doc);
    // showNormal is called first so the resize is not overridden by the maximized state.
    sub->showNormal();
    // px converts twips to pixels. A window 3000 twips wide is narrower than the 6000-twip sheet.
    sub->resize(PaperPage::px(3000), PaperPage::px(4000));
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->page->sheetPosTwips(), QPoint(120, 120));

    // Focusing the lower box scrolls it into view.
    doc->first->setFocus();
    doc->second->setFocus();
    EXPECT_GT(doc->page->verticalScrollBar()->value(), 0);

    // Once the window fills the area, the sheet is centred with 540 twips taken off. A 7000-twip
    // viewport gives (7000 − 6000 − 540) / 2 = 230; the assert keeps that room positive.
    sub->resize(frame->mdiArea()->viewport()->size());
    QCoreApplication::processEvents();
    const int viewW = PaperPage::twips(doc->page->viewport()->width());
    ASSERT_GT(viewW, SampleDocument::SheetWidth + 540);
    EXPECT_NEAR(doc->page->sheetPosTwips().x(), (viewW - SampleDocument::SheetWidth - 540) / 2, 1);
    EXPECT_EQ(doc->page->sheet()->x(), PaperPage::px(doc->page->sheetPosTwips().x()));
    // The shadow sits 180 twips right of and below the sheet.
    EXPECT_EQ(doc->page->shadow()->pos() - doc->page->sheet()->pos(), QPoint(PaperPage::px(180), PaperPage::px(180)));
}

TEST_F(DocumentFormTest, GridCellsOutsideTheWindowsRulesRefuseTheCursorAndCellsSetTheirHints)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    doc->tlb_ButtonClick(QStringLiteral("page2"));
    doc->grid->setFocus();
    // Cell (2,2) shows the hint for id 117 and turns the input method on, because column 2 uses
    // mode 4.
    doc->entryGrid->MoveTo(2, 2);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("申請を希望する場合はチェックを付けてください。"));
    EXPECT_TRUE(doc->grid->inputMethodOn());
    // Row 1 is refused by the enterable rule, so the cursor stays in row 2.
    press(doc->grid, Qt::Key_Up);  // row 1 is refused
    EXPECT_EQ(doc->grid->activeRow(), 2);
    press(doc->grid, Qt::Key_Left);
    EXPECT_EQ(doc->grid->activeCol(), 1);
    EXPECT_FALSE(doc->grid->inputMethodOn());

    // Delete clears the block and leaves the clipboard alone; the window hears of every cell.
    QGuiApplication::clipboard()->setText(QStringLiteral("クリップ"));
    doc->grid->setText(1, 2, QStringLiteral("x"));
    doc->grid->setText(2, 3, QStringLiteral("y"));
    doc->grid->setSelection({1, 2, 2, 3});
    press(doc->grid, Qt::Key_Delete);
    EXPECT_EQ(doc->stored.value("cell1,2"), QString());
    EXPECT_TRUE(doc->stored.contains("cell2,3"));
    EXPECT_FALSE(doc->grid->hasText(2, 3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("クリップ"));
}

TEST_F(DocumentFormTest, RightClickOpensTheEditMenuOnCellsThatTakeInput)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    doc->tlb_ButtonClick(QStringLiteral("page2"));
    doc->grid->setFocus();
    doc->entryGrid->MoveTo(1, 2);
    QMenu *menu = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUPOPUP2"));
    ASSERT_NE(menu, nullptr);
    // Sends a right press at the cell's centre to the grid viewport, with the matching global
    // position.
    auto rightClick = [&](int col, int row) {
        const QPointF at = doc->grid->cellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, doc->grid->viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(doc->grid->viewport(), &press);
    };
    // Row 1 is not enterable, so no menu appears and the cursor stays in column 1.
    rightClick(3, 1);  // a heading: nothing happens
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(doc->grid->activeCol(), 1);

    // With the clipboard empty, paste is expected to be disabled.
    QGuiApplication::clipboard()->clear();
    rightClick(3, 3);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(doc->grid->activeCol(), 3);
    EXPECT_EQ(doc->grid->activeRow(), 3);
    ssActTlb *tools = frame->ssActTlb();
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUPOPCUT")));
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUPOPDEL")));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUPOPPASTE")));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUPOPROW")));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDITDELCOL")));
    menu->hide();

    // With a block selected, only a click inside it opens the menu.
    doc->grid->setSelection({2, 2, 3, 3});
    rightClick(1, 3);
    EXPECT_FALSE(menu->isVisible());
    rightClick(2, 2);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(doc->grid->isBlockSelected());
    menu->hide();
}

TEST_F(DocumentFormTest, MoveFocusByKeyStepsLikeTabOnlyForPlainEnterDownAndUp)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    doc->first->setFocus();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget *to;
        int keyAfter;
    };
    // Shift+Down and A are left alone with the key unchanged. Enter, Up and Down move focus like
    // Tab and Shift+Tab and zero the key passed by reference.
    for (const Case &c : {Case{Qt::Key_Down, Qt::ShiftModifier, doc->first, Qt::Key_Down},
                          Case{Qt::Key_A, Qt::NoModifier, doc->first, Qt::Key_A},
                          Case{Qt::Key_Return, Qt::NoModifier, doc->second, 0},
                          Case{Qt::Key_Up, Qt::NoModifier, doc->first, 0},
                          Case{Qt::Key_Down, Qt::NoModifier, doc->second, 0}}) {
        int key = c.key;
        MdlMain::MoveFocusByKey(key, c.modifiers);
        EXPECT_EQ(key, c.keyAfter);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.key;
    }
    doc->second->setText(QStringLiteral("全部選ぶ"));
    doc->second->deselect();
    MdlMain::SelectAllText(doc->second);
    EXPECT_EQ(doc->second->selectedText(), QStringLiteral("全部選ぶ"));
}

// The toolbar's buttons follow the window's inputs, wherever the window made them: the window opens in
// its first box, Enter and the arrows walk the boxes alone, round from the last to the first, Tab goes
// on from the last box to the buttons, and Return presses one, the keyboard landing in its page.
TEST_F(DocumentFormTest, TabReachesTheToolbarAfterTheInputsWhichEnterAndTheArrowsWalkAlone)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    // Activating the frame puts the keyboard in the window's first box.
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    EXPECT_EQ(QApplication::focusWidget(), doc->first);
    press(doc->first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), doc->second);
    press(doc->second, Qt::Key_Return);
    // Enter from the last box goes round to the first box, not on to the toolbar.
    EXPECT_EQ(QApplication::focusWidget(), doc->first) << "Enter left the boxes";
    press(doc->first, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), doc->second) << "Up left the boxes";

    // Maps a toolbar key to the widget that shows its action.
    const auto button = [doc](const char *key) { return doc->tlb->widgetForAction(doc->Button(QString::fromLatin1(key))); };
    press(doc->second, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button("close"));
    // 頁1 is the page shown and 前の書類 has no document before it: Tab passes them.
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button("page2"));
    // Return on page2 shows the grid page, and the keyboard goes to the grid.
    press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(doc->visiblePage(), doc->grid);
    EXPECT_EQ(QApplication::focusWidget(), doc->grid);
    // Shift+Tab from the first box goes back to the last button.
    doc->tlb_ButtonClick(QStringLiteral("page1"));
    EXPECT_EQ(QApplication::focusWidget(), doc->first);
    // Backtab from the first box wraps to the last toolbar button.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(doc->first, &back);
    EXPECT_EQ(QApplication::focusWidget(), button("nextfrm"));
}

// Ctrl+PageDown and Ctrl+PageUp turn the pages round, ahead of a box's or a grid's own keys, and the
// keyboard lands in the page shown: a grid page's grid, a sheet's first box.
TEST_F(DocumentFormTest, CtrlPageDownAndCtrlPageUpTurnThePagesRoundIntoThePageShown)
{
    loadShownFrame();
    side("0");
    SampleDocument *doc = open(0);
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    doc->second->setFocus(Qt::TabFocusReason);
    // Four turns starting on the sheet: each step flips the page, and after four the window is
    // back where it began.
    const struct {
        int key;
        QWidget *page, *focus;
    } turns[] = {
        {Qt::Key_PageDown, doc->grid, doc->grid}, {Qt::Key_PageDown, doc->page, doc->first},
        {Qt::Key_PageUp, doc->grid, doc->grid},   {Qt::Key_PageUp, doc->page, doc->first},
    };
    for (const auto &t : turns) {
        // Sent through the application's key path, so the page turn is handled before the focused
        // box or grid sees the key.
        windowinput::systemKey(t.key, QString(), Qt::ControlModifier);
        EXPECT_EQ(doc->visiblePage(), t.page);
        EXPECT_EQ(QApplication::focusWidget(), t.focus)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }
    // From a cell being typed: the cell is stored.
    windowinput::systemKey(Qt::Key_PageDown, QString(), Qt::ControlModifier);
    doc->grid->setActiveCell(1, 2);
    windowinput::systemKey(Qt::Key_7, QStringLiteral("7"));
    ASSERT_TRUE(doc->grid->editMode());
    // Turning the page while the cell is being edited first stores the cell as "7", then shows the
    // sheet.
    windowinput::systemKey(Qt::Key_PageUp, QString(), Qt::ControlModifier);
    EXPECT_EQ(doc->visiblePage(), doc->page);
    EXPECT_EQ(doc->stored.value(QStringLiteral("cell1,2")), QStringLiteral("7"));
}
