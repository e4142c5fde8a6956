#include "platform/picture/PictureFormats.h"

#include "platform/picture/MetafileBitmap.h"

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <sys/mman.h>

namespace platform::pictures {

namespace {

// Reads of the header fields; every caller has checked that the bytes reach that far.
quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint32 les32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint32 be32(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }
quint16 be16(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); }
uchar byteAt(const QByteArray &b, qsizetype at) { return uchar(b[at]); }

// The largest side any reader is asked for: a row of it, at any depth, is reckoned without overflow.
constexpr qint64 kMaxSide = 1 << 30;

// What a reckoning of claimed sizes is held at once it passes every budget and limit: far enough
// below the largest number that the sums a claim makes of a few such sizes stay exact.
constexpr qint64 kPastAnyBudget = qint64(1) << 56;

// a × b for counts from 0 to kPastAnyBudget, held at kPastAnyBudget.
qint64 heldProduct(qint64 a, qint64 b)
{
    if (a == 0 || b == 0)
        return 0;
    return b > kPastAnyBudget / a ? kPastAnyBudget : a * b;
}

// The bytes of an image of width × height at bits a pixel (at most 64), rows padded to 32 bits as
// QImage pads them; held at kPastAnyBudget, which a side beyond any image counts as at once.
qint64 imageBytes(qint64 width, qint64 height, int bits)
{
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        return kPastAnyBudget;
    return heldProduct((width * bits + 31) / 32 * 4, height);
}

// What the readers below make of a pixel of so many bits in the file: one bit stays one bit, up to
// eight become a byte (a palette or grey), more become 32-bit colour.
int bitmapImageBits(int bits) { return bits == 1 ? 1 : bits <= 8 ? 8 : 32; }

const QByteArray &pngSignature()
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return signature;
}

// Bitmap file headers this program reads: the core header and the Windows ones.
bool bitmapHeaderSize(quint32 dib) { return dib == 12 || dib == 40 || dib == 52 || dib == 56 || dib == 108 || dib == 124; }

// ---- Bitmaps ---------------------------------------------------------------------------------------

struct BitmapHeader {
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    quint32 dib = 0;
};

// False for no bitmap header, or one whose depth the format does not allow.
bool readBitmapHeader(const QByteArray &bytes, BitmapHeader &h)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return false;
    h.dib = le32(bytes, 14);
    if (h.dib == 12) {
        h.width = le16(bytes, 18);
        h.height = le16(bytes, 20);
        h.bits = le16(bytes, 24);
        return metafile::bitmapDepthAllowed(h.bits, 0);
    }
    if (h.dib < 40 || h.dib > 1024 || bytes.size() < 34)
        return false;
    h.width = std::abs(qint64(les32(bytes, 18)));
    h.height = std::abs(qint64(les32(bytes, 22)));
    h.bits = le16(bytes, 28);
    h.compression = le32(bytes, 30);
    return metafile::bitmapDepthAllowed(h.bits, h.compression);
}

// How far the pixels of a run-length encoded bitmap reach: runs and literal pixels advance along a
// row, line ends and jumps move on, the end of the bitmap stops; what lies past the reach would be
// background that no byte of the file describes.
qint64 runLengthReach(const QByteArray &bytes, qint64 start, qint64 width, qint64 height, int bits)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qint64 size = bytes.size();
    qint64 x = 0, y = 0;
    qint64 p = start;
    while (p + 1 < size && y < height) {
        const int n = b[p], c = b[p + 1];
        p += 2;
        if (n > 0) {
            x += n;
        } else if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 1) {
            break;
        } else if (c == 2) {
            if (p + 1 >= size)
                break;
            x += b[p];
            y += b[p + 1];
            p += 2;
        } else {
            x += c;
            p += bits == 8 ? c : (c + 1) / 2;
            p += (p - start) % 2;  // literal runs end on a 16-bit boundary
        }
    }
    return std::min(y, height) * width + (y < height ? std::min(x, width) : 0);
}

void claimBitmap(const QByteArray &bytes, int allocationLimitMb, RasterClaim &claim)
{
    BitmapHeader h;
    const qint64 shortfall = bitmapShortfall(bytes, allocationLimitMb);
    if (!readBitmapHeader(bytes, h) || shortfall < 0) {
        claim.damaged = true;
        return;
    }
    claim.shortfall = shortfall;
    claim.width = h.width;
    claim.height = h.height;
    claim.imageBytes = imageBytes(h.width, h.height, bitmapImageBits(h.bits));
    // A bitmap that ends early is read from a copy with its zeros.
    claim.cost = claim.imageBytes + (shortfall > 0 ? bytes.size() + shortfall : 0);
}

// ---- Icons -----------------------------------------------------------------------------------------

RasterClaim pngClaim(const QByteArray &bytes, bool *deep = nullptr);
QByteArray iconPng(const QByteArray &bytes, bool *damaged = nullptr);

// The reader takes the first icon of the file: a PNG of its own, or a bitmap without its file header
// whose rows, then the rows of its mask, follow its header and palette.
void claimIcon(const QByteArray &bytes, RasterClaim &claim)
{
    const qint64 size = bytes.size();
    const int entryWidth = byteAt(bytes, 6), entryHeight = byteAt(bytes, 7);
    const int entryBits = le16(bytes, 12);
    const qint64 offset = le32(bytes, 18);
    if (offset + 40 > size) {
        claim.damaged = true;
        return;
    }
    bool reachesPast = false;
    const QByteArray png = iconPng(bytes, &reachesPast);
    if (!png.isEmpty() || reachesPast) {
        const RasterClaim inner = pngClaim(png);
        claim.width = inner.width;
        claim.height = inner.height;
        claim.imageBytes = inner.imageBytes;
        claim.cost = inner.cost + png.size();
        claim.damaged = inner.damaged || reachesPast;
        claim.workAllowance = inner.workAllowance;
        return;
    }
    const qint64 headerWidth = le32(bytes, offset + 4), headerHeight = le32(bytes, offset + 8);
    const int headerBits = le16(bytes, offset + 14);
    const qint64 colorsUsed = le32(bytes, offset + 32);
    const int bits = headerBits ? headerBits : entryBits;
    // Rows of 16 bits have no palette and no reading here; other depths have none at all.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        claim.damaged = true;
        return;
    }
    const qint64 colors = bits >= 24 ? 0 : colorsUsed ? colorsUsed : (1 << bits);
    const qint64 width = entryWidth ? entryWidth : headerWidth;
    const qint64 height = entryHeight ? entryHeight : headerHeight / 2;
    claim.width = width;
    claim.height = height;
    // The icon with its mask made its alpha: 32-bit colour in the end, a mask of a bit a pixel and
    // the icon as read (at most as large) on the way.
    claim.imageBytes = imageBytes(width, height, 32);
    claim.cost = 2 * claim.imageBytes + imageBytes(width, height, 1);
    const qint64 pixels = imageBytes(width, height, bits) + imageBytes(width, height, 1);
    if (colors > 256 || width == 0 || height == 0 || pixels > size || offset + 40 + colors * 4 + pixels > size)
        claim.damaged = true;
}

// ---- JPEG ------------------------------------------------------------------------------------------

bool isStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A marker of a JPEG and what belongs to it.
struct JpegSegment {
    int marker = 0;
    qint64 at = 0;      // its first byte 0xFF (fill bytes before the marker included)
    qint64 body = 0;    // past the marker: its length, then its data (markers that stand alone have neither)
    qint64 length = 0;  // as the segment gives it, its own two bytes included; 0 for markers that stand alone
    qint64 end = 0;     // past the segment, and for a scan past its coded data
    qint64 coded() const { return end - body - length; }
};

// The marker from `from` on, past bytes between segments, which the reader passes over. A scan's
// coded data run to the next marker that is neither a stuffed byte nor a restart, or to the end of the
// bytes. False at the end of the bytes, or where a segment's length does not hold within them.
bool jpegSegmentAt(const QByteArray &bytes, qint64 from, JpegSegment &s)
{
    const qint64 size = bytes.size();
    qint64 p = from;
    while (p < size && byteAt(bytes, p) != 0xFF)
        ++p;
    s.at = p;
    while (p < size && byteAt(bytes, p) == 0xFF)
        ++p;
    if (p >= size)
        return false;
    s.marker = byteAt(bytes, p++);
    s.body = s.end = p;
    s.length = 0;
    if (s.marker == 0xD9 || s.marker == 0xD8 || s.marker == 0x01 || (s.marker >= 0xD0 && s.marker <= 0xD7))
        return true;
    if (p + 2 > size)
        return false;
    s.length = be16(bytes, p);
    if (s.length < 2 || p + s.length > size)
        return false;
    p += s.length;
    if (s.marker == 0xDA) {
        while (p + 1 < size) {
            if (byteAt(bytes, p) == 0xFF) {
                const int next = byteAt(bytes, p + 1);
                if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                    p += 2;
                    continue;
                }
                if (next != 0xFF)
                    break;
            }
            ++p;
        }
        if (p + 1 >= size)
            p = size;
    }
    s.end = p;
    return true;
}

// The JPEG as its reader is to see it: every segment but comments and application segments, which
// the reader keeps in a list it appends each one to by walking it (thousands of one-byte comments
// cost it seconds), and which draw nothing. Kept are those that change the pixels or how they are
// placed, where the reader takes them, before the first scan: JFIF's (the resolution) and Adobe's
// (the colour transform), which the decoder reads as it passes them, and the first APP1 segment when
// it is Exif's (the orientation; the reader looks no further). The bytes themselves when nothing is
// dropped; what follows a segment that does not hold together is kept as it is, for the reader to
// refuse.
QByteArray cleanedJpeg(const QByteArray &bytes)
{
    QByteArray out;
    qint64 copied = 0;
    bool scanned = false, firstApp1 = true;
    JpegSegment s;
    for (qint64 p = 2; jpegSegmentAt(bytes, p, s) && s.marker != 0xD9; p = s.end) {
        scanned = scanned || s.marker == 0xDA;
        if (s.marker != 0xFE && (s.marker < 0xE0 || s.marker > 0xEF))
            continue;
        const QByteArrayView id(bytes.constData() + s.body + 2, std::min<qint64>(6, s.length - 2));
        bool keep = false;
        if (!scanned) {
            keep = (s.marker == 0xE0 && id.startsWith(QByteArrayView("JFIF\0", 5)))
                   || (s.marker == 0xEE && id.startsWith(QByteArrayView("Adobe")))
                   || (s.marker == 0xE1 && firstApp1 && id == QByteArrayView("Exif\0\0", 6));
            firstApp1 = firstApp1 && s.marker != 0xE1;
        }
        if (keep)
            continue;
        if (out.isEmpty())
            out.reserve(bytes.size());
        out.append(bytes.constData() + copied, s.at - copied);
        copied = s.end;
    }
    if (copied == 0)
        return bytes;
    out.append(bytes.constData() + copied, bytes.size() - copied);
    return out;
}

// The frame header, then every marker to the end of the image: the image is whole when its end
// follows its scans. Progressive frames and frames of several scans are decoded through a buffer of
// every block's coefficients (two bytes each); a single scan goes through a band of rows.
//
// Each scan takes the decoder through every block of the components it names, whether its data are
// there or not (missing data decode as zeros, block by block): the scans, not the bytes, say what a
// JPEG costs in time. Measured with Qt's reader, a scan costs about 5 ns a block coded by Huffman (2
// ns in scans of several components) and 20-30 ns a block coded arithmetically, on top of the
// picture's own output (about 6 ns a pixel for a photograph); an empty scan is as dear as a full one.
// libjpeg's own progression goes through the blocks five to six times (ten scans in colour, most of
// them of one component, six in grey); scripts of finer bands go through them twenty times and more,
// with data in every scan. A scan is charged the blocks its coded bytes do not pay for, at
// kJpegBlocksPerCodedByte blocks a byte, and a picture's scans may be charged kJpegPasses times its
// blocks; beyond that is no picture but work its bytes do not describe (1,600 empty scans of a 2000 ×
// 2000 grey picture fit in 16 KB and cost 0.5 s by Huffman, 2 s arithmetically; 64 KB of them, 4 s
// and 17 s). At the limit, the largest canvas a file of 64 KB may claim costs under 0.1 s in
// arithmetic scans; a progressive photograph of 12 megapixels takes 0.2 s.
void claimJpeg(const QByteArray &bytes, RasterClaim &claim)
{
    bool frame = false, progressive = false, ended = false;
    int scans = 0;
    qint64 width = 0, height = 0;
    struct Component {
        int id = 0, h = 1, v = 1;
    };
    std::array<Component, 4> components;
    int count = 0, hMax = 1, vMax = 1;
    // The blocks of a component (its own, in a scan of it alone), and of the units of all of them.
    auto componentBlocks = [&](const Component &c) {
        const qint64 across = (width * c.h + hMax - 1) / hMax, down = (height * c.v + vMax - 1) / vMax;
        return ((across + 7) / 8) * ((down + 7) / 8);
    };
    auto unitBlocks = [&](int blocksPerUnit) {
        return ((width + 8 * hMax - 1) / (8 * hMax)) * ((height + 8 * vMax - 1) / (8 * vMax)) * blocksPerUnit;
    };
    qint64 charged = 0;
    JpegSegment s;
    for (qint64 from = 2; jpegSegmentAt(bytes, from, s); from = s.end) {
        const int marker = s.marker;
        if (marker == 0xD9) {
            ended = true;
            break;
        }
        const qint64 p = s.body;
        const qint64 length = s.length;
        if (isStartOfFrame(marker)) {
            // The reader decodes samples of 8 bits alone.
            if (frame || length < 8 || byteAt(bytes, p + 2) != 8)
                break;
            frame = true;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            height = be16(bytes, p + 3);
            width = be16(bytes, p + 5);
            count = byteAt(bytes, p + 7);
            if (count < 1 || count > 4 || length < 8 + 3 * count)
                break;
            for (int i = 0; i < count; ++i) {
                const int factors = byteAt(bytes, p + 9 + 3 * i);
                components[i] = {byteAt(bytes, p + 8 + 3 * i), factors >> 4, factors & 15};
                if (components[i].h < 1 || components[i].h > 4 || components[i].v < 1 || components[i].v > 4)
                    count = 0;
                hMax = std::max(hMax, components[i].h);
                vMax = std::max(vMax, components[i].v);
            }
            if (count == 0)
                break;
        }
        if (marker == 0xDA) {
            if (!frame || length < 3)
                break;
            // One component goes block by block through its own blocks; several, unit by unit. A
            // component the frame does not have counts as the largest.
            const int named = byteAt(bytes, p + 2);
            if (named < 1 || length < 3 + 2 * named)
                break;
            qint64 blocks = 0;
            if (named == 1) {
                const int id = byteAt(bytes, p + 3);
                qint64 own = -1, largest = 0;
                for (int i = 0; i < count; ++i) {
                    largest = std::max(largest, componentBlocks(components[i]));
                    if (components[i].id == id)
                        own = componentBlocks(components[i]);
                }
                blocks = own >= 0 ? own : largest;
            } else {
                int perUnit = 0;
                for (int k = 0; k < named; ++k) {
                    int unit = hMax * vMax;
                    for (int i = 0; i < count; ++i)
                        if (components[i].id == byteAt(bytes, p + 3 + 2 * k))
                            unit = components[i].h * components[i].v;
                    perUnit += unit;
                }
                blocks = unitBlocks(perUnit);
            }
            charged += std::max<qint64>(0, blocks - kJpegBlocksPerCodedByte * s.coded());
            ++scans;
        }
    }
    if (!frame || !ended || scans == 0 || width == 0 || height == 0 || count == 0) {
        claim.damaged = true;
        return;
    }
    claim.width = width;
    claim.height = height;
    // The reader may turn the picture as its data say: a grey picture's turned rows are padded to
    // four bytes of their own.
    const int bits = count == 1 ? 8 : 32;
    claim.imageBytes = std::max(imageBytes(width, height, bits), imageBytes(height, width, bits));
    qint64 frameBlocks = 0;
    for (int i = 0; i < count; ++i)
        frameBlocks += componentBlocks(components[i]);
    claim.work = charged;
    claim.workAllowance = kJpegPasses * frameBlocks;
    qint64 buffers = 0;
    if (progressive || scans > 1) {
        for (int i = 0; i < count; ++i) {
            const qint64 across = (width * components[i].h + 8 * hMax - 1) / (8 * hMax) + components[i].h;
            const qint64 down = (height * components[i].v + 8 * vMax - 1) / (8 * vMax) + components[i].v;
            buffers += across * down * 64 * 2;
        }
    } else {
        buffers = (width + 8 * hMax) * 8 * vMax * count * 4;
    }
    claim.cost = claim.imageBytes + buffers;
}

// ---- GIF -------------------------------------------------------------------------------------------

// The pixels the LZW data of a frame describes, the data's blocks taken from at on: the lengths of
// the strings its codes stand for, as the reader expands them (a code not yet in the table but the
// next is the previous string and its first pixel again). Stops at the end code, at the end of the
// blocks, and once enough is known; a code the reader could not expand ends the count at -1.
qint64 lzwPixels(const QByteArray &bytes, qsizetype at, int minimumCodeSize, qint64 enough)
{
    std::array<quint16, 4096> length{};
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    for (int i = 0; i < clear; ++i)
        length[i] = 1;
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int limit = 2 * clear;
    bool first = true;
    int previous = 0;
    quint32 accumulator = 0;
    int bits = 0;
    qint64 pixels = 0;
    const qsizetype size = bytes.size();
    while (at < size) {
        const int block = byteAt(bytes, at++);
        if (block == 0)
            return pixels;
        if (at + block > size)
            return pixels;
        for (int i = 0; i < block; ++i) {
            accumulator |= quint32(byteAt(bytes, at + i)) << bits;
            bits += 8;
            while (bits >= codeSize) {
                const int code = int(accumulator & ((1u << codeSize) - 1));
                accumulator >>= codeSize;
                bits -= codeSize;
                if (code == clear) {
                    codeSize = minimumCodeSize + 1;
                    next = clear + 2;
                    limit = 2 * clear;
                    first = true;
                    continue;
                }
                if (code == end)
                    return pixels;
                if (first) {
                    if (code >= clear)
                        return -1;
                    previous = code;
                    pixels += 1;
                    first = false;
                } else {
                    if (code > next || (code == next && next >= 4096))
                        return -1;
                    const int expanded = code == next ? length[previous] + 1 : length[code];
                    pixels += expanded;
                    if (next < 4096) {
                        length[next] = quint16(std::min(length[previous] + 1, 4096));
                        ++next;
                        if (next >= limit && limit < 4096) {
                            limit *= 2;
                            ++codeSize;
                        }
                    }
                    previous = code;
                }
                if (pixels >= enough)
                    return pixels;
            }
        }
        at += block;
    }
    return pixels;
}

// Passes over an extension's or an image's data blocks from at on; the offset after them, or -1.
qsizetype skipBlocks(const QByteArray &bytes, qsizetype at)
{
    while (at < bytes.size()) {
        const int block = byteAt(bytes, at++);
        if (block == 0)
            return at;
        at += block;
    }
    return -1;
}

// The logical screen, its colour table, extensions, then the first image: the reader makes a
// canvas of the logical screen (or of the frame, where the screen is missing or past belief) and
// reads the first frame's data into it. A frame its data does not fill is a damaged file, not a
// picture of the background colour.
void claimGif(const QByteArray &bytes, RasterClaim &claim)
{
    const qsizetype size = bytes.size();
    claim.damaged = true;
    if (size < 13)
        return;
    const qint64 screenWidth = le16(bytes, 6), screenHeight = le16(bytes, 8);
    const int flags = byteAt(bytes, 10);
    qsizetype p = 13;
    if (flags & 0x80)
        p += 3 * (2 << (flags & 7));
    bool restores = false;
    while (p < size) {
        const int introducer = byteAt(bytes, p++);
        if (introducer == 0x21) {
            if (p >= size)
                return;
            const int label = byteAt(bytes, p++);
            if (label == 0xF9 && p + 1 < size)
                restores = ((byteAt(bytes, p + 1) >> 2) & 7) == 3;
            p = skipBlocks(bytes, p);
            if (p < 0)
                return;
            continue;
        }
        if (introducer != 0x2C || p + 9 > size)
            return;
        const qint64 left = le16(bytes, p), top = le16(bytes, p + 2);
        const qint64 frameWidth = le16(bytes, p + 4), frameHeight = le16(bytes, p + 6);
        const int imageFlags = byteAt(bytes, p + 8);
        p += 9;
        // The reader takes the frame's extent for a screen side that is missing or past belief (ten
        // times the frame and more than a bound, which has differed between its versions).
        auto side = [](qint64 screen, qint64 offset, qint64 frame) {
            auto taken = [&](qint64 bound) { return screen <= 0 || screen / 10 > std::max(frame, bound) ? offset + frame : screen; };
            return std::max(taken(16384), taken(200));
        };
        claim.width = side(screenWidth, left, frameWidth);
        claim.height = side(screenHeight, top, frameHeight);
        claim.imageBytes = imageBytes(claim.width, claim.height, 32);
        // A frame to be restored afterwards keeps a copy of what it covers.
        claim.cost = claim.imageBytes + (restores ? imageBytes(frameWidth, frameHeight, 32) : 0);
        if (imageFlags & 0x80)
            p += 3 * (2 << (imageFlags & 7));
        if (p >= size || frameWidth == 0 || frameHeight == 0)
            return;
        const int minimumCodeSize = byteAt(bytes, p++);
        if (minimumCodeSize < 2 || minimumCodeSize > 8)
            return;
        const qint64 framePixels = frameWidth * frameHeight;
        claim.damaged = lzwPixels(bytes, p, minimumCodeSize, framePixels) < framePixels;
        return;
    }
}

// ---- PNG ------------------------------------------------------------------------------------------

// A chunk of a PNG: where its data begin, how long they are, its name.
struct PngChunk {
    qint64 data = 0;
    qint64 length = 0;
    QByteArray name;
    bool critical() const { return !name.isEmpty() && (uchar(name[0]) & 0x20) == 0; }
};

// The chunk at p, when its length, name and checksum lie within the bytes.
bool pngChunkAt(const QByteArray &bytes, qint64 p, PngChunk &chunk)
{
    if (p + 12 > bytes.size())
        return false;
    chunk.length = be32(bytes, p);
    chunk.data = p + 8;
    chunk.name = bytes.mid(p + 4, 4);
    // The reader takes no length beyond 31 bits.
    return chunk.length <= 0x7FFFFFFF && chunk.data + chunk.length + 4 <= bytes.size();
}

quint32 crc32Of(const char *data, qint64 size)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qint64 i = 0; i < size; ++i)
        crc = table[(crc ^ uchar(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool pngChecksumHolds(const QByteArray &bytes, const PngChunk &chunk)
{
    return crc32Of(bytes.constData() + chunk.data - 4, chunk.length + 4) == be32(bytes, chunk.data + chunk.length);
}

// The PNG as its reader is to see it: the chunks its pixels are drawn from, in their order, and no
// other. Text (compressed or not) and colour profiles inflate, or are kept, at the reader's will and
// change no pixel; the reader's colour chunks only label the image. The resolution is kept: it is the
// size the picture is drawn at. Ancillary chunks come only before the image data, as the reader takes
// them, and one whose checksum is wrong is dropped, as the reader drops it; critical chunks stay for
// the reader to judge. Empty when the chunks do not hold together: one runs past the bytes, a
// critical chunk the reader does not know, no end.
QByteArray cleanedPng(const QByteArray &bytes)
{
    // The bytes themselves while every chunk is kept; a copy from the first chunk dropped on.
    QByteArray out;
    bool dropped = false, data = false;
    for (qint64 p = pngSignature().size();;) {
        PngChunk chunk;
        if (!pngChunkAt(bytes, p, chunk))
            return {};
        const qint64 next = chunk.data + chunk.length + 4;
        bool keep = false;
        if (chunk.name == "IHDR" || chunk.name == "PLTE" || chunk.name == "IDAT" || chunk.name == "IEND")
            keep = true;
        else if (chunk.critical())
            return {};
        else if (!data && (chunk.name == "tRNS" || chunk.name == "pHYs"))
            keep = pngChecksumHolds(bytes, chunk);
        data = data || chunk.name == "IDAT";
        if (!keep && !dropped)
            out = bytes.left(p);
        else if (keep && dropped)
            out.append(bytes.constData() + p, next - p);
        dropped = dropped || !keep;
        if (chunk.name == "IEND")
            return dropped ? out : next < bytes.size() ? bytes.left(next) : bytes;
        p = next;
    }
}

// The bits of a zlib stream spread over the data of a PNG's image data chunks, the lowest first.
class ImageDataBits {
public:
    explicit ImageDataBits(const QByteArray &png) : m_png(png) { m_next = pngSignature().size(); }

    // At least n bits (up to 32) are at hand; false when the data end first.
    Q_ALWAYS_INLINE bool need(int n)
    {
        while (m_count < n) {
            if (m_at == m_end && !nextChunk())
                return false;
            m_bits |= quint64(uchar(m_png[m_at++])) << m_count;
            m_count += 8;
        }
        return true;
    }
    // Tops the bits up as far as the data go.
    Q_ALWAYS_INLINE void fill()
    {
        if (m_end - m_at >= 8) {
            const int whole = (63 - m_count) / 8;
            m_bits |= qFromLittleEndian<quint64>(m_png.constData() + m_at) << m_count;
            m_at += whole;
            m_count += 8 * whole;
            // Only the bits counted are kept.
            m_bits &= m_count == 64 ? ~quint64(0) : (quint64(1) << m_count) - 1;
            return;
        }
        while (m_count <= 56 && (m_at < m_end || nextChunk())) {
            m_bits |= quint64(uchar(m_png[m_at++])) << m_count;
            m_count += 8;
        }
    }
    int count() const { return m_count; }
    quint32 peek(int n) const { return quint32(m_bits & ((quint64(1) << n) - 1)); }
    void drop(int n)
    {
        m_bits >>= n;
        m_count -= n;
    }
    Q_ALWAYS_INLINE bool take(int n, quint32 &value)
    {
        if (!need(n))
            return false;
        value = peek(n);
        drop(n);
        return true;
    }
    void toByte() { drop(m_count % 8); }
    // Passes over n bytes (the bits at hand are whole bytes).
    bool skip(qint64 n)
    {
        for (; n > 0 && m_count >= 8; --n)
            drop(8);
        while (n > 0) {
            if (m_at == m_end && !nextChunk())
                return false;
            const qint64 step = std::min(n, m_end - m_at);
            m_at += step;
            n -= step;
        }
        return true;
    }

private:
    bool nextChunk()
    {
        PngChunk chunk;
        while (pngChunkAt(m_png, m_next, chunk) && chunk.name != "IEND") {
            m_next = chunk.data + chunk.length + 4;
            if (chunk.name == "IDAT" && chunk.length > 0) {
                m_at = chunk.data;
                m_end = chunk.data + chunk.length;
                return true;
            }
        }
        return false;
    }

    const QByteArray &m_png;
    qint64 m_next = 0, m_at = 0, m_end = 0;
    quint64 m_bits = 0;
    int m_count = 0;
};

// A canonical Huffman code of deflate: the symbols of codes up to kFastBits long looked up at once,
// longer ones found length by length.
class DeflateCode {
public:
    static constexpr int kFastBits = 10;

    // False when the lengths give more codes than there are.
    bool build(const quint8 *lengths, int n)
    {
        m_counts.fill(0);
        for (int i = 0; i < n; ++i)
            ++m_counts[lengths[i]];
        m_counts[0] = 0;
        int left = 1;
        for (int length = 1; length <= 15; ++length) {
            left = left * 2 - m_counts[length];
            if (left < 0)
                return false;
        }
        std::array<int, 16> offsets{};
        for (int length = 1; length < 15; ++length)
            offsets[length + 1] = offsets[length] + m_counts[length];
        for (int i = 0; i < n; ++i)
            if (lengths[i])
                m_symbols[offsets[lengths[i]]++] = quint16(i);
        m_fast.fill(0);
        int code = 0, index = 0;
        for (int length = 1; length <= kFastBits; ++length) {
            for (int k = 0; k < m_counts[length]; ++k, ++code, ++index) {
                int reversed = 0;
                for (int b = 0; b < length; ++b)
                    reversed |= ((code >> b) & 1) << (length - 1 - b);
                for (int fill = reversed; fill < (1 << kFastBits); fill += 1 << length)
                    m_fast[fill] = quint16(m_symbols[index] << 4 | length);
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol; -1 when the bits end or name no code.
    Q_ALWAYS_INLINE int decode(ImageDataBits &bits) const
    {
        if (bits.count() < 15)
            bits.fill();
        // Past the bits at hand the buffer holds zeros.
        const quint16 fast = m_fast[bits.peek(kFastBits)];
        if (fast != 0 && (fast & 15) <= bits.count()) {
            bits.drop(fast & 15);
            return fast >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= 15 && length <= bits.count(); ++length) {
            code |= int(bits.peek(length) >> (length - 1)) & 1;
            if (code < first + m_counts[length]) {
                bits.drop(length);
                return m_symbols[index + code - first];
            }
            index += m_counts[length];
            first = (first + m_counts[length]) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<int, 16> m_counts{};
    std::array<quint16, 320> m_symbols{};
    std::array<quint16, 1 << kFastBits> m_fast{};
};

// The codes of deflate's blocks of fixed codes, literals and lengths first, then distances.
const std::array<DeflateCode, 2> &fixedDeflateCodes()
{
    static const auto codes = [] {
        auto c = std::make_unique<std::array<DeflateCode, 2>>();
        std::array<quint8, 288> lengths{};
        for (int i = 0; i < 288; ++i)
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        (*c)[0].build(lengths.data(), 288);
        std::fill(lengths.begin(), lengths.begin() + 30, 5);
        (*c)[1].build(lengths.data(), 30);
        return c;
    }();
    return *codes;
}

// How many bytes the zlib stream of a PNG's image data inflates to, counted without making them;
// where the count with every block so far counted as at least kDeflateBlockBytes runs past limit,
// that count, as far as one past it. Counting stops where the stream ends or breaks (the reader then
// finds what is wrong with it).
qint64 inflatedBytes(const QByteArray &png, qint64 limit)
{
    static constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    ImageDataBits bits(png);
    quint32 header = 0;
    if (!bits.take(16, header) || (header & 0x0F) != 8 || (header & 0x2000) != 0
        || ((header & 0xFF) << 8 | header >> 8) % 31 != 0)
        return 0;
    auto dynamicCodes = std::make_unique<std::array<DeflateCode, 2>>();
    // Every block counts at least kDeflateBlockBytes: shortfall holds what the blocks before this one
    // fell short of it.
    qint64 out = 0, blockStart = 0, shortfall = 0;
    auto blockShortfall = [&] { return std::max<qint64>(0, kDeflateBlockBytes - (out - blockStart)); };
    auto charged = [&] { return out + shortfall + blockShortfall(); };
    for (bool last = false, first = true; !last; first = false) {
        quint32 block = 0;
        if (!first)
            shortfall += blockShortfall();
        blockStart = out;
        if (charged() > limit)
            return charged();
        if (!bits.take(3, block))
            return out;
        last = block & 1;
        const int type = int(block >> 1);
        if (type == 0) {
            bits.toByte();
            quint32 length = 0, complement = 0;
            if (!bits.take(16, length) || !bits.take(16, complement) || (length ^ 0xFFFF) != complement)
                return out;
            out += length;
            if (charged() > limit)
                return charged();
            if (!bits.skip(length))
                return out;
            continue;
        }
        const DeflateCode *literals = &fixedDeflateCodes()[0], *distances = &fixedDeflateCodes()[1];
        if (type == 2) {
            std::array<quint8, 320> lengths{};
            quint32 hlit = 0, hdist = 0, hclen = 0;
            if (!bits.take(5, hlit) || !bits.take(5, hdist) || !bits.take(4, hclen))
                return out;
            static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
            std::array<quint8, 19> codeLengths{};
            for (quint32 i = 0; i < hclen + 4; ++i) {
                quint32 length = 0;
                if (!bits.take(3, length))
                    return out;
                codeLengths[order[i]] = quint8(length);
            }
            DeflateCode lengthCode;
            if (!lengthCode.build(codeLengths.data(), 19))
                return out;
            const int count = int(hlit + 257 + hdist + 1);
            for (int i = 0; i < count;) {
                const int symbol = lengthCode.decode(bits);
                quint32 repeat = 0;
                int value = 0;
                if (symbol < 0)
                    return out;
                if (symbol < 16) {
                    lengths[i++] = quint8(symbol);
                    continue;
                }
                if (symbol == 16) {
                    if (i == 0 || !bits.take(2, repeat))
                        return out;
                    value = lengths[i - 1];
                    repeat += 3;
                } else if (!bits.take(symbol == 17 ? 3 : 7, repeat)) {
                    return out;
                } else {
                    repeat += symbol == 17 ? 3 : 11;
                }
                if (i + int(repeat) > count)
                    return out;
                for (quint32 k = 0; k < repeat; ++k)
                    lengths[i++] = quint8(value);
            }
            std::array<quint8, 32> distanceLengths{};
            std::copy(lengths.begin() + hlit + 257, lengths.begin() + count, distanceLengths.begin());
            if (!(*dynamicCodes)[0].build(lengths.data(), int(hlit + 257))
                || !(*dynamicCodes)[1].build(distanceLengths.data(), int(hdist + 1)))
                return out;
            literals = &(*dynamicCodes)[0];
            distances = &(*dynamicCodes)[1];
        } else if (type != 1) {
            return out;
        }
        for (;;) {
            const int symbol = literals->decode(bits);
            if (symbol < 0)
                return out;
            if (symbol < 256) {
                ++out;
            } else if (symbol == 256) {
                break;
            } else {
                quint32 extra = 0;
                const int length = symbol - 257;
                if (length >= 29 || !bits.take(lengthExtra[length], extra))
                    return out;
                out += lengthBase[length] + extra;
                const int distance = distances->decode(bits);
                if (distance < 0 || distance >= 30 || !bits.take(distanceExtra[distance], extra))
                    return out;
            }
            if (charged() > limit)
                return charged();
        }
    }
    return out;
}

// Whether the format has such a header: a depth its colour type allows (grey, colour, palette, grey
// with alpha, colour with alpha), and the one compression, the one filtering and the two interlacings
// there are.
bool pngHeaderAllowed(int depth, int type, int compression, int filtering, int interlacing)
{
    if (compression != 0 || filtering != 0 || interlacing > 1)
        return false;
    switch (type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// The bytes the image data of a PNG of this header (one pngHeaderAllowed, its sides at most
// kMaxSide) inflate to: each row of each pass with the byte that names its filter; held at
// kPastAnyBudget.
qint64 pngRawBytes(qint64 width, qint64 height, int depth, int type, bool interlaced)
{
    const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    const qint64 bits = qint64(channels) * depth;
    auto rows = [bits](qint64 w, qint64 h) { return w > 0 && h > 0 ? heldProduct(h, 1 + (w * bits + 7) / 8) : 0; };
    if (!interlaced)
        return rows(width, height);
    // The seven passes: every eighth pixel from (0, 0), (4, 0), (0, 4), then every fourth from
    // (2, 0), (0, 2), then every second from (1, 0), (0, 1).
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    for (const auto &pass : passes)
        total += rows((width - pass[0] + pass[2] - 1) / pass[2], (height - pass[1] + pass[3] - 1) / pass[3]);
    return std::min(total, kPastAnyBudget);
}

// The header, and the chunks before the image data that change what the reader makes (a palette,
// transparency). The image data's own damage is the reader's to find: it refuses a PNG whose data
// ends early. deep: the picture has 16 bits a channel.
RasterClaim pngClaim(const QByteArray &bytes, bool *deep)
{
    RasterClaim claim;
    claim.format = "png";
    if (bytes.size() < 33 || be32(bytes, 8) != 13 || bytes.mid(12, 4) != "IHDR") {
        claim.damaged = true;
        return claim;
    }
    const qint64 width = be32(bytes, 16), height = be32(bytes, 20);
    const int depth = byteAt(bytes, 24), type = byteAt(bytes, 25);
    if (!pngHeaderAllowed(depth, type, byteAt(bytes, 26), byteAt(bytes, 27), byteAt(bytes, 28))) {
        claim.damaged = true;
        return claim;
    }
    bool palette = false, transparency = false, data = false;
    for (qint64 p = 33; p + 8 <= bytes.size();) {
        const qint64 length = be32(bytes, p);
        const QByteArray name = bytes.mid(p + 4, 4);
        if (name == "IDAT") {
            data = true;
            break;
        }
        palette = palette || name == "PLTE";
        transparency = transparency || name == "tRNS";
        p += 12 + length;
    }
    int bits = 32;
    if (type == 0)
        bits = depth == 1 ? 1 : depth == 16 ? (transparency ? 64 : 16) : 8;
    else if (type == 3 && palette)
        bits = depth == 1 ? 1 : 8;
    else if (depth == 16)
        bits = 64;
    if (deep)
        *deep = depth > 8;
    claim.width = width;
    claim.height = height;
    claim.imageBytes = imageBytes(width, height, bits);
    // The reader's row pointers and its rows as the file holds them.
    claim.cost = claim.imageBytes + 8 * height + 2 * imageBytes(width, 1, 64);
    claim.damaged = !data || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF;
    if (!claim.damaged) {
        // The reader inflates all the image data, whatever the rows need; some writers leave a little
        // over.
        const qint64 raw = pngRawBytes(std::min(width, kMaxSide), std::min(height, kMaxSide), depth, type, byteAt(bytes, 28) != 0);
        claim.workAllowance = raw + raw / 16 + 64 * 1024;
    }
    return claim;
}

// The PNG of an icon's first entry, as the icon reader hands it to the PNG reader; empty for an entry
// of another kind. Set *damaged when the entry reaches past the file (the reader refuses it).
QByteArray iconPng(const QByteArray &bytes, bool *damaged)
{
    const qint64 length = le32(bytes, 14), offset = le32(bytes, 18);
    if (bytes.mid(offset, 8) != pngSignature())
        return {};
    if (length > bytes.size() - offset) {
        if (damaged)
            *damaged = true;
        return {};
    }
    return bytes.mid(offset, length);
}

// A PNG of colour samples without its transparency where the reader would leave pixels unwritten,
// its colour key in *key; the PNG itself otherwise.
QByteArray pngWithoutColourKey(const QByteArray &png, PngColourKey *key)
{
    if (png.size() < 33 || png.mid(12, 4) != "IHDR" || byteAt(png, 25) != 2)
        return png;
    const bool deep = byteAt(png, 24) == 16;
    // libpng takes the first colour of six bytes, and forgets it again when a palette follows it.
    PngColourKey taken;
    bool transparency = false, forgotten = false;
    for (qint64 p = pngSignature().size(); p < png.size();) {
        PngChunk chunk;
        if (!pngChunkAt(png, p, chunk) || chunk.name == "IDAT")
            break;
        if (chunk.name == "tRNS") {
            transparency = true;
            if (chunk.length == 6 && !taken.present && !forgotten)
                taken = {true, be16(png, chunk.data), be16(png, chunk.data + 2), be16(png, chunk.data + 4)};
        }
        if (chunk.name == "PLTE" && taken.present) {
            taken = {};
            forgotten = true;
        }
        p = chunk.data + chunk.length + 4;
    }
    if (!transparency || (!deep && !forgotten))
        return png;
    QByteArray out = png.left(pngSignature().size());
    for (qint64 p = pngSignature().size(); p < png.size();) {
        PngChunk chunk;
        if (!pngChunkAt(png, p, chunk))
            return png;
        const qint64 next = chunk.data + chunk.length + 4;
        if (chunk.name != "tRNS")
            out.append(png.constData() + p, next - p);
        p = next;
    }
    *key = taken;
    return out;
}

}  // namespace

QByteArray rasterFormat(const QByteArray &bytes)
{
    if (bytes.startsWith(pngSignature()))
        return "png";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.size() >= 18 && bytes.startsWith("BM") && bitmapHeaderSize(le32(bytes, 14)))
        return "bmp";
    // Icons (not cursors) of at least one entry whose first entry is an icon's.
    if (bytes.size() >= 22 && le16(bytes, 0) == 0 && le16(bytes, 2) == 1 && le16(bytes, 4) > 0 && byteAt(bytes, 9) == 0
        && le16(bytes, 10) <= 1 && le16(bytes, 12) <= 32 && le32(bytes, 14) >= 40)
        return "ico";
    return {};
}

qint64 bitmapShortfall(const QByteArray &bytes, int allocationLimitMb)
{
    BitmapHeader h;
    if (!readBitmapHeader(bytes, h))
        return 0;
    const qint64 width = h.width, height = h.height;
    const qint64 limit = qint64(allocationLimitMb) * 1024 * 1024;
    // The reader starts at the pixel offset, or where the headers, masks and palette end when the
    // offset points inside them: the pixels end at the latest past the larger of the two.
    const qint64 headers = 14 + qint64(h.dib) + 16 + 256 * 4;
    const qint64 start = std::max<qint64>(le32(bytes, 10), headers);
    if (h.compression == 1 || h.compression == 2) {
        // Run-length encoded: decoded a byte a pixel.
        if (width > 0 && height > limit / width)
            return -1;
        const qint64 undescribed = width * height - runLengthReach(bytes, std::min<qint64>(le32(bytes, 10), bytes.size()),
                                                                   width, height, h.compression == 1 ? 8 : 4);
        return undescribed > kBitmapShortfallBytes ? -1 : 0;
    }
    // Plain pixels, with or without bit-field masks.
    if (h.compression != 0 && h.compression != 3 && h.compression != 6)
        return 0;
    const qint64 rowBytes = (width * h.bits + 31) / 32 * 4;
    // Pixels that no file and no image within the limit can hold (the product could also overflow).
    if (height != 0 && rowBytes > (limit + bytes.size()) / height)
        return -1;
    // Held against the bytes there are, from where the pixels begin.
    const qint64 pixelsFrom = std::max<qint64>(le32(bytes, 10), 14 + qint64(h.dib));
    if (pixelsFrom + rowBytes * height - bytes.size() > kBitmapShortfallBytes)
        return -1;
    return std::max<qint64>(0, start + rowBytes * height - bytes.size());
}

qint64 costBudget(qint64 fileBytes, const QByteArray &format)
{
    if (format == "gif")
        return std::max(kCostAnyPicture, (fileBytes - kGifFreeBytes) * kCostPerGifByte);
    if (format == "png")
        return std::max(kCostPngPicture, fileBytes * kCostPerFileByte);
    return std::max(kCostAnyPicture, fileBytes * kCostPerFileByte);
}

RasterClaim rasterClaim(const QByteArray &bytes, int allocationLimitMb, bool autoTransform)
{
    const QByteArray format = rasterFormat(bytes);
    RasterClaim claim;
    bool deep = false;
    if (format == "png")
        claim = pngClaim(bytes, &deep);
    else if (format == "bmp")
        claimBitmap(bytes, allocationLimitMb, claim);
    else if (format == "ico")
        claimIcon(bytes, claim);
    else if (format == "jpeg")
        claimJpeg(bytes, claim);
    else if (format == "gif")
        claimGif(bytes, claim);
    claim.format = format;
    // The allowance for a PNG holds the drawing of a metafile, which has 8 bits a channel. A PNG of 16
    // bits a channel has no such drawing behind it: its data inflate to as many bytes as its image
    // holds and every sample is turned about on the way, half as much time again a byte as a picture
    // of 8 bits (a blank one of 32 MB took 0.12 s where 8 bits took 0.09 s): it may cost half of what
    // its bytes justify for any other picture.
    claim.budget = deep ? costBudget(bytes.size(), QByteArray()) / 2 : costBudget(bytes.size(), format);
    // The reader turns a picture its data say is turned (a JPEG's orientation) into a second image.
    if (autoTransform && format == "jpeg")
        claim.cost += claim.imageBytes;
    // What a PNG's data inflate to is counted only for a picture that may be read at all.
    if (!claim.damaged && claim.cost <= claim.budget && claim.imageBytes <= qint64(allocationLimitMb) * 1024 * 1024) {
        if (format == "png")
            claim.work = inflatedBytes(bytes, claim.workAllowance);
        else if (format == "ico")
            claim.work = inflatedBytes(iconPng(bytes), claim.workAllowance);
    }
    return claim;
}

QByteArray withoutColourKey(const QByteArray &drawable, PngColourKey *key)
{
    *key = {};
    const QByteArray format = rasterFormat(drawable);
    if (format == "png")
        return pngWithoutColourKey(drawable, key);
    if (format != "ico")
        return drawable;
    const QByteArray png = iconPng(drawable);
    if (png.isEmpty())
        return drawable;
    const QByteArray given = pngWithoutColourKey(png, key);
    if (given.size() == png.size())
        return drawable;
    const qint64 offset = le32(drawable, 18);
    QByteArray icon = drawable.left(offset) + given + drawable.mid(offset + png.size());
    qToLittleEndian<quint32>(quint32(given.size()), icon.data() + 14);
    return icon;
}

bool applyColourKey(QImage &image, const PngColourKey &key)
{
    if (image.format() != QImage::Format_RGBX64)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        auto *pixel = reinterpret_cast<QRgba64 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++pixel) {
            const bool transparent = pixel->red() == key.red && pixel->green() == key.green && pixel->blue() == key.blue;
            pixel->setAlpha(transparent ? 0 : 0xFFFF);
        }
    }
    return image.reinterpretAsFormat(QImage::Format_RGBA64);
}

void completeColourTable(QImage &image)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8)
        return;
    QList<QRgb> table = image.colorTable();
    const qsizetype entries = qsizetype(1) << image.depth();
    if (table.size() >= entries)
        return;
    table.reserve(entries);
    while (table.size() < entries)
        table.append(qRgb(0, 0, 0));
    image.setColorTable(table);
}

QByteArray drawableBytes(const QByteArray &bytes)
{
    const QByteArray format = rasterFormat(bytes);
    if (format == "png")
        return cleanedPng(bytes);
    if (format == "jpeg")
        return cleanedJpeg(bytes);
    if (format != "ico")
        return bytes;
    bool reachesPast = false;
    const QByteArray png = iconPng(bytes, &reachesPast);
    if (reachesPast)
        return {};
    if (png.isEmpty())
        return bytes;
    const QByteArray cleaned = cleanedPng(png);
    if (cleaned.isEmpty())
        return {};
    // The icon of the one entry the reader takes, its PNG right after the directory.
    QByteArray icon = bytes.left(22) + cleaned;
    qToLittleEndian<quint16>(1, icon.data() + 4);
    qToLittleEndian<quint32>(quint32(cleaned.size()), icon.data() + 14);
    qToLittleEndian<quint32>(22, icon.data() + 18);
    return icon;
}

void inLargePages(QImage &image)
{
    constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
    const auto from = reinterpret_cast<std::uintptr_t>(image.bits());
    const std::uintptr_t to = from + std::uintptr_t(image.sizeInBytes());
    const std::uintptr_t first = (from + kLargePage - 1) & ~(kLargePage - 1), last = to & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace platform::pictures
