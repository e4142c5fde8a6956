#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace platform::pictures {
enum class Outcome;
}

// The picture of a picture object. The bytes stored in a layout file are kept exactly as read and
// written back unchanged, whoever wrote them: files of the earlier editions hold the serialised
// picture of their own platform, which this program cannot rebuild, only display where a known image
// signature is found inside. Pictures placed with this program are stored in a container of our own:
//
//   "OSTRLPIC" (8 bytes), version Int16 (1), format Text ("PNG", "JPG", "BMP", "GIF"),
//   length Int32, the image file's bytes.
class StdPicture {
public:
    // A picture as a layout file stores it.
    static std::shared_ptr<StdPicture> fromStoredBytes(const QByteArray &stored);
    // A new picture from the bytes of an image file; format names the kind ("PNG", "JPG", ...).
    static std::shared_ptr<StdPicture> fromImageFile(const QByteArray &imageBytes, const QString &format);
    // A picture object's picture from the bytes of a picture file (bitmap, icon, JPEG, metafile),
    // stored so that it reads back as the picture the file shows: bitmaps, JPEG, GIF and PNG keep
    // their own bytes when those do (a PNG only the chunks its pixels are drawn from: no text, no
    // colour profile), anything else is stored as PNG, without the image's texts. Null when the file
    // shows no picture, when what would be stored does not read back as it, or when a raster file
    // whose picture is to be stored as PNG does not give the same pixels at a second reading;
    // outcome, when given, says why there is none (the user may have given up waiting for a
    // metafile's conversion).
    static std::shared_ptr<StdPicture> fromPictureFile(const QByteArray &fileBytes,
                                                       platform::pictures::Outcome *outcome = nullptr);
    // A picture from an image (a scan), stored as PNG; null when it cannot be stored so that it reads
    // back as the same picture.
    static std::shared_ptr<StdPicture> fromImage(const QImage &image);

    const QByteArray &storedBytes() const { return m_stored; }
    // Whether the bytes are in our own container.
    bool isOwnContainer() const { return m_own; }
    // The format of the image inside ("PNG", "JPG", "GIF", "BMP"), empty when none is recognised.
    QString format() const { return m_format; }
    // The image file's bytes: the container's content, or the bytes from a recognised signature on.
    QByteArray imageBytes() const { return m_image; }
    bool hasImage() const { return !m_image.isEmpty(); }
    // The decoded image (null when there is none or it cannot be decoded); allocationLimitMb bounds the
    // memory a hostile header can make the decoder take. Decoded once: every later call (every draw
    // of the picture object) hands out the same image.
    QImage toImage(int allocationLimitMb = 256) const;

    static const QByteArray &containerMagic();

private:
    QByteArray m_stored;
    QByteArray m_image;
    QString m_format;
    bool m_own = false;
    // The image as toImage decoded it, under the limit it was decoded with.
    mutable QImage m_decoded;
    mutable int m_decodedLimitMb = -1;
};
