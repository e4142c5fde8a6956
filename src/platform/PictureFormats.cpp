#include "platform/PictureFormats.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace platform::pictures {

namespace {

// Reads of the header fields; every caller has checked that the bytes reach that far.
quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint32 les32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint32 be32(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }
quint16 be16(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); }
uchar byteAt(const QByteArray &b, qsizetype at) { return uchar(b[at]); }

// The largest side any reader is asked for: beyond it no product below can overflow.
constexpr qint64 kMaxSide = 1 << 30;

// The bytes of an image of width × height at bits a pixel, rows padded to 32 bits as QImage pads
// them; a side beyond any image counts as more than any budget.
qint64 imageBytes(qint64 width, qint64 height, int bits)
{
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        return std::numeric_limits<qint64>::max() / 4;
    return (width * bits + 31) / 32 * 4 * height;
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

bool readBitmapHeader(const QByteArray &bytes, BitmapHeader &h)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return false;
    h.dib = le32(bytes, 14);
    if (h.dib == 12) {
        h.width = le16(bytes, 18);
        h.height = le16(bytes, 20);
        h.bits = le16(bytes, 24);
        return true;
    }
    if (h.dib < 40 || h.dib > 1024 || bytes.size() < 34)
        return false;
    h.width = std::abs(qint64(les32(bytes, 18)));
    h.height = std::abs(qint64(les32(bytes, 22)));
    h.bits = le16(bytes, 28);
    h.compression = le32(bytes, 30);
    return true;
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

RasterClaim pngClaim(const QByteArray &bytes);

// The reader takes the first icon of the file: a PNG of its own, or a bitmap without its file header
// whose rows, then the rows of its mask, follow its header and palette.
void claimIcon(const QByteArray &bytes, RasterClaim &claim)
{
    const qint64 size = bytes.size();
    const int entryWidth = byteAt(bytes, 6), entryHeight = byteAt(bytes, 7);
    const int entryBits = le16(bytes, 12);
    const qint64 length = le32(bytes, 14), offset = le32(bytes, 18);
    if (offset + 40 > size) {
        claim.damaged = true;
        return;
    }
    if (bytes.mid(offset, 8) == pngSignature()) {
        const QByteArray png = bytes.mid(offset, std::min(length, size - offset));
        const RasterClaim inner = pngClaim(png);
        claim.width = inner.width;
        claim.height = inner.height;
        claim.imageBytes = inner.imageBytes;
        claim.cost = inner.cost + png.size();
        claim.damaged = inner.damaged;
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

// The frame header, then every marker to the end of the image: the image is whole when its end
// follows its scans. Progressive frames and frames of several scans are decoded through a buffer of
// every block's coefficients (two bytes each); a single scan goes through a band of rows.
void claimJpeg(const QByteArray &bytes, RasterClaim &claim)
{
    const qint64 size = bytes.size();
    qint64 p = 2;
    bool frame = false, progressive = false, ended = false;
    int scans = 0;
    qint64 width = 0, height = 0;
    struct Component {
        int h = 1, v = 1;
    };
    std::array<Component, 4> components;
    int count = 0;
    while (p < size) {
        if (byteAt(bytes, p) != 0xFF) {
            ++p;  // bytes between segments, which the reader passes over
            continue;
        }
        while (p < size && byteAt(bytes, p) == 0xFF)
            ++p;
        if (p >= size)
            break;
        const int marker = byteAt(bytes, p++);
        if (marker == 0xD9) {
            ended = true;
            break;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (p + 2 > size)
            break;
        const qint64 length = be16(bytes, p);
        if (length < 2 || p + length > size)
            break;
        if (isStartOfFrame(marker)) {
            if (frame || length < 8)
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
                components[i] = {factors >> 4, factors & 15};
                if (components[i].h < 1 || components[i].h > 4 || components[i].v < 1 || components[i].v > 4)
                    count = 0;
            }
            if (count == 0)
                break;
        }
        p += length;
        if (marker == 0xDA) {
            if (!frame)
                break;
            ++scans;
            // The scan's data runs to the next marker that is not a stuffed byte or a restart.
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
    int hMax = 1, vMax = 1;
    for (int i = 0; i < count; ++i) {
        hMax = std::max(hMax, components[i].h);
        vMax = std::max(vMax, components[i].v);
    }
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

// ---- PNG -------------------------------------------------------------------------------------------

// The header, and the chunks before the image data that change what the reader makes (a palette,
// transparency). The image data's own damage is the reader's to find: it refuses a PNG whose data
// ends early.
RasterClaim pngClaim(const QByteArray &bytes)
{
    RasterClaim claim;
    claim.format = "png";
    if (bytes.size() < 33 || be32(bytes, 8) != 13 || bytes.mid(12, 4) != "IHDR") {
        claim.damaged = true;
        return claim;
    }
    const qint64 width = be32(bytes, 16), height = be32(bytes, 20);
    const int depth = byteAt(bytes, 24), type = byteAt(bytes, 25);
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
    claim.width = width;
    claim.height = height;
    claim.imageBytes = imageBytes(width, height, bits);
    // The reader's row pointers and its rows as the file holds them.
    claim.cost = claim.imageBytes + 8 * height + 2 * imageBytes(width, 1, 64);
    claim.damaged = !data || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF;
    return claim;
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
    if (format == "png")
        claim = pngClaim(bytes);
    else if (format == "bmp")
        claimBitmap(bytes, allocationLimitMb, claim);
    else if (format == "ico")
        claimIcon(bytes, claim);
    else if (format == "jpeg")
        claimJpeg(bytes, claim);
    else if (format == "gif")
        claimGif(bytes, claim);
    claim.format = format;
    claim.budget = costBudget(bytes.size(), format);
    // The reader turns a picture its data say is turned (a JPEG's orientation) into a second image.
    if (autoTransform && format == "jpeg")
        claim.cost += claim.imageBytes;
    return claim;
}

}  // namespace platform::pictures
