// The designer's undo snapshot as it is read back: one sheet's records. A snapshot that reads is
// written again and must read back to the same sheet, byte for byte.

#include "FuzzSupport.h"

#include "layout/basDgUndoFileIO.h"

namespace {
const char kTarget[] = "undo_snapshot";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CDesignSheet sheet;
    const DesignFileResult read = basDgUndoFileIO::readUndoSheet(fuzzsupport::bytesOf(data, size), sheet);
    if (!read) {
        FUZZ_EXPECT(kTarget, !read.message.isEmpty(), QString());
        return 0;
    }
    QByteArray saved;
    if (!basDgUndoFileIO::writeUndoSheet(sheet, saved))
        return 0;
    CDesignSheet again;
    const DesignFileResult reread = basDgUndoFileIO::readUndoSheet(saved, again);
    FUZZ_EXPECT(kTarget, reread.ok, reread.message);
    FUZZ_EXPECT(kTarget, again.Name == sheet.Name, sheet.Name);
    QByteArray savedAgain;
    FUZZ_EXPECT(kTarget, basDgUndoFileIO::writeUndoSheet(again, savedAgain).ok, QString());
    FUZZ_EXPECT(kTarget, savedAgain == saved, QStringLiteral("a snapshot reads back with other content"));
    return 0;
}
