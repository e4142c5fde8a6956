// What the metafile converter does around its libraries, without them: the text taken out and the
// path brackets made plain keep an EMF that holds together holding together, with no shape, text or
// drawing left inside a bracket, every bracket ended once, every state restored one the library
// holds and every world transform stated outright; a WMF read as an EMF gives one that holds
// together and is taken as any other; and the check of the SVG the library writes passes nothing
// that the drawing process could not read. Each input is read as an EMF, a WMF and an SVG.

#include "FuzzSupport.h"

#include "platform/picture/MetafileBitmap.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileRepair.h"
#include "platform/picture/MetafileText.h"
#include "platform/picture/MetafileWmf.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {

const char kTarget[] = "metafile";

using namespace platform::metafile;

bool sound(const std::vector<unsigned char> &bytes) { return emfIsSound(bytes.data(), bytes.size()); }

// Inside a bracket only figures, moves, closed figures and state; outside, no path record but the
// uses of a path just ended.
QString bracketFault(const std::vector<unsigned char> &bytes)
{
    bool open = false, ended = false;
    for (const EmfRecordSpan &r : emfRecords(bytes.data(), bytes.size())) {
        const std::uint32_t type = le32(bytes.data() + r.at);
        const bool path = type == EMR_FILLPATH || type == EMR_STROKEANDFILLPATH || type == EMR_STROKEPATH
                          || type == EMR_SELECTCLIPPATH || type == EMR_FLATTENPATH || type == EMR_WIDENPATH
                          || type == EMR_ABORTPATH;
        if (type == EMR_BEGINPATH) {
            if (open)
                return QStringLiteral("a bracket begun inside another");
            open = true;
        } else if (type == EMR_ENDPATH) {
            if (!open)
                return QStringLiteral("a bracket ended that was not begun");
            open = false;
            ended = true;
            continue;
        } else if (open && (type == EMR_RECTANGLE || type == EMR_ELLIPSE || type == EMR_ROUNDRECT || type == EMR_EXTTEXTOUTA
                            || type == EMR_EXTTEXTOUTW || type == EMR_EOF || path)) {
            return QStringLiteral("record %1 inside a bracket").arg(type);
        } else if (!open && (type == EMR_CLOSEFIGURE || (path && !ended))) {
            return QStringLiteral("record %1 outside a bracket").arg(type);
        }
        if (path)
            ended = type == EMR_FLATTENPATH || type == EMR_WIDENPATH;
    }
    return open ? QStringLiteral("a bracket never ended") : QString();
}

// Every state restored names one of the library's copies, counted back from the last one saved (the
// library keeps a copy of every state it is handed), and every state it is handed is restored (none
// is kept for nothing; a copy may be restored again, where the state is saved again unchanged);
// each world transform is stated outright, and holds; the mapping is stated as GDI holds it, with no
// scale of the extents and extents (none of them 0) only in an isotropic or anisotropic mode.
QString stateFault(const std::vector<unsigned char> &bytes)
{
    std::vector<bool> restored;  // by copy, the first saved first
    std::int32_t mode = 1;
    for (const EmfRecordSpan &r : emfRecords(bytes.data(), bytes.size())) {
        const std::uint32_t type = le32(bytes.data() + r.at);
        auto field = [&](std::size_t k) { return r.size >= 12 + 4 * k ? std::int32_t(le32(bytes.data() + r.at + 8 + 4 * k)) : 0; };
        if (type == EMR_SAVEDC)
            restored.push_back(false);
        if (type == EMR_SETMAPMODE)
            mode = field(0);
        if (type == EMR_SCALEVIEWPORTEXTEX || type == EMR_SCALEWINDOWEXTEX)
            return QStringLiteral("a scale of the extents handed");
        if ((type == EMR_SETWINDOWEXTEX || type == EMR_SETVIEWPORTEXTEX) && ((mode != 7 && mode != 8) || field(0) == 0 || field(1) == 0))
            return QStringLiteral("extents %1 × %2 handed in map mode %3").arg(field(0)).arg(field(1)).arg(mode);
        if (type == EMR_MODIFYWORLDTRANSFORM)
            return QStringLiteral("a world transform handed as a change");
        WorldTransform world;
        if (type == EMR_SETWORLDTRANSFORM && !worldTransformed(type, bytes.data() + r.at, r.size, world))
            return QStringLiteral("a world transform that does not hold");
        if (type != EMR_RESTOREDC)
            continue;
        const std::int64_t copies = std::int64_t(restored.size());
        const std::int64_t level = r.size >= 12 ? std::int32_t(le32(bytes.data() + r.at + 8)) : 0;
        if (level >= 0 || -level > copies)
            return QStringLiteral("a restore of level %1 with %2 states saved").arg(level).arg(copies);
        restored[std::size_t(copies + level)] = true;
    }
    const auto never = std::count(restored.begin(), restored.end(), false);
    return never == 0 ? QString() : QStringLiteral("%1 of %2 states saved never restored").arg(never).arg(restored.size());
}

// The rewrites refuse a file that would hand the library more saved states than it has copies of, or
// cost its object table more than the file's bytes allow; neither fits in fewer bytes than this.
constexpr size_t kFewestBytesRefused = 256 * 1024;

void asEmf(const uint8_t *given, size_t givenSize)
{
    if (!emfIsSound(given, givenSize))
        return;
    // The header's counts are claims: what follows the check reads the file with them made those
    // of its records.
    const std::vector<unsigned char> counted = emfWithCountsOfItsRecords(given, givenSize);
    FUZZ_EXPECT(kTarget, sound(counted), QStringLiteral("the header's counts made those of its records"));
    if (!sound(counted))
        return;
    const uint8_t *data = counted.data();
    const size_t size = counted.size();
    const std::vector<unsigned char> bitmapsSound = emfWithSoundBitmaps(data, size);
    // Sound, unless what it left out was all it drew besides EMF+ records.
    FUZZ_EXPECT(kTarget, sound(bitmapsSound) || bitmapsSound.size() < std::size_t(le32(data + 48)),
                QStringLiteral("records of unsound bitmaps left out"));
    std::vector<unsigned char> plain;
    const bool rewritten = emfForTheLibrary(data, size, plain);
    if (!rewritten && size >= kFewestBytesRefused)
        return;
    FUZZ_EXPECT(kTarget, rewritten, QStringLiteral("paths not made plain"));
    FUZZ_EXPECT(kTarget, sound(plain), QStringLiteral("paths made plain"));
    const QString fault = bracketFault(plain);
    FUZZ_EXPECT(kTarget, fault.isEmpty(), fault);
    const QString state = stateFault(plain);
    FUZZ_EXPECT(kTarget, state.isEmpty(), state);
    // As the converter runs it: the text taken out first, any first records of the rest.
    EmfWithoutText emf;
    if (!emfWithoutText(data, size, emf))
        return;
    const std::vector<EmfRecordSpan> records = emfRecords(emf.bytes.data(), emf.bytes.size());
    FUZZ_EXPECT(kTarget, records.size() >= 2, QStringLiteral("records of the EMF without its text"));
    const std::vector<EmfRecordSpan> first(records.begin(), records.begin() + std::ptrdiff_t(records.size() / 2 + 1));
    for (const std::vector<EmfRecordSpan> &some : {records, first}) {
        const std::vector<unsigned char> part = emfOfRecords(emf.bytes.data(), some);
        FUZZ_EXPECT(kTarget, sound(part), QStringLiteral("%1 of %2 records").arg(some.size()).arg(records.size()));
        FUZZ_EXPECT(kTarget, emfForTheLibrary(part.data(), part.size(), plain) && sound(plain),
                    QStringLiteral("paths of %1 records made plain").arg(some.size()));
    }
}

// A WMF read as an EMF gives one that holds together, which the EMF path then takes as it takes
// any other.
void asWmf(const uint8_t *data, size_t size)
{
    if (!wmfIsSound(data, size))
        return;
    std::vector<unsigned char> emf;
    // Refused only where it would grow past what its bytes allow (a large region drawn over and
    // over).
    if (!emfOfWmf(data, size, emf))
        return;
    FUZZ_EXPECT(kTarget, sound(emf), QStringLiteral("the EMF of a WMF"));
    if (sound(emf))
        asEmf(emf.data(), emf.size());
}

void asSvg(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (!svgIsWellFormed(text))
        return;
    QXmlStreamReader reader(fuzzsupport::bytesOf(data, size));
    reader.setNamespaceProcessing(true);
    while (!reader.atEnd())
        reader.readNext();
    FUZZ_EXPECT(kTarget, !reader.hasError(), reader.errorString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    asEmf(data, size);
    asWmf(data, size);
    asSvg(data, size);
    return 0;
}
