// The metafile player under the sanitizers: each input read as an EMF, and as a WMF through the EMF
// Windows makes of it (which holds together, its saves and restores in step with the states it
// keeps) and through the EMF it carries, is drawn or refused within the budget of its bytes,
// without a fault.

#include "FuzzSupport.h"

#include "platform/picture/EmfPlayer.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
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

// Every restore an EMF of a WMF hands on counts back to a state it saved, and its saves nest no
// deeper than states nest.
QString stateFault(const std::vector<unsigned char> &emf)
{
    std::size_t depth = 0;
    for (std::size_t p = 0; emf.size() - p >= 8;) {
        const std::uint32_t type = le32(&emf[p]), bytes = le32(&emf[p + 4]);
        if (bytes < 8 || bytes > emf.size() - p)
            break;
        if (type == EMR_SAVEDC && ++depth > kMostSavedStates)
            return QStringLiteral("saves nested past %1").arg(kMostSavedStates);
        if (type == EMR_RESTOREDC) {
            const std::int64_t level = bytes >= 12 ? std::int32_t(le32(&emf[p + 8])) : 0;
            if (level >= 0 || std::size_t(-level) > depth)
                return QStringLiteral("a restore of level %1 with %2 states saved").arg(level).arg(depth);
            depth -= std::size_t(-level);
        }
        p += bytes;
    }
    return {};
}

void asWmf(const uint8_t *data, size_t size)
{
    if (!wmfIsSound(data, size))
        return;
    std::vector<unsigned char> emf;
    // The EMF it carries, when it carries one whole, is drawn as that EMF given alone.
    if (carriedEmf(data, size, emf)) {
        const bool sound = emf.size() <= size && emfIsSound(emf.data(), emf.size());
        FUZZ_EXPECT(kTarget, sound, QStringLiteral("the EMF a WMF carries"));
        if (sound)
            play(emf.data(), emf.size(), emf.size());
    }
    // Refused only where it would grow past what its bytes allow (a large region drawn over and
    // over).
    if (!emfOfWmf(data, size, emf))
        return;
    const bool sound = emfIsSound(emf.data(), emf.size());
    FUZZ_EXPECT(kTarget, sound, QStringLiteral("the EMF of a WMF"));
    const QString fault = stateFault(emf);
    FUZZ_EXPECT(kTarget, fault.isEmpty(), fault);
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
