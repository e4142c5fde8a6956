/*
 * Shared helpers of the data-file readers and writers: builders for the DataFileResult failures,
 * the header stamp, the destination block, and the path-level read and write wrappers. Reading
 * goes through ReadPath (open, run the format's reader, turn an early end into the damaged
 * message, check the file's error), and LoadFromPath reads into a separate RecordSet that
 * MakeCurrent moves into the globals only on success. Path writes go through QSaveFile, so the old
 * file is replaced only at commit; SaveToDevice writes straight to a device.
 */
#include "data/DataFileIO.h"

#include "platform/Clock.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QSaveFile>

namespace datafileio {

DataFileResult failure(int number, const QString &text)
{
    return DataFileResult{MdlErrTrap::MakeError(number, platform::defaultPromptTitle(), text)};
}

DataFileResult fileFailure(const QFileDevice &file, const QString &path)
{
    return DataFileResult{MdlErrTrap::FromFile(file, platform::defaultPromptTitle(), path)};
}

DataFileResult damaged(const QString &path)
{
    // The number stays PastEndOfFile whatever the text, so callers can still tell a damaged file
    // apart by number.
    QString text = QStringLiteral("このファイルは破損しているため読み込めません。");
    if (!path.isEmpty())
        text += QLatin1Char('\n') + path;
    return failure(datafileerror::PastEndOfFile, text);
}

DataFileResult unstorable(const QString &text)
{
    return failure(datafileerror::InvalidArgument, text);
}

DataFileResult deviceFailure()
{
    return DataFileResult{MdlErrTrap::MakeError(MdlErrTrap::errDeviceIO, platform::defaultPromptTitle())};
}

void SetHeader(DataFileHeader &header, qint16 formatMajor, qint16 formatMinor, qint16 appMajor)
{
    // Reset first, so no field of an earlier header survives; AppMinor is always 0 and the
    // revision comes from the build's patch-version macro.
    header = DataFileHeader{};
    header.Magic = QStringLiteral("Talvor");
    header.AppMajor = appMajor;
    header.AppMinor = 0;
    header.AppRevision = OSTREL_VERSION_PATCH;
    header.FormatMajor = formatMajor;
    header.FormatMinor = formatMinor;
    // The current time, converted to an OLE date value.
    header.SavedAt = platform::clock::toOleDate(platform::clock::now());
}

bool readDestinations(platform::BinaryReader &r, RecordSet &set)
{
    const qint32 count = r.readLong();
    // A count that could not itself be read fails the whole block.
    if (!r.ok())
        return false;
    if (count > 0) {
        if (!readList(r, count, set.gTeiList))
            return false;
    } else {
        // Nothing follows a count of 0 or less; the list keeps one empty destination.
        set.gTeiList = QList<TeiData>(1);
    }
    // The count follows the list's size: a stored count of -3 or 0 gives one empty destination and
    // a count of 1.
    set.gTeiCount = qint32(set.gTeiList.size());
    return true;
}

DataFileResult LoadFromPath(const QString &path, bool oldFormat, const DeviceReader &read)
{
    // The by-value overload gets its own copy of the current records to read into.
    return LoadFromPath(path, oldFormat, read, gRecordSet);
}

DataFileResult ReadPath(const QString &path, const DeviceReader &read, RecordSet &set, DataFileHeader &header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(file, path);
    DataFileResult result = read(file, set, header);
    // Running past the end becomes the damaged message with the path, replacing whatever text the
    // reader gave.
    if (result.number() == datafileerror::PastEndOfFile)
        result = damaged(path);
    if (!result)
        return result;
    // A reader that reported success still fails when the file recorded an error while it read.
    if (file.error() != QFileDevice::NoError)
        return fileFailure(file, path);
    return result;
}

void MakeCurrent(RecordSet &&set, const DataFileHeader &header, bool oldFormat)
{
    gRecordSet = std::move(set);
    // Rebuilt only after gRecordSet has been replaced.
    gMeiboColumnNameData = MeiboColumnNameData{gMeiboOtherNames, gMeiboBunruiNames};
    gDataFileHeader = header;
    gDataFileIsOldFormat = oldFormat;
}

DataFileResult LoadFromPath(const QString &path, bool oldFormat, const DeviceReader &read, RecordSet start)
{
    // All reading goes into this local set; gRecordSet changes only through MakeCurrent on
    // success.
    RecordSet fresh = std::move(start);
    DataFileHeader header;
    DataFileResult result = ReadPath(path, read, fresh, header);
    if (result)
        MakeCurrent(std::move(fresh), header, oldFormat);
    return result;
}

DataFileResult SaveToPath(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileFailure(file, path);
    // commit() does not notice a failure of the last buffered write (a full disk), so the bytes are
    // flushed and checked first; otherwise a cut-off file would replace the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // cancelWriting discards the temporary file, so the file already at path stays as it was.
        file.cancelWriting();
        return fileFailure(file, path);
    }
    if (!file.commit())
        return fileFailure(file, path);
    return DataFileResult::success();
}

DataFileResult StreamToPath(const QString &path, const std::function<DataFileResult(platform::BinaryWriter &)> &encode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileFailure(file, path);
    platform::BinaryWriter writer;
    // Each piece the writer passes on goes straight into the save file; the sink reports false
    // when fewer bytes were taken.
    writer.setSink([&file](const QByteArray &piece) { return file.write(piece) == piece.size(); });
    const DataFileResult result = encode(writer);
    if (!result) {
        file.cancelWriting();
        return result;
    }
    // The last buffered write is flushed and checked before commit(), which would not notice it failing.
    if (!writer.flush() || !file.flush()) {
        const DataFileResult failed = fileFailure(file, path);
        file.cancelWriting();
        // A result that tests as success means the file shows no error of its own, so the short
        // write is reported as a device failure; otherwise the file's own error is returned.
        return failed ? deviceFailure() : failed;
    }
    if (!file.commit())
        return fileFailure(file, path);
    return DataFileResult::success();
}

DataFileResult SaveToDevice(QIODevice &device, const QByteArray &bytes)
{
    // Only the byte count is checked; nothing is flushed here.
    if (device.write(bytes) != bytes.size())
        return deviceFailure();
    return DataFileResult::success();
}

}  // namespace datafileio
