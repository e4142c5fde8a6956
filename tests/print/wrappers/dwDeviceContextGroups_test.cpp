// Each group of device-context members as a table of cases, run on an image surface (pixels that
// can be read back) and on the recording surface (calls recorded, nothing to read).
#include "print/DrawTarget.h"
#include "print/wrappers/PainterDevice.h"
#include "print/wrappers/RecordingDevice.h"
#include "print/wrappers/dwDevMode.h"
#include "print/wrappers/dwDeviceContext.h"
#include "print/wrappers/dwErrors.h"
#include "print/wrappers/dwWindow.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <QPalette>
#include <QPicture>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kApiError = dwErrors::kObjectErrorBase + dwErrors::kApiResultError;
constexpr int kNoContext = dwErrors::kObjectErrorBase + dwErrors::kUninitialized;
constexpr int kNone = 0;  // no error expected
// Colours are Windows colour values with red in the lowest byte, so kRed is 0x0000FF and not the
// 0xFF0000 a QRgb would use.
constexpr gdi::COLORREF kBlack = 0, kWhite = 0xFFFFFF, kRed = 0x0000FF;

// The error number a call raised, kNone when it raised nothing.
int errorOf(const std::function<void()> &call)
{
    // Only WrapperError is caught, so any other exception escapes and fails the test. A call that
    // returns normally reports kNone, so a wrapper error whose number were 0 would look the same
    // as no error.
    try {
        call();
    } catch (const dwErrors::WrapperError &e) {
        return e.number();
    }
    return kNone;
}

// One surface of 200 × 200 pixels at 96 dots per inch with a wrapper attached to it.
struct Surface {
    // With image set, the wrapper draws into pixels that picture() and at() can read back.
    // Otherwise it draws into a RecordingDevice with the same size and 96 dots per inch that
    // reports display technology and keeps a list of calls.
    explicit Surface(bool image)
    {
        if (image) {
            m_image = std::make_unique<ImageSurface>(QSize(200, 200), 96);
            dc.setHdc(m_image->device());
        } else {
            m_recorder = std::make_unique<RecordingDevice>(96, gdi::DT_RASDISPLAY, QSize(200, 200));
            dc.setHdc(m_recorder.get());
        }
    }
    bool isImage() const { return m_image != nullptr; }
    GdiDevice *device() const { return dc.hdc(); }
    RecordingDevice *recorder() const { return m_recorder.get(); }
    // The wrapper's context is deleted before the image is finished, so the picture holds all the
    // drawing. After this the wrapper holds no context, which is why each test calls picture() or
    // at() only after its drawing is done.
    QImage picture()
    {
        dc.Delete();
        return m_image->finish();
    }
    // The colour at a point of the image, as a Windows colour value.
    gdi::COLORREF at(int x, int y)
    {
        // Reads through picture(), so this also ends the surface's drawing. Tests that need
        // GetPixel as well call it before at().
        const QRgb c = m_image->device() ? picture().pixel(x, y) : 0;
        return gdi::RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // The brush is handed over as a shared pointer, so the brush the wrapper selects is not tied
    // to this local variable.
    void selectSolidBrush(gdi::COLORREF color)
    {
        auto brush = std::make_shared<dwBrush>();
        brush->CreateSolidBrush(color);
        dc.SelectObjectBrush(brush);
    }
    void selectPen(int width, gdi::COLORREF color)
    {
        auto pen = std::make_shared<dwPen>();
        // Style 0 with the given width in logical units. LinesAndCurves uses 3 pixels so that a
        // single probe pixel lies under the stroke.
        pen->CreatePen(0, width, color);
        dc.SelectObjectPen(pen);
    }

private:
    // The surfaces before the wrapper, so that the wrapper lets go of its surface before it goes.
    std::unique_ptr<ImageSurface> m_image;
    std::unique_ptr<RecordingDevice> m_recorder;

public:
    dwDeviceContext dc;
};

template <class F>
void onEachSurface(F &&f)
{
    // The image surface runs first and then the recording one. Each run gets a fresh Surface, so
    // no clip, mapping or path carries over from one run to the next.
    for (bool image : {true, false}) {
        SCOPED_TRACE(image ? "image surface" : "recording surface");
        Surface s(image);
        f(s);
    }
}

// The rectangle is taken with right and bottom exclusive, like every dwRECT these tests compare.
dwRegion rectRegion(int l, int t, int r, int b)
{
    dwRegion region;
    region.CreateRectRgn(dwRECT(l, t, r, b));
    return region;
}

// A created window of 40 × 40 pixels and a wrapper holding it.
struct HeldWindow {
    // create() comes before winId() so the handle names a real native window. The wrapper is
    // declared after the window, so it is destroyed first.
    HeldWindow()
    {
        window.resize(40, 40);
        window.create();
        wrapper.setHwnd(window.winId());
    }
    QWindow window;
    dwWindow wrapper;
};

// Each edge is checked on its own, so a failure names the edge that differs.
void expectRect(const dwRECT &r, int l, int t, int right, int b)
{
    EXPECT_EQ(r.Left(), l);
    EXPECT_EQ(r.Top(), t);
    EXPECT_EQ(r.Right(), right);
    EXPECT_EQ(r.Bottom(), b);
}

TEST(dwDeviceContextGroups, Clipping)
{
    struct Case {
        const char *what;
        // The type is 1 when the clip is empty, 2 when it is one rectangle and 3 when it is any
        // other shape, as the cases below show.
        std::function<int(dwDeviceContext &)> change;  // returns the region type
        int type;
        dwRECT box;
        // visible is a point inside the new clip and hidden a point outside it. A negative visible
        // X means the clip has no point to test.
        dwPoint visible, hidden;
    };
    // "intersect": right and bottom are exclusive, so (10,10) is visible and (50,50) is not.
    // "exclude a corner" leaves an L shape, so the type is 3 and the box is still the whole 200 ×
    // 200 surface, while (5,5) is gone.
    const Case cases[] = {
        {"intersect", [](dwDeviceContext &dc) { return dc.IntersectClipRect(dwRECT(10, 10, 50, 50)); }, 2,
         dwRECT(10, 10, 50, 50), dwPoint(10, 10), dwPoint(50, 50)},
        {"exclude a corner",
         [](dwDeviceContext &dc) { return dc.ExcludeClipRect(dwRECT(0, 0, 100, 100)); }, 3, dwRECT(0, 0, 200, 200),
         dwPoint(150, 150), dwPoint(5, 5)},
        {"offset",
         [](dwDeviceContext &dc) {
             // The 10..50 clip shifted by 5 becomes 15..55, so (54,54) is the last pixel inside it
             // and (14,14) lies just outside.
             dc.IntersectClipRect(dwRECT(10, 10, 50, 50));
             return dc.OffsetClipRgn(dwPoint(5, 5));
         },
         2, dwRECT(15, 15, 55, 55), dwPoint(54, 54), dwPoint(14, 14)},
        {"or a region",
         [](dwDeviceContext &dc) {
             // The union of 10..50 and 0..20 has the bounding box 0..50 but is not a rectangle, so
             // the type is 3, and (45,5) lies in neither part.
             dc.IntersectClipRect(dwRECT(10, 10, 50, 50));
             const dwRegion r = rectRegion(0, 0, 20, 20);
             return dc.ExtSelectClipRgn(&r, dwRegion::RGN_OR);
         },
         3, dwRECT(0, 0, 50, 50), dwPoint(0, 0), dwPoint(45, 5)},
        {"removed by selecting no region",
         [](dwDeviceContext &dc) {
             // Selecting no region removes the clip entirely: the type is 2 with the full surface
             // as the box, and (200,200) is hidden only because it is one past the edge.
             dc.IntersectClipRect(dwRECT(10, 10, 50, 50));
             return dc.SelectClipRgn(nullptr);
         },
         2, dwRECT(0, 0, 200, 200), dwPoint(0, 0), dwPoint(200, 200)},
        {"nothing left",
         [](dwDeviceContext &dc) {
             // Two rectangles that do not overlap intersect to nothing. The type is 1 and the box
             // is empty, and the -1 point skips the visible check.
             dc.IntersectClipRect(dwRECT(60, 60, 70, 70));
             return dc.IntersectClipRect(dwRECT(0, 0, 10, 10));
         },
         1, dwRECT(), dwPoint(-1, -1), dwPoint(65, 65)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            EXPECT_EQ(c.change(s.dc), c.type);
            const dwRECT box = s.dc.GetClipBox();
            expectRect(box, c.box.Left(), c.box.Top(), c.box.Right(), c.box.Bottom());
            if (c.visible.X() >= 0) {
                EXPECT_TRUE(s.dc.PtVisible(c.visible));
            }
            EXPECT_FALSE(s.dc.PtVisible(c.hidden));
            dwRegion clip;
            // GetClipRgn gives 0 when no clip region is set and 1 otherwise. Only the "removed"
            // case has a type 2 clip that reaches 200; "exclude a corner" also reaches 200 but has
            // type 3, so it still expects 1.
            EXPECT_EQ(s.dc.GetClipRgn(clip), c.type == 2 && box.Right() == 200 ? 0 : 1);
        });
    }
    onEachSurface([](Surface &s) {
        // An AND with no region has nothing to combine with, so the wrapper refuses it.
        EXPECT_EQ(errorOf([&] { s.dc.ExtSelectClipRgn(nullptr, dwRegion::RGN_AND); }), kApiError);
        EXPECT_FALSE(s.dc.RectVisible(dwRECT(0, 0, 0, 0)));
        // A rectangle counts as visible when any part of it lies in the clip, even though most of
        // this one is off the surface.
        EXPECT_TRUE(s.dc.RectVisible(dwRECT(190, 190, 300, 300)));
    });
}

TEST(dwDeviceContextGroups, DrawingKeepsInsideTheClipAndTheBoundsRectangleGrows)
{
    onEachSurface([](Surface &s) {
        EXPECT_EQ(s.dc.SetBoundsRect(dwRECT(), 4 | 1), 8 | 1);  // was disabled and empty
        s.dc.IntersectClipRect(dwRECT(10, 10, 50, 50));
        dwBrush black;
        black.CreateSolidBrush(kBlack);
        // The bounds grow by the whole requested rectangle rather than the clipped part: the fill
        // reports 0..200 although only 10..50 is painted.
        s.dc.FillRect(dwRECT(0, 0, 200, 200), black);
        expectRect(s.dc.GetBoundsRect(1), 0, 0, 200, 200);
        expectRect(s.dc.GetBoundsRect(0), 0, 0, 0, 0);  // reset by the read before
        // After the reset by the read above, only the rectangle's own box 20,30–40,60 has
        // collected.
        s.dc.Rectangle(dwRECT(20, 30, 40, 60));
        expectRect(s.dc.GetBoundsRect(0), 20, 30, 40, 60);
        if (s.isImage()) {
            const QImage pixels = s.picture();
            // (5,5) lies outside the 10..50 clip and stays white, while (20,20) lies inside it and
            // is filled.
            EXPECT_EQ(pixels.pixelColor(5, 5), QColor(Qt::white));
            EXPECT_EQ(pixels.pixelColor(20, 20), QColor(Qt::black));
        } else {
            // The recorder does not cut the shape. It keeps the clip beside the call, so the
            // clip's bounding rectangle is the 40 × 40 square at 10,10.
            const auto fill = s.recorder()->callsOf("FillRect").at(0);
            ASSERT_TRUE(fill.clip.has_value());
            EXPECT_EQ(fill.clip->boundingRect(), QRect(10, 10, 40, 40));
        }
    });
    // PatBlt fills with the selected brush and also stays inside the clip, checked on pixels only.
    Surface image(true);
    image.selectSolidBrush(kBlack);
    image.dc.IntersectClipRect(dwRECT(10, 10, 50, 50));
    image.dc.PatBlt(0, 0, 200, 200, 0xF00021);  // PATCOPY
    const QImage pixels = image.picture();
    EXPECT_EQ(pixels.pixelColor(20, 20), QColor(Qt::black));
    EXPECT_EQ(pixels.pixelColor(60, 60), QColor(Qt::white));
}

TEST(dwDeviceContextGroups, Regions)
{
    struct Case {
        const char *what;
        std::function<void(dwDeviceContext &, const dwRegion &)> draw;
        QPoint inside;                // image: a pixel the call changes
        gdi::COLORREF insideColour;
        QPoint outside;               // image: a pixel it leaves white
        const char *recorded;         // recorder: the call it makes
    };
    // The frame is 2 pixels wide, so (21,30) lies in its left strip (20..22) and the interior
    // pixel (30,30) stays white. Inverting turns white pixels black.
    const Case cases[] = {
        {"fill", [](dwDeviceContext &dc, const dwRegion &r) {
             dwBrush red;
             red.CreateSolidBrush(kRed);
             dc.FillRegion(r, red);
         }, QPoint(30, 30), kRed, QPoint(5, 5), "FillRect"},
        {"paint with the selected brush", [](dwDeviceContext &dc, const dwRegion &r) { dc.PaintRgn(r); },
         QPoint(30, 30), kBlack, QPoint(5, 5), "FillRect"},
        {"frame", [](dwDeviceContext &dc, const dwRegion &r) {
             dwBrush red;
             red.CreateSolidBrush(kRed);
             dc.FrameRgn(r, red, 2, 2);
         }, QPoint(21, 30), kRed, QPoint(30, 30), "FillRect"},
        {"invert", [](dwDeviceContext &dc, const dwRegion &r) { dc.InvertRgn(r); }, QPoint(30, 30), kBlack,
         QPoint(5, 5), "Invert"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            // Black is selected so that PaintRgn, which uses the selected brush, paints black. The
            // other cases bring their own red brush or invert.
            s.selectSolidBrush(kBlack);
            const dwRegion r = rectRegion(20, 20, 60, 60);
            // The region's box is read before drawing, which also checks what rectRegion built.
            expectRect(s.dc.GetRgnBox(r), 20, 20, 60, 60);
            c.draw(s.dc, r);
            if (s.isImage()) {
                const QImage pixels = s.picture();
                const QRgb in = pixels.pixel(c.inside), out = pixels.pixel(c.outside);
                EXPECT_EQ(gdi::RGB(qRed(in), qGreen(in), qBlue(in)), c.insideColour);
                // A QRgb carries alpha in its top byte, so only the low 24 bits are compared with
                // white.
                EXPECT_EQ(out & 0xFFFFFF, 0xFFFFFFu);
            } else {
                // Fill, paint and frame all reach the recorder as FillRect calls, and invert as an
                // Invert call.
                EXPECT_FALSE(s.recorder()->callsOf(c.recorded).empty());
            }
        });
    }
    onEachSurface([](Surface &s) {
        // A region wrapper that holds no region is refused; the ignoring forms raise nothing.
        const dwRegion empty;
        EXPECT_EQ(errorOf([&] { s.dc.PaintRgn(empty); }), kApiError);
        s.dc.PaintRegion(empty);
        s.dc.InvertRegion(empty);
    });
}

TEST(dwDeviceContextGroups, Coordinates)
{
    // The mapping modes numbered 1 to 8, so 9, used below, is an unknown mode.
    enum { MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC };
    struct Case {
        const char *what;
        int mode;
        std::function<void(dwDeviceContext &)> setUp;
        // logical is the point given to LPtoDP and device the point it must become. viewportExtent
        // is what GetViewportExtEx reports after setUp.
        dwPoint logical, device;
        dwPoint viewportExtent;
    };
    const auto none = [](dwDeviceContext &) {};
    // A twip is 1/1440 inch, so 1440 twips are one 96-pixel inch, and y grows upward, so logical
    // -1440 maps to device 96. In the same way, 254 × 0.1 mm, 2540 × 0.01 mm, 100 × 0.01 inch and
    // 1000 × 0.001 inch each make one inch.
    const Case cases[] = {
        {"text", MM_TEXT, none, dwPoint(10, 20), dwPoint(10, 20), dwPoint(1, 1)},
        {"twips: an inch is 96 pixels, y up", MM_TWIPS, none, dwPoint(1440, -1440), dwPoint(96, 96), dwPoint(96, -96)},
        {"0.1 mm", MM_LOMETRIC, none, dwPoint(254, -254), dwPoint(96, 96), dwPoint(96, -96)},
        {"0.01 mm", MM_HIMETRIC, none, dwPoint(2540, -2540), dwPoint(96, 96), dwPoint(96, -96)},
        {"0.01 inch", MM_LOENGLISH, none, dwPoint(100, -100), dwPoint(96, 96), dwPoint(96, -96)},
        {"0.001 inch", MM_HIENGLISH, none, dwPoint(1000, -1000), dwPoint(96, 96), dwPoint(96, -96)},
        {"window origin", MM_TEXT, [](dwDeviceContext &dc) { dc.SetWindowOrgEx(100, 50); }, dwPoint(100, 50),
         dwPoint(0, 0), dwPoint(1, 1)},
        {"extents are ignored in text mode", MM_TEXT, [](dwDeviceContext &dc) { dc.SetWindowExtEx(5, 5); },
         dwPoint(10, 10), dwPoint(10, 10), dwPoint(1, 1)},
        {"anisotropic", MM_ANISOTROPIC,
         [](dwDeviceContext &dc) {
             // Worked example: x = 50 × 200 / 100 + 10 = 110 and y = 50 × 50 / 100 + 10 = 35.
             dc.SetWindowExtEx(100, 100);
             dc.SetViewportExtEx(200, 50);
             dc.SetViewportOrgEx(10, 10);
         },
         dwPoint(50, 50), dwPoint(110, 35), dwPoint(200, 50)},
        {"isotropic: the larger scale gives way", MM_ISOTROPIC,
         [](dwDeviceContext &dc) {
             // The x scale would be 2 and the y scale 0.5. Isotropic mode keeps the smaller one
             // for both, so the viewport extent becomes 50,50 and (100,100) maps to (50,50).
             dc.SetWindowExtEx(100, 100);
             dc.SetViewportExtEx(200, 50);
         },
         dwPoint(100, 100), dwPoint(50, 50), dwPoint(50, 50)},
        {"scaled viewport", MM_ANISOTROPIC,
         [](dwDeviceContext &dc) {
             // The extent 10 becomes 10 × 3 / 1 = 30 wide and 10 × 1 / 2 = 5 high, and the origin
             // moves to 1,1, so (10,10) maps to 10 × 30 / 10 + 1 = 31 and 10 × 5 / 10 + 1 = 6.
             dc.SetWindowExtEx(10, 10);
             dc.SetViewportExtEx(10, 10);
             dc.ScaleViewportExtEx(3, 1, 1, 2);
             dc.OffsetViewportOrgEx(1, 1);
         },
         dwPoint(10, 10), dwPoint(31, 6), dwPoint(30, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            // SetMapMode returns the mode it replaces. A fresh context is always in text mode
            // here, which is why 1 is expected.
            EXPECT_EQ(s.dc.SetMapMode(c.mode), MM_TEXT);
            c.setUp(s.dc);
            EXPECT_EQ(s.dc.GetMapMode(), c.mode);
            std::vector<dwPoint> points{c.logical};
            // Only the first point is converted. DPtoLP then has to bring it back to the logical
            // point exactly, which checks both directions.
            s.dc.LPtoDP(points, 1);
            EXPECT_EQ(points[0].X(), c.device.X());
            EXPECT_EQ(points[0].Y(), c.device.Y());
            s.dc.DPtoLP(points);
            EXPECT_EQ(points[0].X(), c.logical.X());
            EXPECT_EQ(points[0].Y(), c.logical.Y());
            // Text mode reports 1,1, and each fixed mode reports one 96-pixel inch with y flipped.
            EXPECT_EQ(s.dc.GetViewportExtEx().X(), c.viewportExtent.X());
            EXPECT_EQ(s.dc.GetViewportExtEx().Y(), c.viewportExtent.Y());
        });
    }
    onEachSurface([](Surface &s) {
        // Shapes are drawn in logical units.
        s.dc.SetMapMode(MM_TWIPS);
        s.selectSolidBrush(kBlack);
        // In twips, 1440..2880 maps to device 96..192 and -1440..-2880 maps to 96..192 with y
        // flipped, so the device rectangle is 96,96 with size 96 × 96 and contains (150,150).
        s.dc.Rectangle(dwRECT(1440, -1440, 2880, -2880));
        if (s.isImage()) {
            EXPECT_EQ(s.at(150, 150), kBlack);
        } else {
            EXPECT_EQ(s.recorder()->callsOf("Rectangle").at(0).rect, QRect(96, 96, 96, 96));
        }
    });
    onEachSurface([](Surface &s) {
        s.dc.SetMapMode(MM_ANISOTROPIC);
        s.dc.SetWindowExtEx(4, 8);
        dwPoint previous;
        // The third argument receives the extent being replaced, here the 4,8 set just before.
        s.dc.SetWindowExtEx(6, 7, &previous);
        EXPECT_EQ(previous.X(), 4);
        EXPECT_EQ(previous.Y(), 8);
        // The wrapper refuses each of these: a zero extent, a mode outside 1..8, and a scale with
        // a zero divisor.
        EXPECT_EQ(errorOf([&] { s.dc.SetWindowExtEx(0, 5); }), kApiError);
        EXPECT_EQ(errorOf([&] { s.dc.SetMapMode(9); }), kApiError);
        EXPECT_EQ(errorOf([&] { s.dc.ScaleWindowExtEx(1, 0, 1, 1); }), kApiError);
        // setWindowOrigin and WindowOrigin are the property forms of the window origin.
        s.dc.setWindowOrigin(dwPoint(3, 4));
        EXPECT_EQ(s.dc.WindowOrigin().Y(), 4);
        EXPECT_EQ(s.dc.GetDCOrgEx().X(), 0);
    });
}

TEST(dwDeviceContextGroups, State)
{
    onEachSurface([](Surface &s) {
        // The level from SaveDC is what RestoreDC takes back. Each setter returns the previous
        // value, which shows the defaults: arc direction 1, fill mode 1, white background and a
        // miter limit of 10.
        const int level = s.dc.SaveDC();
        s.dc.SetMapMode(6);
        s.dc.IntersectClipRect(dwRECT(0, 0, 10, 10));
        EXPECT_EQ(s.dc.SetArcDirection(2), 1);
        EXPECT_EQ(s.dc.SetPolyFillMode(2), 1);
        EXPECT_EQ(s.dc.SetBkColor(kRed), kWhite);
        float previous = 0;
        s.dc.SetMiterLimit(4.0f, previous);
        EXPECT_FLOAT_EQ(previous, 10.0f);
        // Everything set since SaveDC is undone, including the mapping mode and the clip.
        s.dc.RestoreDC(level);
        EXPECT_EQ(s.dc.GetMapMode(), 1);
        expectRect(s.dc.GetClipBox(), 0, 0, 200, 200);
        EXPECT_EQ(s.dc.GetArcDirection(), 1);
        EXPECT_EQ(s.dc.PolygonFillMode(), 1);
        EXPECT_EQ(s.dc.GetBkColor(), kWhite);
        EXPECT_FLOAT_EQ(s.dc.GetMiterLimit(), 10.0f);
        // The top byte of the value is dropped, and the rest comes back exactly on these 32-bit
        // surfaces.
        EXPECT_EQ(s.dc.GetNearestColor(0x12345678), 0x345678u);
        EXPECT_EQ(errorOf([&] { s.dc.CancelDC(); }), kApiError);  // nothing here can be stopped half-way
    });
    struct Case {
        const char *what;
        std::function<void(dwDeviceContext &)> call;
        int error;
    };
    // Level 5 was never saved, and an attached context has no window. Restore and
    // setPolygonFillMode are the forms that ignore failure and raise nothing.
    const Case cases[] = {
        {"unknown arc direction", [](dwDeviceContext &dc) { dc.SetArcDirection(3); }, kApiError},
        {"unknown fill mode", [](dwDeviceContext &dc) { dc.SetPolyFillMode(0); }, kApiError},
        {"miter limit below 1", [](dwDeviceContext &dc) { float p; dc.SetMiterLimit(0.5f, p); }, kApiError},
        {"restoring a level never saved", [](dwDeviceContext &dc) { dc.RestoreDC(5); }, kApiError},
        {"an attached context has no window", [](dwDeviceContext &dc) { dc.WindowFromDC(); }, kApiError},
        {"ignored forms", [](dwDeviceContext &dc) { dc.Restore(5); dc.setPolygonFillMode(7); }, kNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) { EXPECT_EQ(errorOf([&] { c.call(s.dc); }), c.error); });
    }
    dwDeviceContext empty;
    // A wrapper without a context answers -1 and 0 from these forms without raising, but
    // GetMiterLimit raises kNoContext.
    EXPECT_EQ(empty.Save(), -1);
    EXPECT_EQ(empty.ArcDirection(), 0);
    EXPECT_EQ(errorOf([&] { empty.GetMiterLimit(); }), kNoContext);
}

TEST(dwDeviceContextGroups, LinesAndCurves)
{
    struct Case {
        const char *what;
        std::function<void(dwDeviceContext &)> draw;
        QPoint marked;          // image: a pixel the drawing covers
        const char *recorded;   // recorder: the call it makes
        dwPoint position;       // the current position afterwards
    };
    // Four points make a start point and one cubic segment. (10,99) lies on the stroke just above
    // the start point (10,100).
    const std::vector<dwPoint> bezier{dwPoint(10, 100), dwPoint(10, 10), dwPoint(190, 10), dwPoint(190, 100)};
    const Case cases[] = {
        {"chord", [](dwDeviceContext &dc) {
             // Closed shapes and curves drawn without "To" leave the current position where it
             // was, at (0,0), so their position is dwPoint().
             dc.Chord(dwPoint(20, 20), dwPoint(180, 180), dwPoint(180, 100), dwPoint(20, 100));
         }, QPoint(100, 60), "Path", dwPoint()},
        {"pie", [](dwDeviceContext &dc) {
             dc.Pie(dwPoint(20, 20), dwPoint(180, 180), dwPoint(180, 100), dwPoint(100, 20));
         }, QPoint(120, 80), "Path", dwPoint()},
        {"rounded rectangle", [](dwDeviceContext &dc) { dc.RoundRect(dwRECT(20, 20, 180, 180), 40, 40); },
         QPoint(100, 100), "Path", dwPoint()},
        {"ellipse", [](dwDeviceContext &dc) { dc.Ellipse(dwRECT(20, 20, 180, 180)); }, QPoint(100, 100), "Ellipse",
         dwPoint()},
        {"Bézier", [&](dwDeviceContext &dc) { dc.PolyBezier(bezier); }, QPoint(10, 99), "Path", dwPoint()},
        {"Bézier from the current position", [](dwDeviceContext &dc) {
             // PolyBezierTo starts at the current position (10,100) and moves it to the last
             // point, (190,100).
             dc.MoveTo(dwPoint(10, 100));
             dc.PolyBezierTo({dwPoint(10, 10), dwPoint(190, 10), dwPoint(190, 100)});
         }, QPoint(190, 99), "Path", dwPoint(190, 100)},
        {"polyline from the current position", [](dwDeviceContext &dc) {
             dc.MoveTo(dwPoint(10, 10));
             dc.PolylineTo({dwPoint(100, 10), dwPoint(100, 100)});
         }, QPoint(50, 10), "Polyline", dwPoint(100, 100)},
        {"several polylines", [](dwDeviceContext &dc) {
             // The counts {2,2} split the four points into two lines, (0,5)–(50,5) and
             // (0,50)–(50,50). The probe (25,50) lies on the second.
             dc.PolyPolyline({dwPoint(0, 5), dwPoint(50, 5), dwPoint(0, 50), dwPoint(50, 50)}, {2, 2}, 2);
         }, QPoint(25, 50), "Polyline", dwPoint()},
        {"arc to", [](dwDeviceContext &dc) {
             dc.MoveTo(dwPoint(0, 0));
             // ArcTo first draws a line from the current position to the arc's start. It ends at
             // (100,20), the top of the ellipse whose centre is (100,100) and radius 80, and the
             // position moves there.
             dc.ArcTo(dwPoint(20, 20), dwPoint(180, 180), dwPoint(180, 100), dwPoint(100, 20));
         }, QPoint(90, 50), "Polyline", dwPoint(100, 20)},
        {"angle arc", [](dwDeviceContext &dc) {
             dc.MoveTo(dwPoint(100, 100));
             // The arc starts at (150,100), so the line from (100,100) covers (125,100). A 90
             // degree sweep ends at (100,50), because positive angles go upward on this y-down
             // surface.
             dc.AngleArc(dwPoint(100, 100), 50, 0, 90);
         }, QPoint(125, 100), "Polyline", dwPoint(100, 50)},
        {"points with their types", [](dwDeviceContext &dc) {
             // Type 6 moves to (10,10), 2 draws lines to (100,10) and (100,100), and the added 1
             // closes the figure back to its start. That puts (55,55) on the closing diagonal and
             // the current position back at (10,10).
             dc.PolyDraw({dwPoint(10, 10), dwPoint(100, 10), dwPoint(100, 100)}, {6, 2, 2 | 1});
         }, QPoint(55, 55), "Line", dwPoint(10, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            // A black brush and a 3-pixel black pen make sure each single probe pixel ends up
            // black whether the shape is filled or only stroked.
            s.selectSolidBrush(kBlack);
            s.selectPen(3, kBlack);
            c.draw(s.dc);
            const dwPoint at = s.dc.GetCurrentPositionEx();
            EXPECT_EQ(at.X(), c.position.X());
            EXPECT_EQ(at.Y(), c.position.Y());
            if (s.isImage()) {
                EXPECT_EQ(s.at(c.marked.x(), c.marked.y()), kBlack);
            } else {
                EXPECT_FALSE(s.recorder()->callsOf(c.recorded).empty());
            }
        });
    }
    onEachSurface([](Surface &s) {
        // One point with two types does not match, which gives a count error of its own rather
        // than kApiError.
        EXPECT_EQ(errorOf([&] { s.dc.PolyDraw({dwPoint(1, 1)}, {6, 2}); }),
                  dwErrors::kObjectErrorBase + dwErrors::kCountMismatch);
        // Three points cannot form a start point plus whole segments of three.
        EXPECT_EQ(errorOf([&] { s.dc.PolyBezier({dwPoint(1, 1), dwPoint(2, 2), dwPoint(3, 3)}); }), kApiError);
        // The count 2 claims more points than the one given.
        EXPECT_EQ(errorOf([&] { s.dc.PolyPolyline({dwPoint(1, 1)}, {2}, 1); }), kApiError);
        // The Draw forms take the same bad input and raise nothing.
        s.dc.DrawPolyBezier({dwPoint(1, 1)});
        s.dc.DrawPie(dwRECT(0, 0, 0, 0), dwPoint(), dwPoint());
    });
}

TEST(dwDeviceContextGroups, Paths)
{
    struct Case {
        const char *what;
        std::function<void(dwDeviceContext &)> figure;
        // In the path types expected here, 6 starts a figure, 2 is a line point, 4 is a Bézier
        // point, and an added 1 (giving 3) closes the figure.
        std::vector<uint8_t> types;
    };
    // A rectangle becomes four points with the last one closing the figure. The Polygon in "two
    // figures" closes its own figure, and the Polyline after it starts a new one with 6.
    const Case cases[] = {
        {"rectangle", [](dwDeviceContext &dc) { dc.Rectangle(dwRECT(10, 10, 20, 20)); }, {6, 2, 2, 3}},
        {"lines and a closed figure", [](dwDeviceContext &dc) {
             dc.MoveTo(dwPoint(0, 0));
             dc.LineTo(dwPoint(10, 0));
             dc.LineTo(dwPoint(10, 10));
             dc.CloseFigure();
         }, {6, 2, 3}},
        {"Bézier", [](dwDeviceContext &dc) {
             dc.PolyBezier({dwPoint(0, 0), dwPoint(0, 10), dwPoint(10, 10), dwPoint(10, 0)});
         }, {6, 4, 4, 4}},
        {"two figures", [](dwDeviceContext &dc) {
             dc.Polygon({dwPoint(0, 0), dwPoint(10, 0), dwPoint(10, 10)});
             dc.Polyline({dwPoint(20, 20), dwPoint(30, 20)});
         }, {6, 2, 3, 6, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            // Between BeginPath and EndPath the figures go into the path and are not drawn.
            // GetPath returns the number of points.
            s.dc.BeginPath();
            c.figure(s.dc);
            s.dc.EndPath();
            std::vector<dwPoint> points;
            std::vector<uint8_t> types;
            EXPECT_EQ(s.dc.GetPath(points, types), int(c.types.size()));
            EXPECT_EQ(types, c.types);
            // recorder() is null on the image surface, so this check runs only for the recording
            // one.
            if (s.recorder()) {
                EXPECT_TRUE(s.recorder()->calls().empty());  // a path bracket draws nothing
            }
        });
    }
    onEachSurface([](Surface &s) {
        s.dc.BeginPath();
        s.dc.PolyBezier({dwPoint(0, 0), dwPoint(0, 10), dwPoint(10, 10), dwPoint(10, 0)});
        s.dc.EndPath();
        // Flattening replaces the Bézier points (type 4) with line points, so more than four
        // points come back and none of them is a 4.
        s.dc.FlattenPath();
        std::vector<dwPoint> points;
        std::vector<uint8_t> types;
        s.dc.GetPath(points, types);
        EXPECT_GT(points.size(), 4u);
        EXPECT_EQ(std::count(types.begin(), types.end(), uint8_t(4)), 0);
    });
    onEachSurface([](Surface &s) {
        s.selectSolidBrush(kBlack);
        s.dc.BeginPath();
        s.dc.Rectangle(dwRECT(20, 20, 60, 60));
        EXPECT_EQ(errorOf([&] { s.dc.FillPath(); }), kApiError);  // still open
        s.dc.EndPath();
        // The path is filled and then used up, so one Path call reaches the recorder and a second
        // stroke is refused.
        s.dc.StrokeAndFillPath();
        EXPECT_EQ(errorOf([&] { s.dc.StrokePath(); }), kApiError);  // used up
        if (s.isImage()) {
            EXPECT_EQ(s.at(40, 40), kBlack);
        } else {
            EXPECT_EQ(s.recorder()->callsOf("Path").size(), 1u);
        }
    });
    onEachSurface([](Surface &s) {
        s.dc.BeginPath();
        s.dc.Rectangle(dwRECT(20, 20, 60, 60));
        s.dc.EndPath();
        // The rectangle path turned into a region keeps its box of 20,20–60,60.
        expectRect(s.dc.GetRgnBox(*s.dc.PathToRegion()), 20, 20, 60, 60);
        s.dc.BeginPath();
        s.dc.Rectangle(dwRECT(30, 30, 50, 50));
        s.dc.EndPath();
        // RGN_COPY makes the new path the whole clip, replacing what was there.
        s.dc.SelectClipPath(dwRegion::RGN_COPY);
        expectRect(s.dc.GetClipBox(), 30, 30, 50, 50);
        // A thin pen has no outline to widen into.
        s.dc.BeginPath();
        s.dc.MoveTo(dwPoint(0, 0));
        s.dc.LineTo(dwPoint(100, 0));
        s.dc.EndPath();
        EXPECT_EQ(errorOf([&] { s.dc.WidenPath(); }), kApiError);
        // With a 6-pixel pen the line widens into an outline of at least four points.
        s.selectPen(6, kBlack);
        s.dc.WidenPath();
        std::vector<dwPoint> points;
        std::vector<uint8_t> types;
        s.dc.GetPath(points, types);
        EXPECT_GE(points.size(), 4u);
        // AbortPath throws the path away, so a later GetPath finds nothing and is refused.
        s.dc.AbortPath();
        EXPECT_EQ(errorOf([&] { s.dc.GetPath(points, types); }), kApiError);
    });
}

TEST(dwDeviceContextGroups, FillsAndPixels)
{
    struct Case {
        const char *what;
        std::function<void(Surface &)> draw;
        // The recording surface has no pixels to read or fill from, so its expected error can
        // differ from the image's.
        int imageError, recorderError;
        QPoint probe;                // image: a pixel and its colour afterwards
        gdi::COLORREF colour;
    };
    const Case cases[] = {
        {"set a pixel", [](Surface &s) { EXPECT_EQ(s.dc.SetPixel(dwPoint(5, 6), kRed), kRed); }, kNone, kApiError,
         QPoint(5, 6), kRed},
        {"flood fill inside a frame", [](Surface &s) {
             // With the white brush selected at the start of the case, the rectangle has a white
             // inside and a black outline, and that outline is the border where the fill stops.
             s.dc.Rectangle(dwRECT(10, 10, 50, 50));
             s.selectSolidBrush(kRed);
             s.dc.FloodFill(dwPoint(30, 30), kBlack);
         }, kNone, kApiError, QPoint(30, 30), kRed},
        {"surface flood fill", [](Surface &s) {
             s.selectSolidBrush(kRed);
             // Type 1 fills every connected pixel of the given colour. Here that is the whole
             // white surface, so even the far corner (199,199) turns red.
             s.dc.ExtFloodFill(dwPoint(30, 30), kWhite, 1);
         }, kNone, kApiError, QPoint(199, 199), kRed},
        {"invert", [](Surface &s) { s.dc.InvertRect(dwRECT(0, 0, 10, 10)); }, kNone, kNone, QPoint(5, 5), kBlack},
        {"focus rectangle: every other pixel", [](Surface &s) { s.dc.DrawFocusRect(dwRECT(0, 0, 10, 10)); }, kNone,
         kNone, QPoint(1, 0), kWhite},
        {"raised edge", [](Surface &s) { s.dc.DrawEdge(dwRECT(0, 0, 10, 10), 1 | 4, 0xF); }, kNone, kNone,
         QPoint(9, 9), gdi::RGB(105, 105, 105)},
        {"frame", [](Surface &s) {
             dwBrush red;
             red.CreateSolidBrush(kRed);
             s.dc.FrameRect(dwRECT(10, 10, 20, 20), red);
         }, kNone, kNone, QPoint(19, 15), kRed},
        {"no desktop to paint", [](Surface &s) { s.dc.PaintDesktop(); }, kApiError, kApiError, QPoint(0, 0), kWhite},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            // White is selected first so that shapes drawn in a case do not fill their inside.
            s.selectSolidBrush(kWhite);
            EXPECT_EQ(errorOf([&] { c.draw(s); }), s.isImage() ? c.imageError : c.recorderError);
            if (s.isImage()) {
                // GetPixel runs before at() because at() ends the context.
                EXPECT_EQ(s.dc.GetPixel(dwPoint(c.probe.x(), c.probe.y())), c.colour);
                EXPECT_EQ(s.at(c.probe.x(), c.probe.y()), c.colour);
            } else {
                // GetPixel needs pixels, and the recording surface has none.
                EXPECT_EQ(errorOf([&] { s.dc.GetPixel(dwPoint(0, 0)); }), kApiError);
            }
        });
    }
    Surface image(true);
    // Column 200 is one past the last column of a 200-pixel surface.
    EXPECT_EQ(errorOf([&] { image.dc.GetPixel(dwPoint(200, 0)); }), kApiError);  // off the surface
    // The form that ignores failure raises nothing.
    image.dc.InvertRectangle(dwRECT(0, 0, 1, 1));
}

TEST(dwDeviceContextGroups, BlockTransfers)
{
    struct Case {
        const char *what;
        uint32_t operation;
        gdi::COLORREF below, source, result;
    };
    // Worked values: and, cyan & yellow = green; or, blue | red = magenta; xor, yellow ^ red =
    // green; erase, the source and the inverted destination: yellow & ~red = yellow & cyan =
    // green.
    const Case cases[] = {
        {"copy", dwDeviceContext::SRCCOPY, kWhite, kRed, kRed},
        {"and", dwDeviceContext::SRCAND, gdi::RGB(0, 255, 255), gdi::RGB(255, 255, 0), gdi::RGB(0, 255, 0)},
        {"or", dwDeviceContext::SRCPAINT, gdi::RGB(0, 0, 255), gdi::RGB(255, 0, 0), gdi::RGB(255, 0, 255)},
        {"xor", dwDeviceContext::SRCINVERT, gdi::RGB(255, 255, 0), gdi::RGB(255, 0, 0), gdi::RGB(0, 255, 0)},
        {"erase", dwDeviceContext::SRCERASE, gdi::RGB(255, 0, 0), gdi::RGB(255, 255, 0), gdi::RGB(0, 255, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onEachSurface([&](Surface &s) {
            // The source: a memory context with a bitmap of the source colour.
            Surface source(true);
            // The memory context is created from a context to be like, so its source is Created.
            auto memory = source.dc.CreateCompatibleDC();
            ASSERT_TRUE(memory);
            EXPECT_EQ(memory->source(), dwDeviceContext::Created);
            auto bitmap = std::make_shared<dwBitmap>();
            bitmap->CreateCompatibleBitmap(source.dc, 20, 20);
            memory->SelectObjectBitmap(bitmap);
            // The selected 20 × 20 bitmap sets the memory context's width.
            EXPECT_EQ(memory->GetDeviceCaps()->HORZRES(), 20);
            memory->SetPixel(dwPoint(0, 0), c.source);
            dwBrush fill;
            fill.CreateSolidBrush(c.source);
            memory->FillRect(dwRECT(0, 0, 20, 20), fill);
            dwBrush under;
            under.CreateSolidBrush(c.below);
            // The target is filled 0..40 and the 20 × 20 transfer lands at 10..30, so (15,15)
            // holds the result of both.
            s.dc.FillRect(dwRECT(0, 0, 40, 40), under);
            s.dc.BitBlt(10, 10, 20, 20, memory.get(), 0, 0, c.operation);
            if (s.isImage()) {
                EXPECT_EQ(s.at(15, 15), c.result);
            } else {
                // On the recorder, a plain copy is recorded as an Image call and every other
                // operation as a Blend.
                const char *op = c.operation == dwDeviceContext::SRCCOPY ? "Image" : "Blend";
                EXPECT_EQ(s.recorder()->callsOf(op).size(), 1u);
            }
        });
    }
    onEachSurface([](Surface &s) {
        dwDeviceContext empty;
        // A source wrapper with no context raises kNoContext, and so does the empty wrapper used
        // as a target.
        EXPECT_EQ(errorOf([&] { s.dc.BitBlt(0, 0, 5, 5, &empty, 0, 0, dwDeviceContext::SRCCOPY); }), kNoContext);
        EXPECT_EQ(errorOf([&] { empty.PatBlt(0, 0, 5, 5, 0x42); }), kNoContext);
        // Nothing can be read from a recording.
        Surface recorder(false);
        // A recording has no pixels to copy, so using it as the source is refused.
        EXPECT_EQ(errorOf([&] { s.dc.BitBlt(0, 0, 5, 5, &recorder.dc, 0, 0, dwDeviceContext::SRCCOPY); }), kApiError);
        s.dc.PatBlt(0, 0, 10, 10, 0x42);  // BLACKNESS
        if (s.isImage()) {
            EXPECT_EQ(s.at(5, 5), kBlack);
        }
    });
    // The mask lets the source through where it is set.
    Surface target(true);
    Surface source(true);
    dwBrush red;
    red.CreateSolidBrush(kRed);
    source.dc.FillRect(dwRECT(0, 0, 200, 200), red);
    dwBitmap mask;
    // The mask is black except for the single white pixel at (2,2).
    QImage maskImage(10, 10, QImage::Format_RGB32);
    maskImage.fill(Qt::black);
    maskImage.setPixel(2, 2, qRgb(255, 255, 255));
    mask.CreateFromImage(maskImage);
    // Only (2,2) takes the red source, and (3,3) keeps the white the target started with.
    target.dc.MaskBlt(0, 0, 10, 10, &source.dc, 0, 0, mask, 0, 0, dwDeviceContext::SRCCOPY);
    const QImage pixels = target.picture();
    EXPECT_EQ(pixels.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(pixels.pixelColor(3, 3), QColor(Qt::white));
}

TEST(dwDeviceContextGroups, ScrollMovesPixelsAndReportsWhatItUncovered)
{
    Surface s(true);
    s.dc.SetPixel(dwPoint(10, 10), kRed);
    dwRegion update;
    dwRECT uncovered;
    // The null arguments scroll the whole surface. A shift of 5 to the right moves (10,10) to
    // (15,10) and uncovers the strip x 0..5 over the full 200 height.
    s.dc.ScrollDC(5, 0, nullptr, nullptr, &update, &uncovered);
    expectRect(uncovered, 0, 0, 5, 200);
    EXPECT_EQ(s.dc.GetPixel(dwPoint(15, 10)), kRed);
    Surface recorder(false);
    // Scrolling has to read pixels, so the recording surface refuses it.
    EXPECT_EQ(errorOf([&] { recorder.dc.ScrollDC(5, 0, nullptr, nullptr, nullptr, nullptr); }), kApiError);
}

TEST(dwDeviceContextGroups, MetafilesAndEscapes)
{
    onEachSurface([](Surface &s) {
        const QString file = testsupport::TestEnvironment::freshFolder() + "/page.pic";
        GdiDevice *before = s.device();
        dwRECT bounds(0, 0, 5080, 5080);  // 1/100 mm: two inches
        // The wrapper now draws into the recording, so device() no longer returns the surface it
        // was given.
        s.dc.CreateEnhMetaFile(nullptr, file, &bounds, QStringLiteral("page"));
        EXPECT_TRUE(s.dc.IsMetafile());
        EXPECT_NE(s.device(), before);
        // Two inches at 96 dots per inch: 2 × 96 = 192.
        EXPECT_EQ(s.dc.GetDeviceCaps()->HORZRES(), 192);
        EXPECT_EQ(s.dc.GetDeviceCaps()->LOGPIXELSX(), 96);
        s.selectSolidBrush(kBlack);
        s.dc.Rectangle(dwRECT(10, 10, 50, 50));
        // A recording refuses both the comment and the escape.
        EXPECT_EQ(errorOf([&] { s.dc.GdiComment(4, "note"); }), kApiError);
        EXPECT_EQ(errorOf([&] { s.dc.DrawEscape(1, 0, {}); }), kApiError);
        // Delete ends the recording and writes the file, after which the wrapper no longer counts
        // as a metafile.
        s.dc.Delete();
        EXPECT_FALSE(s.dc.IsMetafile());
        QPicture recorded;
        ASSERT_TRUE(recorded.load(file));
        EXPECT_GT(recorded.size(), 0u);
        // The recording plays back the rectangle.
        QImage played(100, 100, QImage::Format_RGB32);
        played.fill(Qt::white);
        QPainter painter(&played);
        recorded.play(&painter);
        painter.end();
        EXPECT_EQ(played.pixelColor(30, 30), QColor(Qt::black));
        // The surface it was first given still exists, since the Surface owns it, so another
        // wrapper can attach to it.
        dwDeviceContext other;
        other.setHdc(before);
        const QString copy = testsupport::TestEnvironment::freshFolder() + "/copy.pic";
        EXPECT_TRUE(other.CopyEnhMetaFile(recorded, copy));
        EXPECT_TRUE(QFile::exists(copy));
        // A folder that does not exist cannot be written, so the copy is refused.
        EXPECT_EQ(errorOf([&] { other.CopyEnhMetaFile(recorded, "/nonexistent/folder/x.pic"); }), kApiError);
    });
    dwDeviceContext empty;
    // With no context to be like, the wrapper raises kNoContext.
    EXPECT_EQ(errorOf([&] { empty.CreateEnhMetaFile(nullptr, QString(), nullptr, QString()); }), kNoContext);
}

TEST(dwDeviceContextGroups, AcquiringAndLettingGo)
{
    struct Case {
        const char *what;
        QString driver, device, output;
        int error;
        int technology;
    };
    const QString pdf = testsupport::TestEnvironment::freshFolder() + "/created.pdf";
    const Case cases[] = {
        {"the display", "DISPLAY", QString(), QString(), kNone, gdi::DT_RASDISPLAY},
        {"a PDF file", "WINSPOOL", "PDF", pdf, kNone, gdi::DT_RASPRINTER},
        {"a printer by name", "WINSPOOL", "Canon LBP", QString(), kApiError, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dwDeviceContext dc;
        dwDevMode mode;
        mode.dmPaperWidth = 2100;
        mode.dmPaperLength = 2970;
        mode.dmPrintQuality = 300;
        EXPECT_EQ(errorOf([&] { dc.CreateDC(c.driver, c.device, c.output, &mode); }), c.error);
        // A failed CreateDC leaves the wrapper with no context.
        if (c.error != kNone) {
            EXPECT_EQ(dc.hdc(), nullptr);
            continue;
        }
        EXPECT_EQ(dc.source(), dwDeviceContext::Created);
        EXPECT_EQ(dc.GetDeviceCaps()->TECHNOLOGY(), c.technology);
        dc.Rectangle(dwRECT(10, 10, 20, 20));
        // Delete lets go of a created context, so the source becomes Released.
        dc.Delete();
        EXPECT_EQ(dc.source(), dwDeviceContext::Released);
    }
    // The "a PDF file" case wrote this file. Its Delete finished it, so it begins with the PDF
    // marker.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    // A memory context needs a context to be like.
    dwDeviceContext empty;
    EXPECT_EQ(errorOf([&] { empty.CreateCompatibleDC(); }), kApiError);
    // CreateCompatible is the form that ignores failure and returns null.
    EXPECT_EQ(empty.CreateCompatible(), nullptr);
}

// A region is in device pixels: one pixel stays one pixel when a logical unit is three pixels wide.
TEST(dwDeviceContextGroups, ARegionFillsItsOwnPixelsUnderAScalingMapping)
{
    enum { MM_TEXT = 1, MM_ANISOTROPIC = 8 };
    HeldWindow held;
    dwWindow &wrapper = held.wrapper;
    struct Case {
        const char *what;
        std::function<void(dwDeviceContext &, const dwRegion &)> draw;
    };
    const Case cases[] = {
        {"fill", [](dwDeviceContext &dc, const dwRegion &r) {
             dwBrush red;
             red.CreateSolidBrush(kRed);
             dc.FillRegion(r, red);
         }},
        {"paint", [](dwDeviceContext &dc, const dwRegion &r) { dc.PaintRgn(r); }},
        {"frame", [](dwDeviceContext &dc, const dwRegion &r) {
             dwBrush red;
             red.CreateSolidBrush(kRed);
             dc.FrameRgn(r, red, 1, 1);
         }},
        {"erase of the update region", [&](dwDeviceContext &dc, const dwRegion &r) {
             // The window is first made valid so that only r is to be erased, and erase set to
             // true paints the window's background over that region.
             wrapper.ValidateWindow();
             wrapper.InvalidateRgn(&r, true);
             dc.GetUpdateRegion(wrapper, true);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new wrapper on the same window, and the black fill wipes out what the
        // case before drew.
        dwDeviceContext dc;
        dc.GetDC(wrapper);
        dwBrush black;
        black.CreateSolidBrush(kBlack);
        dc.FillRect(dwRECT(0, 0, 40, 40), black);
        auto red = std::make_shared<dwBrush>();
        red->CreateSolidBrush(kRed);
        dc.SelectObjectBrush(red);
        // One logical unit is three device pixels in each direction.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExtEx(1, 1);
        dc.SetViewportExtEx(3, 3);
        // The region 10,10–11,11 is one device pixel, and it has to stay that one pixel rather
        // than become 3 × 3.
        c.draw(dc, rectRegion(10, 10, 11, 11));
        // Back in text mode, GetPixel takes device pixels, so the scan covers the 40 × 40 window
        // pixel by pixel.
        dc.SetMapMode(MM_TEXT);
        std::vector<QPoint> painted;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (dc.GetPixel(dwPoint(x, y)) != kBlack)
                    painted.emplace_back(x, y);
        EXPECT_EQ(painted, std::vector<QPoint>{QPoint(10, 10)});
    }
}

// Erasing paints the named window's background on that window, never on another context.
TEST(dwDeviceContextGroups, EraseOfTheUpdateRegionPaintsTheWindowsBackground)
{
    HeldWindow held;
    QWindow &window = held.window;
    dwWindow &wrapper = held.wrapper;
    const QColor background = QGuiApplication::palette().color(QPalette::Window);
    const gdi::COLORREF backgroundColour = gdi::RGB(background.red(), background.green(), background.blue());
    ASSERT_NE(backgroundColour, kWhite);

    // A wrapper on a picture of its own leaves the picture alone.
    ImageSurface black(QSize(40, 40), 96, gdi::DT_RASDISPLAY, Qt::black);
    dwDeviceContext other;
    other.setHdc(black.device());
    wrapper.InvalidateRect(nullptr, true);
    // The update region is reported for the whole 40 × 40 window, yet the wrapper's own black
    // picture stays black.
    const auto update = other.GetUpdateRegion(wrapper, true);
    expectRect(other.GetRgnBox(*update), 0, 0, 40, 40);
    EXPECT_EQ(other.GetPixel(dwPoint(5, 5)), kBlack);

    // A wrapper holding the window's context erases it with the window's background.
    dwDeviceContext own;
    own.GetDC(wrapper);
    dwBrush blackBrush;
    blackBrush.CreateSolidBrush(kBlack);
    own.FillRect(dwRECT(0, 0, 40, 40), blackBrush);
    own.IntersectClipRect(dwRECT(0, 0, 1, 1));  // its own clip does not limit the erase
    const dwRECT part(20, 20, 30, 30);
    // The window is made valid first, so only the 20..30 square is to be erased.
    wrapper.ValidateWindow();
    wrapper.InvalidateRect(&part, true);
    own.GetUpdateRegion(wrapper, true);
    // The 1 × 1 clip is removed so that GetPixel can read outside it.
    own.SelectClipRgn(nullptr);
    EXPECT_EQ(own.GetPixel(dwPoint(25, 25)), backgroundColour);
    EXPECT_EQ(own.GetPixel(dwPoint(5, 5)), kBlack);
    // The region stays to be repainted.
    EXPECT_EQ(dwWindow::updateRegion(&window), QRegion(20, 20, 10, 10));
}

// Taking another context after a window's lets the window's go first: its saved state is restored
// on the window's own context, and the wrapper no longer names the window.
TEST(dwDeviceContextGroups, TakingAnotherContextAfterAWindowsLeavesTheNewOneAlone)
{
    HeldWindow held;
    dwWindow &wrapper = held.wrapper;
    const QString file = testsupport::TestEnvironment::freshFolder() + "/after.pic";
    struct Case {
        const char *what;
        std::function<void(dwDeviceContext &, GdiDevice *callers)> take;
    };
    const Case cases[] = {
        {"attached", [](dwDeviceContext &dc, GdiDevice *callers) { dc.setHdc(callers); }},
        {"the display", [](dwDeviceContext &dc, GdiDevice *) { dc.CreateDC("DISPLAY", QString(), QString(), nullptr); }},
        {"a recording", [&](dwDeviceContext &dc, GdiDevice *) { dc.CreateEnhMetaFile(nullptr, file, nullptr, QString()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The caller saves a level and sets red text on its own context before the wrapper takes
        // the window's context.
        ImageSurface callers(QSize(20, 20), 96);
        GdiDevice *device = callers.device();
        const int level = device->SaveDC();
        device->SetTextColor(kRed);
        dwDeviceContext dc;
        dc.GetDC(wrapper);
        c.take(dc, device);
        // Once another context is taken, the wrapper no longer names the window.
        EXPECT_EQ(errorOf([&] { dc.WindowFromDC(); }), kApiError);
        dc.Delete();
        // The caller's context keeps its colour and the level it saved.
        EXPECT_EQ(device->GetTextColor(), kRed);
        // The saved level can still be restored, so the restore of the window's saved state did
        // not run on the caller's context.
        EXPECT_TRUE(device->RestoreDC(level));
    }
}

TEST(dwDeviceContextGroups, CreateDCTakesThePaperOfTheDeviceMode)
{
    using M = dwDevMode;
    struct Case {
        const char *what;
        int32_t fields;
        int16_t paper, orientation, width, length, quality;
        QSize pixels;
    };
    // Sizes in millimetres turned into dots: B4 is 257 × 364, so 257 / 25.4 × 600 ≈ 6071 and 364 /
    // 25.4 × 600 ≈ 8598. A4 with no quality given uses 600 dots: 210 / 25.4 × 600 ≈ 4961. The
    // user's own size of 1000 × 1500 tenths of a millimetre gives 100 / 25.4 × 600 ≈ 2362. With a
    // fields word of 0 the paper number is still used, but a word that leaves out the paper number
    // gives A4 upright.
    const Case cases[] = {
        {"B4 by number", M::DM_PAPERSIZE | M::DM_PRINTQUALITY, 12, 0, 0, 0, 600, QSize(6071, 8598)},
        {"A3 by number", M::DM_PAPERSIZE | M::DM_PRINTQUALITY, 8, 0, 0, 0, 300, QSize(3508, 4961)},
        {"B5 across", M::DM_PAPERSIZE | M::DM_ORIENTATION | M::DM_PRINTQUALITY, 13, 2, 0, 0, 600, QSize(6071, 4299)},
        {"A4 by number", M::DM_PAPERSIZE, 9, 0, 0, 0, 0, QSize(4961, 7016)},
        {"a size of the user's own",
         M::DM_PAPERSIZE | M::DM_PAPERWIDTH | M::DM_PAPERLENGTH | M::DM_PRINTQUALITY, 256, 0, 1000, 1500, 600,
         QSize(2362, 3543)},
        {"a record without its fields word", 0, 12, 0, 0, 0, 600, QSize(6071, 8598)},
        {"a paper number not marked as set", M::DM_PRINTQUALITY, 12, 2, 0, 0, 600, QSize(4961, 7016)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dwDevMode mode;
        mode.dmFields = c.fields;
        mode.dmPaperSize = c.paper;
        mode.dmOrientation = c.orientation;
        mode.dmPaperWidth = c.width;
        mode.dmPaperLength = c.length;
        mode.dmPrintQuality = c.quality;
        dwDeviceContext dc;
        dc.CreateDC("WINSPOOL", "PDF", testsupport::TestEnvironment::freshFolder() + "/paper.pdf", &mode);
        EXPECT_EQ(QSize(dc.GetDeviceCaps()->HORZRES(), dc.GetDeviceCaps()->VERTRES()), c.pixels);
    }
    dwDeviceContext plain;
    // Without a mode the PDF is A4 at 600 dots per inch.
    plain.CreateDC("WINSPOOL", "PDF", testsupport::TestEnvironment::freshFolder() + "/plain.pdf", nullptr);
    EXPECT_EQ(plain.GetDeviceCaps()->HORZRES(), 4961);
    EXPECT_EQ(plain.GetDeviceCaps()->LOGPIXELSX(), 600);
}

TEST(dwDeviceContextGroups, WindowContexts)
{
    QWindow window;
    window.resize(120, 80);
    window.create();
    dwWindow wrapper(window.winId());
    dwDeviceContext dc;
    dc.GetDC(wrapper);
    EXPECT_EQ(dc.source(), dwDeviceContext::FromWindow);
    EXPECT_EQ(dc.WindowFromDC(), window.winId());
    // The sizes are the window's 120 × 80, taken from the window.
    EXPECT_EQ(dc.GetDeviceCaps()->HORZRES(), 120);
    EXPECT_EQ(dc.GetDeviceCaps()->VERTRES(), 80);
    dc.Rectangle(dwRECT(0, 0, 10, 10));
    wrapper.InvalidateRect(nullptr, true);
    EXPECT_EQ(dc.ExcludeUpdateRgn(wrapper), 1);  // all of it is to be repainted: nothing left
    auto update = dc.GetUpdateRegion(wrapper, false);
    expectRect(dc.GetRgnBox(*update), 0, 0, 120, 80);
    // Delete lets go of the window's context, and the wrapper holds nothing afterwards.
    dc.Delete();
    EXPECT_EQ(dc.hdc(), nullptr);
    // A wrapper without a window is refused before anything changes.
    dwWindow none;
    Surface held(true);
    // 380 is the error number for a wrapper with no window, and the caller's attached context
    // stays as it was.
    EXPECT_EQ(errorOf([&] { held.dc.GetDC(none); }), 380);
    EXPECT_EQ(held.dc.source(), dwDeviceContext::AttachedByCaller);
    // AttachWindow is the form that ignores failure: nothing is raised and the source does not
    // change.
    held.dc.AttachWindow(none);
    EXPECT_EQ(held.dc.source(), dwDeviceContext::AttachedByCaller);
}

TEST(dwDevCaps, ValuesAndFlagsOfEachSurface)
{
    QImage paper(500, 700, QImage::Format_RGB32);
    QPainter painter(&paper);
    // A 600-dot printer whose paper is 600 × 800 dots with the printable area 30 and 40 dots in.
    PainterDevice printer(&painter, 600, 600, QSize(500, 700), gdi::DT_RASPRINTER, QPoint(30, 40), QSize(600, 800));
    ImageSurface image(QSize(200, 100), 96);
    RecordingDevice recorder(96, gdi::DT_RASDISPLAY, QSize(200, 100));
    struct Case {
        const char *what;
        GdiDevice *device;
        int logPixels, technology, horzRes, horzSize, physicalWidth, offsetY;
        bool floodFill;
        int displayFlag, printerFlag;
    };
    // HORZSIZE is in whole millimetres: 200 / 96 × 25.4 = 52.9 becomes 52, and 500 / 600 × 25.4 =
    // 21.2 becomes 21. The recording cannot flood fill, and a null device answers 0 everywhere.
    const Case cases[] = {
        {"image", image.device(), 96, gdi::DT_RASDISPLAY, 200, 52, 0, 0, true, 1, 0},
        {"recording", &recorder, 96, gdi::DT_RASDISPLAY, 200, 52, 0, 0, false, 1, 0},
        {"printer", &printer, 600, gdi::DT_RASPRINTER, 500, 21, 600, 40, true, 0, 1},
        {"no context", nullptr, 0, 0, 0, 0, 0, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dwDevCaps caps;
        caps.InitDevCaps(c.device);
        EXPECT_EQ(caps.LOGPIXELSX(), c.logPixels);
        EXPECT_EQ(caps.LOGPIXELSY(), c.logPixels);
        // Index 88 through GetCapability answers the same as LOGPIXELSX.
        EXPECT_EQ(caps.GetCapability(88), c.logPixels);
        EXPECT_EQ(caps.TECHNOLOGY(), c.technology);
        EXPECT_EQ(caps.HORZRES(), c.horzRes);
        EXPECT_EQ(caps.HORZSIZE(), c.horzSize);
        EXPECT_EQ(caps.PHYSICALWIDTH(), c.physicalWidth);
        EXPECT_EQ(caps.PHYSICALOFFSETY(), c.offsetY);
        EXPECT_EQ(caps.RC_FLOODFILL() != 0, c.floodFill);
        EXPECT_EQ(caps.DT_RASDISPLAY(), c.displayFlag);
        EXPECT_EQ(caps.DT_RASPRINTER(), c.printerFlag);
        EXPECT_EQ(caps.DT_PLOTTER(), 0);
        EXPECT_EQ(caps.DT_METAFILE(), 0);
        EXPECT_EQ(caps.CC_NONE(), 0);
        // CC_CIRCLES follows bit 1 of CURVECAPS.
        EXPECT_EQ(caps.CC_CIRCLES() != 0, (caps.CURVECAPS() & 1) != 0);
        EXPECT_EQ(caps.SCALINGFACTORX(), 0);
        if (c.device) {
            // These values are checked only when there is a device, since the no-context case
            // answers 0.
            EXPECT_EQ(caps.NUMBRUSHES(), -1);
            EXPECT_EQ(caps.BITSPIXEL(), 32);
        }
    }
    // Each flag member answers its own bit of its own word, with the Windows values.
    using Member = int (dwDevCaps::*)() const;
    struct Flag {
        const char *name;
        Member flag, word;
        int bit;
    };
    const Flag flags[] = {
        {"CC_PIE", &dwDevCaps::CC_PIE, &dwDevCaps::CURVECAPS, 2},
        {"CC_CHORD", &dwDevCaps::CC_CHORD, &dwDevCaps::CURVECAPS, 4},
        {"CC_ELLIPSES", &dwDevCaps::CC_ELLIPSES, &dwDevCaps::CURVECAPS, 8},
        {"CC_ROUNDRECT", &dwDevCaps::CC_ROUNDRECT, &dwDevCaps::CURVECAPS, 256},
        {"LC_POLYLINE", &dwDevCaps::LC_POLYLINE, &dwDevCaps::LINECAPS, 2},
        {"LC_WIDESTYLED", &dwDevCaps::LC_WIDESTYLED, &dwDevCaps::LINECAPS, 64},
        {"PC_RECTANGLE", &dwDevCaps::PC_RECTANGLE, &dwDevCaps::POLYGONALCAPS, 2},
        {"PC_INTERIORS", &dwDevCaps::PC_INTERIORS, &dwDevCaps::POLYGONALCAPS, 128},
        {"CP_RECTANGLE", &dwDevCaps::CP_RECTANGLE, &dwDevCaps::CLIPCAPS, 1},
        {"CP_REGION", &dwDevCaps::CP_REGION, &dwDevCaps::CLIPCAPS, 2},
        {"TC_OP_CHARACTER", &dwDevCaps::TC_OP_CHARACTER, &dwDevCaps::TEXTCAPS, 1},
        {"TC_UA_ABLE", &dwDevCaps::TC_UA_ABLE, &dwDevCaps::TEXTCAPS, 0x800},
        {"TC_SCROLLBLT", &dwDevCaps::TC_SCROLLBLT, &dwDevCaps::TEXTCAPS, 0x10000},
        {"RC_BITBLT", &dwDevCaps::RC_BITBLT, &dwDevCaps::RASTERCAPS, 1},
        {"RC_STRETCHBLT", &dwDevCaps::RC_STRETCHBLT, &dwDevCaps::RASTERCAPS, 0x800},
        {"RC_DEVBITS", &dwDevCaps::RC_DEVBITS, &dwDevCaps::RASTERCAPS, 0x8000},
    };
    dwDevCaps caps;
    caps.InitDevCaps(image.device());
    for (const Flag &f : flags) {
        SCOPED_TRACE(f.name);
        // A flag returns the masked bit's value, such as 256 or 0x10000, and not 1, so it is
        // compared with word & bit.
        EXPECT_EQ((caps.*f.flag)(), (caps.*f.word)() & f.bit);
    }
    EXPECT_NE(caps.CC_ROUNDRECT(), 0);
    EXPECT_NE(caps.TC_UA_ABLE(), 0);  // underlined text is drawn
    EXPECT_EQ(caps.TC_SCROLLBLT(), 0);

    // The printer's unprintable strips: 30 and 40 dots left and top, 70 and 60 right and bottom.
    const QMarginsF margins = DrawTarget::printerMarginsOf(printer);
    EXPECT_EQ(margins, QMarginsF(127, 169, 296, 254));
    painter.end();
}

// A capabilities object kept past the context it asked about answers 0 once that context is gone,
// as a deleted handle does; one whose context lives on still answers.
TEST(dwDevCaps, AKeptObjectOutlivesItsContextSafely)
{
    HeldWindow held;
    dwWindow &wrapper = held.wrapper;
    ImageSurface reference(QSize(20, 20), 96);
    dwDeviceContext source;
    source.setHdc(reference.device());
    const QString folder = testsupport::TestEnvironment::freshFolder();
    struct Case {
        const char *what;
        std::function<std::unique_ptr<dwDeviceContext>()> make;
        // Every context the wrapper acquired itself answers 0 once it is gone. Only the caller's
        // attached surface, which outlives the wrapper, still gives 96.
        int afterwards;  // LOGPIXELSX once let go
    };
    const Case cases[] = {
        {"a window's", [&] {
             auto dc = std::make_unique<dwDeviceContext>();
             dc->GetDC(wrapper);
             return dc;
         }, 0},
        {"a window's with its frame", [&] {
             auto dc = std::make_unique<dwDeviceContext>();
             dc->GetWindowDC(wrapper);
             return dc;
         }, 0},
        {"the display", [] {
             auto dc = std::make_unique<dwDeviceContext>();
             dc->CreateDC("DISPLAY", QString(), QString(), nullptr);
             return dc;
         }, 0},
        {"a PDF file", [&] {
             auto dc = std::make_unique<dwDeviceContext>();
             dc->CreateDC("WINSPOOL", "PDF", folder + "/caps.pdf", nullptr);
             return dc;
         }, 0},
        {"a memory context", [&] { return source.CreateCompatibleDC(); }, 0},
        {"a recording", [&] {
             auto dc = std::make_unique<dwDeviceContext>();
             dc->setHdc(reference.device());
             dc->CreateEnhMetaFile(nullptr, folder + "/caps.pic", nullptr, QString());
             return dc;
         }, 0},
        {"the caller's, which lives on", [&] {
             auto dc = std::make_unique<dwDeviceContext>();
             dc->setHdc(reference.device());
             return dc;
         }, 96},
    };
    for (const Case &c : cases) {
        // Each case is run twice: once by calling Delete and once by destroying the whole wrapper.
        for (bool wholeWrapper : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (wholeWrapper ? ", wrapper gone" : ", deleted"));
            std::unique_ptr<dwDeviceContext> dc = c.make();
            // The capabilities object is held in a shared pointer and kept after the context is
            // let go.
            const std::shared_ptr<dwDevCaps> caps = dc->GetDeviceCaps();
            EXPECT_GT(caps->LOGPIXELSX(), 0);
            if (wholeWrapper)
                dc.reset();
            else
                dc->Delete();
            EXPECT_EQ(caps->LOGPIXELSX(), c.afterwards);
            EXPECT_EQ(caps->HORZRES() != 0, c.afterwards != 0);
            EXPECT_EQ(caps->DT_PLOTTER(), 0);
        }
    }
    // The caller's context gone with its owner: nothing is read from it.
    auto gone = std::make_unique<ImageSurface>(QSize(20, 20), 96);
    dwDeviceContext dc;
    dc.setHdc(gone->device());
    const auto caps = dc.GetDeviceCaps();
    // Detach lets go without deleting, and then the surface itself is destroyed, so the kept
    // object has nothing left to read.
    dc.Detach();
    gone.reset();
    EXPECT_EQ(caps->LOGPIXELSX(), 0);
}

TEST(dwWindow, TakingAndLettingGoOfAWindow)
{
    QWindow window;
    window.setGeometry(50, 60, 120, 80);
    window.create();
    // The wrapper reports the frame geometry, not the client area, so the frame is what it is
    // compared with.
    const QRect frame = window.frameGeometry();
    dwWindow w;
    EXPECT_EQ(w.hwnd(), 0u);
    w.setHwnd(window.winId());
    EXPECT_EQ(w.hwnd(), window.winId());
    EXPECT_EQ(w.pLeft(), frame.left());
    EXPECT_EQ(w.Width(), frame.width());
    // A handle that names no window is refused with 380, and the window already held is kept.
    EXPECT_EQ(errorOf([&] { w.setHwnd(window.winId() + 12345); }), 380);
    EXPECT_EQ(w.hwnd(), window.winId());
    // A handle of 0 lets go of the window, but the geometry read earlier stays.
    w.setHwnd(0);
    EXPECT_EQ(w.Height(), frame.height());  // the cached geometry stays
    // Without a window every member that needs one raises 30001; the ignoring forms raise nothing.
    for (auto call : std::vector<std::function<void()>>{
             [&] { w.GetClientRect(); }, [&] { w.GetWindowText(); }, [&] { w.GetDC(); },
             [&] { w.ShowWindow(5); }, [&] { w.SendMessage(16, 0, 0); }, [&] { w.AttachDesktop(); }}) {
        EXPECT_EQ(errorOf(call), kNoContext);
    }
    EXPECT_FALSE(w.IsWindow());
    EXPECT_FALSE(w.IsWindowVisible());
    w.Invalidate();
    w.BringToTop();
    EXPECT_EQ(w.ChildFromPoint(dwPoint()), nullptr);
    EXPECT_FALSE(w.ClientRectangle().has_value());
}

TEST(dwWindow, MembersOnAHeldWindow)
{
    QWindow window;
    window.setGeometry(50, 60, 120, 80);
    window.create();
    QWindow child(&window);
    child.setGeometry(10, 10, 30, 30);
    child.create();
    dwWindow w(window.winId());
    struct Case {
        const char *what;
        std::function<void(dwWindow &)> call;
        int error;
    };
    // All cases share one window and run in order. "no text" clears the text that "text" set, and
    // the width case leaves the window 300 wide for the cases after it.
    const Case cases[] = {
        {"text", [](dwWindow &w) {
             w.SetWindowText(QStringLiteral("様式A"));
             EXPECT_EQ(w.GetWindowText(), QStringLiteral("様式A"));
             // The length is 5 for three characters because it counts bytes of code page 932, as
             // the message case below does.
             EXPECT_EQ(w.GetWindowTextLength(), 5);
         }, kNone},
        {"no text", [](dwWindow &w) {
             w.SetWindowText(QString());
             w.GetWindowText();
         }, kApiError},
        {"client rectangle", [](dwWindow &w) { expectRect(w.GetClientRect(), 0, 0, 120, 80); }, kNone},
        {"a top-level window has no parent", [](dwWindow &w) { EXPECT_EQ(w.GetParent()->hwnd(), 0u); }, kNone},
        {"child from a point", [&](dwWindow &w) {
             // (15,15) lies in the child at 10..40, while (100,70) lies in the window but not the
             // child and so gives the window itself.
             EXPECT_EQ(w.ChildWindowFromPoint(dwPoint(15, 15))->hwnd(), child.winId());
             EXPECT_EQ(w.ChildWindowFromPoint(dwPoint(100, 70))->hwnd(), window.winId());
             EXPECT_TRUE(w.IsChild(dwWindow(child.winId())));
             // Relation 5 and a search with no names both give the one child.
             EXPECT_EQ(w.GetWindow(5)->hwnd(), child.winId());
             EXPECT_EQ(w.FindWindowEx(nullptr, QString(), QString())->hwnd(), child.winId());
         }, kNone},
        {"a point outside", [](dwWindow &w) { w.ChildWindowFromPoint(dwPoint(500, 500)); }, kApiError},
        {"enabled", [](dwWindow &w) {
             // EnableWindow returns whether the window was disabled before the call: first false,
             // then true.
             EXPECT_FALSE(w.EnableWindow(false));
             EXPECT_FALSE(w.IsWindowEnabled());
             EXPECT_TRUE(w.EnableWindow(true));
             EXPECT_TRUE(w.IsWindowEnabled());
         }, kNone},
        {"update region", [&](dwWindow &w) {
             const dwRECT r(10, 10, 20, 20);
             w.InvalidateRect(&r, true);
             EXPECT_EQ(dwWindow::updateRegion(&window), QRegion(10, 10, 10, 10));
             w.ValidateWindow();
             EXPECT_TRUE(dwWindow::updateRegion(&window).isEmpty());
         }, kNone},
        {"shown and hidden", [](dwWindow &w) {
             // ShowWindow returns whether the window was visible before the call.
             EXPECT_FALSE(w.ShowWindow(5));
             EXPECT_TRUE(w.IsWindowVisible());
             EXPECT_TRUE(w.ShowWindow(0));
             EXPECT_FALSE(w.IsWindowVisible());
         }, kNone},
        {"screen and client points", [](dwWindow &w) {
             dwPoint p(5, 7);
             // Converting to screen and back has to give the same client point.
             w.ClientToScreen(p);
             w.ScreenToClient(p);
             EXPECT_EQ(p.X(), 5);
             EXPECT_EQ(p.Y(), 7);
         }, kNone},
        {"a width moves the window to the cached geometry", [&](dwWindow &w) {
             w.setWidth(300);
             EXPECT_EQ(window.frameGeometry().width(), 300);
         }, kNone},
        {"a context of the window", [](dwWindow &w) {
             EXPECT_EQ(w.GetDC()->source(), dwDeviceContext::FromWindow);
         }, kNone},
        {"messages a window answers without a procedure", [](dwWindow &w) {
             w.SetWindowText(QStringLiteral("様式A"));
             EXPECT_EQ(w.SendMessage(0x0E, 0, 0), 5);  // WM_GETTEXTLENGTH: bytes of code page 932
             EXPECT_EQ(w.SendMessage(0, 0, 0), 0);     // WM_NULL
         }, kNone},
        {"a message only a procedure could answer", [](dwWindow &w) { w.SendMessage(0x0C, 0, 0); }, kApiError},
        {"the extended style", [](dwWindow &w) { EXPECT_EQ(w.GetWindowLong(-20) & 0x10, 0); }, kNone},
        {"a window word that does not exist here", [](dwWindow &w) { w.GetWindowLong(-4); }, kApiError},
        {"no extra bytes", [](dwWindow &w) {
             EXPECT_EQ(w.GetClassLong(-18), 0);
             EXPECT_EQ(w.GetClassLong(-20), 0);
         }, kNone},
        {"a class value that does not exist here", [](dwWindow &w) { w.GetClassLong(-26); }, kApiError},
        {"no update lock here", [](dwWindow &w) { w.LockWindowUpdate(true); }, kApiError},
        {"no iconic windows to arrange", [](dwWindow &w) { w.ArrangeIconicWindows(); }, kApiError},
        {"no window words", [](dwWindow &w) { w.SetWindowWord(0, 1); }, kApiError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { c.call(w); }), c.error);
    }
    // WM_CLOSE closes the window.
    QWindow closing;
    closing.create();
    const WId closingHandle = closing.winId();
    // After WM_CLOSE the handle no longer names a window.
    EXPECT_EQ(dwWindow(closingHandle).SendMessage(0x10, 0, 0), 0);
    EXPECT_FALSE(dwWindow::windowOf(closingHandle));

    const WId closed = child.winId();
    // Destroying the child makes its handle stale, and a new wrapper on that handle is refused
    // with 380.
    dwWindow(closed).DestroyWindow();
    EXPECT_FALSE(dwWindow::windowOf(closed));
    EXPECT_EQ(errorOf([&] { dwWindow again(closed); }), 380);
}

// A window takes dragged files only once it is asked to, and says so in its extended style.
TEST(dwWindow, DragAcceptFilesDecidesWhetherDraggedFilesAreTaken)
{
    HeldWindow held;
    QWindow &window = held.window;
    dwWindow &w = held.wrapper;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/様式.qns"))});
    // Sends a drag-enter event carrying one file and reports whether the window accepted it.
    const auto dragTaken = [&] {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        return enter.isAccepted();
    };
    struct Case {
        bool accept;
        bool taken;
    };
    // On, off and on again: turning it off has to refuse the drag, and turning it back on has to
    // take it again.
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.accept);
        w.DragAcceptFiles(c.accept);
        EXPECT_EQ(dragTaken(), c.taken);
        EXPECT_EQ((w.GetWindowLong(-20) & 0x10) != 0, c.accept);  // WS_EX_ACCEPTFILES
    }
}

// The geometry is the frame's (GetWindowRect): writing a value back as it was leaves the window
// where it was, and a new width widens the frame.
TEST(dwWindow, WritingTheGeometryBackKeepsTheFrameWhereItWas)
{
    struct Case {
        const char *what;
        std::function<void(dwWindow &)> write;
        int widthAfter;  // 0: as it was
    };
    const Case cases[] = {
        {"left", [](dwWindow &w) { w.setPLeft(w.pLeft()); }, 0},
        {"top", [](dwWindow &w) { w.setTop(w.Top()); }, 0},
        {"width", [](dwWindow &w) { w.setWidth(w.Width()); }, 0},
        {"height", [](dwWindow &w) { w.setHeight(w.Height()); }, 0},
        {"move to the cached left", [](dwWindow &w) { w.Move(w.pLeft()); }, 0},
        {"move to the window rectangle", [](dwWindow &w) {
             const dwRECT r = w.GetWindowRect();
             w.MoveWindow(r.Left(), r.Top(), r.Right() - r.Left(), r.Bottom() - r.Top(), true);
         }, 0},
        {"placed at the window rectangle", [](dwWindow &w) {
             const dwRECT r = w.GetWindowRect();
             w.SetWindowPos(nullptr, r.Left(), r.Top(), r.Right() - r.Left(), r.Bottom() - r.Top(), 4);
         }, 0},
        {"a new width", [](dwWindow &w) { w.setWidth(300); }, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWindow window;
        window.setGeometry(50, 60, 120, 80);
        window.create();
        // Without a frame, the frame and the client area would be the same rectangle and these
        // cases could not tell them apart.
        ASSERT_NE(window.frameMargins(), QMargins());  // a frame around the client area
        const QRect frame = window.frameGeometry();
        dwWindow w(window.winId());
        c.write(w);
        // The top-left corner and the height always stay as they were. The width is either the
        // original or the new value.
        const QRect expected(frame.topLeft(), QSize(c.widthAfter ? c.widthAfter : frame.width(), frame.height()));
        EXPECT_EQ(window.frameGeometry(), expected);
    }
}

}  // namespace
