// What the metafile converter does around its EMF library, without the library: the text taken out
// and the path brackets made plain keep a file that holds together holding together, with no shape,
// text or drawing left inside a bracket, every bracket ended once and every state restored saved
// before; and the check of the SVG the library writes passes nothing that the drawing process could
// not read. Each input is read both as an EMF and as an SVG.

#include "FuzzSupport.h"

#include "platform/MetafileCheck.h"
#include "platform/MetafileRecords.h"
#include "platform/MetafileRepair.h"
#include "platform/MetafileText.h"

#include <QXmlStreamReader>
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

// Every state restored was saved before, and is named counted back from the last one saved.
QString restoreFault(const std::vector<unsigned char> &bytes)
{
    std::int64_t depth = 0;
    for (const EmfRecordSpan &r : emfRecords(bytes.data(), bytes.size())) {
        const std::uint32_t type = le32(bytes.data() + r.at);
        if (type == EMR_SAVEDC)
            ++depth;
        if (type != EMR_RESTOREDC)
            continue;
        const std::int64_t level = r.size >= 12 ? std::int32_t(le32(bytes.data() + r.at + 8)) : 0;
        if (level >= 0 || -level > depth)
            return QStringLiteral("a restore of level %1 with %2 states saved").arg(level).arg(depth);
        depth += level;
    }
    return {};
}

void asEmf(const uint8_t *data, size_t size)
{
    if (!emfIsSound(data, size))
        return;
    std::vector<unsigned char> plain;
    FUZZ_EXPECT(kTarget, emfForTheLibrary(data, size, plain), QStringLiteral("paths not made plain"));
    FUZZ_EXPECT(kTarget, sound(plain), QStringLiteral("paths made plain"));
    const QString fault = bracketFault(plain);
    FUZZ_EXPECT(kTarget, fault.isEmpty(), fault);
    const QString restore = restoreFault(plain);
    FUZZ_EXPECT(kTarget, restore.isEmpty(), restore);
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
    asSvg(data, size);
    return 0;
}
