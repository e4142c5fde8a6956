#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QVector>
#include <cmath>
#include <cstdint>
#include <memory>

// The drawing objects a device context selects: pens, brushes, fonts, bitmaps and regions, shaped
// as the layouts and the drawing code know them from Windows (colours with red in the low byte,
// widths in device pixels, fonts described by a logical-font record). A handle is a shared
// reference, so an object stays alive while a device context still has it selected.
namespace gdi {

using COLORREF = uint32_t;

enum ObjectType { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8 };

// Stock object indexes.
enum StockObject {
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
    WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13
};

// Pen styles and the geometric-pen flags of the styled pens.
enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
                PS_USERSTYLE = 7 };
enum PenEndCap { PS_ENDCAP_ROUND = 0, PS_ENDCAP_SQUARE = 1, PS_ENDCAP_FLAT = 2 };
enum PenJoin { PS_JOIN_ROUND = 0, PS_JOIN_BEVEL = 1, PS_JOIN_MITER = 2 };

enum BrushStyle { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum HatchStyle { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
                  HS_DIAGCROSS = 5 };

enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum Rop2 { R2_MASKPEN = 9, R2_COPYPEN = 13 };
// Raster operations of the block transfers.
enum RasterOp : uint32_t {
    SRCCOPY = 0xCC0020, SRCPAINT = 0xEE0086, SRCAND = 0x8800C6, SRCINVERT = 0x660046, SRCERASE = 0x440328,
    NOTSRCCOPY = 0x330008, DSTINVERT = 0x550009, PATCOPY = 0xF00021, PATINVERT = 0x5A0049, BLACKNESS = 0x42,
    WHITENESS = 0xFF0062
};

// Text-drawing flags.
enum DrawTextFlag : uint32_t {
    DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800
};

// Device capability indexes and technologies.
enum DeviceCapIndex {
    DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
    BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMMARKERS = 20, NUMFONTS = 22,
    NUMCOLORS = 24, PDEVICESIZE = 26, CURVECAPS = 28, LINECAPS = 30, POLYGONALCAPS = 32, TEXTCAPS = 34,
    CLIPCAPS = 36, RASTERCAPS = 38, ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, LOGPIXELSX = 88,
    LOGPIXELSY = 90, SIZEPALETTE = 104, NUMRESERVED = 106, COLORRES = 108, PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113, SCALINGFACTORX = 114,
    SCALINGFACTORY = 115
};
enum Technology { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_RASCAMERA = 3,
                  DT_CHARSTREAM = 4, DT_METAFILE = 5, DT_DISPFILE = 6 };

// Rounds half to even, as the layouts' stored coordinates were rounded.
inline double roundHalfEven(double value) { return std::nearbyint(value); }
inline int roundToInt(double value)
{
    const double r = std::nearbyint(value);
    if (!(r > -2147483648.0))
        return INT32_MIN;
    if (!(r < 2147483647.0))
        return INT32_MAX;
    return int(r);
}

inline QColor toQColor(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
constexpr COLORREF RGB(int r, int g, int b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }

class GdiObject {
public:
    explicit GdiObject(bool stock = false);
    virtual ~GdiObject();
    GdiObject(const GdiObject &) = delete;
    GdiObject &operator=(const GdiObject &) = delete;
    virtual ObjectType type() const = 0;
    bool isStock() const { return m_stock; }
    // Objects that exist now, stock objects not counted (tests check that drawing leaks none).
    static int liveCount();

private:
    bool m_stock;
};

using Handle = std::shared_ptr<GdiObject>;

class Pen : public GdiObject {
public:
    using GdiObject::GdiObject;
    ObjectType type() const override { return OBJ_PEN; }
    int style = PS_SOLID;
    int width = 1;  // device pixels; 0 draws one pixel
    COLORREF color = 0;
    bool geometric = false;
    int endCap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
    QVector<double> dashes;  // user-defined dash and gap lengths, pixels
};

class Brush : public GdiObject {
public:
    using GdiObject::GdiObject;
    ObjectType type() const override { return OBJ_BRUSH; }
    int style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
    int hatch = 0;
};

// The logical-font record. A positive height is the cell height in pixels, a negative one the
// character (em) height; width 0 is the font's own average width.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;
    int quality = 2;
    QString faceName;
};

class Font : public GdiObject {
public:
    using GdiObject::GdiObject;
    ObjectType type() const override { return OBJ_FONT; }
    LogFont lf;
};

class Bitmap : public GdiObject {
public:
    using GdiObject::GdiObject;
    ObjectType type() const override { return OBJ_BITMAP; }
    QImage image;
};

class Region : public GdiObject {
public:
    using GdiObject::GdiObject;
    ObjectType type() const override { return OBJ_REGION; }
    QRegion region;
};

// The stock object of an index, or nothing for an index without one.
Handle GetStockObject(int index);
std::shared_ptr<Pen> CreatePen(int style, int width, COLORREF color);
std::shared_ptr<Brush> CreateSolidBrush(COLORREF color);
// Nothing for a hatch style outside 0 to 5.
std::shared_ptr<Brush> CreateHatchBrush(int hatch, COLORREF color);
// The face name is cut to 31 bytes of code page 932, as the logical-font record holds it.
std::shared_ptr<Font> CreateFontIndirect(const LogFont &lf);

}  // namespace gdi
