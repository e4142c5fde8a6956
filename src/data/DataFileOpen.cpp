/*
 * Reads a whole data file into a Document kept apart from the current records, and only
 * afterwards, through MakeCurrent, makes it current. readerOf picks the format's device reader and
 * whether an overwrite must ask before writing the newest format; ReadDocument resets the
 * document's records to new-document values, runs the reader through datafileio::ReadPath and, on
 * success, widens two readings of every MeiboRecord. ReadDataFile does both steps at once.
 */
#include "data/DataFileOpen.h"

#include "data/DataFileIO.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlData2005FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "platform/WidthConv.h"

namespace DataFileOpen {

namespace {

using mdlDataFileIOBasic::DataFileVersion;

// A Reader with no read, as readerOf gives for dfvUnknown, stands for a version no reader handles.
struct Reader {
    // Whether an overwrite has to ask before it writes the current format; the same as the
    // readers' own path forms decide.
    bool oldFormat = false;
    datafileio::DeviceReader read;
};

Reader readerOf(DataFileVersion version)
{
    using namespace mdlDataFileIOBasic;
    switch (version) {
    case dfv98:
        return {true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) { return mdlDataFileIO::LoadDataFile98(d, s, &h); }};
    case dfv40:
    case dfv41:
        return {true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) { return mdlDataFileIO::LoadDataFile2000(d, s, &h); }};
    case dfv50:
        return {true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) { return mdlData2002FileIO::LoadDataFile2002(d, s, &h); }};
    case dfv80:
        return {true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) { return mdlData2005FileIO::LoadDataFile80(d, s, &h); }};
    case dfv81:
        return {true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) { return mdlData2005FileIO::LoadDataFile81(d, s, &h); }};
    case dfv90:
    case dfv91:
    case dfv92: {
        // dfv90, dfv91 and dfv92 share one reader, given as minor each version's distance from
        // dfv90 in the enumeration; only this family reads as not old.
        const int minor = int(version) - int(dfv90);
        return {false, [minor](QIODevice &d, RecordSet &s, DataFileHeader &h) {
                    return mdlData2007FileIO::LoadDataFile2007(d, minor, s, &h);
                }};
    }
    case dfvUnknown:
        break;
    }
    return {};
}

}  // namespace

void WidenReadings(RecordSet &set)
{
    for (MeiboRecord &m : set.gMeiboList) {
        // Name[2] and Name[3] of every record are converted to full width, and only after a
        // successful read.
        m.Name[2] = platform::width::toWide(m.Name[2]);
        m.Name[3] = platform::width::toWide(m.Name[3]);
    }
}

DataFileResult ReadDocument(const QString &path, DataFileVersion version, Document &document)
{
    const Reader reader = readerOf(version);
    // An unknown version fails before the document is touched.
    if (!reader.read)
        return datafileio::failure(datafileerror::InvalidArgument,
                                   QStringLiteral("このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。"));
    // Starting from new-document values means a field the format does not store keeps that value,
    // not the current document's.
    mdlInitialize::InitAllData(document.records);
    document.oldFormat = reader.oldFormat;
    DataFileResult result = datafileio::ReadPath(path, reader.read, document.records, document.header);
    if (result)
        WidenReadings(document.records);
    return result;
}

void MakeCurrent(Document &&document)
{
    datafileio::MakeCurrent(std::move(document.records), document.header, document.oldFormat);
}

DataFileResult ReadDataFile(const QString &path, DataFileVersion version)
{
    Document document;
    DataFileResult result = ReadDocument(path, version, document);
    // The records become current only when the whole read succeeded.
    if (result)
        MakeCurrent(std::move(document));
    return result;
}

}  // namespace DataFileOpen
