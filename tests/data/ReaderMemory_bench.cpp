// How much memory each file reader takes at its peak, over crafted large files: a data file of every
// format holding hundreds of thousands of empty staff records (the record whose memory form is
// largest beside its bytes), large lists of the current format, and layouts of many sheets, pages
// and objects. Each read runs through the path form the open commands call, in a child process
// whose peak resident memory is measured from the moment it starts reading. The target: the growth
// stays under 20 times the file size plus a fixed 32 MiB.
//
// Not a test: run build/tests/data/ostrel_reader_memory_bench by hand (it needs about 2 GB of
// memory and a minute). It exits with 1 when a reader is over the target.

#include "data/RecordCodec.h"
#include "data/legacy/OldRecords.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlData2005FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIO.h"
#include "platform/BinaryCodec.h"
#include "platform/Clock.h"
#include "support/ResidentMemory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

namespace {

constexpr qint64 kFixed = 32ll << 20;
constexpr qint64 kFactor = 20;

// ---- crafting ------------------------------------------------------------------------------------

QByteArray littleEndian(qint64 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

qint64 countAt(const QByteArray &bytes, qsizetype at, int width)
{
    qint64 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | uchar(bytes[at + i]);
    return v;
}

// A file like `none` but with n more copies of the one record that `one` (the same file with one more
// record in a list) adds. The two files differ first in the list's count, countBytes wide; the record
// sits where their common tail begins.
QByteArray grow(const QByteArray &none, const QByteArray &one, int countBytes, qint64 n)
{
    qsizetype k = 0;
    while (k < none.size() && none[k] == one[k])
        ++k;
    const qsizetype recordSize = one.size() - none.size();
    qsizetype tail = 0;
    while (tail < none.size() - (k + countBytes) && none[none.size() - 1 - tail] == one[one.size() - 1 - tail])
        ++tail;
    const qsizetype at = none.size() - tail;
    const QByteArray record = one.mid(at, recordSize);
    QByteArray out;
    out.reserve(none.size() + recordSize * n);
    out += none.left(k);
    out += littleEndian(countAt(none, k, countBytes) + n, countBytes);
    out += none.mid(k + countBytes, at - (k + countBytes));
    for (qint64 i = 0; i < n; ++i)
        out += record;
    out += none.mid(at);
    return out;
}

// Encodes a new document changed by `change` with a writer that takes a device.
template <class Save>
QByteArray encode(Save save, const std::function<void(RecordSet &)> &change)
{
    // A new document less its fifty empty staff, twenty offices, its empty page and thirty destinations.
    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gMeiboList.clear();
    set.gMeiboCount = 0;
    set.gKojiUtiList.clear();
    set.gKojiUtiOtherList.clear();
    set.gKojiUtiCount = 0;
    set.gTeiList = QList<TeiData>(1);
    set.gTeiCount = 1;
    set.gEigyoList.clear();
    set.gEigyoHeaderData.Count = 0;
    change(set);
    set.gMeiboOrder.clear();
    for (int i = 0; i < set.gMeiboList.size(); ++i)
        set.gMeiboOrder.append(i);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    save(out, set);
    return out.data();
}

QByteArray encodeCurrent(const std::function<void(RecordSet &)> &change)
{
    return encode([](QIODevice &d, RecordSet &s) { return mdlData2007FileIO::SaveDataFile2007(d, s); }, change);
}

void staff(RecordSet &s, int n)
{
    s.gMeiboList = QList<MeiboRecord>(n);
    s.gMeiboCount = n;
}

// The 2005 layouts (9.0, 9.1, 8.1) store the blocks before the staff like the current one; with no
// staff the files differ only in their version, so the current writer's empty roster is the base.
QByteArray withVersion(QByteArray bytes, int major, int minor)
{
    // Magic (2 + 6 bytes), program major, minor, revision, then the format's major and minor.
    bytes.replace(14, 2, littleEndian(major, 2));
    bytes.replace(16, 2, littleEndian(minor, 2));
    return bytes;
}

QByteArray emptyRecords(qint64 recordSize, qint64 n) { return QByteArray(qsizetype(recordSize * n), '\0'); }

// 8.0: the staff follow the forms, in the 2002 layout, after their captions.
QByteArray file80(qint64 n)
{
    platform::BinaryWriter w;
    recordcodec::WriteContext c(w);
    using recordcodec::write;
    DataFileHeader header;
    header.Magic = QStringLiteral("Talvor");
    header.FormatMajor = 8;
    write(c, header, QString());
    write(c, KihonData{}, QString());
    write(c, RegisteredAddressData{}, QString());
    write(c, SinseiData{}, QString());
    write(c, SikakuSyokuinData{}, QString());
    for (int i = 0; i < 10; ++i)
        write(c, KibouData{}, QString());
    write(c, EigyoHeaderData{}, QString());
    write(c, JVData{}, QString());
    write(c, KeisinKekkaData{}, QString());
    write(c, HenkouData{}, QString());
    w.writeLong(qint32(n));
    write(c, MeiboColumnNameData{}, QString());
    QByteArray bytes = w.data() + emptyRecords(recordcodec::minimumSize<MeiboRecord2002>(), n);
    platform::BinaryWriter tail;
    recordcodec::WriteContext t(tail);
    tail.writeLong(0);  // pages
    tail.writeLong(0);  // destinations
    write(t, TaxData{}, QString());
    write(t, GyotaiData{}, QString());
    write(t, BetuData{}, QString());
    return bytes + tail.data();
}

// '98 (format 1.x): the staff, counted in 16 bits, end the file.
QByteArray file98(qint64 n)
{
    platform::BinaryWriter w;
    recordcodec::WriteContext c(w);
    using recordcodec::write;
    DataFileHeader header;
    header.Magic = QStringLiteral("pem98");
    header.FormatMajor = 1;
    write(c, header, QString());
    write(c, SinseiData98{}, QString());
    write(c, SikakuSyokuinData2000{}, QString());
    for (int i = 0; i < 10; ++i)
        write(c, KibouData{}, QString());
    write(c, EigyoHeaderData98{}, QString());
    write(c, JVData{}, QString());
    write(c, KeisinKekkaData98{}, QString());
    write(c, HenkouData98{}, QString());
    w.writeInteger(qint16(n));
    return w.data() + emptyRecords(recordcodec::minimumSize<MeiboRecord98>(), n);
}

// A version 8.1 layout of `sheets` sheets, each with `pages` pages holding `labels` empty labels and
// `lines` empty lines.
QByteArray layoutFile(int sheets, int pages, int labels, int lines = 0)
{
    platform::BinaryWriter w;
    w.writeString(QStringLiteral("Talvor"));
    w.writeInteger(8);
    w.writeInteger(1);
    w.writeInteger(qint16(sheets));
    w.writeArrayDescriptor(sheets, 0);
    for (int s = 1; s <= sheets; ++s)
        w.writeString(QStringLiteral("様式%1").arg(s));
    QByteArray bytes = w.data();

    platform::BinaryWriter page;
    for (int i = 0; i < 6; ++i)
        page.writeInteger(0);
    page.writeString(QString());
    page.writeSingle(100);
    page.writeLong(0);
    page.writeLong(0);
    page.writeInteger(qint16(labels));
    // A label: prt, Text, Equal, Align, WordWrap, RowHeight, BorderStyle, rect, font (Name, Size,
    // Bold, Italic, Underline, Color), BorderColor, Direct, Reduce.
    QByteArray label = QByteArray(4 + 2 + 2 + 1 + 2 + 4 + 1 + 16 + 2 + 4 + 6 + 4 + 4 + 4 + 4, '\0');
    for (int i = 0; i < labels; ++i)
        page.writeBytes(label);
    page.writeInteger(0);  // data fields
    page.writeInteger(qint16(lines));
    // A line: prt, Pos1 (X, Y), Pos2 (X, Y), BorderStyle, BorderWidth, BorderColor.
    const QByteArray line = QByteArray(4 + 16 + 1 + 1 + 4, '\0');
    for (int i = 0; i < lines; ++i)
        page.writeBytes(line);
    for (int i = 0; i < 5; ++i)
        page.writeInteger(0);
    const QByteArray pageBytes = page.data();

    for (int s = 1; s <= sheets; ++s) {
        platform::BinaryWriter sheet;
        sheet.writeString(QStringLiteral("様式%1").arg(s));
        for (qint32 v : {9, 11907, 16840, 1, 0, 0, 0, 0, 1})
            sheet.writeLong(v);
        sheet.writeSingle(0);
        sheet.writeSingle(0);
        sheet.writeLong(0);
        sheet.writeInteger(qint16(pages));
        bytes += sheet.data();
        for (int p = 0; p < pages; ++p)
            bytes += pageBytes;
    }
    return bytes;
}

// ---- measuring -----------------------------------------------------------------------------------

qint64 statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    return -1;
}

struct Measure {
    bool ok = false;
    qint64 growth = 0;  // bytes
};

// Runs read(path) in a child whose peak resident size is reset just before; the growth is the peak
// less the size at that moment.
Measure measure(const QString &path, const std::function<bool(const QString &)> &read)
{
    return testsupport::inChild([&] {
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5";
        }
        const qint64 before = statusKb("VmRSS");
        const bool ok = read(path);
        const qint64 peak = statusKb("VmHWM");
        return Measure{ok, (peak - before) * 1024};
    });
}

int g_over = 0;

void run(const QTemporaryDir &dir, const char *what, const char *extension, QByteArray bytes,
         const std::function<bool(const QString &)> &read)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("crafted.") + QString::fromLatin1(extension));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    const qint64 size = bytes.size();
    bytes = QByteArray();
    malloc_trim(0);  // so that the child cannot reuse pages the crafting left behind
    const Measure m = measure(path, read);
    const qint64 limit = kFactor * size + kFixed;
    const bool over = !m.ok || m.growth > limit;
    g_over += over ? 1 : 0;
    std::printf("%-52s %8.1f MB file  %8.1f MB peak  %5.1f x  (limit %7.1f MB)%s\n", what, double(size) / 1e6,
                double(m.growth) / 1e6, double(m.growth - kFixed > 0 ? m.growth - kFixed : 0) / double(size),
                double(limit) / 1e6, !m.ok ? "  READ FAILED" : over ? "  OVER" : "");
    std::fflush(stdout);
    QFile::remove(path);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    QTemporaryDir dir;
    std::printf("peak = growth of the reading process's resident memory; x = (peak - 32 MiB) / file size\n");

    const int many = 200000;
    const QByteArray none = encodeCurrent([](RecordSet &) {});
    const QByteArray one = encodeCurrent([](RecordSet &s) { staff(s, 1); });
    const QByteArray current = grow(none, one, 4, many);
    run(dir, "9.2, 200,000 empty staff", "qns", current,
        [](const QString &p) { return mdlData2007FileIO::LoadDataFile2007(p, 2).ok(); });

    const qint64 size2005 = recordcodec::minimumSize<MeiboRecord2005>();
    const auto staff2005 = [&](int major, int minor) {
        const QByteArray base = withVersion(none, major, minor);
        // The count sits where the two current files first differ.
        qsizetype k = 0;
        while (none[k] == one[k])
            ++k;
        return base.left(k) + littleEndian(many, 4) + emptyRecords(size2005, many) + base.mid(k + 4);
    };
    run(dir, "9.1, 200,000 empty staff (2005 layout)", "qns", staff2005(9, 1),
        [](const QString &p) { return mdlData2007FileIO::LoadDataFile2007(p, 1).ok(); });
    run(dir, "8.1, 200,000 empty staff (2005 layout)", "qns", staff2005(8, 1),
        [](const QString &p) { return mdlData2005FileIO::LoadDataFile81(p).ok(); });
    run(dir, "8.0, 200,000 empty staff (2002 layout)", "qns", file80(many),
        [](const QString &p) { return mdlData2005FileIO::LoadDataFile80(p).ok(); });

    run(dir, "'98, 32,767 empty staff", "qns", file98(32767),
        [](const QString &p) { return mdlDataFileIO::LoadDataFile98(p).ok(); });

    const auto save2002 = [](QIODevice &d, RecordSet &s) { return mdlData2002FileIO::SaveDataFile2002(d, s); };
    run(dir, "5.0, 200,000 empty staff", "qns",
        grow(encode(save2002, [](RecordSet &) {}), encode(save2002, [](RecordSet &s) { staff(s, 1); }), 4, many),
        [](const QString &p) { return mdlData2002FileIO::LoadDataFile2002(p).ok(); });
    const auto save2000 = [](QIODevice &d, RecordSet &s) { return mdlDataFileIO::SaveDataFile2000(d, s); };
    run(dir, "4.0, 200,000 empty staff", "qns",
        grow(encode(save2000, [](RecordSet &) {}), encode(save2000, [](RecordSet &s) { staff(s, 1); }), 4, many),
        [](const QString &p) { return mdlDataFileIO::LoadDataFile2000(p).ok(); });

    run(dir, "9.2, 20,000 pages of 様式２", "qns",
        grow(none,
             encodeCurrent([](RecordSet &s) {
                 s.gKojiUtiList = QList<KojiUtiData>(1);
                 s.gKojiUtiOtherList = QList<KojiUtiOtherData>(1);
                 s.gKojiUtiCount = 1;
             }),
             4, 20000),
        [](const QString &p) { return mdlData2007FileIO::LoadDataFile2007(p, 2).ok(); });
    run(dir, "9.2, 2,000,000 destinations", "qns",
        grow(none,
             encodeCurrent([](RecordSet &s) {
                 s.gTeiList = QList<TeiData>(2);
                 s.gTeiCount = 2;
             }),
             4, 10 * many),
        [](const QString &p) { return mdlData2007FileIO::LoadDataFile2007(p, 2).ok(); });
    run(dir, "9.2, 32,767 offices", "qns",
        grow(none,
             encodeCurrent([](RecordSet &s) {
                 s.gEigyoList = QList<EigyoData>(1);
                 s.gEigyoHeaderData.Count = 1;
             }),
             2, 32767),
        [](const QString &p) { return mdlData2007FileIO::LoadDataFile2007(p, 2).ok(); });

    const auto read81 = [](const QString &p) { return mdlDesign2005FileIO::LoadDesignFile(p, 1).ok; };
    run(dir, "layout, 32,767 sheets without pages", "stn", layoutFile(32767, 0, 0), read81);
    run(dir, "layout, 30 sheets of 32,767 empty pages", "stn", layoutFile(30, 32767, 0), read81);
    run(dir, "layout, 200 pages of 5,000 empty labels", "stn", layoutFile(2, 100, 5000), read81);
    run(dir, "layout, 200 pages of 10,000 empty lines", "stn", layoutFile(2, 100, 0, 10000), read81);
    // The 4.0 reader: the same sheets under a 4.0 header (its pages would differ, there are none).
    QByteArray sheets40 = layoutFile(32767, 0, 0);
    sheets40.replace(8, 4, littleEndian(4, 2) + littleEndian(0, 2));
    run(dir, "layout, 32,767 sheets without pages, 4.0 reader", "stn", sheets40,
        [](const QString &p) { return mdlDesignFileIO::LoadDesignFile(p).ok; });
    return g_over == 0 ? 0 : 1;
}
