#pragma once

#include <QImage>

namespace testsupport {

// Whether every pixel of an image of colour indexes names an entry of its colour table: painting
// looks each one up there without a bound. True for an image of any other kind. Read bit by bit from
// the rows, not through QImage, which checks each index itself.
inline bool indexesWithinColourTable(const QImage &image)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8)
        return true;
    const int entries = image.colorCount();
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            int index = 0;
            if (format == QImage::Format_Indexed8)
                index = row[x];
            else if (format == QImage::Format_Mono)
                index = (row[x >> 3] >> (7 - (x & 7))) & 1;
            else
                index = (row[x >> 3] >> (x & 7)) & 1;
            if (index >= entries)
                return false;
        }
    }
    return true;
}

}  // namespace testsupport
