#pragma once

#include "platform/picture/PictureLoader.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

class QPainter;
class QRectF;

// The SVG the metafile converter hands back, on its way to a picture. It comes from libraries that
// trust the file, so it is read as untrusted input: what is drawn is an SVG rebuilt from it that
// holds only shapes, text and embedded images, refers to nothing outside itself (no file, no
// address, no style sheet), and stays within limits of size and element count. Qt SVG would draw an
// image element naming a local file as that file.
namespace platform::pictures {

struct SvgLimits {
    qint64 bytes = kMaxSvgBytes;
    int elements = 250000;
    // An embedded image may not decode to more pixels than this.
    qint64 imagePixels = 64LL * 1024 * 1024;
};

// The SVG rebuilt from the shapes, text and embedded PNG and JPEG images of svg, with font names
// through fontFamily when given; empty when svg is no well-formed SVG document or exceeds the limits.
QByteArray drawableSvg(const QByteArray &svg, const SvgLimits &limits = SvgLimits(),
                       const std::function<QString(const QString &)> &fontFamily = {});

// Draws an SVG document over bounds (in the device coordinates of painter, whose transform is left
// as it is). What lies within a margin as large as bounds around them reaches the painter as it is,
// drawn exactly as Qt draws it; shapes, strokes, text and images reaching further are cut at that
// margin, so that drawing far outside the picture costs nothing. Qt's rasterizer would walk every
// row a shape spans, seen or not. Long slanted edges (of shapes, and of the outlines Qt fills for
// wide pens) reach the painter split into short ones that draw the same pixels, as Qt's rasterizer
// walks such an edge again for every band of rows it crosses; a shape of many edges to a row, and a
// stroke of many dashes (laid out where Qt lays them out), reach it in bands of rows, each with its
// own edges, and a line of text in groups of glyphs. The whole drawing is priced first (edges, rows,
// dashes and the pixels covered); false, with nothing drawn, when the SVG cannot be read or its
// drawing would cost more than a picture of its bytes may (or, when metafileBytes is given, than a
// metafile of so many bytes may).
bool drawSvg(const QByteArray &svg, QPainter &painter, const QRectF &bounds, qint64 metafileBytes = -1);

// Draws an SVG document at a physical size in inches (its own size when none is given), at most
// maxSide pixels on its longer side; the image carries its resolution. Null when it cannot be drawn
// or costs more than a picture may (the SVG of a metafile of metafileBytes, when given).
QImage renderSvg(const QByteArray &svg, double widthInches, double heightInches, int maxSide, qint64 metafileBytes = -1);

}  // namespace platform::pictures
