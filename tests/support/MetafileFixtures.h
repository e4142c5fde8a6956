#pragma once

#include "support/ByteBuilder.h"

#include <QByteArray>

// Small Windows metafiles built from the documented record layouts: a red filled rectangle.
namespace testsupport {

// A placeable WMF of width × height logical units at inch units per inch, its rectangle inset by a
// quarter of each side.
inline QByteArray placeableWmf(int width = 1440, int height = 720, int inch = 1440)
{
    ByteBuilder header;
    header.i32(0x9AC6CDD7).i16(0).i16(0).i16(0).i16(width).i16(height).i16(inch).i32(0);
    // The checksum is the XOR of the ten 16-bit words before it.
    const QByteArray h = header.bytes();
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(uchar(h[i]) | (uchar(h[i + 1]) << 8));
    header.i16(sum);

    ByteBuilder records;
    records.i32(5).i16(0x020B).i16(0).i16(0);                     // SETWINDOWORG y, x
    records.i32(5).i16(0x020C).i16(height).i16(width);            // SETWINDOWEXT y, x
    records.i32(7).i16(0x02FC).i16(0).i32(0x000000FF).i16(0);     // CREATEBRUSHINDIRECT solid red
    records.i32(4).i16(0x012D).i16(0);                            // SELECTOBJECT 0
    records.i32(7).i16(0x041B).i16(height * 3 / 4).i16(width * 3 / 4).i16(height / 4).i16(width / 4);  // RECTANGLE
    records.i32(3).i16(0x0000);                                   // EOF
    const int words = (18 + int(records.size())) / 2;

    ByteBuilder meta;
    meta.i16(1).i16(9).i16(0x0300).i32(words).i16(1).i32(7).i16(0);
    return header.bytes() + meta.bytes() + records.bytes();
}

// An EMF whose frame is width × height hundredths of a millimetre (bounds in pixels at 96 dpi).
inline QByteArray simpleEmf(int width = 5080, int height = 2540)
{
    const int pw = width * 96 / 2540, ph = height * 96 / 2540;
    ByteBuilder records;
    records.i32(39).i32(24).i32(1).i32(0).i32(0x000000FF).i32(0);  // CREATEBRUSHINDIRECT solid red
    records.i32(37).i32(12).i32(1);                                 // SELECTOBJECT 1
    records.i32(43).i32(24).i32(pw / 4).i32(ph / 4).i32(pw * 3 / 4).i32(ph * 3 / 4);  // RECTANGLE
    records.i32(14).i32(20).i32(0).i32(16).i32(20);                  // EOF
    const int total = 88 + int(records.size());
    ByteBuilder header;
    header.i32(1).i32(88);
    header.i32(0).i32(0).i32(pw - 1).i32(ph - 1);  // bounds, pixels
    header.i32(0).i32(0).i32(width - 1).i32(height - 1);  // frame, 0.01 mm
    header.i32(0x464D4520).i32(0x10000).i32(total).i32(5).i16(2).i16(0);
    header.i32(0).i32(0).i32(0);                     // description, palette
    header.i32(1920).i32(1080).i32(508).i32(285);    // device pixels and millimetres
    return header.bytes() + records.bytes();
}

}  // namespace testsupport
