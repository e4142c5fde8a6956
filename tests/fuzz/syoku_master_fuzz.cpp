// The job-title master (syoku.mst) as the program reads it at start. A master that reads is written
// as the master dialog saves it and must read back with the same titles, which the file then holds
// byte for byte again. A damaged master says why.

#include "FuzzSupport.h"

#include "data/mdlMaster.h"

#include <QBuffer>

namespace {

const char kTarget[] = "syoku_master";

DataFileResult readTitles(const QByteArray &bytes, QStringList &titles)
{
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return mdlMaster::ReadSyokuMaster(file, titles);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList titles;
    const DataFileResult read = readTitles(fuzzsupport::bytesOf(data, size), titles);
    if (!read) {
        FUZZ_EXPECT(kTarget, !read.text().isEmpty(), QString());
        return 0;
    }
    QByteArray saved;
    if (!mdlMaster::EncodeSyokuMaster(titles, saved))
        return 0;  // a title the file cannot hold: the save is refused with a message
    QStringList reread;
    const DataFileResult again = readTitles(saved, reread);
    FUZZ_EXPECT(kTarget, again.ok(), again.text());
    FUZZ_EXPECT(kTarget, reread == titles, titles.join(u'|') + QStringLiteral(" / ") + reread.join(u'|'));
    QByteArray savedAgain;
    FUZZ_EXPECT(kTarget, mdlMaster::EncodeSyokuMaster(reread, savedAgain).ok(), QString());
    FUZZ_EXPECT(kTarget, savedAgain == saved, QString());
    return 0;
}
