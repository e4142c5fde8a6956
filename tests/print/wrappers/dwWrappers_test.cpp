/*
 * Unit tests drive the print wrappers (raised errors, points, rectangles, pens, brushes, the
 * device context, the DEVMODE record, bitmaps and regions) against a RecordingDevice that records
 * the calls it receives, so a test can read back the pen, text and points a call used. The helpers
 * below build a font of a given height and turn a raised WrapperError into a value to inspect.
 * Device-context tests call setHdc before drawing and select fonts straight on the device. A
 * second block checks that FontMapping maps Windows Japanese face names onto IPA families and
 * sizes fonts by cell or em height.
 */
#include "print/wrappers/RecordingDevice.h"
#include "print/wrappers/dwDevMode.h"
#include "print/wrappers/dwDeviceContext.h"
#include "print/wrappers/dwErrors.h"

#include <gtest/gtest.h>

namespace {

// Only the height is set and the other LogFont fields keep their defaults, so the measurements in
// these tests scale with this one value.
std::shared_ptr<gdi::Font> fontOfHeight(int height)
{
    gdi::LogFont font;
    font.height = height;
    return gdi::CreateFontIndirect(font);
}

// Runs f and returns the WrapperError it throws, while any other exception type propagates. If f
// returns normally, the test is marked failed and an error numbered 0 with empty texts is returned
// so the caller's checks still run.
template <class F>
dwErrors::WrapperError caught(F &&f)
{
    try {
        f();
    } catch (const dwErrors::WrapperError &e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return dwErrors::WrapperError(0, QString(), QString());
}

TEST(dwErrors, NumbersAndTexts)
{
    // Number 30000 has a text, so the number raised differs from the one passed and the
    // description is filled in. Number 380 has no text and comes back unchanged with an empty
    // description.
    const auto e = caught([] { dwErrors::RaiseWrapperError(30000, QStringLiteral("dwPen")); });
    EXPECT_EQ(e.number(), -2147191504);
    EXPECT_EQ(e.description(), QStringLiteral("API Result error"));
    EXPECT_EQ(e.source(), QStringLiteral("dwPen"));
    const auto bare = caught([] { dwErrors::RaiseWrapperError(380, QStringLiteral("dwDeviceContext")); });
    EXPECT_EQ(bare.number(), 380);
    EXPECT_TRUE(bare.description().isEmpty());
    // WrapperErrorText gives an empty optional for a number with no text, such as 30008, and gives
    // the text itself for 30006.
    EXPECT_FALSE(dwErrors::WrapperErrorText(30008).has_value());
    EXPECT_EQ(*dwErrors::WrapperErrorText(30006), QStringLiteral("Invalid function parameter"));
}

TEST(dwPoint, RoundsHalfToEvenAndKeepsOutOfRangeValues)
{
    // SetPoint rounds halves to the nearest even integer: 2.5 gives 2, 3.5 gives 4 and -0.5 gives
    // 0. A coordinate as large as 1e12 reads back as 0, while the in-range X of 7 is kept.
    dwPoint p;
    p.SetPoint(2.5, 3.5);
    EXPECT_EQ(p.X(), 2);
    EXPECT_EQ(p.Y(), 4);
    p.SetPoint(-0.5, 0.4);
    EXPECT_EQ(p.X(), 0);
    EXPECT_EQ(p.Y(), 0);
    p.SetPoint(7, 1e12);
    EXPECT_EQ(p.X(), 7);
    EXPECT_EQ(p.Y(), 0);
    dwPoint other;
    // CopyPoint writes this point's coordinates into its argument, not the other way round.
    p.CopyPoint(other);
    EXPECT_EQ(other.X(), 7);
}

TEST(dwRECT, UnionIntersectAndCopy)
{
    // A default dwRECT is empty. UnionRect of an empty rectangle and r gives r and returns true.
    // Two empty sources make it return false and leave the result empty.
    dwRECT acc, empty, r(10, 20, 30, 40);
    EXPECT_TRUE(acc.UnionRect(empty, r));
    EXPECT_TRUE(dwRECT::EqualRect(acc, r));
    EXPECT_FALSE(acc.UnionRect(empty, empty));
    EXPECT_TRUE(acc.IsRectEmpty());
    dwRECT copy;
    // CopyRect copies the values, so moving r's left edge afterwards leaves copy at 10.
    copy.CopyRect(r);
    r.setLeft(0);
    EXPECT_EQ(copy.Left(), 10);
    // (0,0,15,25) and (10,20,30,40) overlap in (10,20,15,25). Rectangles that do not overlap make
    // IntersectRect return false.
    EXPECT_TRUE(acc.IntersectRect(dwRECT(0, 0, 15, 25), dwRECT(10, 20, 30, 40)));
    EXPECT_TRUE(dwRECT::EqualRect(acc, dwRECT(10, 20, 15, 25)));
    EXPECT_FALSE(acc.IntersectRect(dwRECT(0, 0, 5, 5), dwRECT(10, 10, 20, 20)));
}

TEST(dwPen, CreatedPenLivesWhileSelectedAndDiesWithItsWrappers)
{
    // Live objects are counted relative to this starting value rather than to zero.
    const int before = gdi::GdiObject::liveCount();
    RecordingDevice device;
    {
        dwDeviceContext dc;
        dc.setHdc(&device);
        auto pen = std::make_shared<dwPen>();
        EXPECT_FALSE(pen->created());
        pen->CreatePen(0, 2.5, gdi::RGB(255, 0, 0));
        EXPECT_EQ(gdi::GdiObject::liveCount(), before + 1);
        dc.SelectObjectPen(pen);
        pen.reset();  // the context keeps it
        EXPECT_EQ(gdi::GdiObject::liveCount(), before + 1);
        // The recorded Line call keeps the pen that was selected when it drew, which is how the
        // width and colour are checked below.
        dc.DrawLine(dwPoint(0, 0), dwPoint(10, 0));
        ASSERT_EQ(device.callsOf("Line").size(), 1u);
        EXPECT_EQ(device.callsOf("Line")[0].pen.width, 2);  // 2.5 rounds to even
        EXPECT_EQ(device.callsOf("Line")[0].pen.color, gdi::RGB(255, 0, 0));
    }
    // Letting the context go put the device's own pen back and freed ours.
    EXPECT_EQ(gdi::GdiObject::liveCount(), before);
    // The device's starting pen, which the context put back, is the stock black pen.
    EXPECT_EQ(device.currentPen(), gdi::GetStockObject(gdi::BLACK_PEN));
}

TEST(dwPen, FailuresAndStockObjects)
{
    dwPen pen;
    // A pen is created first so that the failing call below has one to let go of.
    pen.CreatePen(0, 1, 0);
    // Style 42 fails with the same number as the text-bearing error above, and the pen is left
    // holding the stock white pen rather than its old one.
    const auto e = caught([&] { pen.CreatePen(42, 1, 0); });
    EXPECT_EQ(e.number(), -2147191504);
    EXPECT_EQ(pen.hPen(), gdi::GetStockObject(gdi::WHITE_PEN));  // the created pen was let go first
    EXPECT_EQ(caught([&] { pen.GetStockObject(9); }).number(), -2147191498);

    // For a brush, the stock index that a pen refuses is accepted and gives the white brush.
    // Handing the brush a pen object raises an error and leaves the brush as it was.
    dwBrush brush;
    brush.GetStockObject(9);  // raises nothing
    EXPECT_EQ(brush.hBrush(), gdi::GetStockObject(gdi::WHITE_BRUSH));
    EXPECT_EQ(caught([&] { brush.setHBrush(gdi::GetStockObject(gdi::BLACK_PEN)); }).number(), -2147191498);
    EXPECT_EQ(brush.hBrush(), gdi::GetStockObject(gdi::WHITE_BRUSH));
    brush.CreateHatchBrush(4, 0xFF);
    EXPECT_TRUE(brush.Created());
    // Hatch style 6 fails creation, and the earlier hatch brush stays created.
    EXPECT_THROW(brush.CreateHatchBrush(6, 0), dwErrors::WrapperError);
    EXPECT_TRUE(brush.Created());  // a failed creation keeps the old brush
}

TEST(dwDeviceContext, WithoutAContext)
{
    dwDeviceContext dc;
    EXPECT_EQ(dc.hdc(), nullptr);
    // DrawText without a device returns 0 instead of raising.
    EXPECT_EQ(dc.DrawText(QString(), -1, dwRECT(0, 0, 10, 10), 0), 0);
    // Each of these calls needs a device, and each raises the uninitialized-object error.
    for (auto call : std::vector<std::function<void()>>{
             [&] { dc.GetDeviceCaps(); }, [&] { dc.SetTextColor(0); }, [&] { dc.SetBkMode(1); },
             [&] { dc.SelectObjectPen(std::make_shared<dwPen>()); }, [&] { dc.Rectangle(dwRECT(0, 0, 1, 1)); },
             [&] { dc.TextWidth(QStringLiteral("a")); }, [&] { dc.TextHeight(QStringLiteral("a")); }}) {
        const auto e = caught(call);
        EXPECT_EQ(e.number(), -2147191503);
        EXPECT_EQ(e.description(), QStringLiteral("Object is uninitialized"));
    }
    // The Draw… and Select… forms do nothing without a device instead of raising. setHdc refuses
    // null with the bare number 380.
    dc.DrawRectangle(dwRECT(0, 0, 1, 1));
    dc.DrawArc(dwRECT(0, 0, 1, 1), dwPoint(), dwPoint());
    dc.SelectPen(std::make_shared<dwPen>());
    dc.SelectBrush(std::make_shared<dwBrush>());
    EXPECT_EQ(caught([&] { dc.setHdc(nullptr); }).number(), 380);
}

TEST(dwDeviceContext, SelectionPutsTheOwnObjectsBack)
{
    RecordingDevice device;
    // The device's own brush is kept so the test can check that deselecting puts it back.
    const auto ownBrush = device.currentBrush();
    dwDeviceContext dc;
    dc.setHdc(&device);
    EXPECT_EQ(dc.hdc(), &device);
    EXPECT_FALSE(dc.IsMetafile());
    dc.SelectObjectBrush(nullptr);  // nothing selected: nothing happens
    auto a = std::make_shared<dwBrush>();
    a->CreateSolidBrush(1);
    auto b = std::make_shared<dwBrush>();
    b->CreateSolidBrush(2);
    dc.SelectObjectBrush(a);
    dc.SelectObjectBrush(b);
    // A weak pointer watches A's GDI object without keeping it alive.
    std::weak_ptr<gdi::GdiObject> aObject = a->hBrush();
    a.reset();
    EXPECT_TRUE(aObject.expired());  // the context dropped A when B came
    // Selecting null after a brush puts the device's own brush back.
    dc.SelectObjectBrush(nullptr);
    EXPECT_EQ(device.currentBrush(), ownBrush);
}

TEST(dwDeviceContext, TextMeasuresInTwipsOfTheDevice)
{
    // Two resolutions show that results scale as pixels × 1440 / dpi: 200 pixels give 3000 twips
    // at 96 dpi and 480 twips at 600 dpi.
    for (int dpi : {96, 600}) {
        RecordingDevice device(dpi);
        dwDeviceContext dc;
        dc.setHdc(&device);
        auto font = fontOfHeight(40);
        device.SelectObject(font);
        // Five double-byte characters: ten bytes of 20 pixels.
        const float width = dc.TextWidth(QStringLiteral("あいうえお"));
        EXPECT_FLOAT_EQ(width, float(200 * 1440.0 / dpi));
        // The height is the font's 40 pixels converted the same way: 600 twips at 96 dpi and 96
        // twips at 600 dpi.
        EXPECT_FLOAT_EQ(dc.TextHeight(QStringLiteral("あ")), float(40 * 1440.0 / dpi));
        EXPECT_EQ(dc.GetDeviceCaps()->LOGPIXELSX(), dpi);
    }
}

TEST(dwDeviceContext, DrawTextKeepsAmpersandsAndLeavesTheRectangle)
{
    RecordingDevice device;
    dwDeviceContext dc;
    dc.setHdc(&device);
    device.SelectObject(fontOfHeight(20));
    dwRECT box(0, 0, 200, 100);
    // DT_CALCRECT returns the text height, 20 for this 20-pixel font, without drawing anything and
    // without narrowing the box's right edge.
    const int height = dc.DrawText(QStringLiteral("A&B建設"), -1, box, gdi::DT_CALCRECT);
    EXPECT_EQ(height, 20);
    EXPECT_TRUE(device.calls().empty());
    EXPECT_EQ(box.Right(), 200);
    // The ampersand reaches the device unchanged instead of being taken as a prefix marker.
    dc.DrawText(QStringLiteral("A&B建設"), -1, box, gdi::DT_SINGLELINE | gdi::DT_CENTER | gdi::DT_VCENTER);
    ASSERT_EQ(device.callsOf("DrawText").size(), 1u);
    // The first recorded point is the text's top-left: (200 − 70) / 2 = 65 across and (100 − 20) /
    // 2 = 40 down.
    const auto call = device.callsOf("DrawText")[0];
    EXPECT_EQ(call.text, QStringLiteral("A&B建設"));
    // 3 single-byte and 2 double-byte characters: 7 bytes of 10 pixels, centred in 200 × 100.
    EXPECT_EQ(call.points.value(0), QPoint(65, 40));
}

TEST(GdiDevice, WordBreakKeepsLatinWordsAndBreaksJapaneseAnywhere)
{
    RecordingDevice device;
    device.SelectObject(fontOfHeight(20));  // 10 pixels a byte
    // Six bytes fit a 60-pixel line. "abc" and "defgh" each take a line, and the Japanese splits
    // into あいう and えお, giving four lines with the fourth at y 60.
    device.DrawText(QStringLiteral("abc defgh あいうえお"), -1, QRect(0, 0, 60, 200), gdi::DT_WORDBREAK);
    const auto call = device.callsOf("DrawText").at(0);
    ASSERT_EQ(call.points.size(), 4);
    EXPECT_EQ(call.points[3], QPoint(0, 60));
    // A count counts bytes of code page 932.
    device.clear();
    // Four bytes are two of these characters, which fit one line and so give one point.
    device.DrawText(QStringLiteral("あいう"), 4, QRect(0, 0, 100, 20), 0);
    EXPECT_EQ(device.callsOf("DrawText").at(0).points.size(), 1);
}

TEST(dwDevMode, NamesAreFixedAt32Characters)
{
    // deviceName32 cuts a longer name to 32 characters and pads a shorter one with spaces.
    // bitsPerPel16 gives 0 for 40000, which does not fit 16 bits.
    dwDevMode mode;
    mode.dmDeviceName = QString(40, QLatin1Char('x'));
    EXPECT_EQ(mode.deviceName32(), QString(32, QLatin1Char('x')));
    mode.dmDeviceName = QStringLiteral("abcde");
    EXPECT_EQ(mode.deviceName32(), QStringLiteral("abcde") + QString(27, QLatin1Char(' ')));
    mode.dmBitsPerPel = 24;
    EXPECT_EQ(mode.bitsPerPel16(), 24);
    mode.dmBitsPerPel = 40000;
    EXPECT_EQ(mode.bitsPerPel16(), 0);
    mode.dmPaperSize = 9;
    mode.dmOrientation = 2;
    // CopyToDEVMODE packs a 124-byte record with orientation at byte 44 and paper size at byte 46.
    // The name reads back with its space padding, hence the trimmed compare.
    const QByteArray record = mode.CopyToDEVMODE();
    ASSERT_EQ(record.size(), 124);
    EXPECT_EQ(record.at(46), 9);
    EXPECT_EQ(record.at(44), 2);
    dwDevMode back;
    back.CopyFromDEVMODE(record);
    EXPECT_EQ(back.dmPaperSize, 9);
    EXPECT_EQ(back.dmDeviceName.trimmed(), QStringLiteral("abcde"));
}

TEST(dwBitmapAndRegion, Basics)
{
    // Asking for the width of a bitmap that was never created raises a WrapperError.
    dwBitmap bitmap;
    EXPECT_THROW(bitmap.Width(), dwErrors::WrapperError);
    // A 2×1 bitmap of 24 bits: red then blue (bytes are blue, green, red; rows padded to 16 bits).
    bitmap.CreateBitmap(2, 1, 1, 24, QByteArray("\x00\x00\xff\xff\x00\x00", 6));
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.image().pixel(1, 0), qRgb(0, 0, 255));
    // A created bitmap is not a stock one.
    EXPECT_FALSE(bitmap.IsStockBitmap());

    dwRegion a, b, both;
    // RGN_AND of (0,0,10,10) and (5,5,20,20) keeps (5,5,10,10), so (7,7) is inside and (2,2) is
    // outside. An elliptic region from an empty rectangle raises an error.
    a.CreateRectRgn(dwRECT(0, 0, 10, 10));
    b.CreateRectRgn(dwRECT(5, 5, 20, 20));
    both.CombineRgn(a, b, dwRegion::RGN_AND);
    EXPECT_TRUE(both.PointInRegion(dwPoint(7, 7)));
    EXPECT_FALSE(both.PointInRegion(dwPoint(2, 2)));
    EXPECT_THROW(both.CreateEllipticRgn(dwRECT()), dwErrors::WrapperError);
}

}  // namespace

#include "print/wrappers/FontMapping.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// Full-width and Latin spellings of the same face map to the same IPA family. An empty or unknown
// face falls back to IPAMincho, and an IPA name passes through unchanged.
TEST(FontMapping, WindowsJapaneseFontsDrawWithIpaFonts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},       {"ＭＳ ゴシック", "IPAGothic"},  {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS Mincho", "IPAMincho"},     {"MS PGothic", "IPAPGothic"},
        {"MS UI Gothic", "IPAPGothic"},    {"", "IPAMincho"},              {"存在しない書体", "IPAMincho"},
        {"IPAexGothic", "IPAexGothic"},
    };
    for (const auto &[face, family] : cases)
        EXPECT_EQ(FontMapping::familyFor(QString::fromUtf8(face)), QString::fromUtf8(family)) << face;
}

TEST(FontMapping, APositiveHeightIsTheCellHeight)
{
    // 3780 dots per metre is about 96 dpi, matching the dpi given to fontFor, so pixel heights
    // compare directly.
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    for (const char *face : {"ＭＳ 明朝", "ＭＳ Ｐゴシック"}) {
        gdi::LogFont lf;
        lf.faceName = QString::fromUtf8(face);
        lf.height = 100;
        const QFontMetricsF cell(FontMapping::fontFor(lf, 96), &device);
        // A positive height is matched by ascent plus descent within 1.5 pixels. For a negative
        // height, the expected line height is 100 divided by the family's emPerCellHeight.
        EXPECT_NEAR(cell.ascent() + cell.descent(), 100, 1.5) << face;
        lf.height = -100;  // a negative height is the em size
        const QFontMetricsF em(FontMapping::fontFor(lf, 96), &device);
        EXPECT_NEAR(em.height(), 100 / FontMapping::emPerCellHeight(FontMapping::familyFor(lf.faceName)), 1.5);
    }
}

}  // namespace
