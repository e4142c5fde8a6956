#include "layout/StdPicture.h"

#include "platform/BinaryCodec.h"
#include "platform/picture/PictureLoader.h"

#include <QBuffer>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

struct Signature {
    QByteArray bytes;
    const char *format;
};

qint32 le32(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return -1;
    return qint32(quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
                  | quint32(quint8(b[at + 3])) << 24);
}

// "BM" appears by chance in any byte run; a bitmap file header is only taken when its DIB header
// size is one of the known ones.
bool plausibleBitmap(const QByteArray &b, qsizetype at)
{
    const qint32 dib = le32(b, at + 14);
    return dib == 12 || dib == 40 || dib == 52 || dib == 56 || dib == 108 || dib == 124;
}

// The earliest known image signature in the bytes; -1 when there is none.
qsizetype findImage(const QByteArray &b, QString *format)
{
    static const Signature signatures[] = {
        {QByteArray("\x89PNG\r\n\x1a\n", 8), "PNG"},
        {QByteArray("\xFF\xD8\xFF", 3), "JPG"},
        {QByteArray("GIF87a"), "GIF"},
        {QByteArray("GIF89a"), "GIF"},
    };
    qsizetype best = -1;
    for (const Signature &s : signatures) {
        const qsizetype at = b.indexOf(s.bytes);
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            *format = QString::fromLatin1(s.format);
        }
    }
    qsizetype from = 0;
    while (true) {
        const qsizetype at = b.indexOf("BM", from);
        if (at < 0 || (best >= 0 && at >= best))
            break;
        if (plausibleBitmap(b, at)) {
            best = at;
            *format = QStringLiteral("BMP");
            break;
        }
        from = at + 1;
    }
    return best;
}

// The resolution a picture is drawn at: an image that names none is drawn at 96 dots per inch.
double drawnDpm(int dpm) { return dpm > 0 ? dpm : 96 / 0.0254; }

// Whether two images show the same pixels. Images of one format are compared as they are (a row's
// bytes at a time where QImage would look up every pixel of a palette); others a band of rows at a
// time, so that a page scan is not copied whole twice over.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    const bool indexed = a.format() == QImage::Format_Mono || a.format() == QImage::Format_MonoLSB
                         || a.format() == QImage::Format_Indexed8;
    if (a.format() == b.format() && !(indexed && a.colorTable() == b.colorTable()))
        return a == b;
    if (a.format() == b.format()) {
        const qsizetype bits = qsizetype(a.width()) * a.depth();
        const qsizetype whole = bits / 8;
        const int rest = int(bits % 8);
        // The bits of a row's last byte that are pixels: the high ones for Mono, the low ones else.
        const uchar mask = a.format() == QImage::Format_Mono ? uchar(0xFF << (8 - rest)) : uchar((1 << rest) - 1);
        for (int y = 0; y < a.height(); ++y) {
            const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
            if (std::memcmp(p, q, size_t(whole)) != 0 || (rest && ((p[whole] ^ q[whole]) & mask)))
                return false;
        }
        return true;
    }
    constexpr int kBand = 64;
    for (int y = 0; y < a.height(); y += kBand) {
        const int rows = std::min(kBand, a.height() - y);
        if (a.copy(0, y, a.width(), rows).convertToFormat(QImage::Format_ARGB32)
            != b.copy(0, y, b.width(), rows).convertToFormat(QImage::Format_ARGB32))
            return false;
    }
    return true;
}

// Whether two decodes of one file made the same image.
bool sameDecode(const QImage &a, const QImage &b)
{
    return a.format() == b.format() && a.colorTable() == b.colorTable() && samePixels(a, b);
}

// Whether a stored picture reads back as the picture shown: the same pixels at the same size, drawn
// at the same resolution.
bool readsBackAs(const StdPicture &stored, const QImage &shown)
{
    const QImage back = stored.toImage();
    if (back.isNull() || back.size() != shown.size())
        return false;
    for (const auto &[a, b] : {std::pair{back.dotsPerMeterX(), shown.dotsPerMeterX()},
                               std::pair{back.dotsPerMeterY(), shown.dotsPerMeterY()}})
        if (std::abs(drawnDpm(a) - drawnDpm(b)) > 1)
            return false;
    return samePixels(back, shown);
}

// The container's name for a raster format whose own bytes a picture object may keep.
const char *storedFormat(const QByteArray &format)
{
    return format == "bmp" ? "BMP" : format == "jpeg" ? "JPG" : format == "gif" ? "GIF" : format == "png" ? "PNG" : nullptr;
}

}  // namespace

const QByteArray &StdPicture::containerMagic()
{
    static const QByteArray magic("OSTRLPIC");
    return magic;
}

std::shared_ptr<StdPicture> StdPicture::fromStoredBytes(const QByteArray &stored)
{
    auto pic = std::make_shared<StdPicture>();
    pic->m_stored = stored;
    if (stored.startsWith(containerMagic())) {
        platform::BinaryReader r(stored.mid(containerMagic().size()));
        const qint16 version = r.readInteger();
        const QString format = r.readString();
        const qint32 length = r.readLong();
        if (r.ok() && version == 1 && length >= 0 && length <= r.remaining()) {
            pic->m_own = true;
            pic->m_format = format;
            pic->m_image = r.readBytes(length);
            return pic;
        }
    }
    QString format;
    const qsizetype at = findImage(stored, &format);
    if (at >= 0) {
        pic->m_format = format;
        pic->m_image = stored.mid(at);
    }
    return pic;
}

std::shared_ptr<StdPicture> StdPicture::fromImageFile(const QByteArray &imageBytes, const QString &format)
{
    platform::BinaryWriter w;
    w.writeBytes(containerMagic());
    w.writeInteger(1);
    w.writeString(format.toUpper());
    w.writeLong(qint32(imageBytes.size()));
    w.writeBytes(imageBytes);
    auto pic = std::make_shared<StdPicture>();
    pic->m_stored = w.data();
    pic->m_own = true;
    pic->m_format = format.toUpper();
    pic->m_image = imageBytes;
    return pic;
}

std::shared_ptr<StdPicture> StdPicture::fromPictureFile(const QByteArray &fileBytes, platform::pictures::Outcome *outcome)
{
    const platform::pictures::Picture decoded = platform::pictures::decodePicture(fileBytes);
    if (outcome)
        *outcome = decoded.outcome;
    const QImage &shown = decoded.image;
    if (shown.isNull())
        return nullptr;
    if (const char *own = storedFormat(platform::pictures::rasterFormat(fileBytes))) {
        // A PNG or JPEG is stored as its reader saw it: without its text, comments and notes.
        auto pic = fromImageFile(platform::pictures::drawableBytes(fileBytes), QString::fromLatin1(own));
        if (readsBackAs(*pic, shown))
            return pic;
    }
    // What is stored from here on is the picture shown itself, and a reader may have left pixels of
    // it as the memory held them (its file's own bytes then read back otherwise): it is stored only
    // when the file gives the same pixels again.
    if (platform::pictures::kindOf(fileBytes) == platform::pictures::Kind::Raster
        && !sameDecode(platform::pictures::readRaster(fileBytes), shown)) {
        if (outcome)
            *outcome = platform::pictures::Outcome::Unreadable;
        return nullptr;
    }
    auto pic = fromImage(shown);
    if (!pic && outcome)
        *outcome = platform::pictures::Outcome::Unreadable;
    return pic;
}

std::shared_ptr<StdPicture> StdPicture::fromImage(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    QImage stored = image;
    // PNG keeps a resolution only when there is one; without it the picture is drawn at 96 dpi.
    if (stored.dotsPerMeterX() <= 0 || stored.dotsPerMeterY() <= 0) {
        stored.setDotsPerMeterX(int(std::lround(drawnDpm(stored.dotsPerMeterX()))));
        stored.setDotsPerMeterY(int(std::lround(drawnDpm(stored.dotsPerMeterY()))));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.save(&buffer, "PNG"))
        return nullptr;
    // The writer also writes the image's texts (a reader's notes, an icon's depth) and its colour
    // space, none of which is drawn: the picture keeps its pixels alone.
    auto pic = fromImageFile(platform::pictures::drawableBytes(png), QStringLiteral("PNG"));
    return readsBackAs(*pic, image) ? pic : nullptr;
}

QImage StdPicture::toImage(int allocationLimitMb) const
{
    if (m_image.isEmpty())
        return QImage();
    if (m_decodedLimitMb != allocationLimitMb) {
        m_decoded = platform::pictures::readRaster(m_image, allocationLimitMb, false);
        m_decodedLimitMb = allocationLimitMb;
    }
    return m_decoded;
}
