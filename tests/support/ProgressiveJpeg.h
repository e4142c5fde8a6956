#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// JPEG files written by libjpeg with a scan script of the test's own, as the common JPEG tools write
// them when given one.
namespace testsupport {

// A scan of the one component of a grey JPEG: its band of coefficients (first to last, 0 the DC) and
// its successive approximation (the bit it was sent down to before, 0 at first, and now).
struct JpegScan {
    int first = 0, last = 0;
    int high = 0, low = 0;
};

// The DC coefficients, nine bands of the AC coefficients, each but the lowest bit first, then the
// lowest bit of each: twenty scans, each with data in a picture of any detail.
QList<JpegScan> twentyScanScript();

// The picture in grey, written progressively with the script given at the quality given; empty when
// libjpeg refuses the script.
QByteArray progressiveGreyJpeg(const QImage &image, const QList<JpegScan> &script, int quality = 85);

}  // namespace testsupport
