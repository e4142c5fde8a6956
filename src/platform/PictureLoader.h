#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Loading picture files for the designer and for printing, in one place. Bitmaps, icons and JPEG go
// through Qt's readers; Windows metafiles (WMF, EMF) are converted to SVG by maintained libraries and
// drawn by Qt SVG, where the build found them. Every picture is bounded before it is decoded or
// drawn: paths and bytes come from shared layout files and are only ever decoded as images.
namespace platform::pictures {

enum class Kind { Unknown, Raster, Wmf, Emf };

// Raster pictures may not make a decoder take more memory than this.
constexpr int kAllocationLimitMb = 256;
// The longest side a metafile is drawn at, in pixels.
constexpr int kMaxMetafileSide = 4000;

// What the bytes are, by their signature.
Kind kindOf(const QByteArray &bytes);
// Whether this build draws WMF and EMF files.
bool metafilesSupported(Kind kind);

// The picture in a file or in its bytes; a null image when it cannot be read or is not a picture. The
// image carries its resolution, so its natural size is that of the file (a metafile's frame).
QImage load(const QString &path);

// Where a path stored in a layout lies here: the path itself (Windows separators accepted), else the
// file of the same name in the program folder; "" when neither exists.
QString localPath(const QString &stored);
QImage decode(const QByteArray &bytes);

}  // namespace platform::pictures
