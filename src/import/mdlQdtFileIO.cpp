#include "import/mdlQdtFileIO.h"

#include "data/DataFileIO.h"
#include "data/RecordCodec.h"

#include <QFile>

QdtRecordSet gQdtRecords;

namespace mdlQdtFileIO {

namespace {

using platform::BinaryReader;
using recordcodec::minimumSize;
using recordcodec::read;

// ---- blocks that nothing uses: read past them without keeping them ------------------------------

void skipBytes(BinaryReader &r, qint64 count)
{
    if (count > r.remaining())
        r.readBytes(count);  // reports the overrun
    else
        r.seek(r.pos() + count);
}

void skipStrings(BinaryReader &r, int count)
{
    for (int i = 0; i < count && r.ok(); ++i)
        skipBytes(r, quint16(r.readInteger()));
}

void skipVariants(BinaryReader &r, int count)
{
    for (int i = 0; i < count && r.ok(); ++i)
        r.readVariant();
}

// Record 8b.
void skipEntryBlock(BinaryReader &r)
{
    skipBytes(r, 16);
    skipStrings(r, 3);
    skipBytes(r, 4);
    skipStrings(r, 1);
    skipBytes(r, 4);
    skipStrings(r, 3);
    skipBytes(r, 12);
    skipStrings(r, 2);
    skipBytes(r, 6 * 4);
    skipStrings(r, 128 + 8 + 32);
}

// Record 9: nine blocks.
void skipRecord9(BinaryReader &r)
{
    skipStrings(r, 1661 * 2);
    skipStrings(r, 31 * 4);
    skipStrings(r, 1616 * 2);
    skipBytes(r, 1616);
    skipStrings(r, 891 * 2);
    skipStrings(r, 891 * 2);
    skipBytes(r, 891);
    for (int n : {11, 21, 11, 41, 6}) {
        skipVariants(r, n);
        skipStrings(r, n);
        skipBytes(r, n);
    }
    for (int i = 0; i < 21 && r.ok(); ++i) {
        skipStrings(r, 1);
        skipVariants(r, 1);
        skipBytes(r, 84);
        skipVariants(r, 7);
    }
    skipBytes(r, 4);
    skipVariants(r, 4);
    skipVariants(r, 246);
    skipStrings(r, 246);
    skipVariants(r, 126);
    skipStrings(r, 126);
}

// Records 11 to 18 around the review extra items.
void readRecords11To18(BinaryReader &r, QdtRecordSet &s)
{
    skipBytes(r, 2 + 5);                                                // 11
    skipVariants(r, 1);
    skipBytes(r, 42);                                                   // 12
    for (qint32 &v : s.gQdtWItems)                                      // 13
        v = r.readLong();
    skipBytes(r, 44);                                                   // 14
    skipStrings(r, 3 * 28 * 4 * 21);                                    // 15
    skipStrings(r, 15 * (5 + 11));                                      // 16
    skipStrings(r, 32 * 5);                                             // 17
    skipBytes(r, 4 + 10 * 4 + 12 * 4 + 8);
    skipVariants(r, 99);
    skipStrings(r, 160);
    skipBytes(r, 260);                                                  // 18
}

// Records 8c and 8d of one entry.
bool readTechnicalStaff(BinaryReader &r, QdtRecordSet &s, int entry)
{
    r.readInteger();
    const qint16 pages = r.readInteger();
    if (!r.ok() || pages <= 0)
        return false;
    s.gQdtGijutsuPages[size_t(entry)] = pages;
    // The array descriptor (dimension count and two pairs of element count and lower bound): the
    // page count above already sizes the table.
    skipBytes(r, 18);
    const qint64 staff = qint64(pages) * 20;
    if (!r.ok() || !r.canHold(staff, minimumSize<QdtGijutsuRecord>()))
        return false;
    QdtGijutsuData &table = s.gQdtGijutsu[size_t(entry)];
    table.Staff = QList<QdtGijutsuRecord>(staff);
    // Stored column by column: the page index varies fastest, then the row.
    for (int row = 0; row < 20; ++row) {
        for (int page = 0; page < pages; ++page) {
            read(r, table.Staff[20 * page + row]);
            if (!r.ok())
                return false;
        }
    }
    for (qint32 &v : table.GijutsuCounts)
        v = r.readLong();
    return r.ok();
}

bool readAll(BinaryReader &r, qint32 withOther, QdtRecordSet &s)
{
    read(r, s.gQdtHeader);                                              // 1
    read(r, s.gQdtKihonData);                                           // 2
    read(r, s.gQdtKessankiData);                                        // 3
    read(r, s.gQdtRegisteredAddressData);                               // 4
    read(r, s.gQdtKyokaGyoshuData);                                     // 5
    const qint32 staff = r.readLong();                                  // 6
    if (!r.ok() || staff <= 0 || !datafileio::readList(r, staff, s.gQdtMeiboList))
        return false;
    s.gQdtMeiboCount = staff;

    for (size_t p = 0; p < 5; ++p) {                                    // 7
        read(r, s.gQdtHikiateFlags[p]);
        read(r, s.gQdtHojinZaimu[p]);
        read(r, s.gQdtKojinZaimu[p]);
        skipStrings(r, 78 + 30 + 12 + 12 + 12);
        read(r, s.gQdtBunseki[p]);
        read(r, s.gQdtKessan[p]);
        if (!r.ok())
            return false;
    }

    for (int entry = 0; entry < 3; ++entry) {                           // 8
        read(r, s.gQdtShinsa[size_t(entry)]);
        skipEntryBlock(r);
        if (!r.ok() || !readTechnicalStaff(r, s, entry))
            return false;
    }

    skipRecord9(r);                                                     // 9
    for (size_t p = 0; p < 5; ++p) {                                    // 10
        read(r, s.gQdtHojinFuzoku[p]);
        read(r, s.gQdtKojinFuzoku[p]);
    }
    readRecords11To18(r, s);                                            // 11-18
    r.readByte();                                                       // 19
    s.gQdtGenkaRound = r.readByte();
    if (!r.ok())
        return false;

    const qint32 listed = r.readLong();                                 // 20
    if (!r.ok() || listed <= 0 || !r.canHold(listed, 2))
        return false;
    skipStrings(r, listed);

    const qint16 others = r.readInteger();                              // 21
    if (!r.ok() || others < 0 || !datafileio::readList(r, qint64(others) + 1, s.gQdtTashaList))
        return false;
    s.gQdtTashaCount = others;

    skipStrings(r, 3);                                                  // 22
    skipBytes(r, 12);
    for (qint32 &v : s.gQdtBetsuZaimuFlags)                             // 23
        v = r.readLong();
    skipStrings(r, 21 * 81);                                            // 24
    for (QdtBetsuZaimuData &b : s.gQdtBetsuZaimu)                       // 25
        read(r, b);
    if (withOther > 0) {                                                // 26
        read(r, s.gQdtKihonOtherData);
        read(r, s.gQdtReserveData);
    }
    return r.ok();
}

}  // namespace

DataFileResult ReadQdtFile(QIODevice &device, qint32 withOther, QdtRecordSet &set)
{
    BinaryReader reader = BinaryReader::fromDevice(device);
    if (!readAll(reader, withOther, set))
        return datafileio::damaged();
    return DataFileResult::success();
}

DataFileResult ReadQdtFile(const QString &path, qint32 withOther)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return datafileio::fileFailure(file, path);
    QdtRecordSet fresh = gQdtRecords;
    DataFileResult result = ReadQdtFile(file, withOther, fresh);
    if (!result)
        return datafileio::damaged(path);
    if (file.error() != QFileDevice::NoError)
        return datafileio::fileFailure(file, path);
    gQdtRecords = std::move(fresh);
    return result;
}

}  // namespace mdlQdtFileIO
