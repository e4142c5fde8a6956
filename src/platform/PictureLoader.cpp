#include "platform/PictureLoader.h"

#include "platform/MetafileCheck.h"
#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <sys/resource.h>

#if defined(OSTREL_HAVE_WMF) || defined(OSTREL_HAVE_EMF)
#include <QSvgRenderer>
#endif

namespace platform::pictures {

namespace {

// Metafile and raster files larger than this are not pictures a layout refers to.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// The converter's SVG is at most this long; a larger one is no picture a layout needs.
constexpr qint64 kMaxSvgBytes = 64 * 1024 * 1024;

quint32 le32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint16 les16(const QByteArray &b, int at) { return qFromLittleEndian<qint16>(b.constData() + at); }
qint32 les32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

#if defined(OSTREL_HAVE_WMF) || defined(OSTREL_HAVE_EMF)
// Draws an SVG document at the metafile's physical size (inches), within the bounded pixel size.
QImage renderSvg(const QByteArray &svg, double widthInches, double heightInches)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    if (!(widthInches > 0) || !(heightInches > 0) || !std::isfinite(widthInches) || !std::isfinite(heightInches)) {
        const QSize def = renderer.defaultSize();
        widthInches = def.width() / 96.0;
        heightInches = def.height() / 96.0;
    }
    if (!(widthInches > 0) || !(heightInches > 0))
        return {};
    double dpi = 150.0;
    const double longest = std::max(widthInches, heightInches) * dpi;
    if (longest > kMaxMetafileSide)
        dpi *= kMaxMetafileSide / longest;
    const int w = std::max(1, int(std::lround(widthInches * dpi)));
    const int h = std::max(1, int(std::lround(heightInches * dpi)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, w, h));
    painter.end();
    return image;
}

bool soundMetafile(const QByteArray &bytes, Kind kind)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    return kind == Kind::Wmf ? metafile::wmfIsSound(data, size) : metafile::emfIsSound(data, size);
}

// The metafile's bytes through the converter process; empty when it gives nothing.
QByteArray metafileSvg(const QByteArray &bytes, Kind kind)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    QFile input(folder.filePath(QStringLiteral("picture")));
    if (!input.open(QIODevice::WriteOnly) || input.write(bytes) != bytes.size())
        return {};
    input.close();
    return convertMetafile(input.fileName(), kind);
}

// The picture's size in inches as its header gives it; zero when the header gives none (a WMF
// without the placeable header: the SVG's own size is taken).
QSizeF headerInches(const QByteArray &bytes, Kind kind)
{
    if (kind == Kind::Emf) {
        // The frame, in hundredths of a millimetre.
        return QSizeF((qint64(les32(bytes, 32)) - les32(bytes, 24)) / 2540.0,
                      (qint64(les32(bytes, 36)) - les32(bytes, 28)) / 2540.0);
    }
    if (bytes.size() >= 22 && le32(bytes, 0) == 0x9AC6CDD7u && le16(bytes, 14) > 0) {
        const double inch = le16(bytes, 14);
        return QSizeF(std::abs(les16(bytes, 10) - les16(bytes, 6)) / inch,
                      std::abs(les16(bytes, 12) - les16(bytes, 8)) / inch);
    }
    return {};
}
#endif

// An uncompressed bitmap whose pixels end before its header says, with the missing pixels as zeros
// (Qt's reader leaves them as its memory held them); empty when they would begin or end beyond what
// any picture holds; any other bytes as they are.
QByteArray wholeBitmap(const QByteArray &bytes, int allocationLimitMb)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return bytes;
    const quint32 dib = le32(bytes, 14);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (dib == 12) {
        width = le16(bytes, 18);
        height = le16(bytes, 20);
        bits = le16(bytes, 24);
    } else if (dib >= 40 && dib <= 1024 && bytes.size() >= 34) {
        width = les32(bytes, 18);
        height = les32(bytes, 22);
        bits = le16(bytes, 28);
        compression = le32(bytes, 30);
    } else {
        return bytes;
    }
    // Plain pixels, with or without bit-field masks.
    if (compression != 0 && compression != 3 && compression != 6)
        return bytes;
    // The reader starts at the pixel offset, or where the headers, masks and palette end when the
    // offset points inside them: the pixels end at the latest past the larger of the two.
    const qint64 headers = 14 + qint64(dib) + 16 + 256 * 4;
    const qint64 start = std::max<qint64>(le32(bytes, 10), headers);
    const qint64 limit = qint64(allocationLimitMb) * 1024 * 1024;
    const qint64 rowBytes = (std::abs(width) * bits + 31) / 32 * 4;
    // Pixels that no file and no image within the limit can hold (the product could also overflow).
    if (height != 0 && rowBytes > (limit + bytes.size()) / std::abs(height))
        return {};
    const qint64 end = start + rowBytes * std::abs(height);
    if (end <= bytes.size())
        return bytes;
    if (end - bytes.size() > limit)
        return {};
    return bytes + QByteArray(end - bytes.size(), '\0');
}

QImage decodeMetafile(const QByteArray &bytes, Kind kind)
{
#if defined(OSTREL_HAVE_WMF) || defined(OSTREL_HAVE_EMF)
    if (!metafilesSupported(kind) || !soundMetafile(bytes, kind))
        return {};
    const QByteArray svg = metafileSvg(bytes, kind);
    if (svg.isEmpty())
        return {};
    const QSizeF inches = headerInches(bytes, kind);
    return renderSvg(svg, inches.width(), inches.height());
#else
    Q_UNUSED(bytes);
    Q_UNUSED(kind);
    return {};
#endif
}

}  // namespace

Kind kindOf(const QByteArray &bytes)
{
    if (bytes.size() >= 22 && le32(bytes, 0) == 0x9AC6CDD7u)
        return Kind::Wmf;
    // A metafile without the placeable header: memory or disk type, header of nine words, version 1 or 3.
    if (bytes.size() >= 18 && (le16(bytes, 0) == 1 || le16(bytes, 0) == 2) && le16(bytes, 2) == 9 &&
        (le16(bytes, 4) == 0x0100 || le16(bytes, 4) == 0x0300))
        return Kind::Wmf;
    if (bytes.size() >= 88 && le32(bytes, 0) == 1 && le32(bytes, 40) == 0x464D4520u)
        return Kind::Emf;
    if (bytes.isEmpty())
        return Kind::Unknown;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).isEmpty() ? Kind::Unknown : Kind::Raster;
}

bool metafilesSupported(Kind kind)
{
#ifdef OSTREL_HAVE_WMF
    if (kind == Kind::Wmf)
        return true;
#endif
#ifdef OSTREL_HAVE_EMF
    if (kind == Kind::Emf)
        return true;
#endif
    return false;
}

QImage readRaster(const QByteArray &bytes, int allocationLimitMb, bool autoTransform)
{
    QBuffer buffer;
    buffer.setData(wholeBitmap(bytes, allocationLimitMb));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMb);
    reader.setAutoTransform(autoTransform);
    // Qt's readers leave the pixels a short or damaged file does not reach as the memory held them
    // (a different picture at every reading, and bytes of the program's memory in it): where the
    // header names a size and format, they read into an image of zeros.
    QImage image;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && !size.isEmpty() && format != QImage::Format_Invalid) {
        const qint64 bytesNeeded = qint64(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
        if (bytesNeeded <= qint64(allocationLimitMb) * 1024 * 1024) {
            image = QImage(size, format);
            image.fill(0);
        }
    }
    if (!reader.read(&image))
        return {};
    return image;
}

QImage decode(const QByteArray &bytes)
{
    switch (kindOf(bytes)) {
    case Kind::Wmf:
    case Kind::Emf: return decodeMetafile(bytes, kindOf(bytes));
    case Kind::Raster: return readRaster(bytes);
    case Kind::Unknown: break;
    }
    return {};
}

QString unreadableMessage(const QString &path)
{
    const QString text = QStringLiteral("この図は読み込めません。");
    return path.isEmpty() ? text : text + QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
}

QString converterProgram()
{
#ifdef OSTREL_METAFILE_CONVERTER
    // Installed beside the program; in the build tree, where the build wrote it.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/ostrel-metafile");
    if (QFileInfo(beside).isExecutable())
        return beside;
    const QString built = QStringLiteral(OSTREL_METAFILE_CONVERTER);
    return QFileInfo(built).isExecutable() ? built : QString();
#else
    return {};
#endif
}

QByteArray convertMetafile(const QString &inputPath, Kind kind, const ConverterLimits &limits)
{
    const QString program = converterProgram();
    if (program.isEmpty() || (kind != Kind::Wmf && kind != Kind::Emf))
        return {};
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString output = folder.filePath(QStringLiteral("picture.svg"));
    QProcess process;
    process.setProgram(program);
    process.setArguments({kind == Kind::Wmf ? QStringLiteral("wmf") : QStringLiteral("emf"), inputPath, output});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Set in the child between fork and exec: only async-signal-safe calls.
    const rlim_t memory = rlim_t(std::max<qint64>(limits.memoryBytes, 0));
    const rlim_t seconds = rlim_t(std::max(limits.milliseconds, 0) / 1000 + 1);
    process.setChildProcessModifier([memory, seconds] {
        auto limit = [](int resource, rlim_t value) {
            struct rlimit r;
            r.rlim_cur = value;
            r.rlim_max = value;
            setrlimit(resource, &r);
        };
        limit(RLIMIT_AS, memory);
        limit(RLIMIT_CPU, seconds);
        limit(RLIMIT_FSIZE, rlim_t(kMaxSvgBytes));
        limit(RLIMIT_CORE, 0);
    });
    process.start();
    if (!process.waitForStarted(std::max(limits.milliseconds, 0)))
        return {};
    if (!process.waitForFinished(std::max(limits.milliseconds, 0))) {
        process.kill();
        process.waitForFinished(-1);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QFile svg(output);
    if (!svg.open(QIODevice::ReadOnly) || svg.size() > kMaxSvgBytes)
        return {};
    return svg.readAll();
}

QString localPath(const QString &stored)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString fallback = name.isEmpty() ? QString() : programFolder::file(name);
    return !fallback.isEmpty() && QFileInfo(fallback).isFile() ? fallback : QString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return file.readAll();
}

QImage load(const QString &path) { return decode(readFile(path)); }

}  // namespace platform::pictures
