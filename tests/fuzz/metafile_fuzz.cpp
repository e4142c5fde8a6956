// The metafile player under the sanitizers: each input read as an EMF, and as a WMF through the EMF
// Windows makes of it (which holds together, its saves and restores in step with the states it
// keeps) and through the EMF it carries, is drawn or refused within the budget of its bytes,
// without a fault: on a small canvas, and at its own frame as the drawing process draws it (a text
// or a clip may fail only at the size the file asks for). Replaying the corpus, each input is also
// handed to the drawing process itself, as the program hands it a picture, which ends with a status
// of its own on every one: never by a signal.

#include "FuzzSupport.h"

#include "platform/picture/EmfPlayer.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileWmf.h"
#include "platform/picture/PictureLoader.h"

#include <QImage>
#include <algorithm>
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

// The picture at its own frame, within the side the program draws pictures at.
void drawAtItsFrame(const uint8_t *data, size_t size, bool wmf)
{
    const QImage image = drawMetafile(data, size, wmf, platform::pictures::kMaxMetafileSide);
    FUZZ_EXPECT(kTarget, std::max(image.width(), image.height()) <= platform::pictures::kMaxMetafileSide,
                QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
}

// The drawing process, under the limits the program sets it, ends the way it chooses.
void drawInItsProcess(const uint8_t *data, size_t size, platform::pictures::Kind kind)
{
    if (!fuzzsupport::replaying() || !platform::pictures::metafilesSupported(kind))
        return;
    platform::pictures::Conversion conversion(fuzzsupport::bytesOf(data, size), kind);
    conversion.start();
    conversion.waitForFinished();
    FUZZ_EXPECT(kTarget, !conversion.drawingCrashed(),
                QStringLiteral("the drawing process of the %1 ended by a signal").arg(QLatin1String(kind == platform::pictures::Kind::Wmf ? "WMF" : "EMF")));
}

void asEmf(const uint8_t *data, size_t size)
{
    if (!emfIsSound(data, size))
        return;
    play(data, size, size);
    drawAtItsFrame(data, size, false);
    drawInItsProcess(data, size, platform::pictures::Kind::Emf);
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
    if (emfOfWmf(data, size, emf)) {
        const bool sound = emfIsSound(emf.data(), emf.size());
        FUZZ_EXPECT(kTarget, sound, QStringLiteral("the EMF of a WMF"));
        const QString fault = stateFault(emf);
        FUZZ_EXPECT(kTarget, fault.isEmpty(), fault);
        if (sound)
            play(emf.data(), emf.size(), size);
    }
    // Drawn whichever way it is read: the EMF it carries is drawn even where its own records
    // would not be.
    drawAtItsFrame(data, size, true);
    drawInItsProcess(data, size, platform::pictures::Kind::Wmf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    asEmf(data, size);
    asWmf(data, size);
    return 0;
}
