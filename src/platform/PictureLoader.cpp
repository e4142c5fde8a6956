#include "platform/PictureLoader.h"

#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(OSTREL_HAVE_WMF) || defined(OSTREL_HAVE_EMF)
#include <QSvgRenderer>
#endif
#ifdef OSTREL_HAVE_WMF
#include <libwmf/api.h>
#include <libwmf/svg.h>
#endif
#ifdef OSTREL_HAVE_EMF
#include <emf2svg.h>
#endif

namespace platform::pictures {

namespace {

// Metafile and raster files larger than this are not pictures a layout refers to.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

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
#endif

QImage decodeWmf(const QByteArray &bytes)
{
#ifdef OSTREL_HAVE_WMF
    // The placeable header gives the picture's size in its own units per inch.
    double widthInches = 0, heightInches = 0;
    // The whole picture in points, which the converter measures in; without it the converter crops
    // the picture to what is drawn.
    std::optional<QRectF> frame;
    if (bytes.size() >= 22 && le32(bytes, 0) == 0x9AC6CDD7u) {
        const int inch = le16(bytes, 14);
        if (inch > 0) {
            widthInches = std::abs(les16(bytes, 10) - les16(bytes, 6)) / double(inch);
            heightInches = std::abs(les16(bytes, 12) - les16(bytes, 8)) / double(inch);
            const double k = 72.0 / inch;
            frame = QRectF(QPointF(les16(bytes, 6) * k, les16(bytes, 8) * k),
                           QPointF(les16(bytes, 10) * k, les16(bytes, 12) * k)).normalized();
        }
    }
    wmfAPI *api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray svg;
    QByteArray data = bytes;
    wmf_svg_t *ddata = WMF_SVG_GetData(api);
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(data.data()), long(data.size())) == wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None) {
        ddata->out = wmf_stream_create(api, nullptr);
        ddata->Description = const_cast<char *>("");
        if (frame && frame->width() > 0 && frame->height() > 0) {
            bbox.TL.x = float(frame->left());
            bbox.TL.y = float(frame->top());
            bbox.BR.x = float(frame->right());
            bbox.BR.y = float(frame->bottom());
        }
        ddata->bbox = bbox;
        unsigned int w = 0, h = 0;
        wmf_display_size(api, &w, &h, 96, 96);
        ddata->width = std::clamp(w, 1u, unsigned(kMaxMetafileSide));
        ddata->height = std::clamp(h, 1u, unsigned(kMaxMetafileSide));
        if (widthInches <= 0) {
            widthInches = w / 96.0;
            heightInches = h / 96.0;
        }
        if (ddata->out && wmf_play(api, 0, &bbox) == wmf_E_None) {
            char *buffer = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, ddata->out, &buffer, &length);
            ddata->out = nullptr;
            if (buffer)
                svg = QByteArray(buffer, qsizetype(length));
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg.isEmpty() ? QImage() : renderSvg(svg, widthInches, heightInches);
#else
    Q_UNUSED(bytes);
    return {};
#endif
}

QImage decodeEmf(const QByteArray &bytes)
{
#ifdef OSTREL_HAVE_EMF
    // The header's frame is in hundredths of a millimetre.
    const double widthInches = (les32(bytes, 32) - les32(bytes, 24)) / 2540.0;
    const double heightInches = (les32(bytes, 36) - les32(bytes, 28)) / 2540.0;
    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    options.nameSpace = const_cast<char *>("svg");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    QByteArray data = bytes;
    char *out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(data.data(), size_t(data.size()), &out, &length, &options);
    QByteArray svg;
    if (out) {
        if (ok)
            svg = QByteArray(out, qsizetype(length));
        std::free(out);
    }
    return svg.isEmpty() ? QImage() : renderSvg(svg, widthInches, heightInches);
#else
    Q_UNUSED(bytes);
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

QImage decode(const QByteArray &bytes)
{
    switch (kindOf(bytes)) {
    case Kind::Wmf: return decodeWmf(bytes);
    case Kind::Emf: return decodeEmf(bytes);
    case Kind::Raster: {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(kAllocationLimitMb);
        reader.setAutoTransform(true);
        return reader.read();
    }
    case Kind::Unknown: break;
    }
    return {};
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

QImage load(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return decode(file.readAll());
}

}  // namespace platform::pictures
