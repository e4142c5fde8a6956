// A picture file as a background path or the picture row's file choice meets it: the kind by its
// signature; for a metafile the checks and then the converter process; Qt's readers under their
// allocation limit for the rest. A picture that shows is bounded, and a picture object made from the
// file reads back from its stored bytes as the very picture shown (or the file is refused).

#include "FuzzSupport.h"

#include "layout/StdPicture.h"
#include "platform/PictureLoader.h"

#include <algorithm>

namespace {

const char kTarget[] = "picture_file";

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
        limits.drawMilliseconds = 4000;
        setDefaultConverterLimits(limits);
        return true;
    }();
    Q_UNUSED(limited);
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const Kind kind = kindOf(bytes);
    const QImage shown = decode(bytes);
    if (shown.isNull())
        return 0;
    FUZZ_EXPECT(kTarget, kind != Kind::Unknown, sizeText(shown));
    if (kind == Kind::Wmf || kind == Kind::Emf)
        FUZZ_EXPECT(kTarget, std::max(shown.width(), shown.height()) <= kMaxMetafileSide, sizeText(shown));
    FUZZ_EXPECT(kTarget, shown.sizeInBytes() <= qint64(kAllocationLimitMb) * 1024 * 1024, sizeText(shown));

    const auto picture = StdPicture::fromPictureFile(bytes);
    if (!picture)
        return 0;
    const QImage back = StdPicture::fromStoredBytes(picture->storedBytes())->toImage();
    FUZZ_EXPECT(kTarget, back.size() == shown.size(), sizeText(shown) + QStringLiteral(" read back as ") + sizeText(back));
    FUZZ_EXPECT(kTarget,
                back.convertToFormat(QImage::Format_ARGB32) == shown.convertToFormat(QImage::Format_ARGB32),
                picture->format());
    return 0;
}
