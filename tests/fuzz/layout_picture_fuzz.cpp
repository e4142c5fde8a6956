// A picture object's bytes as a layout file holds them: kept exactly, to be written back unchanged;
// the image found in them is read within the allocation limit and what its bytes may cost, the same
// at every reading (pixel for pixel, into memory that held something else), and a picture object
// made anew from that image reads back as it (or is refused: PNG holds no picture a million pixels
// high). No pixel of a picture of colour indexes names a colour past its table.

#include "FuzzSupport.h"
#include "support/ColourIndexes.h"

#include "layout/StdPicture.h"
#include "platform/picture/PictureLoader.h"

namespace {

const char kTarget[] = "layout_picture";

bool samePicture(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const auto picture = StdPicture::fromStoredBytes(bytes);
    FUZZ_EXPECT(kTarget, picture->storedBytes() == bytes, QString());
    const QImage image = picture->toImage(platform::pictures::kAllocationLimitMb);
    if (image.isNull())
        return 0;
    FUZZ_EXPECT(kTarget, image.sizeInBytes() <= qint64(platform::pictures::kAllocationLimitMb) * 1024 * 1024,
                picture->format());
    FUZZ_EXPECT(kTarget, image.sizeInBytes() <= platform::pictures::rasterClaim(platform::pictures::drawableBytes(picture->imageBytes())).budget,
                picture->format());
    FUZZ_EXPECT(kTarget, testsupport::indexesWithinColourTable(image), picture->format() + QStringLiteral(" past its colours"));
    // A second reading, into memory that held something else, makes the very same picture.
    fuzzsupport::dirtyFreedMemory(image.sizeInBytes());
    const QImage again = StdPicture::fromStoredBytes(bytes)->toImage();
    FUZZ_EXPECT(kTarget, fuzzsupport::sameImage(again, image),
                picture->format() + QStringLiteral(" read otherwise a second time"));
    const auto anew = StdPicture::fromImage(image);
    if (!anew)
        return 0;
    const QImage anewBack = StdPicture::fromStoredBytes(anew->storedBytes())->toImage();
    FUZZ_EXPECT(kTarget, samePicture(anewBack, image), picture->format());
    FUZZ_EXPECT(kTarget, testsupport::indexesWithinColourTable(anewBack), picture->format() + QStringLiteral(" stored anew past its colours"));
    return 0;
}
