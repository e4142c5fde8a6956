// The metafile player under the sanitizers: each input read as an EMF, and as a WMF through the EMF
// Windows makes of it (which holds together), is drawn or refused within the budget of its bytes,
// without a fault.

#include "FuzzSupport.h"

#include "platform/picture/EmfPlayer.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileWmf.h"

#include <QImage>
#include <vector>

namespace {

const char kTarget[] = "metafile";

using namespace platform::metafile;

void play(const unsigned char *emf, std::size_t size, std::size_t fileBytes)
{
    QImage image(96, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    DrawBudget budget(metafileAllowance(fileBytes));
    playEmf(emf, size, image, budget);
}

void asEmf(const uint8_t *data, size_t size)
{
    if (emfIsSound(data, size))
        play(data, size, size);
}

void asWmf(const uint8_t *data, size_t size)
{
    if (!wmfIsSound(data, size))
        return;
    std::vector<unsigned char> emf;
    // Refused only where it would grow past what its bytes allow (a large region drawn over and
    // over).
    if (!emfOfWmf(data, size, emf))
        return;
    const bool sound = emfIsSound(emf.data(), emf.size());
    FUZZ_EXPECT(kTarget, sound, QStringLiteral("the EMF of a WMF"));
    if (sound)
        play(emf.data(), emf.size(), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    asEmf(data, size);
    asWmf(data, size);
    return 0;
}
