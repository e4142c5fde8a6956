#pragma once

#include "platform/picture/DrawBudget.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// How a picture file travels through this folder:
//
//   bytes ─ kindOf (PictureFormats) ─┬─ raster: readRaster, Qt's reader of the format alone
//                                    └─ WMF or EMF: wmfIsSound / emfIsSound (MetafileCheck)
//                                         ─ a WMF becomes the EMF Windows makes of it: the one it
//                                           carries whole (carriedEmf), else its records' (emfOfWmf)
//                                         ─ the drawing process, under memory and time limits
//                                           (PictureLoader starts it, MetafileDraw is its program)
//                                         ─ playEmf: the records painted on a QImage by GDI's rules,
//                                           each priced against the picture's DrawBudget first
//                                         ─ the image, handed back to the loader and remembered.
//
// The player keeps a device context as GDI does (DcState) and paints what the records draw on a
// QPainter over the target image. Text records are drawn by EmfText, bitmaps and the raster
// operations by EmfRaster, both with the state the player keeps.
namespace platform::metafile {

// A COLORREF (0x00bbggrr) as a colour.
inline QColor colourOf(std::uint32_t colorref)
{
    return QColor(int(colorref & 0xFF), int(colorref >> 8 & 0xFF), int(colorref >> 16 & 0xFF));
}

// A LOGFONTW as EXTCREATEFONTINDIRECTW gives it. The player starts each picture with the system font
// ("System", bold; the stock fonts stand for it) and gives it its height in logical units as each
// text record is drawn, since GDI keeps its size on the device.
struct LogFont {
    std::int32_t height = 0;  // logical units: < 0 the em height, > 0 the cell height, 0 the default
    std::int32_t width = 0;   // average character width, logical units; 0 as the height gives it
    std::int32_t escapement = 0;   // tenths of a degree, counter-clockwise
    std::int32_t orientation = 0;  // tenths of a degree
    std::int32_t weight = 0;       // 0 default, 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 1;  // DEFAULT_CHARSET
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    QString faceName;  // as the file names it ("@" first for a vertical font)
};

// A pen as CREATEPEN or EXTCREATEPEN make it.
struct LogPen {
    std::uint32_t style = 0;  // PS_* : style (low 4 bits), end cap, join and type (PS_GEOMETRIC 0x10000)
    std::int32_t width = 1;   // logical units; 0 one device pixel
    QColor colour = Qt::black;
    std::uint32_t brushStyle = 0;  // of a geometric pen: BS_SOLID, BS_HATCHED, ...
    std::uint32_t hatch = 0;
    std::vector<std::uint32_t> dashes;  // PS_USERSTYLE: dash, gap, dash, ... in logical units
    bool isNull() const { return (style & 0xF) == 5; }  // PS_NULL
};

// A brush as CREATEBRUSHINDIRECT, CREATEDIBPATTERNBRUSHPT or CREATEMONOBRUSH make it.
struct LogBrush {
    std::uint32_t style = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, BS_PATTERN 3, BS_DIBPATTERNPT 6
    QColor colour = Qt::white;
    std::uint32_t hatch = 0;  // HS_HORIZONTAL 0 ... HS_DIAGCROSS 5
    // A pattern brush's bitmap; monochrome (CREATEMONOBRUSH) when its bits take the device context's
    // text colour (0) and background colour (1) where it is used.
    QImage pattern;
    bool monochrome = false;
    bool isNull() const { return style == 1; }
};

// The device context: what the records set and what the drawing records draw with. SAVEDC keeps all
// of it and RESTOREDC brings all of it back (the clip and current position too).
struct DcState {
    // ---- The mapping: logical units, through the world transform and the page mapping, to the
    // picture's device (the reference device the EMF was made on), then to the target image.
    std::uint32_t mapMode = 1;  // MM_TEXT
    QPoint windowOrg{0, 0};
    QSize windowExt{1, 1};    // as GDI holds them: set for the fixed modes, fitted for MM_ISOTROPIC
    QPoint viewportOrg{0, 0};
    QSize viewportExt{1, 1};
    QTransform world;
    // Set by the player once per picture: the reference device's pixels per millimetre, and its
    // pixels to the target image's.
    QSizeF devicePixelsPerMm{96 / 25.4, 96 / 25.4};
    QTransform deviceToTarget;

    // Logical coordinates (as records give them) to pixels of the target image.
    QTransform logicalToDevice() const { return world * pageMapping() * deviceToTarget; }
    // Logical coordinates after the world transform ("page space") to the reference device.
    QTransform pageMapping() const;
    // How long one logical unit is on the target, for sizes that are not points (a pen's width, a
    // font's height): the mean of the two axes' scales.
    double logicalUnitOnTarget() const;

    // ---- Colours and modes.
    QColor textColour = Qt::black;
    QColor backgroundColour = Qt::white;
    std::uint32_t backgroundMode = 2;  // TRANSPARENT 1, OPAQUE 2
    std::uint32_t textAlign = 0;       // TA_* flags (TA_UPDATECP 1, TA_RIGHT 2, TA_CENTER 6, TA_BOTTOM 8, TA_BASELINE 24)
    std::int32_t textCharacterExtra = 0;
    std::uint32_t rop2 = 13;           // R2_COPYPEN
    std::uint32_t stretchMode = 1;     // BLACKONWHITE
    std::uint32_t polyFillMode = 1;    // ALTERNATE 1, WINDING 2
    std::uint32_t arcDirection = 1;    // AD_COUNTERCLOCKWISE 1, AD_CLOCKWISE 2
    double miterLimit = 10;
    std::uint32_t layout = 0;

    // The current position, in logical units; the text of TA_UPDATECP moves it.
    QPointF position{0, 0};
    // Where patterns and hatches start, in target pixels, however far off: a brush is laid from it
    // reduced by whole repeats of its pattern (brushStart).
    QPointF brushOrigin{0, 0};

    // ---- What is selected.
    LogFont font;
    LogPen pen;
    LogBrush brush;
    // The logical palette selected (DIB_PAL_COLORS index it); empty for the default palette. Shared
    // between the states that hold it.
    QList<QRgb> palette;

    // The clip, in target pixels; none when nothing is clipped.
    std::optional<QRegion> clip;
    // A clip that has been moved: the clip as it stood before its first move (within the room the
    // player keeps regions in) and how far it has been moved since, in target pixels, so that moving
    // it back brings back what a move took off the room. Set only while `clip` is such a clip.
    struct MovedClip {
        QRegion before;
        std::int64_t dx = 0, dy = 0;
    };
    std::optional<MovedClip> movedClip;

    // While a path bracket is open (BEGINPATH … ENDPATH) the path being made, in target pixels: what
    // would be drawn adds its outline to it instead (text its glyphs' outlines), and nothing is
    // painted. Null outside a bracket. The player owns it.
    QPainterPath *path = nullptr;
};

// Where a brush whose pattern repeats every `period` target pixels starts: its origin (whole pixels)
// reduced by whole repeats to [0, period), so that an origin however far off lays the pattern as
// Windows does.
QPointF brushStart(const QPointF &origin, const QSizeF &period);

// The brush as painted on the target: a solid colour, a hatch of 8 × 8 target pixels whose gaps take
// the background colour when the background mode is opaque (and show through otherwise), a pattern
// (a monochrome one in the text and background colours), each from the brush origin; Qt::NoBrush
// for the null brush.
QBrush deviceBrush(const DcState &dc, const LogBrush &brush);

// The painter clipped as the device context is (or not clipped), with no other change.
void applyClip(QPainter &painter, const DcState &dc);
// What the clip adds to each thing painted through it (DrawBudget's units): a clip of more than one
// rectangle is walked run by run along every row it spans.
double clipPrice(const DcState &dc);

// Draws the EMF's records on the target image, its frame filling the image; every record is priced
// against the budget before it is drawn. False when the budget refuses the picture or the bytes are
// no EMF (the caller checked them with emfIsSound; records are still checked against their sizes).
bool playEmf(const unsigned char *emf, std::size_t size, QImage &target, DrawBudget &budget);

// What a metafile of so many bytes may cost to draw: 300,000,000 units (about 0.3 s) for each
// started 64 KB, and never less.
std::int64_t metafileAllowance(std::size_t bytes);

// The picture of a WMF's or an EMF's bytes as the program shows it: checked (wmfIsSound,
// emfIsSound), a WMF read as its EMF, the frame drawn at 150 dots an inch (smaller when its longest
// side would pass maxSide pixels) on white, the canvas and every record priced against the
// allowance of the file's bytes. The EMF a WMF carries whole fills the frame of the WMF's placeable
// header (its own without one) and has the allowance of its own bytes. A null image when the file
// is refused.
QImage drawMetafile(const unsigned char *data, std::size_t size, bool wmf, int maxSide);

// Called once before a picture's first text is laid out: the drawing process starts its font system
// there, which costs more than most pictures cost to draw. Where fonts are always at hand (the
// program, tests) none is set.
void setFontStart(std::function<void()> start);

// ---- Drawn elsewhere, with the state the player keeps. Each gets the whole record (size bytes,
// type first) and the painter active on the target; it may leave the painter's pen, brush,
// transform, clip and composition as it likes (the player sets what it needs before each record).
// Each checks what it reads against size; a record it cannot take draws nothing and gives true.
// False only when the budget refuses the picture.

// EXTTEXTOUTA/W, POLYTEXTOUTA/W, SMALLTEXTOUT (EmfText). Moves dc.position under TA_UPDATECP.
bool drawTextRecord(QPainter &painter, DcState &dc, std::uint32_t type, const unsigned char *record, std::size_t size,
                    DrawBudget &budget);
// BITBLT, STRETCHBLT, MASKBLT, PLGBLT, SETDIBITSTODEVICE, STRETCHDIBITS, ALPHABLEND, TRANSPARENTBLT
// (EmfRaster): target is the image the painter is on, for the raster operations worked on its pixels.
bool drawBitmapRecord(QPainter &painter, QImage &target, DcState &dc, std::uint32_t type, const unsigned char *record,
                      std::size_t size, DrawBudget &budget);
// Whether two records are, by their fixed fields, the pair LibreOffice writes a picture with soft
// edges as (EmfRaster): STRETCHDIBITS of a mask with SRCPAINT, then STRETCHDIBITS of the picture
// with SRCAND, over the same destination and source boxes, of colours of their own.
bool softMaskPair(const unsigned char *first, std::size_t firstSize, const unsigned char *second, std::size_t secondSize);
// Two bitmap records, the second directly after the first (EmfRaster): where softMaskPair holds
// and the mask is grey (not only black and white), the picture blended by its mask as one; else
// each record as drawBitmapRecord draws it.
bool drawBitmapPair(QPainter &painter, QImage &target, DcState &dc, const unsigned char *first, std::size_t firstSize,
                    const unsigned char *second, std::size_t secondSize, DrawBudget &budget);
// The bitmap of CREATEDIBPATTERNBRUSHPT or CREATEMONOBRUSH (EmfRaster); a null image when it cannot be
// read. Of CREATEMONOBRUSH: an image of Format_Mono whose pixel indexes are the bits.
QImage patternBrushImage(std::uint32_t type, const unsigned char *record, std::size_t size, DrawBudget &budget);

}  // namespace platform::metafile
