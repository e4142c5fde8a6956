/*
 * Builds the rows of the data-file dialogs. ListDataFiles detects each .qns file's version, maps
 * it to a family and label, and reads only the header and the first records through summaryOf,
 * which converts an older layout of the basic information as that edition's reader does.
 * PeekDataFile reads again with a larger window when a long text runs past the bytes it has read.
 * IsDamaged and FindDamagedFiles instead read the whole file through DataFileOpen::ReadDocument
 * into a private Document, the latter on a single-thread pool that hands the indexes of damaged
 * files to a QFuture.
 */
#include "data/DataFileListing.h"

#include "data/DataFileOpen.h"
#include "data/RecordCodec.h"
#include "data/RecordSet.h"
#include "data/legacy/OldRecords.h"
#include "data/legacy/basKihon2004.h"
#include "data/legacy/basKihonDtConvert.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basInputDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>
#include <memory>

namespace DataFileListing {

namespace {

using namespace mdlDataFileIOBasic;

// The summary of the records at the reader's position (just after the header).
Summary summaryOf(platform::BinaryReader &r, DataFileVersion version)
{
    using recordcodec::read;
    // A fresh set, so the summary never touches gRecordSet.
    auto set = std::make_unique<RecordSet>();
    switch (version) {
    case dfv81:
    case dfv90:
    case dfv91:
    case dfv92:
        read(r, set->gKihonData);
        read(r, set->gKessankiData);
        break;
    case dfv80:
        // No fiscal-period record yet: the period is kept in the basic information.
        read(r, set->gKihonData);
        basKihonDtConvert::KessankiFromKihon(*set);
        break;
    case dfv98:
    case dfv40:
    case dfv41:
    case dfv50: {
        // The basic information in the edition's own layout, converted as its reader converts it;
        // the '98 edition kept none, so its files show an empty company.
        auto old = std::make_unique<OldRecords>();
        // dfv50 reads the 2002 layout directly; dfv40 and dfv41 read the 2000 layout and convert
        // it up; dfv98 reads nothing and converts an empty 2000 record, so all of them end in the
        // same conversion to the current layout.
        if (version == dfv50) {
            read(r, old->Kihon2002);
        } else {
            if (version != dfv98)
                read(r, old->Kihon2000);
            basKihonDtConvert::Kihon2000To2002(*old);
        }
        basKihon2004::Kihon2002ToCurrent(*old, *set);
        basKihonDtConvert::KessankiFromKihon(*set);
        break;
    }
    // Reads nothing: all four texts come out empty.
    case dfvUnknown:
        break;
    }
    // Only the first entry of each field is summarised.
    return Summary{set->gKihonData.CorpName[0], set->gKihonData.CorpKana[0], set->gKessankiData.KiNo[0],
                   set->gKessankiData.KessanTo[0]};
}

}  // namespace

Family FamilyOf(DataFileVersion version)
{
    switch (version) {
    case dfv98:
        return Family::V98;
    case dfv40:
    case dfv41:
        return Family::V2000;
    case dfv50:
        return Family::V2002;
    case dfv80:
    case dfv81:
    case dfv90:
    case dfv91:
    case dfv92:
        return Family::V2007;
    case dfvUnknown:
        break;
    }
    return Family::None;
}

QString FamilyLabel(Family family)
{
    switch (family) {
    case Family::V98:
        return QStringLiteral("98形式");
    case Family::V2000:
        return QStringLiteral("2000形式");
    case Family::V2002:
        return QStringLiteral("2002形式");
    case Family::V2007:
        return QStringLiteral("2007形式");
    case Family::None:
        break;
    }
    return QString();
}

Summary PeekDataFile(QIODevice &device, DataFileVersion version)
{
    // The records wanted are a few kilobytes; read more only when a long text needs it.
    const qint64 start = device.pos();
    // The window starts at 64 KiB and grows fourfold (64, 256, 1024 KiB and so on) until the
    // records fit or the read returns fewer bytes than asked, which means the file ended.
    for (qint64 want = 64 * 1024;; want *= 4) {
        // Each pass starts again at the position the header begins.
        device.seek(start);
        const QByteArray bytes = device.read(want);
        platform::BinaryReader r(bytes);
        DataFileHeader header;
        // Read only to get past it.
        recordcodec::read(r, header);
        const Summary summary = summaryOf(r, version);
        if (!r.overrun() || bytes.size() < want)
            return summary;
    }
}

Summary PeekDataFile(const QString &path, DataFileVersion version)
{
    QFile file(path);
    // A file that cannot be opened gives an empty summary.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PeekDataFile(file, version);
}

bool IsDamaged(const QString &path, DataFileVersion version)
{
    auto document = std::make_unique<DataFileOpen::Document>();
    // Only a PastEndOfFile result counts as damage; any other failure, such as an unknown format,
    // returns false.
    return DataFileOpen::ReadDocument(path, version, *document).number() == datafileerror::PastEndOfFile;
}

QFuture<int> FindDamagedFiles(const QStringList &paths)
{
    // One thread for every search: one started while a cancelled one finishes its file waits for it.
    struct OneThread : QThreadPool {
        OneThread() { setMaxThreadCount(1); }
    };
    // Static, so every call shares the one pool.
    static OneThread threads;

    // Shared with the task, so the promise outlives this function while the thread still reports
    // to it; started at once so the returned future is already running.
    auto promise = std::make_shared<QPromise<int>>();
    QFuture<int> future = promise->future();
    promise->start();
    threads.start([promise, paths] {
        // Cancellation is checked only between files, never inside one.
        for (int i = 0; i < paths.size() && !promise->isCanceled(); ++i) {
            // The header again, quietly: the file may have changed since it was listed.
            const DataFileVersion version = ProbeDataFile(paths[i]).version;
            if (version != dfvUnknown && IsDamaged(paths[i], version))
                promise->addResult(i);
        }
        // Finishes the future whether the loop ran to the end or stopped for a cancel.
        promise->finish();
    });
    return future;
}

QString PeriodText(const QString &number)
{
    if (!MdlMain::TextToNumber(number))
        return QString();
    // For "12" the result is "第12期".
    return QStringLiteral("第") + number + QStringLiteral("期");
}

QString DateText(const QString &stored)
{
    const std::optional<QDate> date = basInputDate::ParseDate(stored);
    return date ? date->toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString TimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

QList<Row> ListDataFiles(const QString &folder)
{
    QList<Row> rows;
    const QDir dir(folder);
    // Hidden files included, unsorted; QDir name filters ignore letter case unless told otherwise.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.qns")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &info : files) {
        const QString path = info.filePath();
        // Passes true here, where the open commands pass false.
        const DataFileVersion version = GetDataFileVersion(path, true);
        const Family family = FamilyOf(version);
        if (family == Family::None)
            continue;
        const Summary s = PeekDataFile(path, version);
        Row row;
        row.name = info.fileName();
        row.version = version;
        row.family = family;
        row.label = FamilyLabel(family);
        row.modified = TimeText(info.lastModified());
        row.company = s.company;
        row.kana = s.kana;
        row.period = PeriodText(s.periodNumber);
        row.endDate = DateText(s.periodEnd);
        rows.append(row);
    }
    return rows;
}

}  // namespace DataFileListing
