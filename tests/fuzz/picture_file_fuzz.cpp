// A picture file as a background path or the picture row's file choice meets it: the kind by its
// signature; for a metafile the checks and then the converter process; for the rest the reader of
// the format the signature names, within what the file's bytes may cost. A picture that shows is
// bounded (a raster picture by its bytes), and a picture object made from the file reads back from
// its stored bytes as the very picture shown (or the file is refused).

#include "FuzzSupport.h"

#include "layout/StdPicture.h"
#include "platform/MetafileCheck.h"
#include "platform/MetafileText.h"
#include "platform/PictureLoader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kTarget[] = "picture_file";

// A metafile that holds together still does once its text is taken out of the libraries' reach,
// and its markers come back as the texts they stand for.
void checkMetafileAsTheLibrariesGetIt(const QByteArray &bytes, platform::pictures::Kind kind)
{
    using namespace platform::metafile;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto n = std::size_t(bytes.size());
    if (kind == platform::pictures::Kind::Wmf && wmfIsSound(p, n)) {
        std::vector<unsigned char> out;
        if (wmfWithOwnAlignment(p, n, out))
            FUZZ_EXPECT(kTarget, wmfIsSound(out.data(), out.size()), QStringLiteral("WMF with its own alignment"));
    }
    if (kind == platform::pictures::Kind::Emf && emfIsSound(p, n)) {
        EmfWithoutText emf;
        if (emfWithoutText(p, n, emf)) {
            FUZZ_EXPECT(kTarget, emfIsSound(emf.bytes.data(), emf.bytes.size()), QStringLiteral("EMF without its text"));
            std::string svg;
            for (std::size_t i = 0; i < emf.texts.size(); ++i)
                svg += "<text><![CDATA[OSTRELTEXT" + std::to_string(i) + "X]]></text>";
            std::string expected;
            for (const std::string &text : emf.texts)
                expected += "<text>" + xmlEscaped(text) + "</text>";
            FUZZ_EXPECT(kTarget, emfTextRestored(svg, emf) == expected, QStringLiteral("EMF texts restored"));
        }
    }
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
        limits.drawMilliseconds = 4000;
        setDefaultConverterLimits(limits);
        return true;
    }();
    Q_UNUSED(limited);
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const Kind kind = kindOf(bytes);
    checkMetafileAsTheLibrariesGetIt(bytes, kind);
    const QImage shown = decode(bytes);
    if (shown.isNull())
        return 0;
    FUZZ_EXPECT(kTarget, kind != Kind::Unknown, sizeText(shown));
    if (kind == Kind::Wmf || kind == Kind::Emf)
        FUZZ_EXPECT(kTarget, std::max(shown.width(), shown.height()) <= kMaxMetafileSide, sizeText(shown));
    FUZZ_EXPECT(kTarget, shown.sizeInBytes() <= qint64(kAllocationLimitMb) * 1024 * 1024, sizeText(shown));
    if (kind == Kind::Raster)
        FUZZ_EXPECT(kTarget, shown.sizeInBytes() <= rasterClaim(bytes).budget, sizeText(shown));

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
