#pragma once

#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

// Raster pictures built from their documented layouts: GIF files with their LZW data coded here, JPEG
// and XBM files whose headers claim more than their bytes, SVG drawings (plain and gzipped) under
// picture names, and page scans as a scanner makes them.
namespace testsupport {

// The LZW code stream of a GIF image for colour indexes below 1 << minimumCodeSize, as data blocks
// after the minimum code size and ending in the empty block: a clear code first, the table cleared
// again when it is full, the end code last.
inline QByteArray gifLzw(const QByteArray &pixels, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    std::vector<qint16> table(4096 * 256, -1);
    QByteArray packed;
    quint32 accumulator = 0;
    int bits = 0;
    auto write = [&](int code) {
        accumulator |= quint32(code) << bits;
        bits += codeSize;
        while (bits >= 8) {
            packed.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
        // The reader adds an entry for the code after this one; the next code is one bit wider when
        // that entry needs it.
        if (next > (1 << codeSize) - 1 && codeSize < 12)
            ++codeSize;
    };
    write(clear);
    int prefix = pixels.isEmpty() ? 0 : uchar(pixels[0]);
    for (qsizetype i = 1; i < pixels.size(); ++i) {
        const int k = uchar(pixels[i]);
        const int at = prefix * 256 + k;
        if (table[at] >= 0) {
            prefix = table[at];
            continue;
        }
        write(prefix);
        if (next < 4096) {
            table[at] = qint16(next++);
        } else {
            write(clear);
            std::fill(table.begin(), table.end(), qint16(-1));
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
        }
        prefix = k;
    }
    write(prefix);
    write(end);
    if (bits > 0)
        packed.append(char(accumulator & 0xFF));
    QByteArray blocks(1, char(minimumCodeSize));
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(char(block.size()));
        blocks.append(block);
    }
    blocks.append('\0');
    return blocks;
}

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
};

// A GIF89a: a logical screen with a global palette (black and white unless given, padded to a power
// of two), a graphic control with the disposal given (none when negative), one image, its data (from
// gifLzw, or made by hand), the trailer.
inline QByteArray gifOf(int screenWidth, int screenHeight, const GifFrame &frame, const QByteArray &data,
                        QList<QRgb> palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)}, int disposal = -1)
{
    int sizeBits = 0;
    while ((2 << sizeBits) < palette.size())
        ++sizeBits;
    while (palette.size() < (2 << sizeBits))
        palette.append(qRgb(0, 0, 0));
    ByteBuilder b;
    b.raw("GIF89a").i16(screenWidth).i16(screenHeight).u8(0x80 | 0x70 | sizeBits).u8(0).u8(0);
    for (QRgb c : palette)
        b.u8(qRed(c)).u8(qGreen(c)).u8(qBlue(c));
    if (disposal >= 0)
        b.u8(0x21).u8(0xF9).u8(4).u8(disposal << 2).i16(0).u8(0).u8(0);
    b.u8(0x2C).i16(frame.left).i16(frame.top).i16(frame.width).i16(frame.height).u8(0);
    return b.bytes() + data + QByteArray(1, ';');
}

// A GIF of an image (at most 256 colours once made indexed): the whole picture as one frame.
inline QByteArray gifOfImage(const QImage &image)
{
    const QImage indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
                               ? image.convertToFormat(QImage::Format_Indexed8)
                               : image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray pixels;
    pixels.reserve(qsizetype(indexed.width()) * indexed.height());
    for (int y = 0; y < indexed.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(indexed.constScanLine(y)), indexed.width());
    const QList<QRgb> colours = indexed.colorTable();
    int codeSize = 2;
    while ((1 << codeSize) < colours.size())
        ++codeSize;
    return gifOf(indexed.width(), indexed.height(), {0, 0, indexed.width(), indexed.height()}, gifLzw(pixels, codeSize),
                 colours);
}

// A JPEG padded to about the size given after its start with quantization tables of an unused slot,
// which its reader is given (comments are not).
inline QByteArray paddedJpeg(const QByteArray &jpeg, int bytes)
{
    QByteArray table("\xFF\xDB\x00\x43\x03", 5);
    table += QByteArray(64, '\1');
    QByteArray out = jpeg.left(2);
    for (int left = bytes - int(jpeg.size()); left >= table.size(); left -= int(table.size()))
        out += table;
    return out + jpeg.mid(2);
}

// A JPEG of a small grey picture whose frame header is made to claim width × height, padded to the
// size given: a whole file by its markers, with far too little data for its frame.
inline QByteArray jpegClaiming(int width, int height, int bytes, bool colour = false)
{
    QImage image(16, 16, colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    image.fill(qRgb(90, 140, 200));
    QByteArray jpeg = encoded(image, "JPG");
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    qToBigEndian<quint16>(quint16(height), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), jpeg.data() + frame + 7);
    return paddedJpeg(jpeg, bytes);
}

// An X bitmap whose text claims width × height and holds a single byte of the pixels.
inline QByteArray xbmClaiming(int width, int height)
{
    return QStringLiteral("#define d_width %1\n#define d_height %2\nstatic char d_bits[] = {\n0x00,\n};\n")
        .arg(width)
        .arg(height)
        .toLatin1();
}

// An SVG drawing (under 200 bytes) of the picture in a file of the disk, by its path.
inline QByteArray svgOfFile(const QString &path)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"64\" "
           "height=\"64\"><image xlink:href=\"" + path.toUtf8() + "\" width=\"64\" height=\"64\"/></svg>";
}

// The CRC-32 of gzip and PNG.
inline quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG of a small picture whose header is made to claim width × height (its checksum made to
// match), with far too little data for it.
inline QByteArray pngClaiming(int width, int height)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 200));
    QByteArray png = encoded(image, "PNG");
    qToBigEndian<quint32>(quint32(width), png.data() + 16);
    qToBigEndian<quint32>(quint32(height), png.data() + 20);
    qToBigEndian<quint32>(crc32Of(png.mid(12, 17)), png.data() + 29);
    return png;
}

// ---- PNG chunks and image data ----------------------------------------------------------------------

// A zlib stream of the bytes, compressed at the level given (0: stored as they are).
inline QByteArray zlibOf(const QByteArray &bytes, int level = 9) { return qCompress(bytes, level).mid(4); }

// A PNG chunk: its length, name, data and checksum.
inline QByteArray pngChunk(const char *name, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray named = QByteArray(name, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32Of(named), crc.data());
    return chunk + named + crc;
}

// The names of a PNG's chunks, in their order.
inline QList<QByteArray> pngChunkNames(const QByteArray &png)
{
    QList<QByteArray> names;
    for (qsizetype p = 8; p + 12 <= png.size();) {
        names.append(png.mid(p + 4, 4));
        p += 12 + qsizetype(qFromBigEndian<quint32>(png.constData() + p));
    }
    return names;
}

// The data of a PNG's chunks of the name given, one after the other.
inline QByteArray pngChunkData(const QByteArray &png, const char *name)
{
    QByteArray data;
    for (qsizetype p = 8; p + 12 <= png.size();) {
        const qsizetype length = qsizetype(qFromBigEndian<quint32>(png.constData() + p));
        if (png.mid(p + 4, 4) == name)
            data += png.mid(p + 8, length);
        p += 12 + length;
    }
    return data;
}

// A PNG of width × height of the depth and colour type given (a grey palette for type 3) whose image
// data are the zlib stream given; before and after: chunks before and after the image data.
inline QByteArray pngOfImageData(int width, int height, int depth, int type, bool interlaced, const QByteArray &zlib,
                                 const QByteArray &before = {}, const QByteArray &after = {})
{
    ByteBuilder header;
    header.raw(QByteArray(8, '\0')).u8(depth).u8(type).u8(0).u8(0).u8(interlaced ? 1 : 0);
    QByteArray ihdr = header.bytes();
    qToBigEndian<quint32>(quint32(width), ihdr.data());
    qToBigEndian<quint32>(quint32(height), ihdr.data() + 4);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
    if (type == 3) {
        QByteArray palette;
        for (int i = 0; i < (1 << depth); ++i)
            palette.append(3, char(i * 255 / ((1 << depth) - 1)));
        png += pngChunk("PLTE", palette);
    }
    return png + before + pngChunk("IDAT", zlib) + after + pngChunk("IEND", {});
}

// A PNG of width × height of the depth and colour type given (a grey palette for type 3), its rows
// unfiltered bytes of a pattern, Adam7-interlaced if asked; extra: bytes its image data carry past the
// rows; before and after: chunks before and after the image data; level: how hard the data are
// compressed.
inline QByteArray pngOf(int width, int height, int depth, int type, bool interlaced = false, const QByteArray &extra = {},
                        const QByteArray &before = {}, const QByteArray &after = {}, int level = 9)
{
    const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    const qint64 bits = qint64(channels) * depth;
    QByteArray raw;
    auto rows = [&](int w, int h) {
        if (w <= 0 || h <= 0)
            return;
        const qint64 rowBytes = (w * bits + 7) / 8;
        for (int y = 0; y < h; ++y) {
            raw.append('\0');
            for (qint64 x = 0; x < rowBytes; ++x)
                raw.append(char(type == 3 ? 0 : (x * 7 + y * 13) & 0xFF));
        }
    };
    if (!interlaced) {
        rows(width, height);
    } else {
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto &pass : passes)
            rows((width - pass[0] + pass[2] - 1) / pass[2], (height - pass[1] + pass[3] - 1) / pass[3]);
    }
    return pngOfImageData(width, height, depth, type, interlaced, zlibOf(raw + extra, level), before, after);
}

// A PNG of one grey pixel whose image data are so many empty deflate blocks of fixed codes, then its
// row in a stored block: a whole zlib stream that inflates to the row alone.
inline QByteArray pngOfEmptyBlocks(int blocks)
{
    QByteArray stream("\x78\x01", 2);
    quint32 accumulator = 0;
    int bits = 0;
    auto put = [&](quint32 value, int count) {
        accumulator |= value << bits;
        for (bits += count; bits >= 8; bits -= 8) {
            stream.append(char(accumulator & 0xFF));
            accumulator >>= 8;
        }
    };
    for (int i = 0; i < blocks; ++i) {
        put(2, 3);  // not the last, fixed codes
        put(0, 7);  // the end of the block
    }
    put(1, 3);  // the last, stored
    if (bits > 0)
        put(0, 8 - bits);
    const QByteArray row("\0\x80", 2);
    stream += QByteArray::fromHex("0200fdff") + row;
    // The stream's checksum, as any zlib stream of the row ends.
    return pngOfImageData(1, 1, 8, 0, false, stream + zlibOf(row).right(4));
}

// A chunk of compressed text (zTXt, iTXt) or a colour profile (iCCP) whose data inflate to so many
// letters x.
inline QByteArray compressedTextChunk(const char *name, int inflatedBytes)
{
    const QByteArray text = zlibOf(QByteArray(inflatedBytes, 'x'));
    if (qstrcmp(name, "iTXt") == 0)
        return pngChunk(name, QByteArray("Comment\0\1\0\0\0", 12) + text);
    return pngChunk(name, QByteArray(qstrcmp(name, "iCCP") == 0 ? "Profile" : "Comment") + QByteArray(2, '\0') + text);
}

// An icon whose one entry is the PNG given.
inline QByteArray iconOfPng(const QByteArray &png, int width, int height)
{
    ByteBuilder b;
    b.i16(0).i16(1).i16(1).u8(width).u8(height).u8(0).u8(0).i16(1).i16(32).i32(png.size()).i32(22);
    return b.bytes() + png;
}

// ---- Bitmaps of colour indexes ------------------------------------------------------------------------

// A bottom-up bitmap of width × height at bits a pixel (1, 4 or 8), its pixels the colour indexes
// index(x, y) gives, stored as they are (compression 0) or run-length encoded (1 for 8 bits, 2 for
// 4 bits: each pixel, or pair of pixels, a run of its own); its palette the colours given, the header
// counting them (biClrUsed), however many its pixels name.
inline QByteArray bitmapOfIndexes(int width, int height, int bits, int compression, const QList<QRgb> &palette,
                                  const std::function<int(int, int)> &index)
{
    QByteArray pixels;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        if (compression == 0) {
            QByteArray line((qsizetype(width) * bits + 31) / 32 * 4, '\0');
            for (int x = 0; x < width; ++x) {
                const int bit = x * bits;
                line[bit / 8] = char(uchar(line[bit / 8]) | (index(x, y) << (8 - bits - bit % 8)));
            }
            pixels += line;
            continue;
        }
        for (int x = 0; x < width; x += 8 / bits) {
            const int run = std::min(8 / bits, width - x);
            const int value = bits == 8 ? index(x, y) : index(x, y) << 4 | (run > 1 ? index(x + 1, y) : 0);
            pixels.append(char(run)).append(char(value));
        }
        pixels.append('\0').append(row + 1 < height ? '\0' : '\1');  // end of the row; of the picture
    }
    ByteBuilder colours;
    for (QRgb c : palette)
        colours.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c)).u8(0);
    QByteArray file = bitmapOf(width, height, bits, compression, colours.bytes() + pixels, 54 + int(palette.size()) * 4);
    qToLittleEndian<quint32>(quint32(pixels.size()), file.data() + 34);
    qToLittleEndian<quint32>(quint32(palette.size()), file.data() + 46);
    return file;
}

// ---- PNG of given samples ------------------------------------------------------------------------------

// A PNG picture by its samples: each pixel's channels in the file's order (grey, or red, green, blue;
// then alpha; or a palette index), each of `depth` bits, row by row.
struct PngSamples {
    int width = 0, height = 0, depth = 8, type = 0;
    std::vector<quint16> samples;
    QByteArray palette;       // the PLTE chunk's data
    QByteArray transparency;  // the tRNS chunk's data; no chunk when empty
    int channels() const { return type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1; }
    quint16 sample(int x, int y, int channel) const { return samples[(size_t(y) * width + x) * channels() + channel]; }
};

// Those samples as a PNG file, their rows unfiltered, Adam7-interlaced if asked.
inline QByteArray pngOfSamples(const PngSamples &p, bool interlaced = false)
{
    QByteArray raw;
    auto row = [&](int y, int from, int step) {
        raw.append('\0');
        quint32 bits = 0;
        int held = 0;
        for (int x = from; x < p.width; x += step) {
            for (int c = 0; c < p.channels(); ++c) {
                const quint16 v = p.sample(x, y, c);
                if (p.depth == 16) {
                    raw.append(char(v >> 8)).append(char(v & 0xFF));
                    continue;
                }
                bits = bits << p.depth | v;
                held += p.depth;
                if (held == 8) {
                    raw.append(char(bits));
                    bits = 0;
                    held = 0;
                }
            }
        }
        if (held > 0)
            raw.append(char(bits << (8 - held)));
    };
    if (!interlaced) {
        for (int y = 0; y < p.height; ++y)
            row(y, 0, 1);
    } else {
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto &pass : passes)
            if (pass[0] < p.width)
                for (int y = pass[1]; y < p.height; y += pass[3])
                    row(y, pass[0], pass[2]);
    }
    ByteBuilder header;
    header.raw(QByteArray(8, '\0')).u8(p.depth).u8(p.type).u8(0).u8(0).u8(interlaced ? 1 : 0);
    QByteArray ihdr = header.bytes();
    qToBigEndian<quint32>(quint32(p.width), ihdr.data());
    qToBigEndian<quint32>(quint32(p.height), ihdr.data() + 4);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
    if (!p.palette.isEmpty())
        png += pngChunk("PLTE", p.palette);
    if (!p.transparency.isEmpty())
        png += pngChunk("tRNS", p.transparency);
    return png + pngChunk("IDAT", zlibOf(raw)) + pngChunk("IEND", {});
}

// A width × height picture of 16-bit colour (colour type 2) in samples spread over the whole range,
// naming the colour key transparent; every third pixel of a row is of that colour when keyed, and no
// other pixel is.
inline PngSamples deepColourWithKey(int width, int height, quint16 red, quint16 green, quint16 blue, bool keyed)
{
    PngSamples p{width, height, 16, 2, {}, {}, {}};
    std::mt19937 random(16);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            quint16 rgb[3] = {red, green, blue};
            if (!keyed || x % 3 != 0) {
                for (quint16 &v : rgb)
                    v = quint16(random());
                if (rgb[0] == red && rgb[1] == green && rgb[2] == blue)
                    rgb[0] ^= 1;
            }
            p.samples.insert(p.samples.end(), {rgb[0], rgb[1], rgb[2]});
        }
    }
    for (quint16 v : {red, green, blue})
        p.transparency.append(char(v >> 8)).append(char(v & 0xFF));
    return p;
}

// ---- Headers claiming the largest pictures -------------------------------------------------------------

// A PNG of its header claiming width × height at the depth, colour type and methods given, a palette
// of two colours for type 3, and image data of two bytes: under 80 bytes.
inline QByteArray pngHeaderClaiming(quint32 width, quint32 height, int depth, int type, int interlacing = 0,
                                    int compression = 0, int filtering = 0)
{
    ByteBuilder header;
    header.raw(QByteArray(8, '\0')).u8(depth).u8(type).u8(compression).u8(filtering).u8(interlacing);
    QByteArray ihdr = header.bytes();
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
    if (type == 3)
        png += pngChunk("PLTE", QByteArray::fromHex("000000ffffff"));
    return png + pngChunk("IDAT", zlibOf(QByteArray(2, '\0'))) + pngChunk("IEND", {});
}

// An icon whose one entry is a bitmap (its size in the directory 0: its header's is taken) whose
// header claims width × heightField at bits a pixel (the height field holds the picture and its
// mask, twice the picture's height), with 64 bytes of pixels.
inline QByteArray iconHeaderClaiming(quint32 width, quint32 heightField, int bits)
{
    ByteBuilder b;
    b.i16(0).i16(1).i16(1).u8(0).u8(0).u8(0).u8(0).i16(1).i16(0).i32(40 + 64).i32(22);
    b.i32(40).i32(width).i32(heightField).i16(1).i16(bits).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    return b.bytes() + QByteArray(64, '\0');
}

// A bitmap header claiming width × height (negative: top-down) at bits a pixel, compressed as given,
// with a palette of two colours and 64 bytes of pixels.
inline QByteArray bitmapHeaderClaiming(qint32 width, qint32 height, int bits, int compression = 0)
{
    return bitmapOf(width, height, bits, compression, QByteArray(8 + 64, '\0'), 54 + 8);
}

// The same with the core header of 12 bytes, whose sides are 16 bits.
inline QByteArray coreBitmapHeaderClaiming(quint16 width, quint16 height, int bits)
{
    ByteBuilder b;
    b.u8('B').u8('M').i32(26 + 6 + 64).i32(0).i32(26 + 6);
    b.i32(12).i16(width).i16(height).i16(1).i16(bits);
    return b.bytes() + QByteArray(6 + 64, '\0');
}

// A picture file of a header at, or past, a limit of its format: the largest sides the format (as
// this program reads it) has, at each depth it allows, and depths it does not allow.
struct ClaimingHeader {
    QByteArray name;  // a file name for it
    QByteArray bytes;
    bool allowed;  // whether the format has such a header
};
inline QList<ClaimingHeader> headersAtTheLimits()
{
    QList<ClaimingHeader> headers;
    auto add = [&](const QString &name, const QByteArray &bytes, bool allowed) { headers.append({name.toLatin1(), bytes, allowed}); };
    const quint32 most = 0x7FFFFFFF;
    // PNG: each depth of each colour type (grey, colour, palette, grey with alpha, colour with alpha).
    const QList<std::pair<int, QList<int>>> pngDepths = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const auto &[type, depths] : pngDepths) {
        for (int depth : depths) {
            add(QStringLiteral("png_type%1_depth%2_largest.png").arg(type).arg(depth), pngHeaderClaiming(most, most, depth, type), true);
            add(QStringLiteral("png_type%1_depth%2_largest_interlaced.png").arg(type).arg(depth),
                pngHeaderClaiming(most, most, depth, type, 1), true);
            add(QStringLiteral("png_type%1_depth%2_2e30.png").arg(type).arg(depth), pngHeaderClaiming(1u << 30, 1u << 30, depth, type), true);
        }
    }
    add(QStringLiteral("png_grey16_transparent_2e30.png"),
        [] {
            QByteArray png = pngHeaderClaiming(1u << 30, 1u << 30, 16, 0);
            return png.insert(33, pngChunk("tRNS", QByteArray(2, '\0')));
        }(),
        true);
    add(QStringLiteral("png_wider_than_the_format.png"), pngHeaderClaiming(most + 1, 1, 8, 0), false);
    add(QStringLiteral("png_higher_than_the_format.png"), pngHeaderClaiming(1, 0xFFFFFFFFu, 8, 0), false);
    const QList<std::pair<int, int>> pngWrong = {{0, 3}, {0, 32}, {2, 4}, {2, 247}, {3, 16}, {4, 1}, {6, 247}, {6, 255}, {1, 8}, {5, 8}, {7, 16}};
    for (const auto &[type, depth] : pngWrong)
        add(QStringLiteral("png_type%1_depth%2.png").arg(type).arg(depth), pngHeaderClaiming(1u << 30, 1u << 30, depth, type), false);
    add(QStringLiteral("png_interlacing2.png"), pngHeaderClaiming(64, 64, 8, 2, 2), false);
    add(QStringLiteral("png_compression1.png"), pngHeaderClaiming(64, 64, 8, 2, 0, 1), false);
    add(QStringLiteral("png_filtering64.png"), pngHeaderClaiming(64, 64, 8, 2, 0, 0, 64), false);

    // Bitmaps: each depth plain, the run-length encodings and bit-field masks at theirs; top-down
    // and bottom-up; the core header's 16-bit sides.
    const QList<std::pair<int, int>> bitmapDepths = {{1, 0}, {4, 0}, {8, 0}, {16, 0}, {24, 0}, {32, 0}, {8, 1}, {4, 2}, {16, 3}, {32, 3}};
    for (const auto &[bits, compression] : bitmapDepths) {
        add(QStringLiteral("bmp_depth%1_compression%2_largest.bmp").arg(bits).arg(compression),
            bitmapHeaderClaiming(qint32(most), qint32(most), bits, compression), true);
        add(QStringLiteral("bmp_depth%1_compression%2_top_down.bmp").arg(bits).arg(compression),
            bitmapHeaderClaiming(qint32(most), std::numeric_limits<qint32>::min(), bits, compression), true);
    }
    const QList<std::pair<int, int>> bitmapWrong = {{0, 0}, {2, 0}, {247, 0}, {65535, 0}, {4, 1}, {8, 2}, {24, 3}, {0, 4}};
    for (const auto &[bits, compression] : bitmapWrong)
        add(QStringLiteral("bmp_depth%1_compression%2.bmp").arg(bits).arg(compression),
            bitmapHeaderClaiming(64, 64, bits, compression), false);
    for (int bits : {1, 4, 8, 24})
        add(QStringLiteral("bmp_core_depth%1_largest.bmp").arg(bits), coreBitmapHeaderClaiming(65535, 65535, bits), true);
    add(QStringLiteral("bmp_core_depth2.bmp"), coreBitmapHeaderClaiming(65535, 65535, 2), false);

    // Icons: a bitmap entry at each depth the reader takes, sides of 2^30 and the largest of the
    // header's fields; an entry that is a PNG at the largest.
    for (int bits : {1, 4, 8, 24, 32}) {
        add(QStringLiteral("ico_depth%1_largest.ico").arg(bits), iconHeaderClaiming(0xFFFFFFFFu, 0xFFFFFFFFu, bits), true);
        add(QStringLiteral("ico_depth%1_2e30.ico").arg(bits), iconHeaderClaiming(1u << 30, 1u << 31, bits), true);
    }
    for (int bits : {2, 16, 247})
        add(QStringLiteral("ico_depth%1.ico").arg(bits), iconHeaderClaiming(1u << 30, 1u << 31, bits), false);
    const QByteArray deepPng = pngHeaderClaiming(most, most, 16, 6);
    add(QStringLiteral("ico_png_largest.ico"), iconOfPng(deepPng, 0, 0), true);
    add(QStringLiteral("ico_png_depth247.ico"), iconOfPng(pngHeaderClaiming(1u << 30, 1u << 30, 247, 6), 0, 0), false);

    // JPEG: the largest frame in grey and colour; samples of more than the 8 bits the reader takes.
    add(QStringLiteral("jpeg_grey_largest.jpg"), jpegClaiming(65535, 65535, 1024, false), true);
    add(QStringLiteral("jpeg_colour_largest.jpg"), jpegClaiming(65535, 65535, 1024, true), true);
    for (int precision : {12, 16}) {
        QByteArray jpeg = jpegClaiming(4096, 4096, 1024, true);
        jpeg[jpeg.indexOf("\xFF\xC0") + 4] = char(precision);
        add(QStringLiteral("jpeg_precision%1.jpg").arg(precision), jpeg, false);
    }

    // GIF: the largest screen, and a frame reaching past the largest side where there is no screen.
    const QByteArray dot = gifLzw(QByteArray(1, '\0'), 2);
    add(QStringLiteral("gif_largest.gif"), gifOf(65535, 65535, {0, 0, 65535, 65535}, dot), true);
    add(QStringLiteral("gif_frame_past_the_largest.gif"), gifOf(0, 0, {65535, 65535, 65535, 65535}, dot), true);
    return headers;
}

// ---- JPEG segments -----------------------------------------------------------------------------------

// A JPEG segment: its marker, its length and its data.
inline QByteArray jpegSegment(int marker, const QByteArray &data)
{
    ByteBuilder b;
    b.u8(0xFF).u8(marker).u8((data.size() + 2) >> 8).u8((data.size() + 2) & 0xFF).raw(data);
    return b.bytes();
}

// The markers of a JPEG's segments in their order, past each scan's coded data.
inline QList<int> jpegMarkers(const QByteArray &jpeg)
{
    QList<int> markers;
    for (qsizetype p = 2; p + 1 < jpeg.size();) {
        if (uchar(jpeg[p]) != 0xFF || uchar(jpeg[p + 1]) == 0xFF) {
            ++p;
            continue;
        }
        const int marker = uchar(jpeg[p + 1]);
        markers.append(marker);
        if (marker == 0xD9 || p + 3 >= jpeg.size())
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            p += 2;
            continue;
        }
        p += 2 + qFromBigEndian<quint16>(jpeg.constData() + p + 2);
        if (marker != 0xDA)
            continue;
        while (p + 1 < jpeg.size()
               && (uchar(jpeg[p]) != 0xFF || uchar(jpeg[p + 1]) == 0 || (uchar(jpeg[p + 1]) >= 0xD0 && uchar(jpeg[p + 1]) <= 0xD7)))
            p += uchar(jpeg[p]) == 0xFF ? 2 : 1;
    }
    return markers;
}

// ---- JPEG of many scans -------------------------------------------------------------------------------

// A progressive JPEG of width × height (grey, or colour with its luminance at twice the resolution of
// its colour) whose scans carry no data: the tables, the frame and the first scan of the DC
// coefficients of every component so many times over, coded by Huffman or arithmetically. With
// coded, each scan carries so many bytes of noise (no byte 0xFF) for its data.
inline QByteArray jpegOfEmptyScans(int width, int height, int scans, bool arithmetic, bool colour = false, int coded = 0)
{
    std::mt19937 random(17);
    QByteArray noise(coded, '\0');
    for (char &c : noise)
        c = char(random() % 255);
    ByteBuilder b;
    auto segment = [&b](int marker, const QByteArray &data) { b.raw(jpegSegment(marker, data)); };
    b.u8(0xFF).u8(0xD8);
    segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    const int components = colour ? 3 : 1;
    ByteBuilder frame;
    frame.u8(8).u8(height >> 8).u8(height & 0xFF).u8(width >> 8).u8(width & 0xFF).u8(components);
    for (int c = 0; c < components; ++c)
        frame.u8(c + 1).u8(colour && c == 0 ? 0x22 : 0x11).u8(0);
    segment(arithmetic ? 0xCA : 0xC2, frame.bytes());
    if (!arithmetic) {
        QByteArray counts(16, '\0');
        counts[0] = 1;  // one code, of one bit, for a difference of 0
        segment(0xC4, QByteArray(1, '\0') + counts + QByteArray(1, '\0'));
    }
    ByteBuilder scan;
    scan.u8(components);
    for (int c = 0; c < components; ++c)
        scan.u8(c + 1).u8(0);
    scan.u8(0).u8(0).u8(0);
    for (int i = 0; i < scans; ++i) {
        segment(0xDA, scan.bytes());
        b.raw(noise);
    }
    b.u8(0xFF).u8(0xD9);
    return b.bytes();
}

// The bytes gzipped, with stored (uncompressed) deflate blocks: a gzip file by its layout.
inline QByteArray gzipped(const QByteArray &bytes)
{
    const quint32 crc = crc32Of(bytes);
    ByteBuilder b;
    b.u8(0x1F).u8(0x8B).u8(8).u8(0).i32(0).u8(0).u8(0xFF);
    for (qsizetype at = 0; at < bytes.size() || at == 0; at += 65535) {
        const QByteArray chunk = bytes.mid(at, 65535);
        const bool last = at + 65535 >= bytes.size();
        b.u8(last ? 1 : 0).i16(int(chunk.size())).i16(int(~chunk.size() & 0xFFFF)).raw(chunk);
        if (last)
            break;
    }
    b.i32(crc).i32(bytes.size());
    return b.bytes();
}

enum class ScanKind { Colour, Grey, OneBit };

// An A4 page as a scanner hands it back at the resolution given: a form of ruled rows with a line of
// Japanese text in each, on paper with the scanner's noise (a few levels either way in colour and
// grey, stray dots in one bit a pixel).
inline QImage pageScan(int dpi, ScanKind kind)
{
    const int width = int(std::lround(210 / 25.4 * dpi)), height = int(std::lround(297 / 25.4 * dpi));
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(qRgb(248, 246, 238));
    {
        QPainter p(&page);
        const double mm = dpi / 25.4;
        p.setPen(QPen(QColor(30, 30, 60), std::max(1.0, 0.3 * mm)));
        QFont font(QStringLiteral("IPAMincho"));
        font.setPixelSize(int(4 * mm));
        p.setFont(font);
        const QRectF table(20 * mm, 30 * mm, 170 * mm, 240 * mm);
        p.drawRect(table);
        p.drawLine(QPointF(table.left() + 45 * mm, table.top()), QPointF(table.left() + 45 * mm, table.bottom()));
        for (int row = 0; row < 30; ++row) {
            const double y = table.top() + row * 8 * mm;
            p.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
            p.drawText(QPointF(table.left() + 2 * mm, y + 6 * mm), QStringLiteral("項目 %1").arg(row + 1));
            if (row % 3 != 2)
                p.drawText(QPointF(table.left() + 47 * mm, y + 6 * mm),
                           QStringLiteral("東京都千代田区霞が関一丁目 建設工事 %1 号").arg(row * 37 + 1));
        }
        p.drawText(QPointF(20 * mm, 20 * mm), QStringLiteral("一般競争（指名競争）参加資格審査申請書"));
    }
    std::mt19937 random(dpi * 3 + int(kind));
    if (kind == ScanKind::OneBit) {
        QImage bits = page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
        for (qint64 i = 0, n = qint64(width) * height / 5000; i < n; ++i) {
            const int px = x(random), py = y(random);
            bits.setPixel(px, py, 1 - bits.pixelIndex(px, py));
        }
        return bits;
    }
    std::uniform_int_distribution<int> noise(-3, 3);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = noise(random);
            line[x] = qRgb(std::clamp(qRed(line[x]) + n, 0, 255), std::clamp(qGreen(line[x]) + n, 0, 255),
                           std::clamp(qBlue(line[x]) + n, 0, 255));
        }
    }
    return kind == ScanKind::Grey ? page.convertToFormat(QImage::Format_Grayscale8) : page;
}

}  // namespace testsupport
