#include "platform/picture/MetafileWmf.h"

#include "platform/picture/MetafileBitmap.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <queue>
#include <string>

namespace platform::metafile {

namespace {

// The WMF functions read here.
enum WmfFunction : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_RESTOREDC = 0x0127,
    META_INVERTREGION = 0x012A,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_SETLAYOUT = 0x0149,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_FILLREGION = 0x0228,
    META_SETMAPPERFLAGS = 0x0231,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_FLOODFILL = 0x0419,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_FRAMEREGION = 0x0429,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_EXTFLOODFILL = 0x0548,
    META_ROUNDRECT = 0x061C,
    META_ESCAPE = 0x0626,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_BITBLT = 0x0922,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHBLT = 0x0B23,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::int32_t MM_ANISOTROPIC = 8, RGN_COPY = 5;
// The reference device the EMF is made for: 96 pixels an inch across and down.
constexpr std::int32_t kDevicePixels = 960, kDeviceMillimetres = 254;
// The longest side of the frame, in those pixels: its hundredths of a millimetre stay within what an
// EMF header may hold. A larger picture is framed smaller, at its own proportions.
constexpr double kLongestFrame = 32768;
// The most places of a WMF's object table the EMF has indexes for.
constexpr std::size_t kMostPlaces = 0xFFFF - 2;
// Units an inch of a WMF without the placeable header.
constexpr int kPlainInch = 1440;

// The pixels at 96 an inch of a box across × down units at inch units an inch: at least one each
// way, its longest side no more than kLongestFrame.
std::array<std::int32_t, 2> framePixels(const std::array<std::int32_t, 4> &box, double inch)
{
    const double across = std::abs(double(box[2]) - box[0]), down = std::abs(double(box[3]) - box[1]);
    double pixels[2] = {across * 96 / inch, down * 96 / inch};
    const double longest = std::max(pixels[0], pixels[1]);
    for (double &p : pixels)
        p = std::max(1.0, std::round(longest > kLongestFrame ? p * kLongestFrame / longest : p));
    return {std::int32_t(pixels[0]), std::int32_t(pixels[1])};
}

// The box of the placeable header (left, top, right, bottom, in logical units) and its units an
// inch; false when the WMF has no placeable header.
bool placeableBox(const unsigned char *data, std::size_t size, std::array<std::int32_t, 4> &box, double &inch)
{
    if (size < 22 || le32(data) != kPlaceableKey)
        return false;
    for (int i = 0; i < 4; ++i)
        box[std::size_t(i)] = std::int16_t(le16(data + 6 + 2 * i));
    inch = le16(data + 14);
    return true;
}

// The lowest free place of a table of so many places, found in logarithmic time: a place freed goes
// on a heap, and every place past the last one ever taken is free.
class LowestFree {
public:
    static constexpr std::size_t kNone = std::size_t(-1);

    explicit LowestFree(std::size_t places) : m_places(places) {}

    // The place taken; kNone when the table is full.
    std::size_t take()
    {
        if (!m_freed.empty()) {
            const std::size_t place = m_freed.top();
            m_freed.pop();
            return place;
        }
        return m_fresh < m_places ? m_fresh++ : kNone;
    }
    void give(std::size_t place) { m_freed.push(place); }

private:
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> m_freed;
    std::size_t m_fresh = 0;
    std::size_t m_places;
};

// What a place of the WMF's object table holds.
enum class Kind { Empty, Brush, Pen, Font, Palette, Region };

struct Slot {
    Kind kind = Kind::Empty;
    std::vector<unsigned char> region;  // an EMF region's data (RGNDATA)
};

// The origins, which the WMF moves by offsets and the EMF only sets: kept as GDI keeps them, with
// the saved states.
struct Origins {
    std::int32_t window[2] = {0, 0}, viewport[2] = {0, 0};
};

// A box of what is drawn, in logical units.
struct Extent {
    bool any = false;
    std::int32_t l = 0, t = 0, r = 0, b = 0;
    void add(std::int32_t x, std::int32_t y)
    {
        if (!any) {
            l = r = x;
            t = b = y;
            any = true;
            return;
        }
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
    }
};

class Translation {
public:
    Translation(const unsigned char *data, std::size_t size) : m_data(data), m_size(size) {}

    bool run(std::vector<unsigned char> &emf)
    {
        std::size_t at = 0;
        std::uint64_t total = 0;
        if (!wmfHeaderAt(m_data, m_size, at, total))
            return false;
        // GDI's table has the places the header counts (an object made with none free is not made),
        // but holds only those the records take: a count of 65,535 in a small file costs nothing.
        // The EMF counts its objects in 16 bits, index 0 and the system font's among them: a table
        // of more places than that has no room in its last.
        m_table.clear();
        m_free = LowestFree(std::min<std::size_t>(le16(m_data + at + 10), kMostPlaces));
        const std::size_t end = at + std::size_t(total);
        // What the EMF may grow to: eight times the bytes of the WMF (its records grow into the EMF's
        // wider ones), never more.
        m_budget = std::size_t(total) * 8 + 64 * 1024;
        for (std::size_t p = at + 18; end - p >= 6;) {
            const std::size_t recordBytes = std::size_t(le32(m_data + p)) * 2;
            if (recordBytes < 6 || recordBytes > end - p)
                return false;
            const std::uint16_t function = le16(m_data + p + 4);
            if (function == META_EOF)
                break;
            m_r = m_data + p;
            m_n = recordBytes;
            if (!record(function))
                return false;
            p += recordBytes;
        }
        return finish(emf);
    }

private:
    // ---- Reading the WMF record -------------------------------------------------------------------
    bool has(std::size_t words) const { return m_n >= 6 + 2 * words; }
    std::int32_t s(std::size_t k) const { return std::int16_t(le16(m_r + 6 + 2 * k)); }
    std::uint32_t u(std::size_t k) const { return le16(m_r + 6 + 2 * k); }
    std::uint32_t u32(std::size_t k) const { return le32(m_r + 6 + 2 * k); }

    // ---- Writing EMF records ----------------------------------------------------------------------
    void put(std::vector<unsigned char> &b, std::int64_t v)
    {
        const std::size_t at = b.size();
        b.resize(at + 4);
        put32(&b[at], std::uint32_t(v));
    }
    void emit(std::uint32_t type, std::initializer_list<std::int64_t> fields)
    {
        std::vector<unsigned char> r;
        r.reserve(8 + 4 * fields.size());
        put(r, type);
        put(r, 8 + 4 * std::int64_t(fields.size()));
        for (std::int64_t f : fields)
            put(r, f);
        append(r);
    }
    // A record built whole (type and size first): padded to whole words of four bytes.
    void append(std::vector<unsigned char> &r)
    {
        r.resize((r.size() + 3) / 4 * 4, 0);
        put32(&r[4], std::uint32_t(r.size()));
        if (m_body.size() + r.size() > m_budget) {
            m_overBudget = true;
            return;
        }
        m_body.insert(m_body.end(), r.begin(), r.end());
        ++m_records;
    }
    static std::vector<unsigned char> start(std::uint32_t type)
    {
        std::vector<unsigned char> r(8, 0);
        put32(&r[0], type);
        return r;
    }
    static void bytes(std::vector<unsigned char> &r, const unsigned char *p, std::size_t n) { r.insert(r.end(), p, p + n); }

    // ---- Objects ----------------------------------------------------------------------------------
    const Slot *slotOf(std::uint32_t place) const { return place < m_table.size() ? &m_table[place] : nullptr; }
    static std::int64_t indexOf(int place) { return std::int64_t(place) + 1; }

    void seen(std::int32_t x, std::int32_t y) { m_drawn.add(x, y); }
    void seenBox(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        seen(l, t);
        seen(r, b);
    }

    // ---- Regions ----------------------------------------------------------------------------------
    // A WMF region (at p, n bytes) as the data of an EMF region: its scans' spans as rectangles.
    static bool regionData(const unsigned char *p, std::size_t n, std::vector<unsigned char> &out)
    {
        if (n < 22)
            return false;
        const std::size_t scans = le16(p + 10);
        std::vector<std::array<std::int32_t, 4>> rects;
        std::size_t at = 22;
        for (std::size_t i = 0; i < scans; ++i) {
            if (n - at < 6)
                return false;
            const std::size_t count = le16(p + at);
            const std::int32_t top = std::int16_t(le16(p + at + 2)), bottom = std::int16_t(le16(p + at + 4));
            if (count % 2 != 0 || (n - at - 6) / 2 < count + 1)
                return false;
            for (std::size_t k = 0; k < count; k += 2)
                rects.push_back({std::int16_t(le16(p + at + 6 + 2 * k)), top, std::int16_t(le16(p + at + 8 + 2 * k)), bottom});
            at += 6 + 2 * count + 2;
        }
        out.clear();
        std::vector<unsigned char> &b = out;
        const auto add = [&b](std::int64_t v) {
            const std::size_t at2 = b.size();
            b.resize(at2 + 4);
            put32(&b[at2], std::uint32_t(v));
        };
        add(32);
        add(1);  // RDH_RECTANGLES
        add(std::int64_t(rects.size()));
        add(std::int64_t(rects.size()) * 16);
        std::array<std::int32_t, 4> bound = {0, 0, 0, 0};
        if (!rects.empty()) {
            bound = rects.front();
            for (const auto &r : rects)
                bound = {std::min(bound[0], r[0]), std::min(bound[1], r[1]), std::max(bound[2], r[2]), std::max(bound[3], r[3])};
        }
        for (std::int32_t v : bound)
            add(v);
        for (const auto &r : rects)
            for (std::int32_t v : r)
                add(v);
        return true;
    }

    const std::vector<unsigned char> *regionAt(std::uint32_t place) const
    {
        const Slot *slot = slotOf(place);
        return slot && slot->kind == Kind::Region ? &slot->region : nullptr;
    }

    // The region record of the type: bounds, the region's size, the fields given, then the region.
    void regionRecord(std::uint32_t type, const std::vector<unsigned char> &region, std::initializer_list<std::int64_t> before,
                      std::initializer_list<std::int64_t> after, bool bounds = true)
    {
        std::vector<unsigned char> r = start(type);
        if (bounds)
            bytes(r, region.data() + 16, 16);  // the region's own bounds
        put(r, std::int64_t(region.size()));
        for (std::int64_t f : before)
            put(r, f);
        for (std::int64_t f : after)
            put(r, f);
        bytes(r, region.data(), region.size());
        append(r);
    }

    void selectClip(const std::vector<unsigned char> *region)
    {
        if (region) {
            regionRecord(EMR_EXTSELECTCLIPRGN, *region, {}, {RGN_COPY}, false);
        } else {
            // No region: the clip is taken away.
            emit(EMR_EXTSELECTCLIPRGN, {0, RGN_COPY});
        }
    }

    // ---- Bitmaps ----------------------------------------------------------------------------------
    // A blit's bitmap record: the fixed fields given (after the bounds) up to the bitmap's four
    // fields, whose place is taken from them, then those that follow them; the bitmap after.
    void bitmapRecord(std::uint32_t type, std::initializer_list<std::int64_t> before, std::initializer_list<std::int64_t> after,
                      const unsigned char *dib, std::size_t headerBytes, std::size_t dibBytes, std::int32_t l, std::int32_t t,
                      std::int32_t r, std::int32_t b)
    {
        std::vector<unsigned char> rec = start(type);
        put(rec, l);
        put(rec, t);
        put(rec, r);
        put(rec, b);
        for (std::int64_t f : before)
            put(rec, f);
        const std::size_t fixed = rec.size() + 16 + 4 * after.size();
        const std::size_t header = (headerBytes + 3) / 4 * 4;
        const bool none = dib == nullptr;
        put(rec, none ? 0 : std::int64_t(fixed));
        put(rec, none ? 0 : std::int64_t(headerBytes));
        put(rec, none ? 0 : std::int64_t(fixed + header));
        put(rec, none ? 0 : std::int64_t(dibBytes - headerBytes));
        for (std::int64_t f : after)
            put(rec, f);
        if (!none) {
            bytes(rec, dib, headerBytes);
            rec.resize(fixed + header, 0);
            bytes(rec, dib + headerBytes, dibBytes - headerBytes);
        }
        seenBox(l, t, r, b);
        append(rec);
    }

    // The DIB a record carries from parameter word k to its end, when it holds together.
    bool dibFrom(std::size_t k, std::uint32_t usage, const unsigned char *&dib, std::size_t &dibBytes, std::size_t &headerBytes,
                 std::int64_t rows = -1) const
    {
        if (!has(k))
            return false;
        dib = m_r + 6 + 2 * k;
        dibBytes = m_n - 6 - 2 * k;
        return packedDibIsSound(dib, dibBytes, usage, headerBytes, rows);
    }

    // A blit with no bitmap (PATBLT, and the blits that carry none): the brush over the box.
    void patternBlit(std::int64_t rop, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
    {
        // BITBLT: destination, raster operation, source at 0, the identity transform, no bitmap.
        bitmapRecord(EMR_BITBLT, {x, y, w, h, rop, 0, 0, 0x3F800000, 0, 0, 0x3F800000, 0, 0, 0, 0}, {}, nullptr, 0, 0, x, y, x + w,
                     y + h);
    }

    // The blits of a bitmap the record carries: DIBBITBLT and DIBSTRETCHBLT (whose source box has a
    // size of its own, before the rest), and BITBLT and STRETCHBLT, whose Windows 2 bitmaps are not
    // drawn. Without a bitmap the record is a pattern blit with a word to spare.
    void blit(std::uint16_t function)
    {
        const bool stretched = function == META_STRETCHBLT || function == META_DIBSTRETCHBLT;
        const std::size_t o = stretched ? 2 : 0;
        if (m_n == std::size_t((function >> 8) + 3) * 2) {
            if (has(9 + o))
                patternBlit(u32(0), s(8 + o), s(7 + o), s(6 + o), s(5 + o));
            return;
        }
        const unsigned char *dib;
        std::size_t dibBytes, headerBytes;
        if ((function != META_DIBBITBLT && function != META_DIBSTRETCHBLT) || !dibFrom(8 + o, 0, dib, dibBytes, headerBytes))
            return;
        const std::int32_t x = s(7 + o), y = s(6 + o), w = s(5 + o), h = s(4 + o);
        // Destination, raster operation, source, the identity transform, the background, the usage.
        const std::initializer_list<std::int64_t> fields = {x, y, w, h, u32(0), s(3 + o), s(2 + o), 0x3F800000, 0, 0, 0x3F800000, 0, 0,
                                                            0xFFFFFF, 0};
        if (stretched)
            bitmapRecord(EMR_STRETCHBLT, fields, {s(3), s(2)}, dib, headerBytes, dibBytes, x, y, x + w, y + h);
        else
            bitmapRecord(EMR_BITBLT, fields, {}, dib, headerBytes, dibBytes, x, y, x + w, y + h);
    }

    // ---- Text -------------------------------------------------------------------------------------
    // The spacing dx holds steps entries: one a character, or two with ETO_PDY.
    void text(std::int32_t x, std::int32_t y, std::uint32_t options, const std::int32_t *rect, const unsigned char *chars,
              std::size_t count, const unsigned char *dx, std::size_t steps = 0)
    {
        std::vector<unsigned char> r = start(EMR_EXTTEXTOUTA);
        for (int i = 0; i < 4; ++i)
            put(r, i < 2 ? 0 : -1);  // bounds
        put(r, 1);                   // GM_COMPATIBLE
        put(r, 0x3F800000);          // scales of 1
        put(r, 0x3F800000);
        put(r, x);
        put(r, y);
        put(r, std::int64_t(count));
        const std::size_t stringAt = 76, dxAt = stringAt + (count + 3) / 4 * 4;
        put(r, count ? std::int64_t(stringAt) : 0);
        put(r, options);
        for (int i = 0; i < 4; ++i)
            put(r, rect ? rect[i] : 0);
        put(r, dx && count ? std::int64_t(dxAt) : 0);
        bytes(r, chars, count);
        r.resize(dxAt, 0);
        for (std::size_t i = 0; dx && count && i < steps; ++i)
            put(r, std::int16_t(le16(dx + 2 * i)));
        seen(x, y);
        append(r);
    }

    // ---- Polygons ---------------------------------------------------------------------------------
    void poly(std::uint32_t type)
    {
        if (!has(1))
            return;
        const std::size_t count = u(0);
        if (!has(1 + 2 * count))
            return;
        std::vector<unsigned char> r = start(type);
        for (int i = 0; i < 4; ++i)
            put(r, 0);
        put(r, std::int64_t(count));
        bytes(r, m_r + 8, 4 * count);
        for (std::size_t i = 0; i < count; ++i)
            seen(s(1 + 2 * i), s(2 + 2 * i));
        append(r);
    }

    void polyPolygon()
    {
        if (!has(1))
            return;
        const std::size_t polygons = u(0);
        if (!has(1 + polygons))
            return;
        std::size_t points = 0;
        for (std::size_t i = 0; i < polygons; ++i)
            points += u(1 + i);
        if (!has(1 + polygons + 2 * points))
            return;
        std::vector<unsigned char> r = start(EMR_POLYPOLYGON16);
        for (int i = 0; i < 4; ++i)
            put(r, 0);
        put(r, std::int64_t(polygons));
        put(r, std::int64_t(points));
        for (std::size_t i = 0; i < polygons; ++i)
            put(r, u(1 + i));
        bytes(r, m_r + 6 + 2 * (1 + polygons), 4 * points);
        for (std::size_t i = 0; i < points; ++i)
            seen(s(1 + polygons + 2 * i), s(2 + polygons + 2 * i));
        append(r);
    }

    // ---- Fonts ------------------------------------------------------------------------------------
    void font(int place)
    {
        std::vector<unsigned char> r = start(EMR_EXTCREATEFONTINDIRECTW);
        put(r, indexOf(place));
        for (std::size_t k = 0; k < 5; ++k)
            put(r, has(k + 1) ? s(k) : 0);  // height, width, escapement, orientation, weight
        for (std::size_t k = 0; k < 8; ++k)
            r.push_back(m_n > 16 + k ? m_r[16 + k] : 0);  // italic … pitch and family
        const unsigned charset = m_n > 19 ? m_r[19] : 0;
        std::size_t length = 0;
        while (length < 32 && 24 + length < m_n && m_r[24 + length] != 0)
            ++length;
        std::vector<std::uint16_t> face = utf16Units(decodeText(m_r + 24, length, codePageOf(charset)));
        face.resize(32, 0);
        face[31] = 0;
        for (std::uint16_t unit : face) {
            r.push_back(static_cast<unsigned char>(unit));
            r.push_back(static_cast<unsigned char>(unit >> 8));
        }
        append(r);
    }

    // A brush of a bitmap (CREATEDIBPATTERNBRUSHPT, CREATEMONOBRUSH) as object place: its header and
    // table, then its pixels.
    void patternBrush(std::uint32_t type, int place, std::uint32_t usage, const unsigned char *dib, std::size_t headerBytes,
                      std::size_t dibBytes)
    {
        std::vector<unsigned char> r = start(type);
        const std::size_t header = (headerBytes + 3) / 4 * 4;
        put(r, indexOf(place));
        put(r, usage);
        put(r, 32);
        put(r, std::int64_t(headerBytes));
        put(r, 32 + std::int64_t(header));
        put(r, std::int64_t(dibBytes - headerBytes));
        bytes(r, dib, headerBytes);
        r.resize(32 + header, 0);
        bytes(r, dib + headerBytes, dibBytes - headerBytes);
        append(r);
    }

    // A pattern brush of a Windows 2 bitmap: one of a bit a pixel is GDI's monochrome brush (its
    // colours those of the text and background); another depth draws as GDI draws no such brush.
    bool monoPatternBrush(int place)
    {
        if (!has(16))
            return false;
        const std::int64_t width = s(1), height = s(2), rowBytes = s(3);
        const unsigned planes = m_r[14], bits = m_r[15];
        if (planes != 1 || bits != 1 || width < 1 || height < 1 || width > 64 || height > 64 || rowBytes < (width + 15) / 16 * 2)
            return false;
        const std::size_t from = 6 + 14 + 18;  // the bitmap's header and the bytes reserved after it
        if (m_n < from || std::uint64_t(m_n - from) < std::uint64_t(rowBytes * height))
            return false;
        const std::size_t dibRow = std::size_t((width + 31) / 32 * 4);
        std::vector<unsigned char> dib;
        const auto add = [&dib](std::int64_t v, int n) {
            for (int i = 0; i < n; ++i)
                dib.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        add(40, 4);
        add(width, 4);
        add(height, 4);
        add(1, 2);
        add(1, 2);
        add(0, 4);
        add(std::int64_t(dibRow) * height, 4);
        add(0, 4);
        add(0, 4);
        add(2, 4);
        add(0, 4);
        add(0x000000, 4);
        add(0xFFFFFF, 4);
        const std::size_t headerBytes = dib.size();
        // The rows of the Windows 2 bitmap run down the page; those of a DIB up it.
        for (std::int64_t y = height - 1; y >= 0; --y) {
            const unsigned char *row = m_r + from + std::size_t(y * rowBytes);
            for (std::size_t i = 0; i < dibRow; ++i)
                dib.push_back(i < std::size_t(rowBytes) ? row[i] : 0);
        }
        patternBrush(EMR_CREATEMONOBRUSH, place, 0, dib.data(), headerBytes, dib.size());
        return true;
    }

    // ---- One record -------------------------------------------------------------------------------
    // False only when the EMF has grown past its budget.
    bool record(std::uint16_t function)
    {
        switch (function) {
        case META_SAVEDC:
            // What is handed on and the origins kept here stay in step: a save past the deepest
            // states nest saves nothing in either.
            if (m_savedOrigins.size() < kMostSavedStates) {
                saveState(m_savedOrigins, m_origins);
                emit(EMR_SAVEDC, {});
            }
            break;
        case META_RESTOREDC:
            // A WMF restores by depth (a positive level) or counted back; an EMF's level counts back
            // only, so the states taken back are handed on as their count. A level that names no
            // saved state changes nothing, and is not handed on.
            if (has(1)) {
                if (const std::size_t back = statesRestored(s(0), m_savedOrigins.size())) {
                    restoreSaved(m_savedOrigins, s(0), m_origins);
                    emit(EMR_RESTOREDC, {-std::int64_t(back)});
                }
            }
            break;
        case META_SETBKMODE: if (has(1)) emit(EMR_SETBKMODE, {u(0)}); break;
        case META_SETMAPMODE: if (has(1)) emit(EMR_SETMAPMODE, {u(0)}); break;
        case META_SETROP2: if (has(1)) emit(EMR_SETROP2, {u(0)}); break;
        case META_SETPOLYFILLMODE: if (has(1)) emit(EMR_SETPOLYFILLMODE, {u(0)}); break;
        case META_SETSTRETCHBLTMODE: if (has(1)) emit(EMR_SETSTRETCHBLTMODE, {u(0)}); break;
        case META_SETTEXTALIGN: if (has(1)) emit(EMR_SETTEXTALIGN, {u(0)}); break;
        case META_SETLAYOUT: if (has(1)) emit(EMR_SETLAYOUT, {u(0)}); break;
        case META_SETBKCOLOR: if (has(2)) emit(EMR_SETBKCOLOR, {u32(0)}); break;
        case META_SETTEXTCOLOR: if (has(2)) emit(EMR_SETTEXTCOLOR, {u32(0)}); break;
        case META_SETMAPPERFLAGS: if (has(2)) emit(EMR_SETMAPPERFLAGS, {u32(0)}); break;
        case META_SETWINDOWORG:
        case META_OFFSETWINDOWORG:
        case META_SETVIEWPORTORG:
        case META_OFFSETVIEWPORTORG:
            if (has(2)) {
                const bool window = function == META_SETWINDOWORG || function == META_OFFSETWINDOWORG;
                const bool offset = function == META_OFFSETWINDOWORG || function == META_OFFSETVIEWPORTORG;
                std::int32_t *origin = window ? m_origins.window : m_origins.viewport;
                const std::int64_t x = (offset ? origin[0] : 0) + std::int64_t(s(1)), y = (offset ? origin[1] : 0) + std::int64_t(s(0));
                origin[0] = std::int32_t(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX));
                origin[1] = std::int32_t(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX));
                emit(window ? EMR_SETWINDOWORGEX : EMR_SETVIEWPORTORGEX, {origin[0], origin[1]});
                if (function == META_SETWINDOWORG && !m_window.any)
                    m_windowOrigin = {s(1), s(0)};
            }
            break;
        case META_SETWINDOWEXT:
        case META_SETVIEWPORTEXT:
            if (has(2)) {
                emit(function == META_SETWINDOWEXT ? EMR_SETWINDOWEXTEX : EMR_SETVIEWPORTEXTEX, {s(1), s(0)});
                if (function == META_SETWINDOWEXT && !m_window.any && s(0) != 0 && s(1) != 0) {
                    m_window.add(m_windowOrigin[0], m_windowOrigin[1]);
                    m_window.add(m_windowOrigin[0] + s(1), m_windowOrigin[1] + s(0));
                }
            }
            break;
        case META_SCALEWINDOWEXT:
        case META_SCALEVIEWPORTEXT:
            if (has(4))
                emit(function == META_SCALEWINDOWEXT ? EMR_SCALEWINDOWEXTEX : EMR_SCALEVIEWPORTEXTEX, {s(3), s(2), s(1), s(0)});
            break;
        case META_MOVETO:
        case META_LINETO:
            if (has(2)) {
                emit(function == META_MOVETO ? EMR_MOVETOEX : EMR_LINETO, {s(1), s(0)});
                seen(s(1), s(0));
            }
            break;
        case META_EXCLUDECLIPRECT:
        case META_INTERSECTCLIPRECT:
            if (has(4))
                emit(function == META_EXCLUDECLIPRECT ? EMR_EXCLUDECLIPRECT : EMR_INTERSECTCLIPRECT, {s(3), s(2), s(1), s(0)});
            break;
        case META_OFFSETCLIPRGN: if (has(2)) emit(EMR_OFFSETCLIPRGN, {s(1), s(0)}); break;
        case META_ELLIPSE:
        case META_RECTANGLE:
            if (has(4)) {
                emit(function == META_ELLIPSE ? EMR_ELLIPSE : EMR_RECTANGLE, {s(3), s(2), s(1), s(0)});
                seenBox(s(3), s(2), s(1), s(0));
            }
            break;
        case META_ROUNDRECT:
            if (has(6)) {
                emit(EMR_ROUNDRECT, {s(5), s(4), s(3), s(2), s(1), s(0)});
                seenBox(s(5), s(4), s(3), s(2));
            }
            break;
        case META_ARC:
        case META_PIE:
        case META_CHORD:
            if (has(8)) {
                const std::uint32_t type = function == META_ARC ? EMR_ARC : function == META_PIE ? EMR_PIE : EMR_CHORD;
                emit(type, {s(7), s(6), s(5), s(4), s(3), s(2), s(1), s(0)});
                seenBox(s(7), s(6), s(5), s(4));
            }
            break;
        case META_SETPIXEL:
            if (has(4)) {
                emit(EMR_SETPIXELV, {s(3), s(2), u32(0)});
                seen(s(3), s(2));
            }
            break;
        case META_FLOODFILL: if (has(4)) emit(EMR_EXTFLOODFILL, {s(3), s(2), u32(0), 0}); break;
        case META_EXTFLOODFILL: if (has(5)) emit(EMR_EXTFLOODFILL, {s(4), s(3), u32(1), u(0)}); break;
        case META_POLYGON: poly(EMR_POLYGON16); break;
        case META_POLYLINE: poly(EMR_POLYLINE16); break;
        case META_POLYPOLYGON: polyPolygon(); break;
        case META_TEXTOUT:
            if (has(1)) {
                const std::size_t count = u(0), words = (count + 1) / 2;
                if (has(1 + words + 2))
                    text(s(2 + words), s(1 + words), 0, nullptr, m_r + 8, count, nullptr);
            }
            break;
        case META_EXTTEXTOUT:
            if (has(4)) {
                const std::size_t count = u(2);
                const std::uint32_t options = u(3);
                const bool boxed = (options & 0x0006) != 0;  // ETO_OPAQUE, ETO_CLIPPED
                const std::size_t stringAt = 4 + (boxed ? 4 : 0), words = (count + 1) / 2;
                if (!has(stringAt + words))
                    break;
                std::int32_t rect[4] = {0, 0, 0, 0};
                if (boxed)
                    rect[0] = s(4), rect[1] = s(5), rect[2] = s(6), rect[3] = s(7);
                // With ETO_PDY the spacing has a vertical step after each horizontal one; a record
                // too short for its spacing draws without it, and so without the flag.
                constexpr std::uint32_t ETO_PDY = 0x2000;
                const std::size_t steps = (options & ETO_PDY) != 0 ? 2 * count : count;
                const bool spaced = has(stringAt + words + steps);
                text(s(1), s(0), spaced ? options : options & ~ETO_PDY, boxed ? rect : nullptr, m_r + 6 + 2 * stringAt, count,
                     spaced ? m_r + 6 + 2 * (stringAt + words) : nullptr, steps);
            }
            break;
        case META_CREATEPENINDIRECT:
        case META_CREATEBRUSHINDIRECT:
        case META_CREATEFONTINDIRECT:
        case META_CREATEPALETTE:
        case META_CREATEREGION:
        case META_DIBCREATEPATTERNBRUSH:
        case META_CREATEPATTERNBRUSH:
            create(function);
            break;
        case META_SELECTOBJECT:
            if (const Slot *slot = has(1) ? slotOf(u(0)) : nullptr) {
                if (slot->kind == Kind::Region)
                    selectClip(&slot->region);
                else if (slot->kind == Kind::Brush || slot->kind == Kind::Pen || slot->kind == Kind::Font)
                    emit(EMR_SELECTOBJECT, {indexOf(int(u(0)))});
            }
            break;
        case META_SELECTPALETTE:
            if (const Slot *slot = has(1) ? slotOf(u(0)) : nullptr; slot && slot->kind == Kind::Palette)
                emit(EMR_SELECTPALETTE, {indexOf(int(u(0)))});
            break;
        case META_REALIZEPALETTE: emit(EMR_REALIZEPALETTE, {}); break;
        case META_DELETEOBJECT:
            if (Slot *slot = has(1) && u(0) < m_table.size() ? &m_table[u(0)] : nullptr; slot && slot->kind != Kind::Empty) {
                if (slot->kind != Kind::Region)
                    emit(EMR_DELETEOBJECT, {indexOf(int(u(0)))});
                *slot = Slot();
                m_free.give(u(0));
            }
            break;
        case META_SELECTCLIPREGION:
            if (has(1))
                selectClip(regionAt(u(0)));
            break;
        case META_FILLREGION:
        case META_FRAMEREGION:
            if (has(function == META_FILLREGION ? 2 : 4)) {
                const std::vector<unsigned char> *region = regionAt(u(0));
                const Slot *brush = slotOf(u(1));
                if (!region || !brush || brush->kind != Kind::Brush)
                    break;
                if (function == META_FILLREGION)
                    regionRecord(EMR_FILLRGN, *region, {indexOf(int(u(1)))}, {});
                else
                    regionRecord(EMR_FRAMERGN, *region, {indexOf(int(u(1)))}, {s(3), s(2)});
            }
            break;
        case META_INVERTREGION:
        case META_PAINTREGION:
            if (const std::vector<unsigned char> *region = has(1) ? regionAt(u(0)) : nullptr)
                regionRecord(function == META_INVERTREGION ? EMR_INVERTRGN : EMR_PAINTRGN, *region, {}, {});
            break;
        case META_PATBLT:
            if (has(6))
                patternBlit(u32(0), s(5), s(4), s(3), s(2));
            break;
        case META_BITBLT:
        case META_DIBBITBLT:
        case META_STRETCHBLT:
        case META_DIBSTRETCHBLT:
            blit(function);
            break;
        case META_STRETCHDIB:
            if (has(11)) {
                const unsigned char *dib;
                std::size_t dibBytes, headerBytes;
                if (dibFrom(11, u(2), dib, dibBytes, headerBytes))
                    bitmapRecord(EMR_STRETCHDIBITS, {s(10), s(9), s(6), s(5), s(4), s(3)}, {u(2), u32(0), s(8), s(7)}, dib,
                                 headerBytes, dibBytes, s(10), s(9), s(10) + s(8), s(9) + s(7));
            }
            break;
        case META_SETDIBTODEV:
            if (has(9)) {
                const unsigned char *dib;
                std::size_t dibBytes, headerBytes;
                if (dibFrom(9, u(0), dib, dibBytes, headerBytes, u(1)))
                    bitmapRecord(EMR_SETDIBITSTODEVICE, {s(8), s(7), s(4), s(3), s(6), s(5)}, {u(0), u(2), u(1)}, dib, headerBytes,
                                 dibBytes, s(8), s(7), s(8) + s(6), s(7) + s(5));
            }
            break;
        default:
            // Escapes and the records no EMF drawing has.
            break;
        }
        return !m_overBudget;
    }

    void create(std::uint16_t function)
    {
        // The lowest free place, which the object takes (GDI makes none when the table is full); it
        // is given back when no object is made.
        const std::size_t free = m_free.take();
        if (free == LowestFree::kNone)
            return;
        const int place = int(free);
        Slot made;
        struct GiveBack {
            LowestFree &free;
            std::size_t place;
            bool kept = false;
            ~GiveBack()
            {
                if (!kept)
                    free.give(place);
            }
        } giveBack{m_free, free};
        switch (function) {
        case META_CREATEPENINDIRECT:
            if (!has(5))
                return;
            emit(EMR_CREATEPEN, {indexOf(place), u(0), s(1), s(2), u32(3)});
            made.kind = Kind::Pen;
            break;
        case META_CREATEBRUSHINDIRECT: {
            if (!has(4))
                return;
            // Solid, hollow and hatched brushes; the pattern brushes of this record name a bitmap
            // the file cannot carry, and draw as a hollow one.
            const std::uint32_t style = u(0) <= 2 ? u(0) : 1;
            emit(EMR_CREATEBRUSHINDIRECT, {indexOf(place), style, u32(1), u(3)});
            made.kind = Kind::Brush;
            break;
        }
        case META_CREATEFONTINDIRECT:
            if (!has(9))
                return;
            font(place);
            made.kind = Kind::Font;
            break;
        case META_CREATEPALETTE: {
            if (!has(2))
                return;
            const std::size_t entries = u(1);
            if (!has(2 + 2 * entries))
                return;
            std::vector<unsigned char> r = start(EMR_CREATEPALETTE);
            put(r, indexOf(place));
            r.push_back(0x00);
            r.push_back(0x03);
            r.push_back(static_cast<unsigned char>(entries));
            r.push_back(static_cast<unsigned char>(entries >> 8));
            bytes(r, m_r + 10, 4 * entries);
            append(r);
            made.kind = Kind::Palette;
            break;
        }
        case META_CREATEREGION:
            if (!regionData(m_r + 6, m_n - 6, made.region))
                return;
            made.kind = Kind::Region;
            break;
        case META_DIBCREATEPATTERNBRUSH: {
            if (!has(2))
                return;
            // A pattern of BS_PATTERN has its colours in the bitmap, whatever the usage says.
            const std::uint32_t usage = u(0) == 3 ? 0 : u(1);
            const unsigned char *dib;
            std::size_t dibBytes, headerBytes;
            if (!dibFrom(2, usage, dib, dibBytes, headerBytes))
                return;
            patternBrush(EMR_CREATEDIBPATTERNBRUSHPT, place, usage, dib, headerBytes, dibBytes);
            made.kind = Kind::Brush;
            break;
        }
        case META_CREATEPATTERNBRUSH:
            if (!monoPatternBrush(place))
                return;
            made.kind = Kind::Brush;
            break;
        default:
            return;
        }
        if (std::size_t(place) >= m_table.size())
            m_table.resize(std::size_t(place) + 1);
        m_table[std::size_t(place)] = std::move(made);
        giveBack.kept = true;
    }

    // ---- The header -------------------------------------------------------------------------------
public:
    // The box the picture is drawn in, in logical units (left, top, right, bottom), and its units an
    // inch; false when it has no width or height.
    bool pictureBox(std::array<std::int32_t, 4> &box, double &inch) const
    {
        inch = kPlainInch;
        if (!placeableBox(m_data, m_size, box, inch)) {
            const Extent &e = m_window.any ? m_window : m_drawn;
            box = {e.l, e.t, e.r, e.b};
            if (!m_window.any) {
                // Drawn where it draws: the window of a box around it, a unit wider where it is a
                // line or a point.
                box[2] = std::max(box[2], box[0] + 1);
                box[3] = std::max(box[3], box[1] + 1);
            }
        }
        return box[2] != box[0] && box[3] != box[1] && inch > 0;
    }

    // Where the player's mapping puts the window's origin, before the file's records.
    void startAt(const std::array<std::int32_t, 4> &box)
    {
        m_origins.window[0] = box[0];
        m_origins.window[1] = box[1];
    }

private:
    bool finish(std::vector<unsigned char> &emf)
    {
        if (m_overBudget)
            return false;
        std::array<std::int32_t, 4> box;
        double inch = 0;
        if (!pictureBox(box, inch))
            return false;
        const std::int64_t across = std::int64_t(box[2]) - box[0], down = std::int64_t(box[3]) - box[1];
        const auto [width, height] = framePixels(box, inch);

        std::vector<unsigned char> out;
        out.reserve(88 + 5 * 16 + m_body.size() + 20);
        const auto add = [&out](std::int64_t v) {
            const std::size_t at = out.size();
            out.resize(at + 4);
            put32(&out[at], std::uint32_t(v));
        };
        add(EMR_HEADER);
        add(88);
        add(0), add(0), add(width), add(height);  // bounds, pixels
        add(0), add(0), add(std::llround(width * 2540.0 / 96)), add(std::llround(height * 2540.0 / 96));  // frame
        add(0x464D4520);
        add(0x10000);
        add(0);  // bytes, set below
        add(0);  // records, set below
        const std::int64_t systemFont = std::int64_t(m_table.size()) + 1;
        add(systemFont + 1);  // handles (two 16-bit fields, the second 0)
        add(0), add(0), add(0);                  // description, palette
        add(kDevicePixels), add(kDevicePixels), add(kDeviceMillimetres), add(kDeviceMillimetres);
        // The player's mapping: the box into the frame.
        const auto record = [&](std::uint32_t type, std::int64_t a, std::int64_t b, bool two = true) {
            add(type);
            add(two ? 16 : 12);
            add(a);
            if (two)
                add(b);
        };
        record(EMR_SETMAPMODE, MM_ANISOTROPIC, 0, false);
        record(EMR_SETWINDOWORGEX, box[0], box[1]);
        record(EMR_SETWINDOWEXTEX, across, down);
        record(EMR_SETVIEWPORTORGEX, 0, 0);
        record(EMR_SETVIEWPORTEXTEX, width, height);
        // The system font, a sixth of an inch high on the device (its height in the units of the
        // box), bold, in the character set of a Japanese system; selected, as every device context
        // starts with it.
        const std::size_t fontAt = out.size();
        out.resize(fontAt + 104, 0);
        put32(&out[fontAt], EMR_EXTCREATEFONTINDIRECTW);
        put32(&out[fontAt + 4], 104);
        put32(&out[fontAt + 8], std::uint32_t(systemFont));
        put32(&out[fontAt + 12], std::uint32_t(std::max<std::int64_t>(1, std::llround(kSystemFontPixels * std::abs(double(down)) / height))));
        put32(&out[fontAt + 28], 700);
        out[fontAt + 35] = 128;
        const char face[] = "System";
        for (std::size_t i = 0; face[i]; ++i)
            put16(&out[fontAt + 40 + 2 * i], static_cast<unsigned char>(face[i]));
        record(EMR_SELECTOBJECT, systemFont, 0, false);
        out.insert(out.end(), m_body.begin(), m_body.end());
        add(EMR_EOF), add(20), add(0), add(16), add(20);
        if (out.size() > 0xFFFFFFFFu)
            return false;
        put32(&out[48], std::uint32_t(out.size()));
        put32(&out[52], std::uint32_t(m_records + 9));
        emf = std::move(out);
        return true;
    }

private:
    const unsigned char *m_data;
    std::size_t m_size;
    const unsigned char *m_r = nullptr;
    std::size_t m_n = 0;
    std::vector<Slot> m_table;
    LowestFree m_free{0};
    Origins m_origins;
    std::vector<Origins> m_savedOrigins;
    Extent m_drawn, m_window;
    std::array<std::int32_t, 2> m_windowOrigin{0, 0};
    std::vector<unsigned char> m_body;
    std::uint32_t m_records = 0;
    std::size_t m_budget = 0;
    bool m_overBudget = false;
};

}  // namespace

bool emfOfWmf(const unsigned char *data, std::size_t size, std::vector<unsigned char> &emf)
{
    // The box of a WMF without the placeable header is known once its records are read: they are
    // read twice, the second time from the origin of that box.
    std::array<std::int32_t, 4> box;
    double inch = 0;
    Translation first(data, size);
    const bool placeable = size >= 22 && le32(data) == kPlaceableKey;
    if (!placeable && !first.run(emf))
        return false;
    if (!first.pictureBox(box, inch))
        return false;
    Translation translation(data, size);
    translation.startAt(box);
    return translation.run(emf);
}

bool placeableFrame(const unsigned char *data, std::size_t size, std::array<std::int32_t, 2> &frame)
{
    std::array<std::int32_t, 4> box;
    double inch = 0;
    if (!placeableBox(data, size, box, inch))
        return false;
    frame = {0, 0};
    if (box[2] != box[0] && box[3] != box[1] && inch > 0) {
        const auto pixels = framePixels(box, inch);
        for (std::size_t i = 0; i < 2; ++i)
            frame[i] = std::int32_t(std::llround(pixels[i] * 2540.0 / 96));
    }
    return true;
}

bool carriedEmf(const unsigned char *data, std::size_t size, std::vector<unsigned char> &emf)
{
    emf.clear();
    std::size_t at = 0;
    std::uint64_t total = 0;
    if (!wmfHeaderAt(data, size, at, total))
        return false;
    // Each chunk: the escape's record (size, function), MFCOMMENT and the bytes that follow it, the
    // comment's identifier, type and version, the checksum of the whole EMF, flags, the count of
    // chunks, this chunk's bytes, the bytes still to come after it and the EMF's size; then its
    // bytes of the EMF.
    constexpr std::uint16_t MFCOMMENT = 0x000F;
    constexpr std::uint32_t kWmfComment = 0x43464D57, kEnhancedMetafile = 1, kVersion = 0x00010000;
    constexpr std::size_t kChunkHeader = 44;
    // The most bytes Windows puts in one chunk.
    constexpr std::uint32_t kMostChunkBytes = 8192;
    const std::size_t end = at + std::size_t(total);
    std::vector<unsigned char> whole;
    std::uint32_t chunks = 0, wholeBytes = 0;
    std::uint16_t checksum = 0;
    std::size_t p = at + 18;
    for (std::uint32_t i = 0; i == 0 || i < chunks; ++i) {
        if (p > end || end - p < kChunkHeader)
            return false;
        const unsigned char *r = data + p;
        const std::size_t recordBytes = std::size_t(le32(r)) * 2;
        if (recordBytes > end - p || le16(r + 4) != META_ESCAPE || le16(r + 6) != MFCOMMENT || le32(r + 10) != kWmfComment
            || le32(r + 14) != kEnhancedMetafile || le32(r + 18) != kVersion)
            return false;
        const std::uint32_t count = le32(r + 28), bytes = le32(r + 32), remaining = le32(r + 36), emfBytes = le32(r + 40);
        if (i == 0) {
            // The first chunk gives what the others must agree with; the EMF is never larger than
            // the file that carries it.
            chunks = count;
            wholeBytes = emfBytes;
            checksum = le16(r + 22);
            if (chunks == 0 || wholeBytes < 88 || wholeBytes % 4 != 0 || wholeBytes > total)
                return false;
            whole.reserve(wholeBytes);
        }
        if (count != chunks || emfBytes != wholeBytes || bytes > kMostChunkBytes || le16(r + 8) != kChunkHeader - 10 + bytes
            || recordBytes < kChunkHeader + bytes || bytes > wholeBytes - whole.size()
            || remaining != wholeBytes - whole.size() - bytes)
            return false;
        whole.insert(whole.end(), r + kChunkHeader, r + kChunkHeader + bytes);
        p += recordBytes;
    }
    if (whole.size() != wholeBytes)
        return false;
    // The checksum is what the exclusive or of the EMF's 16-bit words adds to 0 (modulo 2^16): so
    // every WMF LibreOffice writes has it. (Windows' documentation gives the complement, one less;
    // taking both would let a flipped lowest bit pass unseen.)
    std::uint16_t words = 0;
    for (std::size_t k = 0; k < whole.size(); k += 2)
        words ^= le16(&whole[k]);
    if (std::uint16_t(words + checksum) != 0)
        return false;
    // An EMF of the size the chunks give, with a frame to fill, which holds together as any EMF
    // must.
    const auto frameSide = [&whole](std::size_t from, std::size_t to) {
        return std::int64_t(std::int32_t(le32(&whole[to]))) - std::int32_t(le32(&whole[from]));
    };
    if (le32(&whole[48]) != wholeBytes || frameSide(24, 32) <= 0 || frameSide(28, 36) <= 0
        || !emfIsSound(whole.data(), whole.size()))
        return false;
    emf = std::move(whole);
    return true;
}

}  // namespace platform::metafile
