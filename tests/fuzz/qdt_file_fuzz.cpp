// The sibling product's converted file (.qdt) as the import reads it, with and without the company's
// other items. A file that does not read says why; a failed read through the path form leaves the
// records as they were.

#include "FuzzSupport.h"

#include "import/mdlQdtFileIO.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const char kTarget[] = "qdt_file";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    for (qint32 withOther : {0, 1}) {
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        QdtRecordSet set;
        const DataFileResult read = mdlQdtFileIO::ReadQdtFile(file, withOther, set);
        if (!read)
            FUZZ_EXPECT(kTarget, !read.text().isEmpty(), QString());
    }

    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("input.qdt"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return 0;
    out.close();
    gQdtRecords = QdtRecordSet();
    gQdtRecords.gQdtKihonData.CorpName[0] = QStringLiteral("前からの会社");
    if (!mdlQdtFileIO::ReadQdtFile(path, 1))
        FUZZ_EXPECT(kTarget, gQdtRecords.gQdtKihonData.CorpName[0] == QStringLiteral("前からの会社"), QString());
    return 0;
}
