// A company data file as the open command meets it: the header decides the format, the reader of
// that format reads the rest into fresh records. A file that opens is then saved in the current
// format, and what was saved must open again and save to the very same bytes.

#include "FuzzSupport.h"

#include "data/legacy/DataFileVersion.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlData2005FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"

#include <QBuffer>

namespace {

const char kTarget[] = "data_file";

// The records of a new document, which every read starts from.
const RecordSet &newDocument()
{
    static const RecordSet set = [] {
        RecordSet s;
        mdlInitialize::InitAllData(s);
        return s;
    }();
    return set;
}

DataFileResult readAs(mdlDataFileIOBasic::DataFileVersion version, QIODevice &device, RecordSet &set,
                      DataFileHeader &header)
{
    using namespace mdlDataFileIOBasic;
    switch (version) {
    case dfv98:
        return mdlDataFileIO::LoadDataFile98(device, set, &header);
    case dfv40:
    case dfv41:
        return mdlDataFileIO::LoadDataFile2000(device, set, &header);
    case dfv50:
        return mdlData2002FileIO::LoadDataFile2002(device, set, &header);
    case dfv80:
        return mdlData2005FileIO::LoadDataFile80(device, set, &header);
    case dfv81:
        return mdlData2005FileIO::LoadDataFile81(device, set, &header);
    case dfv90:
    case dfv91:
    case dfv92:
        return mdlData2007FileIO::LoadDataFile2007(device, int(version - dfv90), set, &header);
    case dfvUnknown:
        break;
    }
    return DataFileResult::success();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(fuzzsupport::bytesOf(data, size));
    file.open(QIODevice::ReadOnly);
    const mdlDataFileIOBasic::DataFileProbe probe = mdlDataFileIOBasic::ProbeHeader(file, QStringLiteral("x.qns"));
    if (probe.version == mdlDataFileIOBasic::dfvUnknown) {
        FUZZ_EXPECT(kTarget, !probe.message.isEmpty() || probe.errorNumber == 0, QString());
        return 0;
    }
    file.seek(0);

    RecordSet set = newDocument();
    DataFileHeader header;
    const DataFileResult read = readAs(probe.version, file, set, header);
    if (!read) {
        FUZZ_EXPECT(kTarget, !read.text().isEmpty(), QString());
        return 0;
    }

    // Saved as the current format, under the header a save writes (the staff are already in display
    // order after a read).
    mdlData2007FileIO::SetHeader2007(header);
    QByteArray saved;
    if (!mdlData2007FileIO::EncodeDataFile2007(set, header, saved)) {
        return 0;  // a text the file cannot hold: the save is refused with a message, nothing is lost
    }
    QBuffer again;
    again.setData(saved);
    again.open(QIODevice::ReadOnly);
    FUZZ_EXPECT(kTarget, mdlDataFileIOBasic::ProbeHeader(again, QStringLiteral("x.qns")).version
                             == mdlDataFileIOBasic::dfv92,
                QString());
    again.seek(0);
    RecordSet reopened = newDocument();
    DataFileHeader reopenedHeader;
    const DataFileResult reread = mdlData2007FileIO::LoadDataFile2007(again, 2, reopened, &reopenedHeader);
    FUZZ_EXPECT(kTarget, reread.ok(), reread.text());
    QByteArray savedAgain;
    FUZZ_EXPECT(kTarget, mdlData2007FileIO::EncodeDataFile2007(reopened, reopenedHeader, savedAgain).ok(), QString());
    FUZZ_EXPECT(kTarget, savedAgain == saved, QStringLiteral("a saved file reads back with other content"));
    return 0;
}
