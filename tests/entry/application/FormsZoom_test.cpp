/*
 * Checks how DocumentForm::ChangeSize responds to gTextZoomFactor. The grid windows, documents 1
 * and 3, scale their grid's column widths, row heights and font, and they return to their first
 * sizes after the inverse factor. The paper windows, documents 2 and 5, scale their sheet, their
 * placed controls and their fonts. open<T>(n) comes from the fixture and returns the window for
 * document n. Sizes are compared within a tolerance of one unit, because each size is rounded
 * after scaling.
 */
#include "FormsFixture.h"

#include "entry/application/frm3_5Taisyoku.h"
#include "entry/application/frmGyotaiCompany.h"
#include "entry/application/frmKojiUti.h"
#include "entry/application/frmSikakuSyokuin.h"
#include "entry/common/PaperPage.h"

#include <QLineEdit>
#include <QPushButton>

using namespace formstest;

namespace {

// The text zoom of the four windows: 1.3 up, then back by its inverse.
class FormsZoomTest : public FormsTest {
protected:
    void TearDown() override
    {
        // Resets the global even when an assertion ended the test partway through a zoom, so no
        // later test starts with a factor other than 1.0.
        gTextZoomFactor = 1.0;
        FormsTest::TearDown();
    }

    // The factor is in force only for this one ChangeSize call, and it acts on the current sizes.
    // So 1.3 followed by 1/1.3 brings the window back to where it started.
    static void zoom(DocumentForm *w, double factor)
    {
        gTextZoomFactor = factor;
        w->ChangeSize();
        gTextZoomFactor = 1.0;
    }

    // Every column width and row height of a grid, to compare before and after.
    static std::vector<int> sizes(const platform::SpreadGrid *g)
    {
        // Both loops include index 0 and the maximum index. A grid with maxCols 5 and maxRows 10
        // therefore gives 6 + 11 = 17 values.
        std::vector<int> v;
        for (int c = 0; c <= g->maxCols(); ++c)
            v.push_back(g->colWidth(c));
        for (int r = 0; r <= g->maxRows(); ++r)
            v.push_back(g->rowHeight(r));
        return v;
    }

    // A tolerance of 1 absorbs rounding. For example, a width of 75 × 1.3 = 97.5 may be stored as
    // 97 or 98. Coming back, 97 / 1.3 ≈ 74.6 rounds to 75.
    static void expectScaled(const std::vector<int> &before, const std::vector<int> &after, double factor)
    {
        // In this void helper, ASSERT_EQ leaves the helper only, not the test. It also keeps the
        // loop from indexing past the end of the shorter vector.
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_NEAR(after[i], before[i] * factor, 1) << "size " << i;
    }
};

}  // namespace

TEST_F(FormsZoomTest, TheGridWindowsScaleTheirGridOnlyAndComeBack)
{
    // The lambdas in the table capture nothing, so they convert to these plain function pointers.
    struct Case {
        int document;
        platform::SpreadGrid *(*grid)(DocumentForm *);
        QWidget *(*fixed)(DocumentForm *);  // a control of the title strip that keeps its size
    };
    // Document 3 has no fixed control, so the size check on the title strip is skipped for it.
    const Case cases[] = {
        {1, [](DocumentForm *w) { return static_cast<frmKojiUti *>(w)->ssKoji; },
         [](DocumentForm *w) -> QWidget * { return static_cast<frmKojiUti *>(w)->cmdKojiRef; }},
        {3, [](DocumentForm *w) { return static_cast<frmSikakuSyokuin *>(w)->ssSikaku; }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document);
        auto *w = open<DocumentForm>(c.document);
        ASSERT_NE(w, nullptr);
        platform::SpreadGrid *g = c.grid(w);
        const std::vector<int> before = sizes(g);
        const double points = g->font().pointSizeF();
        const QSize fixedSize = c.fixed ? c.fixed(w)->size() : QSize();

        zoom(w, 1.3);
        expectScaled(before, sizes(g), 1.3);
        EXPECT_NEAR(g->font().pointSizeF(), points * 1.3, 0.01);
        if (c.fixed) {
            EXPECT_EQ(c.fixed(w)->size(), fixedSize);
        }

        // Compared against the original sizes with factor 1.0. Any drift from the two rounding
        // steps must stay within one unit.
        zoom(w, 1 / 1.3);
        expectScaled(before, sizes(g), 1.0);
        EXPECT_NEAR(g->font().pointSizeF(), points, 0.01);
    }
}

// On the paper windows, the sheet size in twips scales by the factor itself. The placed controls
// scale in both position and size.
TEST_F(FormsZoomTest, ThePaperWindowsWidenTheirSheetByTheFactorItself)
{
    auto *gyotai = open<frmGyotaiCompany>(2);
    ASSERT_NE(gyotai, nullptr);
    const QSizeF sheet = gyotai->picPage->sheetTwips();
    const std::vector<int> subsidiaries = sizes(gyotai->sprKogaisya);
    const QRectF box = gyotai->PlacedTwips(gyotai->txtInp[5]);
    zoom(gyotai, 1.3);
    EXPECT_NEAR(gyotai->picPage->sheetTwips().width(), sheet.width() * 1.3, 1);
    EXPECT_NEAR(gyotai->picPage->sheetTwips().height(), sheet.height() * 1.3, 1);
    expectScaled(subsidiaries, sizes(gyotai->sprKogaisya), 1.3);
    // Comparing the right edge checks the box's position and its width together.
    EXPECT_NEAR(gyotai->PlacedTwips(gyotai->txtInp[5]).right(), box.right() * 1.3, 1);
    // The widened sheet still holds its widest control.
    EXPECT_LE(gyotai->PlacedTwips(gyotai->sprKennin).right(), gyotai->picPage->sheetTwips().width());
    zoom(gyotai, 1 / 1.3);
    EXPECT_NEAR(gyotai->picPage->sheetTwips().width(), sheet.width(), 1);

    auto *taisyoku = open<frm3_5Taisyoku>(5);
    ASSERT_NE(taisyoku, nullptr);
    const QSizeF page = taisyoku->picPage->sheetTwips();
    const QRectF button = taisyoku->PlacedTwips(taisyoku->cmdSprad);
    const double points = taisyoku->cmdSprad->font().pointSizeF();
    zoom(taisyoku, 1.3);
    EXPECT_NEAR(taisyoku->picPage->sheetTwips().width(), page.width() * 1.3, 1);
    const QRectF zoomed = taisyoku->PlacedTwips(taisyoku->cmdSprad);
    EXPECT_NEAR(zoomed.left(), button.left() * 1.3, 1);
    EXPECT_NEAR(zoomed.top(), button.top() * 1.3, 1);
    EXPECT_NEAR(zoomed.width(), button.width() * 1.3, 1);
    EXPECT_NEAR(zoomed.height(), button.height() * 1.3, 1);
    // The font check here allows 0.1 point, compared with 0.01 in the grid test.
    EXPECT_NEAR(taisyoku->cmdSprad->font().pointSizeF(), points * 1.3, 0.1);
}
