// A layout file as the layout commands meet it: the version probe, then the reader of that version.
// A layout that opens is saved (always as version 8.1); the saved file must open again with the same
// sheets, names and objects, and save to the very same bytes.

#include "FuzzSupport.h"

#include "layout/mdlDesign2002FileIO.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIO.h"
#include "layout/mdlDesignFileIOBasic.h"

#include <QBuffer>

namespace {

const char kTarget[] = "layout_file";

DesignFileResult readAs(int code, QIODevice &device, CDesignSheets &out)
{
    using namespace mdlDesignFileIOBasic;
    switch (code) {
    case DesignFormat40:
        return mdlDesignFileIO::readDesignFile(device, out);
    case DesignFormat50:
        return mdlDesign2002FileIO::readDesignFile(device, out);
    case DesignFormat80:
        return mdlDesign2005FileIO::readDesignFile(device, 0, out);
    case DesignFormat81:
        return mdlDesign2005FileIO::readDesignFile(device, 1, out);
    default:
        break;
    }
    return DesignFileResult::failure(0, QString());
}

QStringList sheetNames(const CDesignSheets &sheets)
{
    QStringList names;
    for (const auto &sheet : sheets)
        names << sheet->Name;
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(fuzzsupport::bytesOf(data, size));
    file.open(QIODevice::ReadOnly);
    const mdlDesignFileIOBasic::ProbeResult probe = mdlDesignFileIOBasic::probe(file);
    if (probe.code == mdlDesignFileIOBasic::DesignFormatNone)
        return 0;
    file.seek(0);

    CDesignSheets sheets;
    const DesignFileResult read = readAs(probe.code, file, sheets);
    if (!read) {
        FUZZ_EXPECT(kTarget, !read.message.isEmpty(), QString());
        return 0;
    }
    // Every sheet is found under its own name, and no two sheets share one.
    for (const auto &sheet : sheets)
        FUZZ_EXPECT(kTarget, sheets.Item(sheet->Name).get() == sheet.get(), sheet->Name);

    QByteArray saved;
    if (!mdlDesign2005FileIO::writeDesignFile(sheets, saved))
        return 0;  // a value the file cannot hold: the save is refused with a message
    QBuffer again;
    again.setData(saved);
    again.open(QIODevice::ReadOnly);
    FUZZ_EXPECT(kTarget, mdlDesignFileIOBasic::probe(again).code == mdlDesignFileIOBasic::DesignFormat81, QString());
    again.seek(0);
    CDesignSheets reopened;
    const DesignFileResult reread = mdlDesign2005FileIO::readDesignFile(again, 1, reopened);
    FUZZ_EXPECT(kTarget, reread.ok, reread.message);
    FUZZ_EXPECT(kTarget, sheetNames(reopened) == sheetNames(sheets), sheetNames(sheets).join(u'|'));
    QByteArray savedAgain;
    FUZZ_EXPECT(kTarget, mdlDesign2005FileIO::writeDesignFile(reopened, savedAgain).ok, QString());
    FUZZ_EXPECT(kTarget, savedAgain == saved, QStringLiteral("a saved layout reads back with other content"));
    return 0;
}
