#include "platform/picture/EmfText.h"

#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileText.h"
#include "print/wrappers/FontMapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::metafile {

namespace {

constexpr std::uint32_t ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010, ETO_NO_RECT = 0x0100,
                        ETO_SMALL_CHARS = 0x0200, ETO_PDY = 0x2000;
constexpr std::uint32_t TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr std::uint32_t GM_ADVANCED = 2, OPAQUE = 2;

// ---- Prices, in the budget's units (about a nanosecond), measured on Qt's raster engine drawing
// the IPA fonts on a page at 150 dpi (see EmfTextBench). Glyphs are priced as though none had been
// drawn before: a glyph Qt has drawn once at a size and angle costs a fraction of that again, but a
// file may ask for every glyph once.

// A string: its font looked up, its run laid out, the painter set up for it.
constexpr std::int64_t kStringPrice = 12'000;
// Each character read, decoded and looked up in the font, whether it shows or not.
constexpr std::int64_t kCharacterPrice = 800;
// A font made at a size it was not at before (the engine Qt makes for each size).
constexpr std::int64_t kNewSizePrice = 60'000;
// The first family looked up on the thread (the font database read, the font file opened), and each
// family after it (its file opened).
constexpr std::int64_t kFontDatabasePrice = 45'000'000;
constexpr std::int64_t kNewFamilyPrice = 8'000'000;
// A glyph whose em square reaches up to kCachedGlyphs pixels every way on the target: rasterized into
// Qt's glyph cache and copied from it, so much a glyph and so much a pixel of its em square. A kanji's
// outline is several times a letter's.
constexpr double kCachedGlyphs = 64;
constexpr std::int64_t kSmallGlyphPrice = 25'000;
constexpr double kSmallGlyphPixelPrice = 28;
// A glyph reaching further one way or another (stretched, squashed or skewed by the transform) is
// filled as a path: so much for its outline, so much a row it covers that the rasterizer walks (twelve times
// that on a slant, whose edges cross many pixels a row), and so much a pixel of its box on the target,
// whatever its shape: the rasterizer's cells outgrow its pool and it goes over the outline again band
// by band, the more so where glyphs overlap (a Latin letter costs a kanji's there).
constexpr std::int64_t kLargeGlyphPrice = 70'000;
constexpr double kLargeGlyphRowPrice = 2'000;
constexpr double kSlantedRowFactor = 12;
constexpr double kLargeGlyphPixelPrice = 10;
// A glyph's outline made and added to a path (in a path bracket).
constexpr std::int64_t kOutlinePrice = 120'000;
// What a letter costs of what a kanji does.
constexpr double kNarrowGlyphShare = 0.4;
// A box filled (ETO_OPAQUE, an opaque background, a line under or through the text): a little to set
// up, and its pixels on the target.
constexpr std::int64_t kFillPrice = 3'000;
constexpr double kFillPixelPrice = 0.4;

// The largest size a font is made at; larger glyphs are that font's scaled up by the painter, which
// fills them as paths either way.
constexpr double kLargestFontPixels = 1024;
// Glyphs smaller than this draw nothing anyone could read; they are priced as walked, not drawn.
constexpr double kSmallestFontPixels = 0.5;
// GDI's slant for a font without an italic face, and how far apart it strikes a font without a bold
// face (of the em, at least a pixel).
constexpr double kSyntheticSlant = 0.2;
constexpr double kSyntheticBoldShare = 1.0 / 24;

std::int32_t s32(const unsigned char *p) { return std::int32_t(le32(p)); }

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// ---- The strings of a record ----------------------------------------------------------------------

// One string of a text record as the record gives it.
struct TextString {
    QPointF reference;  // logical
    std::uint32_t options = 0;
    bool hasRect = false;
    QRectF rect;  // logical, left, top, right, bottom as given
    const unsigned char *chars = nullptr;
    std::size_t count = 0;
    bool wide = true;        // UTF-16 units; else bytes
    bool latin1 = false;     // bytes that are the low halves of UTF-16 units (SMALLTEXTOUT)
    const unsigned char *steps = nullptr;  // 4 bytes a character, 8 with ETO_PDY
};

// The EMRTEXT at offset at of the record (40 bytes: reference, count, string offset, options,
// rectangle, spacing offset); false when it or its string does not fit in the record. Spacing that
// does not fit is left out, as a record without spacing.
bool stringAt(const unsigned char *record, std::size_t size, std::size_t at, bool wide, TextString &out)
{
    if (at > size || size - at < 40)
        return false;
    const unsigned char *t = record + at;
    out.reference = QPointF(s32(t), s32(t + 4));
    out.count = le32(t + 8);
    const std::uint64_t offString = le32(t + 12);
    out.options = le32(t + 16);
    out.hasRect = true;
    out.rect = QRectF(QPointF(s32(t + 20), s32(t + 24)), QPointF(s32(t + 28), s32(t + 32)));
    const std::uint64_t offDx = le32(t + 36);
    out.wide = wide;
    const std::uint64_t bytes = std::uint64_t(out.count) * (out.wide ? 2 : 1);
    if (out.count > 0 && (offString < 8 || offString + bytes > size))
        return false;
    out.chars = record + offString;
    const std::uint64_t stepBytes = std::uint64_t(out.count) * (out.options & ETO_PDY ? 8 : 4);
    if (out.count > 0 && offDx >= 8 && offDx + stepBytes <= size)
        out.steps = record + offDx;
    return true;
}

// ---- Characters -----------------------------------------------------------------------------------

// A character of a string, and the steps the file gives after it (logical units; dy up the font).
struct Cell {
    QString text;  // one character, as one or two UTF-16 units
    double dx = 0, dy = 0;
};

void stepOf(const TextString &s, std::size_t i, Cell &cell)
{
    if (!s.steps)
        return;
    const bool pairs = s.options & ETO_PDY;
    const unsigned char *p = s.steps + i * (pairs ? 8 : 4);
    cell.dx += s32(p);
    if (pairs)
        cell.dy += s32(p + 4);
}

// The characters of the string. A character of two units (a surrogate pair) or two bytes (a double-byte
// character) takes the steps of both, as GDI gives a character the spacing of all its parts.
std::vector<Cell> cellsOf(const TextString &s, int codePage)
{
    std::vector<Cell> cells;
    cells.reserve(s.count);
    for (std::size_t i = 0; i < s.count;) {
        Cell cell;
        std::size_t units = 1;
        if (s.wide) {
            const char16_t c = le16(s.chars + 2 * i);
            if (QChar::isHighSurrogate(c) && i + 1 < s.count && QChar::isLowSurrogate(le16(s.chars + 2 * i + 2))) {
                const char16_t pair[2] = {c, char16_t(le16(s.chars + 2 * i + 2))};
                cell.text = QString::fromUtf16(pair, 2);
                units = 2;
            } else {
                cell.text = QChar(QChar::isSurrogate(c) ? char16_t(0xFFFD) : c);
            }
        } else if (s.latin1) {
            cell.text = QChar(char16_t(s.chars[i]));
        } else {
            if (isLeadByte(codePage, s.chars[i]) && i + 1 < s.count)
                units = 2;
            cell.text = QString::fromStdString(decodeText(s.chars + i, units, codePage));
        }
        for (std::size_t u = 0; u < units; ++u)
            stepOf(s, i + u, cell);
        cells.push_back(std::move(cell));
        i += units;
    }
    return cells;
}

// Whether GDI turns the character in a vertical font: the full-width characters (ideographs, kana,
// full-width forms and punctuation, and what a Japanese font draws an em wide), which stand upright
// in a column; the narrow ones lie along it.
bool standsInColumn(char32_t c, double advance, double em)
{
    if (c < 0x80)
        return false;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000)
        return true;
    if (c >= 0xFF61 && c <= 0xFFDC)  // half-width katakana
        return false;
    return advance >= 0.8 * em;
}

// Whether the character has a kanji's many strokes, for its price.
bool isWide(const QString &text) { return !text.isEmpty() && text.at(0).unicode() >= 0x2E80; }

// ---- Fonts ----------------------------------------------------------------------------------------

// A family as this machine has it: whether it has faces of its own for bold and italic, which GDI
// otherwise makes up.
struct Family {
    bool boldFace = false;
    bool italicFace = false;
};

// The fonts made so far on this thread, at the sizes they were made: a picture draws most of its text in
// a few sizes, and each font keeps the glyphs Qt has drawn in it. A few of each; the oldest go.
struct SizedFont {
    QString family;
    bool bold = false, italic = false;
    double pixels = 0;
    QRawFont raw;
    double strikeOut = 0, strikeOutSize = 0;  // of the em
    // The glyphs of vertical writing, read when a vertical font first needs them.
    std::shared_ptr<const QHash<quint32, quint32>> verticalForms;
};

struct FontCache {
    QHash<QString, Family> families;
    std::vector<SizedFont> sized;  // the most recent last
};

FontCache &fontCache()
{
    thread_local FontCache cache;
    return cache;
}

// The family's faces, looked up once; a first look up is priced by the caller.
const Family &familyOf(const QString &name, bool &isNew)
{
    FontCache &cache = fontCache();
    auto found = cache.families.constFind(name);
    isNew = found == cache.families.constEnd();
    if (!isNew)
        return *found;
    Family f;
    const QStringList styles = QFontDatabase::styles(name);
    for (const QString &style : styles) {
        f.boldFace = f.boldFace || QFontDatabase::weight(name, style) >= QFont::DemiBold;
        f.italicFace = f.italicFace || QFontDatabase::italic(name, style);
    }
    return *cache.families.insert(name, f);
}

// The font of the family at the size in pixels (bold or italic only where the family has such a face);
// an invalid font when the machine has none. isNew when it had to be made.
SizedFont &sizedFont(const QString &family, bool bold, bool italic, double pixels, bool &isNew)
{
    FontCache &cache = fontCache();
    isNew = false;
    for (auto it = cache.sized.rbegin(); it != cache.sized.rend(); ++it) {
        if (it->pixels == pixels && it->bold == bold && it->italic == italic && it->family == family) {
            std::rotate(it.base() - 1, it.base(), cache.sized.end());
            return cache.sized.back();
        }
    }
    isNew = true;
    SizedFont f{family, bold, italic, pixels, {}, 0, 0, {}};
    // The same face at another size is that font made again at this one; a face not made before is
    // looked for.
    const auto sameFace = std::find_if(cache.sized.begin(), cache.sized.end(), [&](const SizedFont &o) {
        return o.bold == bold && o.italic == italic && o.family == family;
    });
    if (sameFace != cache.sized.end()) {
        f.raw = sameFace->raw;
        f.verticalForms = sameFace->verticalForms;
    } else {
        QFont font(family);
        font.setFamilies({family, QStringLiteral("IPAMincho")});
        font.setPixelSize(64);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        font.setItalic(italic);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        f.raw = QRawFont::fromFont(font);
    }
    constexpr std::size_t kFontsKept = 12;
    if (cache.sized.size() >= kFontsKept)
        cache.sized.erase(cache.sized.begin());
    if (f.raw.isValid()) {
        f.raw.setPixelSize(pixels);
        // The OS/2 table's strike-out size and position (font units); a third of the ascent and the
        // underline's thickness where the font gives none.
        const QByteArray os2 = f.raw.fontTable("OS/2");
        const double units = std::max(1.0, f.raw.unitsPerEm());
        if (os2.size() >= 30) {
            f.strikeOutSize = qFromBigEndian<qint16>(os2.constData() + 26) / units;
            f.strikeOut = qFromBigEndian<qint16>(os2.constData() + 28) / units;
        }
        if (!(f.strikeOutSize > 0) || !(f.strikeOut > 0)) {
            f.strikeOutSize = f.raw.lineThickness() / pixels;
            f.strikeOut = f.raw.ascent() / 3 / pixels;
        }
    }
    cache.sized.push_back(std::move(f));
    return cache.sized.back();
}

// The glyphs a font draws in vertical writing in place of others: the single substitutions of the
// 'vert' feature of its GSUB table (punctuation and small kana set in the column's corner, brackets
// and long marks turned to run down it), as GDI draws them in a vertical font. What lies outside the
// table reads as nothing.
QHash<quint32, quint32> verticalFormsOf(const QByteArray &gsub)
{
    QHash<quint32, quint32> forms;
    const auto *d = reinterpret_cast<const unsigned char *>(gsub.constData());
    const std::size_t n = std::size_t(gsub.size());
    const auto u16 = [&](std::size_t at) -> std::uint32_t { return at + 2 <= n ? std::uint32_t(d[at] << 8 | d[at + 1]) : 0; };
    if (n < 10)
        return forms;
    const std::size_t features = u16(6), lookups = u16(8);
    std::vector<std::uint32_t> lookupIndexes;
    for (std::size_t i = 0, count = u16(features); i < count; ++i) {
        const std::size_t record = features + 2 + 6 * i;
        if (record + 6 > n)
            break;
        if (std::memcmp(d + record, "vert", 4) != 0)
            continue;
        const std::size_t feature = features + u16(record + 4);
        for (std::size_t k = 0, indexes = u16(feature + 2); k < indexes; ++k)
            lookupIndexes.push_back(u16(feature + 4 + 2 * k));
    }
    std::sort(lookupIndexes.begin(), lookupIndexes.end());
    lookupIndexes.erase(std::unique(lookupIndexes.begin(), lookupIndexes.end()), lookupIndexes.end());
    constexpr std::uint32_t kSingle = 1, kExtension = 7;
    for (const std::uint32_t index : lookupIndexes) {
        if (index >= u16(lookups))
            continue;
        const std::size_t lookup = lookups + u16(lookups + 2 + 2 * index);
        for (std::size_t t = 0, subtables = u16(lookup + 4); t < subtables; ++t) {
            std::size_t sub = lookup + u16(lookup + 6 + 2 * t);
            std::uint32_t type = u16(lookup);
            if (type == kExtension) {
                type = u16(sub + 2);
                sub += std::size_t(u16(sub + 4)) << 16 | u16(sub + 6);
            }
            if (type != kSingle || sub >= n)
                continue;
            const std::uint32_t format = u16(sub);
            const std::size_t coverage = sub + u16(sub + 2);
            const auto substitute = [&](std::uint32_t glyph, std::size_t covered) {
                if (format == 1)
                    forms.insert(glyph, (glyph + u16(sub + 4)) & 0xFFFF);
                else if (format == 2 && covered < u16(sub + 4))
                    forms.insert(glyph, u16(sub + 6 + 2 * covered));
            };
            if (u16(coverage) == 1) {
                for (std::size_t k = 0, count = u16(coverage + 2); k < count; ++k)
                    substitute(u16(coverage + 4 + 2 * k), k);
            } else if (u16(coverage) == 2) {
                for (std::size_t r = 0, ranges = u16(coverage + 2); r < ranges; ++r) {
                    const std::size_t range = coverage + 4 + 6 * r;
                    const std::uint32_t first = u16(range), last = u16(range + 2), start = u16(range + 4);
                    for (std::uint32_t g = first; g <= last; ++g)
                        substitute(g, start + (g - first));
                }
            }
        }
    }
    return forms;
}

// ---- Runs -----------------------------------------------------------------------------------------

// Where a string is drawn. Run space has its origin at the reference point, x along the baseline and y
// down across it, in units of about a pixel of the target; toTarget maps it there.
struct RunSpace {
    QTransform toTarget;
    double perLogicalX = 1, perLogicalY = 1;  // run units of a logical unit along and across the baseline
};

// In the advanced graphics mode the text follows the world transform and the mapping whole (turned,
// slanted, mirrored as they are), its escapement turning it in logical space. In the compatible mode
// GDI draws it upright on the device at the size the mapping gives its height, turned by the
// escapement on the device.
bool runSpaceOf(const DcState &dc, bool advanced, QPointF reference, RunSpace &out)
{
    const QTransform t = dc.logicalToDevice();
    const QPointF at = t.map(reference);
    if (!finite(at))
        return false;
    const double escapement = dc.font.escapement / 10.0;
    if (advanced) {
        const double k = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
        if (!(k > 0) || !std::isfinite(k))
            return false;
        const QTransform linear(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
        out.toTarget = QTransform::fromScale(1 / k, 1 / k) * QTransform().rotate(-escapement) * linear
                       * QTransform::fromTranslate(at.x(), at.y());
        out.perLogicalX = out.perLogicalY = k;
    } else {
        out.perLogicalX = std::hypot(t.m11(), t.m12());
        out.perLogicalY = std::hypot(t.m21(), t.m22());
        if (!(out.perLogicalX > 0) || !(out.perLogicalY > 0) || !std::isfinite(out.perLogicalX * out.perLogicalY))
            return false;
        out.toTarget = QTransform().rotate(-escapement) * QTransform::fromTranslate(at.x(), at.y());
    }
    return true;
}

// The font a string is drawn in, in run space.
struct RunFont {
    SizedFont *font = nullptr;
    QString family;
    bool vertical = false;
    double em = 0;          // run units
    double glyphScale = 1;  // of the font's pixels to run units
    double stretch = 1;     // across, for a font of a given average width
    bool syntheticBold = false, syntheticItalic = false;
    bool underline = false, strikeOut = false;
    double ascent = 0, descent = 0;  // run units
    std::int64_t price = 0;          // what finding it cost
};

bool runFontOf(const DcState &dc, const RunSpace &space, RunFont &out)
{
    const LogFont &lf = dc.font;
    QString face = lf.faceName;
    out.vertical = face.startsWith(QLatin1Char('@'));
    if (out.vertical)
        face.remove(0, 1);
    out.family = FontMapping::familyFor(face);
    const double height = lf.height;
    if (lf.height < 0)
        out.em = -height * space.perLogicalY;
    else if (lf.height > 0)
        out.em = height * space.perLogicalY * FontMapping::emPerCellHeight(out.family);
    else
        out.em = kSystemFontPixels * std::hypot(dc.deviceToTarget.m21(), dc.deviceToTarget.m22())
                 * FontMapping::emPerCellHeight(out.family);
    if (!std::isfinite(out.em) || out.em < kSmallestFontPixels)
        return false;
    // A width is the average character width the font is stretched to.
    if (lf.width != 0)
        out.stretch = std::clamp(std::abs(double(lf.width)) * space.perLogicalX / (out.em * FontMapping::averageWidthPerEm(out.family)),
                                 1.0 / 64, 64.0);
    // The font a device context starts with, and the stock one, is the system font: bold, its cell
    // the default height.
    const bool systemFont = lf.height == 0 && lf.weight == 0 && lf.faceName.isEmpty();
    const bool bold = lf.weight >= 600 || systemFont;
    bool newFamily = false;
    const Family &family = familyOf(out.family, newFamily);
    out.syntheticBold = bold && !family.boldFace;
    out.syntheticItalic = lf.italic && !family.italicFace;
    out.underline = lf.underline;
    out.strikeOut = lf.strikeOut;
    // Sizes kept to a 64th of a pixel, so that a picture's text in one size is one font.
    const double pixels = std::round(std::min(out.em, kLargestFontPixels) * 64) / 64;
    out.glyphScale = out.em / pixels;
    bool newSize = false;
    out.font = &sizedFont(out.family, bold && family.boldFace, lf.italic && family.italicFace, pixels, newSize);
    if (newFamily)
        out.price += fontCache().families.size() == 1 ? kFontDatabasePrice : kNewFamilyPrice;
    if (newSize)
        out.price += kNewSizePrice;
    if (!out.font->raw.isValid())
        return false;
    out.ascent = out.font->raw.ascent() * out.glyphScale;
    out.descent = out.font->raw.descent() * out.glyphScale;
    return true;
}

// A glyph laid out: its index in the font, its pen position in run space (before the alignment moves
// the run), its advance along the run, and whether it stands turned in a column.
struct Placed {
    quint32 glyph = 0;
    QPointF pen;
    double advance = 0;
    bool turned = false;
    bool wide = false;
};

// What a box of run space covers on the target.
QRectF targetBounds(const QTransform &toTarget, const QRectF &box) { return toTarget.mapRect(box); }

double pixelsOf(const QRectF &bounds, const QRectF &visible)
{
    const QRectF shown = bounds.intersected(visible);
    return std::max(0.0, shown.width()) * std::max(0.0, shown.height());
}

// A box filled through the clip.
std::int64_t fillPrice(const QRectF &bounds, const QRectF &visible, const DcState &dc)
{
    return kFillPrice + std::int64_t(pixelsOf(bounds, visible) * kFillPixelPrice + clipPrice(dc));
}

// How a glyph's em square (pixels a side) lies on the target through a transform from the font's
// pixels: the furthest it reaches any way (the transform's larger stretch), and the rows it spans.
struct GlyphReach {
    double longest = 0;
    double rows = 0;
};
GlyphReach reachOf(const QTransform &glyphToTarget, double pixels)
{
    const double a = glyphToTarget.m11(), b = glyphToTarget.m12(), c = glyphToTarget.m21(), d = glyphToTarget.m22();
    const double squares = a * a + b * b + c * c + d * d, det = a * d - b * c;
    const double larger = std::sqrt((squares + std::sqrt(std::max(0.0, squares * squares - 4 * det * det))) / 2);
    return {pixels * larger, pixels * (std::abs(b) + std::abs(d))};
}

// Whether Qt would draw glyphs of emPixels (unstretched) from its glyph cache: it measures a glyph by
// its em through the whole transform, the font's stretch included, and fills larger ones as paths.
bool qtCaches(double emPixels, double stretch) { return emPixels * std::sqrt(stretch) < kCachedGlyphs; }

// Whether the glyph cache may be handed glyphs of such a reach. It rasterizes a glyph whole through the
// painter's transform, where a glyph drawn out far one way and squashed the other (a skewed or
// stretched world transform), small by Qt's measure, overflows the rasterizer, which Qt does not
// survive. Such glyphs are filled here as outlines, as Qt fills its large ones.
bool cacheDraws(const GlyphReach &reach) { return reach.longest < kCachedGlyphs; }

// What drawing a glyph of emPixels (unstretched) costs through the transform (slanted or not): from the
// cache, or filled as an outline over the rows it spans (its em stretched, or more where the transform
// draws it out down the target), its box covering boxPixels of what can show.
std::int64_t glyphPrice(double emPixels, double stretch, const GlyphReach &reach, bool wide, bool slanted, double mostRows,
                        double boxPixels)
{
    const double share = wide ? 1.0 : kNarrowGlyphShare;
    if (qtCaches(emPixels, stretch) && cacheDraws(reach))
        return std::int64_t(share * (kSmallGlyphPrice + kSmallGlyphPixelPrice * emPixels * emPixels * std::max(1.0, stretch)));
    const double rows = std::min(std::max(emPixels * std::max(1.0, stretch), reach.rows), mostRows);
    return std::int64_t(share * (kLargeGlyphPrice + kLargeGlyphRowPrice * rows * (slanted ? kSlantedRowFactor : 1.0))
                        + kLargeGlyphPixelPrice * boxPixels);
}

// The box in target pixels the drawing can show in: the target, within the clip and the string's own
// rectangle when it is cut to it.
QRectF visibleArea(const QPainter &painter, const DcState &dc)
{
    QRectF area(0, 0, painter.device()->width(), painter.device()->height());
    if (dc.clip)
        area = area.intersected(QRectF(dc.clip->boundingRect()));
    return area;
}

// A rectangle of logical units as a polygon on the target.
QPolygonF targetPolygon(const DcState &dc, const QRectF &rect)
{
    return dc.logicalToDevice().map(QPolygonF(rect.normalized()));
}

void fillPolygon(QPainter &painter, const QPolygonF &polygon, const QColor &colour)
{
    painter.setTransform(QTransform());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
}

// Draws one string; false when the budget refuses it.
bool drawString(QPainter &painter, DcState &dc, const TextString &s, bool advanced, DrawBudget &budget)
{
    const bool updateCp = dc.textAlign & TA_UPDATECP;
    const QPointF reference = updateCp ? dc.position : s.reference;
    QRectF visible = visibleArea(painter, dc);
    applyClip(painter, dc);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // The rectangle: filled before the text, and the text cut to it. GDI takes it as left, top, right,
    // bottom whichever way round they are.
    QPolygonF box;
    if (s.hasRect && (s.options & (ETO_OPAQUE | ETO_CLIPPED))) {
        box = targetPolygon(dc, s.rect);
        if ((s.options & ETO_OPAQUE) && !dc.path) {
            if (!budget.charge(fillPrice(box.boundingRect(), visible, dc)))
                return false;
            fillPolygon(painter, box, dc.backgroundColour);
        }
        if (s.options & ETO_CLIPPED)
            visible = visible.intersected(box.boundingRect());
    }
    if (!budget.charge(kStringPrice + std::int64_t(s.count) * kCharacterPrice))
        return false;
    if (s.count == 0)
        return true;

    RunSpace space;
    if (!runSpaceOf(dc, advanced, reference, space))
        return true;
    RunFont font;
    const bool drawable = runFontOf(dc, space, font);
    if (!budget.charge(font.price))
        return false;
    const std::vector<Cell> cells = cellsOf(s, codePageOf(dc.font.charSet));

    // The glyphs and where the file puts them: by its steps, or by the glyphs' own advances and the
    // extra space of SETTEXTCHARACTEREXTRA.
    std::vector<Placed> placed;
    placed.reserve(cells.size());
    const bool glyphIndexes = s.options & ETO_GLYPH_INDEX;
    QString text;
    if (drawable && !glyphIndexes) {
        for (const Cell &c : cells)
            text += c.text;
    }
    const QList<quint32> glyphs = text.isEmpty() ? QList<quint32>() : font.font->raw.glyphIndexesForString(text);
    // Qt gives a glyph a character (a surrogate pair one); a cell holds one character, or more where
    // bytes that make none were read as U+FFFD and a character: its glyph is its first character's.
    QList<quint32> firstGlyphs;
    firstGlyphs.reserve(qsizetype(cells.size()));
    for (qsizetype at = 0, i = 0; i < qsizetype(cells.size()); ++i) {
        firstGlyphs.append(at < glyphs.size() ? glyphs.at(at) : 0);
        for (const QChar c : cells[std::size_t(i)].text)
            at += c.isLowSurrogate() ? 0 : 1;
    }
    const QList<QPointF> advances = drawable && !firstGlyphs.isEmpty()
                                        ? font.font->raw.advancesForGlyphIndexes(firstGlyphs, QRawFont::SeparateAdvances)
                                        : QList<QPointF>();
    QPointF pen;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Placed p;
        p.pen = pen;
        p.glyph = i < std::size_t(firstGlyphs.size()) ? firstGlyphs.at(qsizetype(i)) : 0;
        const double natural = i < std::size_t(advances.size()) ? advances.at(qsizetype(i)).x() * font.glyphScale * font.stretch : 0;
        p.advance = natural;
        p.wide = isWide(cells[i].text);
        if (font.vertical && !cells[i].text.isEmpty())
            p.turned = standsInColumn(cells[i].text.toUcs4().value(0), natural / font.stretch, font.em);
        if (s.steps) {
            pen += QPointF(cells[i].dx * space.perLogicalX, -cells[i].dy * space.perLogicalY);
        } else {
            pen += QPointF(natural + dc.textCharacterExtra * space.perLogicalX, 0);
        }
        placed.push_back(p);
    }
    const QPointF run = pen;  // the whole run's advance
    if (drawable && font.vertical) {
        if (!font.font->verticalForms)
            font.font->verticalForms = std::make_shared<const QHash<quint32, quint32>>(verticalFormsOf(font.font->raw.fontTable("GSUB")));
        for (Placed &p : placed)
            if (p.turned)
                p.glyph = font.font->verticalForms->value(p.glyph, p.glyph);
    }

    // The alignment moves the run: across by its advance, down to put the baseline where the reference
    // point says.
    const std::uint32_t align = dc.textAlign;
    QPointF shift;
    if ((align & TA_CENTER) == TA_CENTER)
        shift = -run / 2;
    else if (align & TA_RIGHT)
        shift = -run;
    if ((align & TA_BASELINE) == TA_BASELINE)
        ;
    else if (align & TA_BOTTOM)
        shift.ry() -= font.descent;
    else
        shift.ry() += font.ascent;

    if (updateCp) {
        // The current position moves past the run (back over it when right-aligned; a centred run
        // leaves it).
        const QTransform back = dc.logicalToDevice().inverted();
        const QPointF along = space.toTarget.map(run) - space.toTarget.map(QPointF());
        const QPointF logical = back.map(along) - back.map(QPointF());
        if ((align & TA_CENTER) == TA_CENTER)
            ;
        else if (align & TA_RIGHT)
            dc.position -= logical;
        else if (finite(logical))
            dc.position += logical;
    }
    if (!drawable)
        return true;

    if (s.hasRect && (s.options & ETO_CLIPPED)) {
        QPainterPath cut;
        cut.addPolygon(box);
        painter.setTransform(QTransform());
        painter.setClipPath(cut, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }

    const double mostRows = std::hypot(visible.width(), visible.height());
    const QRectF runBox(QPointF(std::min(0.0, run.x()), -font.ascent), QPointF(std::max(0.0, run.x()), font.descent));
    const QRectF cellsBox = runBox.translated(shift);

    // An opaque background fills the text's cells.
    if (dc.backgroundMode == OPAQUE && !dc.path) {
        const QPolygonF cellsPolygon = space.toTarget.map(QPolygonF(cellsBox));
        if (!budget.charge(fillPrice(cellsPolygon.boundingRect(), visible, dc)))
            return false;
        fillPolygon(painter, cellsPolygon, dc.backgroundColour);
    }

    // The glyphs that show: each one's cell, with room for slant and strokes past it, meets what can
    // show. Only those are laid out, priced and drawn.
    const QTransform &toTarget = space.toTarget;
    const QRectF allBounds = targetBounds(toTarget, cellsBox.adjusted(-font.em, -font.em, font.em, font.em));
    const bool slanted = !(toTarget.type() <= QTransform::TxScale || (std::abs(toTarget.m11()) < 1e-9 && std::abs(toTarget.m22()) < 1e-9))
                         || font.syntheticItalic || (advanced && std::fmod(dc.font.orientation - dc.font.escapement, 900) != 0);
    QList<quint32> upright, standing;
    QList<QPointF> uprightAt, standingAt;
    // Glyphs are drawn in font pixels: the painter scales them to run units, stretches and slants them.
    QTransform glyphToRun = QTransform::fromScale(font.glyphScale * font.stretch, font.glyphScale);
    if (font.syntheticItalic)
        glyphToRun = glyphToRun * QTransform(1, 0, -kSyntheticSlant, 1, 0, 0);
    // In the advanced mode each glyph is turned by its orientation, the baseline by the escapement.
    const double turn = advanced ? (dc.font.orientation - dc.font.escapement) / 10.0 : 0;
    if (turn != 0)
        glyphToRun = glyphToRun * QTransform().rotate(-turn);
    const QTransform runToGlyph = glyphToRun.inverted();
    // A turned glyph stands in its cell turned a quarter left about the cell's middle.
    const QTransform quarter = QTransform().rotate(-90);
    const QTransform turnedToRun = glyphToRun * quarter;
    const QTransform runToTurned = turnedToRun.inverted();
    const double middle = (font.descent - font.ascent) / 2;
    const double emPixels = font.em * std::sqrt(std::abs(toTarget.determinant()));
    // Every glyph of the run reaches as far through the transform (a turned one the other way round).
    const double fontPixels = font.em / font.glyphScale;
    const GlyphReach uprightReach = reachOf(glyphToRun * toTarget, fontPixels);
    const GlyphReach turnedReach = reachOf(turnedToRun * toTarget, fontPixels);
    // The rasterizer fills a glyph's outline across the whole target, whatever the clip lets show.
    const QRectF canvas(0, 0, painter.device()->width(), painter.device()->height());
    std::int64_t price = 0;
    if (allBounds.intersects(visible)) {
        for (const Placed &p : placed) {
            if (p.glyph == 0)
                continue;
            const QPointF origin = p.pen + shift;
            const double reach = std::max(p.advance, font.em);
            const QRectF cell(origin.x() - font.em, origin.y() - font.ascent - font.em, reach + 2 * font.em, font.ascent + font.descent + 2 * font.em);
            if (!targetBounds(toTarget, cell).intersects(visible))
                continue;
            // In a path bracket a glyph costs its outline made and added; what is done with the path
            // is priced when it is drawn.
            const QRectF box(origin.x(), origin.y() - font.ascent, std::max(p.advance, font.em * font.stretch), font.ascent + font.descent);
            price += dc.path ? std::int64_t((p.wide ? 1.0 : kNarrowGlyphShare) * kOutlinePrice)
                             : glyphPrice(emPixels, font.stretch, p.turned ? turnedReach : uprightReach, p.wide,
                                          slanted || p.turned, mostRows, pixelsOf(targetBounds(toTarget, box), canvas))
                                   * (font.syntheticBold ? 2 : 1);
            if (p.turned) {
                const QPointF centre(origin.x() + p.advance / 2, origin.y() + middle);
                standing.append(p.glyph);
                standingAt.append(runToTurned.map(centre + quarter.map(origin - centre)));
            } else {
                upright.append(p.glyph);
                uprightAt.append(runToGlyph.map(origin));
            }
        }
    }
    std::vector<QRectF> lines;
    if (font.underline) {
        const double thickness = std::max(font.font->raw.lineThickness() * font.glyphScale, 1.0);
        lines.emplace_back(runBox.left(), font.font->raw.underlinePosition() * font.glyphScale - thickness / 2, runBox.width(), thickness);
    }
    if (font.strikeOut) {
        const double thickness = std::max(font.font->strikeOutSize * font.em, 1.0);
        lines.emplace_back(runBox.left(), -font.font->strikeOut * font.em - thickness / 2, runBox.width(), thickness);
    }
    for (const QRectF &line : lines)
        price += fillPrice(targetBounds(toTarget, line.translated(shift)), visible, dc);
    // Each run of glyphs handed to the painter (twice for a made-up bold) walks the clip.
    if (!dc.path)
        price += std::int64_t(clipPrice(dc)) * ((upright.isEmpty() ? 0 : 1) + (standing.isEmpty() ? 0 : 1)) * (font.syntheticBold ? 2 : 1);
    if (!budget.charge(price))
        return false;

    // The glyphs' outlines on the target, each at its place moved by step (font pixels).
    const auto addOutlines = [&](QPainterPath &path, const QList<quint32> &indexes, const QList<QPointF> &at,
                                 const QTransform &toRun, QPointF step) {
        for (qsizetype i = 0; i < indexes.size(); ++i)
            path.addPath((QTransform::fromTranslate(at[i].x() + step.x(), at[i].y() + step.y()) * toRun * toTarget)
                             .map(font.font->raw.pathForGlyph(indexes[i])));
    };
    if (dc.path) {
        // In a path bracket the glyphs' outlines (and the lines under and through them) join the path.
        addOutlines(*dc.path, upright, uprightAt, glyphToRun, {});
        addOutlines(*dc.path, standing, standingAt, turnedToRun, {});
        for (const QRectF &line : lines)
            dc.path->addPolygon(toTarget.map(QPolygonF(line.translated(shift))));
        return true;
    }
    painter.setPen(dc.textColour);
    painter.setBrush(Qt::NoBrush);
    const double boldStep = std::max(1.0, font.em * kSyntheticBoldShare) / (font.glyphScale * font.stretch);
    const auto drawGlyphs = [&](const QList<quint32> &indexes, const QList<QPointF> &at, const QTransform &toRun,
                                const GlyphReach &reach) {
        if (indexes.isEmpty())
            return;
        if (qtCaches(emPixels, font.stretch) && !cacheDraws(reach)) {
            // Filled smooth, as Qt fills the glyphs it does not cache.
            QPainterPath outlines;
            outlines.setFillRule(Qt::WindingFill);
            addOutlines(outlines, indexes, at, toRun, {});
            if (font.syntheticBold)
                addOutlines(outlines, indexes, at, toRun, QPointF(boldStep, 0));
            painter.setTransform(QTransform());
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(outlines, dc.textColour);
            painter.setRenderHint(QPainter::Antialiasing, false);
            return;
        }
        QGlyphRun glyphRun;
        glyphRun.setRawFont(font.font->raw);
        glyphRun.setGlyphIndexes(indexes);
        glyphRun.setPositions(at);
        painter.setTransform(toRun * toTarget);
        painter.drawGlyphRun(QPointF(), glyphRun);
        // These fonts have no bold face; like GDI, bold strikes the glyphs twice, a little apart.
        if (font.syntheticBold)
            painter.drawGlyphRun(QPointF(boldStep, 0), glyphRun);
    };
    drawGlyphs(upright, uprightAt, glyphToRun, uprightReach);
    drawGlyphs(standing, standingAt, turnedToRun, turnedReach);
    for (const QRectF &line : lines)
        fillPolygon(painter, toTarget.map(QPolygonF(line.translated(shift))), dc.textColour);
    return true;
}

}  // namespace

bool logFontOf(const unsigned char *record, std::size_t size, LogFont &font)
{
    if (size < 104)
        return false;
    font = LogFont();
    font.height = s32(record + 12);
    font.width = s32(record + 16);
    font.escapement = s32(record + 20);
    font.orientation = s32(record + 24);
    font.weight = s32(record + 28);
    font.italic = record[32] != 0;
    font.underline = record[33] != 0;
    font.strikeOut = record[34] != 0;
    font.charSet = record[35];
    font.outPrecision = record[36];
    font.clipPrecision = record[37];
    font.quality = record[38];
    font.pitchAndFamily = record[39];
    std::size_t length = 0;
    while (length < 32 && le16(record + 40 + 2 * length) != 0)
        ++length;
    font.faceName = QString::fromStdString(decodeUtf16(record + 40, length));
    return true;
}

bool drawTextRecord(QPainter &painter, DcState &dc, std::uint32_t type, const unsigned char *record, std::size_t size,
                    DrawBudget &budget)
{
    switch (type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
        // Bounds, graphics mode, two scales, then the string.
        TextString s;
        if (size < 36 || !stringAt(record, size, 36, type == EMR_EXTTEXTOUTW, s))
            return true;
        return drawString(painter, dc, s, le32(record + 24) == GM_ADVANCED, budget);
    }
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: {
        // Bounds, graphics mode, two scales, the count of strings, then the strings.
        if (size < 40)
            return true;
        const bool advanced = le32(record + 24) == GM_ADVANCED;
        const std::uint64_t strings = le32(record + 36);
        if (strings > (size - 40) / 40)
            return true;
        for (std::size_t i = 0; i < strings; ++i) {
            TextString s;
            if (!stringAt(record, size, 40 + 40 * i, type == EMR_POLYTEXTOUTW, s))
                continue;
            if (!drawString(painter, dc, s, advanced, budget))
                return false;
        }
        return true;
    }
    case EMR_SMALLTEXTOUT: {
        // The reference point, the count, options, graphics mode, two scales, the rectangle unless
        // ETO_NO_RECT, then the characters: bytes with ETO_SMALL_CHARS (each the low half of a UTF-16
        // unit), else UTF-16 units. No spacing.
        if (size < 36)
            return true;
        TextString s;
        s.reference = QPointF(s32(record + 8), s32(record + 12));
        s.count = le32(record + 16);
        s.options = le32(record + 20);
        const bool advanced = le32(record + 24) == GM_ADVANCED;
        std::size_t at = 36;
        if (!(s.options & ETO_NO_RECT)) {
            if (size < 52)
                return true;
            s.hasRect = true;
            s.rect = QRectF(QPointF(s32(record + 36), s32(record + 40)), QPointF(s32(record + 44), s32(record + 48)));
            at = 52;
        }
        s.wide = !(s.options & ETO_SMALL_CHARS);
        s.latin1 = !s.wide;
        if (std::uint64_t(s.count) * (s.wide ? 2 : 1) > size - at)
            return true;
        s.chars = record + at;
        return drawString(painter, dc, s, advanced, budget);
    }
    default: return true;
    }
}

}  // namespace platform::metafile
