#include "layout/StdPicture.h"

#include "platform/BinaryCodec.h"

#include <QBuffer>
#include <QImageReader>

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

QImage StdPicture::toImage(int allocationLimitMb) const
{
    if (m_image.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(m_image);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMb);
    return reader.read();
}
