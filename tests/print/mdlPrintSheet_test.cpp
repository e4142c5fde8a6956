#include "print/PrintSheetCommon.h"
#include "print/basGet1WidthPixel.h"
#include "print/mdlAPIDraw.h"
#include "print/mdlComCheck.h"
#include "print/mdlFigureDrawEx.h"
#include "print/mdlPrintJob.h"
#include "print/wrappers/RecordingDevice.h"
#include "print/PrintTestSupport.h"

#include "data/RecordSet.h"
#include "layout/CStdFont.h"
#include "platform/Prompts.h"
#include "support/MetafileFixtures.h"
#include "support/PictureStandIns.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include "layout/StdPicture.h"

#include <QBuffer>
#include <QScopeGuard>

#include <gtest/gtest.h>
#include <cmath>
#include <utility>

using namespace mdlPrintSheet;
using printtest::SheetFixture;

namespace {

// 1440 dots per inch: one twip is one pixel at zoom 1.
constexpr int kDpi = 1440;

std::shared_ptr<gdi::Font> fontOfHeight(int height)
{
    gdi::LogFont font;
    font.height = height;
    return gdi::CreateFontIndirect(font);
}

TEST(PrintGate, TableOfPrintTypes)
{
    using R = GateRow;
    struct Case {
        R row;
        int printType, prt;
        bool drawn;
    };
    const Case cases[] = {
        // 全て: everything.
        {R::Plain, 0, 1, true}, {R::DataFields, 0, 1, true}, {R::FrameBoxes, 0, 1, true},
        // データのみ: data always, the rest only when always printed.
        {R::Pictures, 1, 0, true}, {R::DataFields, 1, 1, true}, {R::FrameTexts, 1, 0, true},
        {R::CheckMarks, 1, 0, true}, {R::Plain, 1, 0, false}, {R::Plain, 1, 2, true},
        {R::FrameBoxes, 1, 0, false}, {R::FrameBoxes, 1, 2, true}, {R::Lines, 1, 0, false}, {R::Lines, 1, 2, true},
        // データ以外: the reverse.
        {R::Pictures, 2, 0, false}, {R::Pictures, 2, 2, true}, {R::DataFields, 2, 0, false},
        {R::CheckMarks, 2, 2, true}, {R::Plain, 2, 1, true}, {R::FrameBoxes, 2, 0, true}, {R::Lines, 2, 1, true},
        // ユーザー設定: by prt; other values print frames, check marks and lines only.
        {R::Plain, 3, 0, true}, {R::Plain, 3, 1, false}, {R::Plain, 3, 2, true}, {R::Plain, 3, -1, false},
        {R::DataFields, 3, 7, false}, {R::Pictures, 3, -1, false}, {R::FrameTexts, 3, -1, true},
        {R::FrameBoxes, 3, 5, true}, {R::CheckMarks, 3, -1, true}, {R::Lines, 3, -1, true}, {R::Lines, 3, 1, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PassesGate(c.row, c.printType, c.prt, kModePrint), c.drawn)
            << "row " << int(c.row) << " type " << c.printType << " prt " << c.prt;
        EXPECT_TRUE(PassesGate(c.row, c.printType, c.prt, kModeDesign));
    }
}

TEST(PrintHelpers, TextFormatsByPlacement)
{
    const uint32_t expected[] = {0, 1, 2, 36, 37, 38, 40, 41, 42};
    for (int align = 0; align <= 8; ++align) {
        EXPECT_EQ(GetDrawTextFormat(align, false), expected[align]);
        EXPECT_EQ(GetDrawTextFormat(align, true), expected[align] | 16u);
    }
    EXPECT_EQ(GetDrawTextFormat(9, false), 0u);
    EXPECT_EQ(GetDrawTextFormat(-1, true), 16u);
}

TEST(PrintHelpers, NormalizeDegreesAndLineUnits)
{
    EXPECT_DOUBLE_EQ(mdlComCheck::NormalizeDegrees(-90), 270);
    EXPECT_DOUBLE_EQ(mdlComCheck::NormalizeDegrees(720), 0);
    EXPECT_DOUBLE_EQ(mdlComCheck::NormalizeDegrees(359.9999999999999), 0);
    EXPECT_DOUBLE_EQ(mdlComCheck::NormalizeDegrees(1e-13), 0);
    EXPECT_DOUBLE_EQ(mdlComCheck::NormalizeDegrees(45), 45);
    EXPECT_DOUBLE_EQ(mdlComCheck::NormalizeDegrees(NAN), 0);

    RecordingDevice screen(96, gdi::DT_RASDISPLAY), printer(600, gdi::DT_RASPRINTER), camera(96, gdi::DT_RASCAMERA);
    EXPECT_NEAR(basGet1WidthPixel::GetLineUnitPixels(&screen, 2.0), 0.47244, 1e-4);  // zoom does not enter
    EXPECT_NEAR(basGet1WidthPixel::GetLineUnitPixels(&printer, 1.0), 2.95275, 1e-4);
    EXPECT_NEAR(basGet1WidthPixel::GetLineUnitPixels(&printer, 2.0), 5.9055, 1e-3);
    EXPECT_EQ(basGet1WidthPixel::GetLineUnitPixels(&camera, 1.0), 0);
    EXPECT_FLOAT_EQ(basGet1WidthPixel::GetTwipsPerPixelX(&screen), 15.0f);
}

TEST(DrawingPrimitives, DashStylesScaleWithTheUnit)
{
    struct Case {
        int style;
        QVector<double> dashes;
    };
    // Dash unit 1.5: each element n × 2 × 1.5, rounded half to even, at least 1.
    const Case cases[] = {{0, {}}, {1, {75, 24}}, {2, {12, 12}}, {3, {45, 24, 12, 24}},
                          {4, {45, 18, 18, 18, 18, 18}}, {-3, {12, 12}}, {9, {}}};
    for (const Case &c : cases) {
        auto pen = mdlFigureDrawEx::CreateStyledPen(0xFF, c.style, 3, 1.5);
        EXPECT_EQ(pen->dashes, c.dashes) << c.style;
        EXPECT_EQ(pen->style, c.dashes.isEmpty() ? gdi::PS_SOLID : gdi::PS_USERSTYLE);
        EXPECT_EQ(pen->endCap, gdi::PS_ENDCAP_FLAT);
        EXPECT_EQ(pen->width, 3);
    }
    // A unit of 0 (a device that is neither screen nor printer) still gives elements of 1.
    EXPECT_EQ(mdlFigureDrawEx::StyledDashes(2, 0), (QVector<double>{1, 1}));

    RecordingDevice dc(kDpi);
    const auto ownPen = dc.currentPen();
    EXPECT_EQ(mdlFigureDrawEx::DrawStyledLine(&dc, 0.5, 1.5, 10.4, 1.5, gdi::RGB(1, 2, 3), 0, 3, 1), 1);
    const auto line = dc.callsOf("Line").at(0);
    EXPECT_EQ(line.points, (QVector<QPoint>{{0, 2}, {10, 2}}));
    EXPECT_EQ(line.pen.width, 3);
    EXPECT_EQ(dc.currentPen(), ownPen);  // the previous pen is back
}

TEST(DrawingPrimitives, EllipsePatterns)
{
    RecordingDevice dc(kDpi);
    EXPECT_EQ(mdlFigureDrawEx::DrawStyledEllipse(&dc, 0, 0, 10, 10, 0, 1, 1, 0xFF, 1), 1);
    EXPECT_EQ(dc.callsOf("Ellipse").at(0).brush.style, gdi::BS_NULL);
    EXPECT_EQ(mdlFigureDrawEx::DrawStyledEllipse(&dc, 0, 0, 10, 10, 0, 1, 9, 0xFF, 1), 0);
    EXPECT_EQ(dc.callsOf("Ellipse").size(), 1u);
    mdlFigureDrawEx::DrawStyledEllipse(&dc, 0, 0, 10, 10, 0, 1, 6, 0xFF, 1);
    EXPECT_EQ(dc.callsOf("Ellipse").at(1).brush.hatch, gdi::HS_CROSS);
}

TEST(DrawingPrimitives, ArcsAndFullEllipses)
{
    RecordingDevice dc(kDpi);
    // Start 0, end 360: a closed figure; start 0, end 90: an open quarter.
    mdlAPIDraw::DrawEllipseArc(&dc, 100, 100, 50, 50, 0, 0, 360, 0, 0, 0, 1, 1);
    mdlAPIDraw::DrawEllipseArc(&dc, 100, 100, 50, 50, 0, 0, 90, 0, 0, 0, 1, 1);
    ASSERT_EQ(dc.callsOf("Polygon").size(), 1u);
    ASSERT_EQ(dc.callsOf("Polyline").size(), 1u);
    const auto quarter = dc.callsOf("Polyline").at(0).points;
    // Angles are negated for the page's downward y axis: 0 to 90 runs from 6 o'clock to 3.
    EXPECT_EQ(quarter.first(), QPoint(100, 150));
    EXPECT_EQ(quarter.last(), QPoint(150, 100));
    EXPECT_EQ(quarter.size(), 19);  // 270, every 5 degrees, 360

    // A printer spaces its points by the line unit: many more points on a large circle.
    RecordingDevice printer(600, gdi::DT_RASPRINTER);
    QVector<double> xs, ys;
    int count = 0;
    mdlAPIDraw::BuildEllipsePoints(&printer, xs, ys, count, 0, 0, 1000, 1000, 0, 0, 90, 1);
    EXPECT_GT(count, 100);
    EXPECT_NEAR(xs.last(), 0, 1e-9);
    EXPECT_NEAR(ys.last(), 1000, 1e-9);
}

TEST(PrintHelpers, EqualSpacing)
{
    RecordingDevice dc(kDpi);
    dc.SelectObject(fontOfHeight(20));  // 10 pixels a byte
    DrawEqualSpacedText(&dc, QStringLiteral("ABC"), dwRECT(0, 0, 300, 100), 2);
    auto calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 3u);
    // Centres from 5 to 295, the middle letter exactly between.
    EXPECT_EQ(calls[0].rect.left(), 0);
    EXPECT_EQ(calls[1].rect.left(), 145);
    EXPECT_EQ(calls[2].rect.left(), 290);
    EXPECT_EQ(calls[0].rect.top(), 80);  // bottom row

    dc.clear();
    DrawEqualSpacedText(&dc, QStringLiteral("山A"), dwRECT(100, 0, 400, 50), 0);
    calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rect.left(), 100);              // first at the left edge
    EXPECT_EQ(calls[1].rect.left() + 10, 400);        // last ends at the right edge
    dc.clear();
    DrawEqualSpacedText(&dc, QStringLiteral("一"), dwRECT(0, 0, 100, 50), 1);
    EXPECT_EQ(dc.callsOf("DrawText").at(0).format, gdi::DT_CENTER);
    dc.clear();
    DrawEqualSpacedText(&dc, QString(), dwRECT(0, 0, 100, 50), 1);
    EXPECT_TRUE(dc.calls().empty());
}

TEST(PrintHelpers, WordWrapSkipsEmptyParagraphsAndPlacesLines)
{
    RecordingDevice dc(kDpi);
    dc.SelectObject(fontOfHeight(20));
    DrawWrappedText(&dc, QStringLiteral("ab\r\n\r\ncd"), dwRECT(0, 0, 200, 100), 0, 0x0000FF);
    auto calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rect.top(), 0);
    EXPECT_EQ(calls[1].rect.top(), 20);
    EXPECT_EQ(calls[1].textColor, 0x0000FFu);

    // Twelve double-byte characters in a box of 100 pixels: 5 to a line; centred in the middle row.
    dc.clear();
    DrawWrappedText(&dc, QStringLiteral("あいうえおかきくけこさし"), dwRECT(0, 0, 100, 100), 4, 0);
    calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, QStringLiteral("あいうえお"));
    EXPECT_EQ(calls[2].text, QStringLiteral("さし"));
    EXPECT_EQ(calls[0].rect.top(), 20);  // (100 − 60) \ 2
    EXPECT_EQ(calls[2].rect.left(), 30);  // (100 − 40) \ 2
    // Bottom right: the last line ends at the box bottom, right-aligned.
    dc.clear();
    DrawWrappedText(&dc, QStringLiteral("あいうえおかきくけこさし"), dwRECT(0, 0, 100, 100), 8, 0);
    calls = dc.callsOf("DrawText");
    EXPECT_EQ(calls[2].rect.top(), 80);
    EXPECT_EQ(calls[2].rect.left(), 60);
    // Lines below the box are cut away; a character wider than the box ends its paragraph.
    dc.clear();
    DrawWrappedText(&dc, QStringLiteral("あいうえおかきくけこさし"), dwRECT(0, 0, 100, 30), 0, 0);
    EXPECT_EQ(dc.callsOf("DrawText").size(), 2u);
    dc.clear();
    DrawWrappedText(&dc, QStringLiteral("あいう"), dwRECT(0, 0, 15, 100), 0, 0);
    EXPECT_TRUE(dc.callsOf("DrawText").empty());
}

TEST(PrintHelpers, CondensedTextKeepsItsStyleAndIsClippedWhenItCannotFit)
{
    DrawTarget target(nullptr, false);
    RecordingDevice dc(kDpi);
    gdi::LogFont lf;
    lf.height = 20;
    lf.weight = 700;
    lf.italic = true;
    dc.SelectObject(gdi::CreateFontIndirect(lf));
    dc.SetTextColor(gdi::RGB(200, 0, 0));
    // Fits: nothing drawn.
    EXPECT_EQ(DrawFittedText(target, &dc, QStringLiteral("ABCD"), 0, 0, 40, 20, 0, 0, QStringLiteral("ＭＳ 明朝")), -1);
    EXPECT_TRUE(dc.calls().empty());
    // Eight bytes in 60 pixels: character width 8 (7.5 rounded to even), drawn one by one.
    const int drawn = DrawFittedText(target, &dc, QStringLiteral("建設業者"), 10, 5, 60, 20, 0, 0,
                                     QStringLiteral("ＭＳ 明朝"));
    auto runs = dc.callsOf("TextOut");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_LE(drawn, 60);
    EXPECT_EQ(runs[0].points.at(0), QPoint(10, 5));
    EXPECT_EQ(runs[0].font.width, 7);  // 8 was one pixel too wide, so the width came down once
    EXPECT_EQ(runs[0].font.weight, 700);
    EXPECT_TRUE(runs[0].font.italic);
    EXPECT_EQ(runs[0].textColor, gdi::RGB(200, 0, 0));
    EXPECT_TRUE(dc.callsOf("Rectangle").empty());

    // Far too long for its box: drawn at the smallest width, clipped to the box, never a box.
    dc.clear();
    DrawFittedText(target, &dc, QString(50, QChar(0x5EFA)), 0, 0, 20, 20, 0, 0, QStringLiteral("ＭＳ 明朝"));
    runs = dc.callsOf("TextOut");
    ASSERT_EQ(runs.size(), 50u);
    EXPECT_EQ(runs[0].font.width, 1);
    EXPECT_EQ(runs[0].rect, QRect(0, 0, 20, 20));
    EXPECT_TRUE(dc.callsOf("Rectangle").empty());
    // The previous font is selected again.
    EXPECT_EQ(dc.currentFont()->lf.width, 0);
}

// A device whose glyphs are a fraction of a pixel wider than the fixed metrics, as real fonts are:
// each character alone measures a whole pixel more than its share of the whole text.
class FractionalWidthDevice : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;

protected:
    QSizeF measureText(const QString &text) override
    {
        const QSizeF s = RecordingDevice::measureText(text);
        return QSizeF(s.width() + 0.3 * text.size(), s.height());
    }
};

TEST(PrintHelpers, CondensedTextEndsInsideItsBox)
{
    DrawTarget target(nullptr, false);
    FractionalWidthDevice dc(kDpi);
    dc.SelectObject(fontOfHeight(20));
    // Twenty characters in 200 pixels: condensed, then spread; the last one must end by the right edge
    // though every character alone measures a pixel wider than its share.
    const QString text(20, QChar(0x5EFA));
    const int left = 10, width = 200;
    DrawFittedText(target, &dc, text, left, 0, width, 20, 0, 0, QStringLiteral("ＭＳ 明朝"));
    const auto runs = dc.callsOf("TextOut");
    ASSERT_EQ(runs.size(), 20u);
    const gdi::LogFont condensed = runs.back().font;
    const double lastWidth = std::ceil(RecordingDevice::charWidth(condensed, QChar(0x5EFA)) + 0.3 - 1e-6);
    EXPECT_LE(runs.back().points.at(0).x() + lastWidth, left + width);
    EXPECT_EQ(runs.front().points.at(0).x(), left);
}

TEST(PrintHelpers, ShrinkingFit)
{
    RecordingDevice dc(kDpi);
    CStdFont font;
    font.setName(QStringLiteral("ＭＳ 明朝"));
    // Two lines (split at CR): the second, longer one sets the width. 10 characters at size s take
    // 5 × s pixels: it fits a width of 100 below size 20.
    font.setSIZE(30);
    DrawShrinkText(&dc, QStringLiteral("abc\rabcdefghij"), dwRECT(0, 0, 100, 200), false, font);
    EXPECT_DOUBLE_EQ(font.SIZE(), 19);
    // A size of 2 that still does not fit ends at 1.
    font.setSIZE(2);
    DrawShrinkText(&dc, QStringLiteral("abcdefghij"), dwRECT(0, 0, 1, 1), false, font);
    EXPECT_DOUBLE_EQ(font.SIZE(), 1);
    // With word wrap the wrapped lines count: 20 characters at size 10 in 50 pixels take two lines.
    font.setSIZE(10);
    DrawShrinkText(&dc, QString(20, QLatin1Char('a')), dwRECT(0, 0, 50, 35), true, font);
    EXPECT_DOUBLE_EQ(font.SIZE(), 10);
    DrawShrinkText(&dc, QString(20, QLatin1Char('a')), dwRECT(0, 0, 50, 25), true, font);
    EXPECT_LT(font.SIZE(), 10);
    // A huge stored size comes down in bounded steps; nothing stays selected.
    font.setSIZE(1e9);
    DrawShrinkText(&dc, QStringLiteral("x"), dwRECT(0, 0, 10, 10), false, font);
    EXPECT_LT(font.SIZE(), 20);
    EXPECT_EQ(dc.currentFont(), gdi::GetStockObject(gdi::SYSTEM_FONT));
}

TEST(VerticalText, WrappedColumnsRunRightToLeft)
{
    RecordingDevice dc(kDpi);
    dc.SelectObject(fontOfHeight(20));  // cells 20 × 20
    // Ten characters in a box four cells high: three columns, the first four on the right.
    const QString text = QStringLiteral("一二三四五六七八九十");
    DrawVerticalText(&dc, text, dwRECT(0, 0, 200, 80), 2, true, false);
    const auto calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].text, QStringLiteral("一"));
    EXPECT_EQ(calls[0].rect.topLeft(), QPoint(180, 0));
    EXPECT_EQ(calls[3].rect.topLeft(), QPoint(180, 60));
    EXPECT_EQ(calls[4].rect.topLeft(), QPoint(160, 0));
    EXPECT_EQ(calls[8].rect.topLeft(), QPoint(140, 0));

    // Twelve characters in four rows make three full columns, not four.
    dc.clear();
    DrawVerticalText(&dc, QString(12, QChar(0x5C71)), dwRECT(0, 0, 200, 80), 2, true, false);
    int leftmost = 1000;
    for (const auto &c : dc.callsOf("DrawText"))
        leftmost = std::min(leftmost, c.rect.left());
    EXPECT_EQ(leftmost, 140);

    // A box lower than one cell draws nothing.
    dc.clear();
    DrawVerticalText(&dc, text, dwRECT(0, 0, 200, 10), 0, true, false);
    EXPECT_TRUE(dc.calls().empty());
}

TEST(VerticalText, OneColumnAndTheLongSoundMark)
{
    RecordingDevice dc(kDpi);
    dc.SelectObject(fontOfHeight(20));
    DrawVerticalText(&dc, QStringLiteral("セ\tンター"), dwRECT(0, 0, 100, 200), 0, false, false);
    auto texts = dc.texts();
    EXPECT_EQ(texts, (QStringList{"セ", "ン", "タ", "ー"}));
    const auto turned = dc.callsOf("TextOut");
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].text, QStringLiteral("ー"));
    EXPECT_EQ(turned[0].font.escapement, -900);
    // The turned glyph sits in the fourth cell (60 to 80 down, left cell 0 to 20 across).
    EXPECT_EQ(turned[0].points.at(0), QPoint(20, 60));

    // Middle rows: a column shorter than the box is centred.
    dc.clear();
    DrawVerticalText(&dc, QStringLiteral("山川"), dwRECT(0, 0, 100, 200), 4, false, false);
    auto calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rect.top(), 80);
    // Bottom rows end at the bottom.
    dc.clear();
    DrawVerticalText(&dc, QStringLiteral("山川"), dwRECT(0, 0, 100, 200), 8, false, false);
    calls = dc.callsOf("DrawText");
    EXPECT_EQ(calls.front().text, QStringLiteral("川"));  // drawn from the last character up
    EXPECT_EQ(calls.front().rect.bottom() + 1, 200);
    EXPECT_EQ(calls.front().rect.left(), 80);
    EXPECT_EQ(calls.back().rect.top(), 160);
    // Even spacing spreads the characters down the box.
    dc.clear();
    DrawVerticalText(&dc, QStringLiteral("山川谷"), dwRECT(0, 0, 100, 200), 0, false, true);
    calls = dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rect.top(), 0);
    EXPECT_EQ(calls[1].rect.top(), 90);
    EXPECT_EQ(calls[2].rect.top(), 180);
}

// A page drawn on a recording screen at 1440 dots per inch (one twip, one pixel).
struct Page {
    RecordingDevice dc{kDpi};
    DrawTarget target{&dc, false};
    void draw(const QString &sheet, int page = 1, int mode = kModePrint, float zoom = 1)
    {
        DrawSheetPage(&dc, target, sheet, page, mode, zoom);
    }
};

TEST(FrameLayer, BoxesAndCharacters)
{
    struct Case {
        int boxes, align;
        QString text;
        QStringList drawn;
        int firstBox;  // box of the first character drawn
    };
    const Case cases[] = {
        {5, 1, "123", {"1", "2", "3"}, 2},
        {3, 0, "12345", {"1", "2", "3"}, 0},
        {1, 0, "XY", {"X"}, 0},
        {40, 1, "AB", {"A", "B"}, 38},  // right-aligned over all forty boxes
        {4, 1, "1 2", {"1", "2"}, 1},   // spaces leave their box empty
    };
    for (const Case &c : cases) {
        SheetFixture f;
        auto waku = f.page().Wakus->Add();
        waku->Left = 1000;
        waku->Top = 500;
        waku->Right = 1000 + 300 * c.boxes;
        waku->Bottom = 800;
        waku->WNum = c.boxes;
        waku->WWidth = 300;
        waku->Align = c.align;
        waku->shNo = 2;
        waku->DtNo = 7;
        f.data.texts[{2, 7}] = c.text;
        Page p;
        p.draw(f.name());
        const auto calls = p.dc.callsOf("DrawText");
        QStringList texts;
        for (const auto &call : calls)
            texts << call.text;
        EXPECT_EQ(texts, c.drawn) << c.text.toStdString();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].rect.left(), 1000 + 300 * c.firstBox);
        EXPECT_EQ(calls[0].format, 37u);
        // Frames ask with kind 4 and main sheet kind 1.
        EXPECT_EQ(f.data.requests.at(0).targetKind, 4);
        EXPECT_EQ(f.data.requests.at(0).mainSheetKind, 1);
        EXPECT_EQ(p.dc.callsOf("Line").size(), size_t(4 * c.boxes));
    }
}

TEST(FrameLayer, PitchAndPrintType)
{
    for (int boxes : {5, 3}) {
        SheetFixture f;
        auto waku = f.page().Wakus->Add();
        waku->Left = 0;
        waku->Right = 1500;
        waku->Bottom = 300;
        waku->WNum = boxes;
        Page p;
        p.draw(f.name());
        const auto lines = p.dc.callsOf("Line");
        ASSERT_EQ(lines.size(), size_t(4 * boxes));
        // The left edge of each box: 300 apart when 5 touch, 600 apart (300 between) when 3 span 1500.
        EXPECT_EQ(lines[4].points[0].x(), boxes == 5 ? 300 : 600);
        EXPECT_EQ(lines[4 * boxes - 2].points[0].x(), 1500);  // the last box ends at Right
    }
    // データのみ with WPrint and prt 0: the characters without their boxes.
    SheetFixture f;
    auto waku = f.page().Wakus->Add();
    waku->Right = 600;
    waku->Bottom = 300;
    waku->WNum = 2;
    waku->prt = 0;
    f.data.texts[{0, 0}] = QStringLiteral("12");
    f.sheet->ShType = 1;
    gAppOptions.PrtType = PrintDataOnly;
    Page p;
    p.draw(f.name());
    EXPECT_EQ(p.dc.callsOf("DrawText").size(), 2u);
    EXPECT_TRUE(p.dc.callsOf("Line").empty());
    // A negative or huge box count draws what it can without looping forever.
    waku->WNum = -5;
    p.dc.clear();
    p.draw(f.name());
    EXPECT_TRUE(p.dc.callsOf("DrawText").empty());
    waku->WNum = 2000000000;
    p.dc.clear();
    p.draw(f.name());
    EXPECT_EQ(p.dc.callsOf("DrawText").size(), 2u);
}

TEST(CheckLayer, TextByItemState)
{
    SheetFixture f;
    f.sheet->MainShNo = 3;
    auto yes = f.page().Checks->Add();
    yes->shNo = 4;
    yes->DtNo = 1;
    yes->Text1 = QStringLiteral("○");
    yes->Text2 = QStringLiteral("×");
    yes->Right = 600;
    yes->Bottom = 300;
    yes->Align = 4;
    auto no = f.page().Checks->Add();
    no->shNo = 4;
    no->DtNo = 2;
    no->Text1 = QStringLiteral("有");
    no->Text2 = QString();
    f.data.checks[{4, 1}] = true;
    Page p;
    p.draw(f.name());
    const auto calls = p.dc.callsOf("DrawText");
    ASSERT_EQ(calls.size(), 1u);  // the false item with an empty Text2 prints nothing
    EXPECT_EQ(calls[0].text, QStringLiteral("○"));
    EXPECT_EQ(calls[0].format, 37u);
    EXPECT_EQ(calls[0].rect, QRect(0, 0, 600, 300));
    // Check marks draw with the target's font: an em height of the point size.
    EXPECT_EQ(calls[0].font.height, -14 * kDpi / 72);
    // データ以外 hides them unless always printed.
    gAppOptions.PrtType = PrintAllButData;
    p.dc.clear();
    p.draw(f.name());
    EXPECT_TRUE(p.dc.callsOf("DrawText").empty());
}

TEST(CircleLayer, FullCircleAndQuarterTurns)
{
    SheetFixture f;
    auto circle = f.page().Cirs->Add();
    circle->Left = 1000;
    circle->Top = 1000;
    circle->rd = 500;
    Page p;
    p.draw(f.name());
    auto lines = p.dc.callsOf("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.size(), 73);  // every 5 degrees from 0 to 360
    EXPECT_EQ(lines[0].points.first(), QPoint(2000, 1500));
    EXPECT_EQ(lines[0].points.last(), QPoint(2000, 1500));

    // 90 and 0 entered in the property window (stored × 3.14 ÷ 180): three quarters from 12 o'clock
    // through 9 and 6 to 3.
    circle->StAn = float(90 * 3.14 / 180);
    circle->EdAn = 0;
    p.dc.clear();
    p.draw(f.name());
    lines = p.dc.callsOf("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    const auto &points = lines[0].points;
    EXPECT_EQ(points.first(), QPoint(1500, 1000));   // 12 o'clock, exactly
    EXPECT_EQ(points.last(), QPoint(2000, 1500));    // 3 o'clock
    EXPECT_EQ(points.size(), 55);                    // 90 to 360 every 5 degrees
    EXPECT_TRUE(points.contains(QPoint(1000, 1500)));  // 9 o'clock
    EXPECT_TRUE(points.contains(QPoint(1500, 2000)));  // 6 o'clock
}

TEST(SquareLayer, FillsAndEdges)
{
    SheetFixture f;
    auto rect = f.page().Squares->Add();
    rect->Left = 100;
    rect->Top = 100;
    rect->Right = 500;
    rect->Bottom = 300;
    rect->Pattern = 0;
    rect->BorderColor = gdi::RGB(0, 128, 0);
    rect->BorderStyle = 2;
    rect->BorderWidth = 2;
    auto ellipse = f.page().Squares->Add();
    ellipse->Shape = 1;
    ellipse->Pattern = 9;  // outside the table: not drawn
    ellipse->Right = 100;
    ellipse->Bottom = 100;
    Page p;
    p.draw(f.name());
    const auto fills = p.dc.callsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.color, gdi::RGB(0, 128, 0));  // filled with its border colour
    EXPECT_EQ(fills[0].rect, QRect(100, 100, 400, 200));
    const auto edges = p.dc.callsOf("Line");
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[0].points, (QVector<QPoint>{{100, 100}, {100, 300}}));
    EXPECT_EQ(edges[3].points, (QVector<QPoint>{{500, 100}, {100, 100}}));
    const double unit = 0.125 * kDpi / double(25.4f);
    EXPECT_EQ(edges[0].pen.width, int(std::nearbyint(2 * unit)));
    EXPECT_EQ(edges[0].pen.dashes, mdlFigureDrawEx::StyledDashes(2, unit));
    EXPECT_TRUE(p.dc.callsOf("Ellipse").empty());
}

TEST(TextLayers, LabelsAndDataFields)
{
    SheetFixture f;
    f.sheet->MainShNo = 6;
    auto label = f.page().Labels->Add();
    label->Text = QStringLiteral("A&B建設");
    label->Left = 100;
    label->Top = 100;
    label->Right = 3100;
    label->Bottom = 400;
    label->Align = 4;
    label->Font->SIZE = 10.5f;
    label->Font->Color = gdi::RGB(0, 0, 255);
    label->BorderStyle = 4;
    auto data = f.page().Datas->Add();
    data->shNo = 21;
    data->DtNo = 3;
    data->Left = 100;
    data->Top = 500;
    data->Right = 1100;
    data->Bottom = 800;
    data->BorderStyle = 1;
    Page p;
    p.dc.SetROP2(gdi::R2_COPYPEN);
    p.draw(f.name());
    const auto texts = p.dc.callsOf("DrawText");
    ASSERT_EQ(texts.size(), 1u);  // the data field's resolver returned "": only its border
    EXPECT_EQ(texts[0].text, QStringLiteral("A&B建設"));
    EXPECT_EQ(texts[0].format, 37u);
    EXPECT_EQ(texts[0].rect, QRect(QPoint(101, 101), QPoint(3098, 398)));
    EXPECT_EQ(texts[0].textColor, gdi::RGB(0, 0, 255));
    // The cell height is the point size at the device's resolution.
    EXPECT_EQ(texts[0].font.height, 210);
    EXPECT_EQ(texts[0].font.faceName, QStringLiteral("ＭＳ 明朝"));
    // Double underline: two lines half a millimetre apart; then the data field's box.
    const auto lines = p.dc.callsOf("Line");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].points.at(0).y(), 400);
    EXPECT_EQ(lines[1].points.at(0).y(), 372);
    EXPECT_EQ(f.data.requests.at(0).targetKind, 2);
    EXPECT_EQ(f.data.requests.at(0).mainSheetKind, 6);
    EXPECT_EQ(f.data.kyokaBuilds, 1);
}

TEST(TextLayers, DesignSurfaceShowsWhiteAsGreyAndOutlinesBoxes)
{
    SheetFixture f;
    auto label = f.page().Labels->Add();
    label->Text = QStringLiteral("白");
    label->Font->Color = 0xFFFFFF;
    label->Right = 1000;
    label->Bottom = 500;
    Page p;
    p.draw(f.name(), 1, kModeDesign);
    const auto texts = p.dc.callsOf("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].textColor, gdi::RGB(234, 234, 234));
    EXPECT_EQ(texts[0].rop2, gdi::R2_MASKPEN);
    const auto outline = p.dc.callsOf("Rectangle").at(0);
    EXPECT_EQ(outline.pen.color, 0xFF0000u);
    EXPECT_EQ(outline.brush.color, 0xC0FFFFu);
    EXPECT_EQ(p.dc.GetROP2(), gdi::R2_COPYPEN);  // the raster mode is back at its end
    // On paper the same label stays white, without outline.
    p.dc.clear();
    p.draw(f.name());
    EXPECT_EQ(p.dc.callsOf("DrawText").at(0).textColor, 0xFFFFFFu);
    EXPECT_TRUE(p.dc.callsOf("Rectangle").empty());
}

TEST(TextLayers, TooWideLineIsCondensedFromTheLeftEdge)
{
    SheetFixture f;
    auto label = f.page().Labels->Add();
    label->Text = QStringLiteral("株式会社建設工業");  // 16 bytes
    label->Font->SIZE = 14.4f;  // 288 pixels high, 144 a byte
    label->Right = 1002;
    label->Bottom = 400;
    label->Align = 5;
    label->Font->Bold = true;
    Page p;
    p.draw(f.name());
    const auto runs = p.dc.callsOf("TextOut");
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].points.at(0).x(), 1);  // the inner box's left edge, not right-aligned
    EXPECT_EQ(runs[0].font.weight, 700);
    EXPECT_TRUE(p.dc.callsOf("DrawText").empty());
}

TEST(PageRenderer, TwoPagesPerSheetOfPaper)
{
    SheetFixture f;
    f.sheet->PrtMode = 1;
    f.sheet->ShType = 0;
    f.sheet->PrtPosiX = 8000;
    auto data = f.page().Datas->Add();
    data->Right = 1000;
    data->Bottom = 300;
    data->BorderStyle = 1;
    f.data.pageCount = 3;
    Page p;
    p.draw(f.name(), 1);
    ASSERT_EQ(f.data.requests.size(), 2u);
    EXPECT_EQ(f.data.requests[0].page, 1);
    EXPECT_EQ(f.data.requests[1].page, 2);
    // The second page is moved by PrtPosiX.
    const auto lines = p.dc.callsOf("Line");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4].points.at(0).x(), 8000);
    // The last sheet of paper of an odd count carries only its first page.
    f.data.requests.clear();
    p.draw(f.name(), 3);
    ASSERT_EQ(f.data.requests.size(), 1u);
    EXPECT_EQ(f.data.requests[0].page, 3);
    // A first page beyond the count draws nothing; the designer draws a single page.
    f.data.requests.clear();
    p.draw(f.name(), 5);
    EXPECT_TRUE(f.data.requests.empty());
    p.draw(f.name(), 1, kModeDesign);
    EXPECT_EQ(f.data.requests.size(), 1u);
}

TEST(PageRenderer, ZoomOffsetsAndPrinterMargins)
{
    SheetFixture f;
    f.sheet->Margin->X = 0;
    auto data = f.page().Datas->Add();
    data->Left = 1000;
    data->Top = 1000;
    data->Right = 2000;
    data->Bottom = 2000;
    data->BorderStyle = 1;
    // A printer with a 5 mm physical offset: a margin of 0 moves the drawing up and left by it.
    RecordingDevice printer(kDpi, gdi::DT_RASPRINTER);
    DrawTarget target(&printer, true);
    target.printerMargins = QMarginsF(500, 500, 500, 500);
    DrawSheetPage(&printer, target, f.name(), 1, kModePrint, 1);
    EXPECT_FLOAT_EQ(gPrintOffsetX, -283.5f);
    EXPECT_EQ(printer.callsOf("Line").at(0).points.at(0), QPoint(716, 716));  // 716.5 rounds to even

    // Fit to paper: an A4 sheet on A3 paper is enlarged by the smaller ratio.
    gAppOptions.PrtAutoZoom = true;
    target.paper.PaperWidth = 2970;
    target.paper.PaperLength = 4200;
    DrawSheetPage(&printer, target, f.name(), 1, kModePrint, 1);
    EXPECT_NEAR(gPrintZoom, 1.4142, 2e-3);
    gAppOptions.PrtAutoZoom = false;
    DrawSheetPage(&printer, target, f.name(), 1, kModePrint, 1);
    EXPECT_FLOAT_EQ(gPrintZoom, 1.0f);
    // A zoom of 0 is drawn at the smallest zoom instead of dividing by zero.
    printer.clear();
    DrawSheetPage(&printer, target, f.name(), 1, kModePrint, 0);
    EXPECT_FALSE(printer.callsOf("Line").empty());
}

TEST(PageRenderer, MissingSheetsAndLeaks)
{
    Page p;
    p.draw(QStringLiteral("ない"));
    EXPECT_TRUE(p.dc.calls().empty());
    SheetFixture f;
    auto label = f.page().Labels->Add();
    label->Reduce = 1;
    label->WordWrap = true;
    label->Right = 500;
    label->Bottom = 200;
    f.page().Squares->Add()->Pattern = 4;
    f.page().Cirs->Add()->rd = 100;
    f.page().Wakus->Add();
    f.page().Datas->Add();
    const int before = gdi::GdiObject::liveCount();
    p.draw(f.name());
    p.draw(f.name(), 1, kModeDesign);
    EXPECT_EQ(gdi::GdiObject::liveCount(), before + 1);  // only the target's own font stays
    EXPECT_EQ(gCurrentDC, nullptr);
}

QImage twoToOneImage()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
    return image;
}

std::shared_ptr<StdPicture> pictureOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return StdPicture::fromImageFile(bytes, QStringLiteral("PNG"));
}

TEST(PictureLayer, ZoomModes)
{
    SheetFixture f;
    auto pic = f.page().Pics->Add();
    pic->pic = pictureOf(twoToOneImage());  // 3000 × 1500 twips at 96 dots per inch
    pic->Left = 1000;
    pic->Top = 1000;
    pic->Right = 4000;
    pic->Bottom = 4000;
    pic->PicZoom = 2;
    Page p;
    p.draw(f.name());
    auto images = p.dc.callsOf("Image");
    ASSERT_EQ(images.size(), 1u);
    // Centred vertically with equal bands above and below.
    EXPECT_NEAR(images[0].target.left(), 1000, 0.5);
    EXPECT_NEAR(images[0].target.top(), 1750, 0.5);
    EXPECT_NEAR(images[0].target.width(), 3000, 0.5);
    EXPECT_NEAR(images[0].target.height(), 1500, 0.5);

    // Actual size in a smaller box: cropped to the box.
    pic->Right = 2000;
    pic->Bottom = 2000;
    pic->PicZoom = 0;
    p.dc.clear();
    p.draw(f.name());
    images = p.dc.callsOf("Image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].target, QRectF(1000, 1000, 1000, 1000));
    EXPECT_NEAR(images[0].source.width(), 1000 / 15.0, 0.05);
    EXPECT_NEAR(images[0].source.height(), 1000 / 15.0, 0.05);
    // Stretched.
    pic->PicZoom = 1;
    p.dc.clear();
    p.draw(f.name());
    EXPECT_EQ(p.dc.callsOf("Image").at(0).target, QRectF(1000, 1000, 1000, 1000));
    // データ以外 leaves pictures out unless always printed; a picture-less object keeps its border.
    pic->BorderStyle = 1;
    pic->pic.reset();
    p.dc.clear();
    p.draw(f.name());
    EXPECT_TRUE(p.dc.callsOf("Image").empty());
    EXPECT_EQ(p.dc.callsOf("Line").size(), 4u);
}

}  // namespace

namespace {

TEST(ApplySheetPaper, PaperAndOrientationOfTheSheet)
{
    struct Case {
        int sizeNo, orientation, prtMode;
        int paperSize, paperOrientation;
    };
    const Case cases[] = {
        {9, 0, 0, 9, 1},   // A4 portrait
        {9, 0, 1, 8, 2},   // two-up A4: A3 landscape
        {9, 1, 1, 8, 1},   // two-up landscape A4: A3 portrait
        {13, 0, 1, 12, 2}, // two-up B5: B4 landscape
        {8, 1, 1, 8, 2},   // other sizes keep their paper
    };
    for (const Case &c : cases) {
        printtest::SheetFixture f;
        f.sheet->SizeNo = c.sizeNo;
        f.sheet->Orientation = c.orientation;
        f.sheet->PrtMode = c.prtMode;
        PrintPaperSettings settings;
        ApplySheetPaper(settings, *f.sheet);
        EXPECT_EQ(settings.PaperSize, c.paperSize) << c.sizeNo;
        EXPECT_EQ(settings.Orientation, c.paperOrientation) << c.sizeNo;
    }
    printtest::SheetFixture f;
    f.sheet->SizeNo = 9;
    f.sheet->PrtMode = 1;
    PrintPaperSettings settings;
    ApplySheetPaper(settings, *f.sheet);
    EXPECT_EQ(settings.PaperWidth, 2970);  // A3 upright, tenths of a millimetre
    EXPECT_EQ(settings.PaperLength, 4200);

    // A user size: its own width and length; a refusal is reported and the rest still set.
    f.sheet->SizeNo = 42;
    f.sheet->SIZE->cx = 5670;
    f.sheet->SIZE->cy = 11340;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scoped(&prompts);
    prompts.answer(platform::vbOK);
    ApplySheetPaper(settings, *f.sheet, [](int) { return false; });
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("ユーザー設定にすることができませんでした"));
    EXPECT_EQ(settings.PaperWidth, 1000);
    EXPECT_EQ(settings.PaperLength, 2000);
    EXPECT_EQ(settings.Orientation, 1);
    // Code 0 sets nothing.
    f.sheet->SizeNo = 0;
    PrintPaperSettings untouched;
    ApplySheetPaper(untouched, *f.sheet);
    EXPECT_EQ(untouched.PaperSize, 9);
}

}  // namespace

namespace {

TEST(PageRenderer, BackgroundPictureOnlyWhenAskedFor)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage image(378, 189, QImage::Format_RGB32);  // 100 × 50 mm at 96 dots per inch
    image.fill(Qt::gray);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(image.save(folder + "/back.png"));
    printtest::SheetFixture f;
    f.page().PicFilePath = QDir::toNativeSeparators(folder + "/back.png");
    f.page().PicFileOffX = 100;
    f.page().PicFileZoom = 50;
    RecordingDevice dc(kDpi);
    DrawTarget target(&dc, false);
    DrawSheetPage(&dc, target, f.name(), 1, kModePrint, 1);
    EXPECT_TRUE(dc.callsOf("Image").empty());
    gAppOptions.PrtBack = true;
    DrawSheetPage(&dc, target, f.name(), 1, kModePrint, 2);
    const auto images = dc.callsOf("Image");
    ASSERT_EQ(images.size(), 1u);
    // 5670 × 2835 twips at half its size, zoom 2: its natural size, 100 twips in, doubled.
    EXPECT_NEAR(images[0].target.left(), 200, 0.5);
    EXPECT_NEAR(images[0].target.width(), 5670, 1);
    EXPECT_NEAR(images[0].target.height(), 2835, 1);
    // Not on the designer's surface; a missing file draws nothing.
    dc.clear();
    DrawSheetPage(&dc, target, f.name(), 1, kModeDesign, 1);
    EXPECT_TRUE(dc.callsOf("Image").empty());
    f.page().PicFilePath = folder + "/none.png";
    DrawSheetPage(&dc, target, f.name(), 1, kModePrint, 1);
    EXPECT_TRUE(dc.callsOf("Image").empty());
}

}  // namespace

namespace {

// A sheet whose page background is a metafile, printed with backgrounds: the metafile's converter
// a stand-in, the messages scripted.
struct BackgroundPrint {
    BackgroundPrint()
    {
        f.page().PicFilePath = path;
        gAppOptions.PrtBack = true;
    }
    // One print of three pages.
    void print()
    {
        mdlPrintJob::SheetSink job(&dc, target, f.name(), {});
        for (int page = 1; page <= 3; ++page)
            job.drawPage(page);
    }
    testsupport::StandInConverters standIn;
    const QString converter = platform::pictures::drawProgram();
    const QString path = standIn.write(QStringLiteral("back.wmf"), testsupport::placeableWmf(2880, 1440, 1440));
    printtest::SheetFixture f;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scoped{&prompts};
    RecordingDevice dc{kDpi};
    DrawTarget target{&dc, false};
};

// A stored background that cannot be read costs one conversion in the session, and one message in
// each print however many pages it has.
TEST(PageRenderer, AnUnreadableBackgroundIsTriedOnceAndToldOnceAPrint)
{
    if (!platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    BackgroundPrint b;
    b.standIn.useFailingConverter();
    for (int print = 1; print <= 2; ++print) {
        b.prompts.answer(platform::vbOK);
        b.print();
        ASSERT_EQ(b.prompts.shown().size(), print);
        EXPECT_EQ(b.prompts.shown().last().text, platform::pictures::unreadableMessage(b.path));
    }
    EXPECT_EQ(b.standIn.runs(), 1);
    EXPECT_TRUE(b.dc.callsOf("Image").empty());
}

// A background the user gives up on in a print is left out of its pages: asked for once, told once.
// The next print converts it again.
TEST(PageRenderer, ABackgroundGivenUpIsLeftOutOfThatPrintOnly)
{
    if (!platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    BackgroundPrint b;
    b.standIn.useEndlessConverter();
    platform::pictures::ScriptedPictureWait wait;
    platform::pictures::ScopedPictureWait waitScope(&wait);
    wait.giveUp();
    b.prompts.answer(platform::vbOK);
    b.print();
    EXPECT_EQ(wait.waits(), 1);
    ASSERT_EQ(b.prompts.shown().size(), 1);
    EXPECT_EQ(b.prompts.shown().first().text, GivenUpPictureMessage(b.path));
    EXPECT_TRUE(b.dc.callsOf("Image").empty());

    b.standIn.use(b.converter);
    b.print();
    EXPECT_EQ(wait.waits(), 2) << "converted again";
    EXPECT_EQ(b.prompts.shown().size(), 1);
    EXPECT_EQ(b.dc.callsOf("Image").size(), 3u);
}

TEST(PageRenderer, WithoutAFakeTheDocumentRecordsAnswer)
{
    printtest::SheetFixture f;
    mdlPrintSheet::gPrintData = nullptr;
    // An empty document, whatever the tests before this one left open.
    const RecordSet before = std::exchange(gRecordSet, RecordSet());
    const auto restore = qScopeGuard([&] { gRecordSet = before; });
    auto data = f.page().Datas->Add();
    data->shNo = 21;
    data->DtNo = 9999;  // no such item: an empty text, the border still prints
    data->Right = 1000;
    data->Bottom = 300;
    data->BorderStyle = 1;
    f.page().Checks->Add()->Text2 = QStringLiteral("無");
    RecordingDevice dc(kDpi);
    DrawTarget target(&dc, false);
    DrawSheetPage(&dc, target, f.name(), 1, kModePrint, 1);
    EXPECT_EQ(dc.callsOf("Line").size(), 4u);
    EXPECT_EQ(dc.texts(), QStringList{QStringLiteral("無")});
}

}  // namespace

namespace {

TEST(TextLayers, UnderlinesSitHigherOnTheDesignSurface)
{
    struct Case {
        bool label;
        int borderStyle, mode, y;
    };
    // A box from 0 to 300 twips down at one twip a pixel: the line on the bottom edge, or half a
    // millimetre (28.35 twips) up on the designer's surface; data fields raise only the solid one.
    const Case cases[] = {{true, 2, kModePrint, 300},  {true, 2, kModeDesign, 272}, {true, 3, kModeDesign, 272},
                          {false, 2, kModeDesign, 272}, {false, 3, kModeDesign, 300}, {false, 3, kModePrint, 300}};
    for (const Case &c : cases) {
        printtest::SheetFixture f;
        if (c.label) {
            auto l = f.page().Labels->Add();
            l->Right = 1000;
            l->Bottom = 300;
            l->BorderStyle = c.borderStyle;
        } else {
            auto d = f.page().Datas->Add();
            d->Right = 1000;
            d->Bottom = 300;
            d->BorderStyle = c.borderStyle;
        }
        RecordingDevice dc(kDpi);
        DrawTarget target(&dc, false);
        DrawSheetPage(&dc, target, f.name(), 1, c.mode, 1);
        const auto lines = dc.callsOf("Line");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].points.at(0).y(), c.y) << c.label << c.borderStyle << c.mode;
        EXPECT_EQ(lines[0].pen.style == gdi::PS_USERSTYLE, c.borderStyle == 3);
    }
}

}  // namespace
