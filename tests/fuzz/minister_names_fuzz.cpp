// The heads' names file (MinisterNames.txt) as the addressee choice reads it, for every authority. A
// name is one field of one line: it never holds the field separator or a line break and has no blanks
// around it, whatever the file holds; indexes outside the authorities give no name.

#include "FuzzSupport.h"

#include "entry/company/mdlMinister.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const char kTarget[] = "minister_names";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    platform::programFolder::setOverride(folder.path());
    QFile file(mdlMinister::NamesFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(fuzzsupport::bytesOf(data, size)) != qint64(size))
        return 0;
    file.close();
    for (qint32 index = 0; index <= mdlMinister::Count + 1; ++index) {
        const QString name = mdlMinister::GetMinisterHeadName(index);
        if (index < 1 || index > mdlMinister::Count) {
            FUZZ_EXPECT(kTarget, name.isEmpty(), name);
            continue;
        }
        FUZZ_EXPECT(kTarget, !name.contains(u'|') && !name.contains(u'\n') && !name.contains(u'\r'), name);
        FUZZ_EXPECT(kTarget, name == name.trimmed(), name);
    }
    return 0;
}
