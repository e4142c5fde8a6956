/*
 * Drives the print preview through the print menu command against sheets the fixture adds. It
 * checks the page status text, which page and zoom buttons are on, the drawn picture, and what
 * page setup and printing do to the zoom. frmPreviewSheet keeps one instance, reached through
 * instance(), which open() creates and TearDown closes and deletes. Two tests install an MDIMain
 * as gMainForm and check that the frame, hidden while the preview is in front, and the property
 * window come back in every order of activation and closing. One of them swaps in a source that
 * throws while counting pages.
 */
#include "print/PrintWindowFixture.h"

#include "print/frmPageSet.h"
#include "print/frmPreviewSheet.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QWindow>

#include <functional>
#include <stdexcept>

using namespace printtest;

namespace {

class Preview : public PrintWindowTest {
protected:
    void TearDown() override
    {
        // The preview is closed and deleted before the base TearDown, so instance() in the next
        // test finds no window left from this one.
        if (frmPreviewSheet *p = frmPreviewSheet::instance()) {
            p->close();
            delete p;
        }
        PrintWindowTest::TearDown();
    }
    frmPreviewSheet *open(const QString &sheet)
    {
        // Selects tab 1 and the sheet name, runs the preview command, and calls tmrStart_Timer
        // itself so the pages and picture are in place on return; it returns null when no preview
        // was made.
        navigator.tab = 1;
        gCurrentSheetName = sheet;
        printCommands::mnuFilePreview_Click();
        frmPreviewSheet *p = frmPreviewSheet::instance();
        if (p)
            p->tmrStart_Timer();
        return p;
    }
    bool enabled(frmPreviewSheet *p, const char *key) { return p->button(QString::fromLatin1(key))->isEnabled(); }
    // Whether the shown picture holds ink in a band of its width (the labels sit at the top left).
    static bool hasInk(const QImage &image, QRect area)
    {
        // The area is inclusive on all sides, and a pixel with a gray level under 128 counts as
        // ink.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }
};

TEST_F(Preview, ThreePagesStartOnPageOne)
{
    addLabelledSheet(QStringLiteral("三頁"), 3);
    frmPreviewSheet *p = open(QStringLiteral("三頁"));
    ASSERT_TRUE(p);
    EXPECT_TRUE(gPreviewShown);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("印刷プレビュー"));
    // On page 1 of 3, page0 and page1 are off and page2 and page3 are on; page3 brings the last
    // page, where page2 and page3 turn off.
    EXPECT_EQ(p->stsPanel1->text(), QStringLiteral("1/3ページ"));
    EXPECT_FALSE(enabled(p, "page0"));
    EXPECT_FALSE(enabled(p, "page1"));
    EXPECT_TRUE(enabled(p, "page2"));
    EXPECT_TRUE(enabled(p, "page3"));
    p->tlb_ButtonClick(QStringLiteral("page2"));
    EXPECT_EQ(p->stsPanel1->text(), QStringLiteral("2/3ページ"));
    EXPECT_TRUE(enabled(p, "page0"));
    p->tlb_ButtonClick(QStringLiteral("page3"));
    EXPECT_EQ(p->mintCurpage, 3);
    EXPECT_FALSE(enabled(p, "page2"));
    EXPECT_FALSE(enabled(p, "page3"));
    p->tlb_ButtonClick(QStringLiteral("close"));
    EXPECT_FALSE(gPreviewShown);
}

TEST_F(Preview, OnePageDisablesEveryPageButton)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_TRUE(p);
    for (const char *key : {"page0", "page1", "page2", "page3"})
        EXPECT_FALSE(enabled(p, key)) << key;
    EXPECT_EQ(p->stsPanel1->text(), QStringLiteral("1/1ページ"));
}

TEST_F(Preview, ZoomStepsAndTheirLimits)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_TRUE(p);
    // The zoom starts at 100 and moves in steps of 20. Four zoom0 clicks reach 180 and the fifth
    // 200, where zoom0 turns off and the picture is about twice as wide, within 2 pixels. Nine
    // zoom1 clicks go from 200 down to 20, where zoom1 turns off.
    const QSize natural = p->picture().size();
    for (int i = 0; i < 4; ++i)
        p->tlb_ButtonClick(QStringLiteral("zoom0"));
    EXPECT_EQ(p->msngPrevZoom, 180);
    EXPECT_TRUE(enabled(p, "zoom0"));
    p->tlb_ButtonClick(QStringLiteral("zoom0"));
    EXPECT_EQ(p->msngPrevZoom, 200);
    EXPECT_FALSE(enabled(p, "zoom0"));
    EXPECT_EQ(p->stsPanel2->text(), QStringLiteral("ズーム200%"));
    EXPECT_NEAR(p->picture().width(), natural.width() * 2, 2);
    for (int i = 0; i < 9; ++i)
        p->tlb_ButtonClick(QStringLiteral("zoom1"));
    EXPECT_EQ(p->msngPrevZoom, 20);
    EXPECT_FALSE(enabled(p, "zoom1"));
    EXPECT_TRUE(enabled(p, "zoom0"));
}

TEST_F(Preview, PageSetupAndPrintingOpenBothZoomDirectionsAgain)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_TRUE(p);
    // Each helper prepares the answers before the button click that opens the dialogs; pageSetupOK
    // confirms frmPageSet with OK.
    auto pageSetupOK = [this] {
        modals.script([](QDialog &d) {
            dynamic_cast<frmPageSet &>(d).OK();
            return d.result();
        });
    };
    auto printOne = [this] {
        scriptPrintDialog();
        scriptStatusWindow();
    };
    struct Case {
        const char *button;
        std::function<void()> script;
        const char *limit;  // the zoom button pressed until it turns off
    } cases[] = {
        {"pageset", pageSetupOK, "zoom0"},
        {"pageset", pageSetupOK, "zoom1"},
        {"print", printOne, "zoom0"},
        {"print", printOne, "zoom1"},
    };
    // Each case first presses one zoom button until it turns off, then checks that page setup or
    // printing puts the zoom back to 100 with both zoom buttons on.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " after " << c.limit);
        while (enabled(p, c.limit))
            p->tlb_ButtonClick(QString::fromLatin1(c.limit));
        c.script();
        p->tlb_ButtonClick(QString::fromLatin1(c.button));
        EXPECT_EQ(p->msngPrevZoom, 100);
        EXPECT_EQ(p->stsPanel2->text(), QStringLiteral("ズーム100%"));
        EXPECT_TRUE(enabled(p, "zoom0"));
        EXPECT_TRUE(enabled(p, "zoom1"));
    }
}

TEST_F(Preview, EveryToolbarButtonShowsItsPicture)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_TRUE(p);
    for (const char *key : {"print", "pageset", "page0", "page1", "page2", "page3", "zoom0", "zoom1", "close"})
        EXPECT_FALSE(p->button(QString::fromLatin1(key))->icon().isNull()) << key;
}

TEST_F(Preview, PrintTypeIsStored)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    gAppOptions.PrtType = 2;
    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cboPrtType->currentIndex(), 2);
    EXPECT_EQ(p->cboPrtType->itemText(3), QStringLiteral("ユーザー設定"));
    p->cboPrtType->setCurrentIndex(1);
    EXPECT_EQ(gAppOptions.PrtType, 1);
}

TEST_F(Preview, TwoUpSheetOfFivePagesShowsThreePapers)
{
    auto sheet = addLabelledSheet(QStringLiteral("二面"), 5, true);
    // Page 2 of a pair sits in the right half of the turned paper.
    sheet->PrtPosiX = 8000;
    frmPreviewSheet *p = open(QStringLiteral("二面"));
    ASSERT_TRUE(p);
    // Five pages fill three papers, while gPrintPageCount keeps the 5 pages of the sheet.
    EXPECT_EQ(p->pageCount(), 3);
    EXPECT_EQ(gPrintPageCount, 5);
    EXPECT_EQ(p->stsPanel1->text(), QStringLiteral("1/3ページ"));
    const QImage &image = p->picture();
    // The bands use 8000 / 15 = 533 and 2000 / 15 = 133 pixels: the left band ends where the right
    // one starts, both 30 pixels high at the top where the labels sit.
    const QRect left(0, 0, 8000 / 15, 30), right(8000 / 15, 0, 2000 / 15, 30);
    EXPECT_TRUE(hasInk(image, left));
    EXPECT_TRUE(hasInk(image, right));
    p->tlb_ButtonClick(QStringLiteral("page3"));
    EXPECT_EQ(p->stsPanel1->text(), QStringLiteral("3/3ページ"));
    // Page 5 alone: nothing in the second half.
    EXPECT_TRUE(hasInk(p->picture(), left));
    EXPECT_FALSE(hasInk(p->picture(), right));
}

TEST_F(Preview, PageSetupCancelledKeepsThePicture)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_TRUE(p);
    // Cancelling page setup keeps picPrev's size; confirming landscape makes it wider than tall.
    const QSize before = p->picPrev->size();
    scriptCancel();
    p->tlb_ButtonClick(QStringLiteral("pageset"));
    EXPECT_EQ(p->picPrev->size(), before);
    // Landscape: the picture turns.
    modals.script([](QDialog &d) {
        auto &dialog = dynamic_cast<frmPageSet &>(d);
        dialog.optLandscape->setChecked(true);
        dialog.OK();
        return d.result();
    });
    p->tlb_ButtonClick(QStringLiteral("pageset"));
    EXPECT_GT(p->picPrev->width(), p->picPrev->height());
}

// Print data that cannot count the pages of any sheet.
struct UncountableData : PrintDataSource {
    // Every call but GetSheetPageCount returns empty data, and GetSheetPageCount throws
    // std::runtime_error, so loading the preview fails.
    QString GetPrintData(int, int, int, int, const QString &, int, int, bool, int, int) override { return {}; }
    uint8_t GetCheckData(int, int, int, int, int, int) override { return 0; }
    int GetSheetPageCount(const CDesignSheet &) override { throw std::runtime_error("damaged records"); }
    void BuildKyokaList() override {}
};

// The preview hides the main frame when it comes to the front; once it is gone the frame must be
// there again, whatever order the window system reports activation and closing in (without a window
// manager the activation may arrive with the very click that closes the preview).
TEST_F(Preview, TheMainFrameComesBackWhateverOrderTheEventsArriveIn)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    MDIMain frame;
    mdlControlform::gMainForm = &frame;
    enum Step { Activate, CloseButton, Escape, CloseBox };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        bool loadFails;
    } cases[] = {
        {"activated, then 閉じる", {Activate, CloseButton}, false},
        {"閉じる as the first click: activated after the close", {CloseButton, Activate}, false},
        {"closed before any activation", {CloseButton}, false},
        {"Escape", {Activate, Escape}, false},
        {"Escape before the activation", {Escape, Activate}, false},
        {"the close box", {Activate, CloseBox}, false},
        {"the close box before the activation", {CloseBox, Activate}, false},
        {"the pages cannot be counted while loading", {}, true},
    };
    // For each case the frame is shown again and the data source chosen; when loading fails, an OK
    // answer is queued for the error prompt.
    UncountableData uncountable;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame.show();
        mdlPrintSheet::gPrintData = c.loadFails ? &uncountable : nullptr;
        if (c.loadFails)
            prompts.answer(platform::vbOK);
        navigator.tab = 1;
        gCurrentSheetName = QStringLiteral("一頁");
        printCommands::mnuFilePreview_Click();
        // The QPointer turns null once the preview is deleted, so the step loop stops and the
        // checks below can tell whether it is gone.
        QPointer<frmPreviewSheet> p = frmPreviewSheet::instance();
        EXPECT_EQ(p == nullptr, c.loadFails);
        for (Step step : c.steps) {
            if (!p)
                break;
            switch (step) {
            case Activate:
                QApplication::setActiveWindow(p);
                break;
            case CloseButton:
                p->button(QStringLiteral("close"))->trigger();
                break;
            case Escape: {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(p->focusWidget() ? p->focusWidget() : p.data(), &press);
                break;
            }
            case CloseBox:
                p->windowHandle()->close();
                break;
            }
        }
        // Posted deferred deletions run first, so a deletion the close posted is done before the
        // checks. A failed load must leave the frame shown and exactly one prompt naming the
        // preview.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame.isVisible());
        EXPECT_FALSE(p) << "the preview is still open";
        EXPECT_FALSE(gPreviewShown);
        if (c.loadFails) {
            ASSERT_EQ(prompts.shown().size(), 1);
            EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("印刷プレビュー")))
                << prompts.shown()[0].text.toStdString();
            prompts.clear();
        }
        // Deleting through the QPointer does nothing when the preview is gone, and removes a
        // leftover one otherwise, so each case starts with no preview.
        delete p.data();
    }
    mdlPrintSheet::gPrintData = nullptr;
    mdlControlform::gMainForm = nullptr;
}

// The designer's property window steps aside for the preview. It comes back only once the frame is
// back: shown while the frame was still away, it lay below the frame, out of reach of keyboard and
// mouse.
TEST_F(Preview, ThePropertyWindowComesBackOverTheFrame)
{
    addLabelledSheet(QStringLiteral("一頁"), 1);
    MDIMain frame;
    mdlControlform::gMainForm = &frame;
    QWidget property(&frame, Qt::Tool);
    mdlControlform::gPropertyForm = &property;
    mdlControlform::gPropertyShow = true;
    // The filter records, at each Show of the property window, whether the frame was visible then;
    // it returns false, so the event still reaches the window.
    struct ShownOver : QObject {
        QWidget *frame = nullptr;
        std::vector<bool> frameThere;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                frameThere.push_back(frame->isVisible());
            return false;
        }
    } watch;
    watch.frame = &frame;
    frame.show();
    property.show();
    property.installEventFilter(&watch);

    frmPreviewSheet *p = open(QStringLiteral("一頁"));
    ASSERT_NE(p, nullptr);
    // Opening the preview hides the property window at once, and activating the preview hides the
    // frame.
    EXPECT_FALSE(property.isVisible());
    QApplication::setActiveWindow(p);
    ASSERT_FALSE(frame.isVisible()) << "the preview stands alone";
    p->button(QStringLiteral("close"))->trigger();
    QCoreApplication::processEvents();

    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(property.isVisible());
    // Exactly one Show is expected after the close, and the frame must already be visible at that
    // moment.
    ASSERT_EQ(watch.frameThere.size(), 1u);
    EXPECT_TRUE(watch.frameThere[0]) << "the property window was shown while the frame was away";
    property.removeEventFilter(&watch);
    mdlControlform::gPropertyForm = nullptr;
    mdlControlform::gPropertyShow = false;
    mdlControlform::gMainForm = nullptr;
}

}  // namespace
