#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Loading picture files for the designer and for printing, in one place. Bitmaps, icons and JPEG go
// through Qt's readers under their allocation limit. Windows metafiles (WMF, EMF) are checked here,
// then converted to SVG by the converter program installed beside this one (`ostrel-metafile`, which
// runs the metafile libraries in a short-lived process under memory, time and output limits), and
// the SVG is drawn by Qt SVG. Paths and bytes come from shared layout files: whatever a file holds,
// it gives a picture or none, never the end of the program.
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

// A raster picture (bitmap, icon, JPEG, PNG, GIF) from its bytes, within the allocation limit; a
// null image when it cannot be read. A file that ends early shows what it holds and nothing else,
// the same at every reading.
QImage readRaster(const QByteArray &bytes, int allocationLimitMb = kAllocationLimitMb, bool autoTransform = true);

// The picture in a file or in its bytes; a null image when it cannot be read or is not a picture. The
// image carries its resolution, so its natural size is that of the file (a metafile's frame).
QImage load(const QString &path);
// The bytes of a picture file; empty when it cannot be read or is larger than any picture a layout
// refers to.
QByteArray readFile(const QString &path);

// The message for a picture that cannot be read; the file's name on a line of its own when given.
QString unreadableMessage(const QString &path = QString());

// The converter process of metafiles.
struct ConverterLimits {
    qint64 memoryBytes = 1024LL * 1024 * 1024;  // address space
    int milliseconds = 15000;                   // then the process is stopped
};
// The converter program; "" when this build converts no metafiles.
QString converterProgram();
// The SVG of the metafile in a file, from the converter process under the limits; empty when the
// process refuses the file, fails, is stopped, or hands back more than an SVG may hold.
QByteArray convertMetafile(const QString &inputPath, Kind kind, const ConverterLimits &limits = ConverterLimits());

// Where a path stored in a layout lies here: the path itself (Windows separators accepted), else the
// file of the same name in the program folder; "" when neither exists.
QString localPath(const QString &stored);
QImage decode(const QByteArray &bytes);

}  // namespace platform::pictures
