// A picture file as a background path or the picture row's file choice meets it: the kind by its
// signature; for a metafile the checks and then the drawing process; for the rest the reader of
// the format the signature names, within what the file's bytes may cost. A picture that shows is
// bounded (a raster picture by its bytes, and read pixel for pixel the same a second time), and a
// picture object made from the file reads back from its stored bytes as the very picture shown (or
// the file is refused). A PNG (also an icon's) reaches its reader with only the chunks its pixels are
// drawn from, its image data counted as zlib inflates them, and a picture object stores no other
// chunk; nor does it store a JPEG's segments that its reader is not given. No pixel of a picture
// of colour indexes, shown or read back, names a colour past its table.

#include "FuzzSupport.h"
#include "support/ColourIndexes.h"

#include "layout/StdPicture.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileWmf.h"
#include "platform/picture/PictureLoader.h"

#include <QList>
#include <QtEndian>
#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kTarget[] = "picture_file";

// A WMF that holds together gives an EMF that holds together, which the player then draws.
void checkMetafileAsThePlayerGetsIt(const QByteArray &bytes, platform::pictures::Kind kind)
{
    using namespace platform::metafile;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto n = std::size_t(bytes.size());
    if (kind == platform::pictures::Kind::Wmf && wmfIsSound(p, n)) {
        std::vector<unsigned char> out;
        if (emfOfWmf(p, n, out))
            FUZZ_EXPECT(kTarget, emfIsSound(out.data(), out.size()), QStringLiteral("the EMF of a WMF"));
    }
}

// The chunks of a PNG: their names and the data of its image data chunks, one after the other.
struct PngParts {
    QList<QByteArray> names;
    QByteArray imageData;
};
PngParts pngParts(const QByteArray &png)
{
    PngParts parts;
    for (qsizetype p = 8; p + 12 <= png.size();) {
        const qsizetype length = qsizetype(qFromBigEndian<quint32>(png.constData() + p));
        if (length < 0 || length > png.size() - p - 12)
            break;
        parts.names.append(png.mid(p + 4, 4));
        if (parts.names.last() == "IDAT")
            parts.imageData += png.mid(p + 8, length);
        p += 12 + length;
    }
    return parts;
}

bool drawnChunk(const QByteArray &name)
{
    return name == "IHDR" || name == "PLTE" || name == "tRNS" || name == "pHYs" || name == "IDAT" || name == "IEND";
}

// What the PNG reader is given holds only the chunks pixels are drawn from, and where its image data
// are a whole zlib stream within their allowance, they were counted as zlib inflates them.
void checkPngAsTheReaderGetsIt(const QByteArray &bytes)
{
    using namespace platform::pictures;
    const QByteArray drawable = drawableBytes(bytes);
    // An icon's first entry: where its picture lies, and how long it is.
    const QByteArray png = rasterFormat(drawable) == "ico"
                               ? drawable.mid(qFromLittleEndian<quint32>(drawable.constData() + 18),
                                              qFromLittleEndian<quint32>(drawable.constData() + 14))
                               : drawable;
    if (rasterFormat(png) != "png")
        return;
    const PngParts parts = pngParts(png);
    for (const QByteArray &name : parts.names)
        FUZZ_EXPECT(kTarget, drawnChunk(name), QString::fromLatin1(name));
    const RasterClaim claim = rasterClaim(drawable);
    if (claim.damaged || claim.work == 0 || claim.work > claim.workAllowance)
        return;
    QByteArray stream(4, '\0');
    qToBigEndian<quint32>(quint32(claim.work), stream.data());
    const QByteArray inflated = qUncompress(stream + parts.imageData);
    if (!inflated.isEmpty())
        FUZZ_EXPECT(kTarget, inflated.size() == claim.work, QStringLiteral("%1 counted, %2 inflated").arg(claim.work).arg(inflated.size()));
}

QString sizeText(const QImage &image)
{
    return QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace platform::pictures;
    // A conversion that runs to its limits is a picture that cannot be read, not a hang: the limits
    // end it within the time libFuzzer gives an input.
    static const bool limited = [] {
        ConverterLimits limits;
        limits.milliseconds = 4000;
        setDefaultConverterLimits(limits);
        return true;
    }();
    Q_UNUSED(limited);
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const Kind kind = kindOf(bytes);
    checkMetafileAsThePlayerGetsIt(bytes, kind);
    checkPngAsTheReaderGetsIt(bytes);
    const QImage shown = decode(bytes);
    if (shown.isNull())
        return 0;
    FUZZ_EXPECT(kTarget, kind != Kind::Unknown, sizeText(shown));
    if (kind == Kind::Wmf || kind == Kind::Emf)
        FUZZ_EXPECT(kTarget, std::max(shown.width(), shown.height()) <= kMaxMetafileSide, sizeText(shown));
    FUZZ_EXPECT(kTarget, shown.sizeInBytes() <= qint64(kAllocationLimitMb) * 1024 * 1024, sizeText(shown));
    FUZZ_EXPECT(kTarget, testsupport::indexesWithinColourTable(shown), sizeText(shown) + QStringLiteral(" past its colours"));
    if (kind == Kind::Raster) {
        FUZZ_EXPECT(kTarget, shown.sizeInBytes() <= rasterClaim(drawableBytes(bytes)).budget, sizeText(shown));
        // Every pixel is the decoder's: a second reading, into memory that held something else, makes
        // the very same picture.
        fuzzsupport::dirtyFreedMemory(shown.sizeInBytes());
        const QImage again = readRaster(bytes);
        FUZZ_EXPECT(kTarget, fuzzsupport::sameImage(again, shown),
                    sizeText(shown) + QStringLiteral(" read otherwise a second time"));
    }

    const auto picture = StdPicture::fromPictureFile(bytes);
    if (!picture)
        return 0;
    if (picture->format() == QStringLiteral("PNG"))
        for (const QByteArray &name : pngParts(picture->imageBytes()).names)
            FUZZ_EXPECT(kTarget, drawnChunk(name), QStringLiteral("stored ") + QString::fromLatin1(name));
    if (picture->format() == QStringLiteral("JPG"))
        FUZZ_EXPECT(kTarget, drawableBytes(picture->imageBytes()) == picture->imageBytes(),
                    QStringLiteral("stored JPEG with segments its reader is not given"));
    const QImage back = StdPicture::fromStoredBytes(picture->storedBytes())->toImage();
    FUZZ_EXPECT(kTarget, back.size() == shown.size(), sizeText(shown) + QStringLiteral(" read back as ") + sizeText(back));
    FUZZ_EXPECT(kTarget, testsupport::indexesWithinColourTable(back), picture->format() + QStringLiteral(" read back past its colours"));
    FUZZ_EXPECT(kTarget,
                back.convertToFormat(QImage::Format_ARGB32) == shown.convertToFormat(QImage::Format_ARGB32),
                picture->format());
    return 0;
}
