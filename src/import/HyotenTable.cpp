#include "import/HyotenTable.h"

#include "data/DataFileIO.h"
#include "platform/BinaryCodec.h"
#include "platform/ProgramFolder.h"
#include "shell/MdlRegistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

HyotenTables gHyotenTables;
int gHyotenTablesMethod = -1;

namespace hyotentable {

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;

// The tables read only to reach the later ones: record count and record size, with tables 5-9 in
// between and table 11 after.
constexpr struct {
    int count;
    int size;
} kLeadingTables[] = {{45, 19}, {91, 7}, {61, 7}, {31, 7}};
constexpr int kTable10Count = 30;
constexpr int kShortRecordSize = 7;   // Byte, Long, Int16
constexpr int kTable11Tail = 112;

bool isNew(int method)
{
    return method != 0;
}

}  // namespace

bool LoadedFor(int method)
{
    return gHyotenTablesMethod >= 0 && isNew(gHyotenTablesMethod) == isNew(method);
}

QString FileName(int method)
{
    return isNew(method) ? QStringLiteral("Sinhyo2006.dat") : QStringLiteral("Sinhyo.dat");
}

int WRecordCount(int method)
{
    return isNew(method) ? 104 : 101;
}

int Table11RecordCount(int method)
{
    return isNew(method) ? 107 : 106;
}

QString MissingFileMessage(const QString &fileName)
{
    return QStringLiteral("評点Wの計算に必要なファイル") + fileName +
           QStringLiteral("がないため、評点Wは計算できませんでした。登録されている評点Wをそのまま残します。");
}

QByteArray Encode(const HyotenTables &tables, int method)
{
    BinaryWriter w;
    for (const auto &t : kLeadingTables)
        w.writeBytes(QByteArray(qsizetype(t.count) * t.size, '\0'));
    for (int i = 0; i < WRecordCount(method); ++i) {
        const HyotenWRecord rec = i < tables.W.size() ? tables.W[i] : HyotenWRecord{};
        w.writeByte(0);
        w.writeLong(rec.Sum);
        w.writeInteger(rec.Score);
    }
    for (const HyotenNensuRecord &rec : tables.Nensu) {
        w.writeByte(0);
        w.writeLong(rec.Threshold);
        w.writeInteger(rec.Score);
    }
    for (const HyotenAnzenRecord &rec : tables.Anzen) {
        w.writeByte(0);
        w.writeLong(rec.Threshold);
        for (float v : rec.Values)
            w.writeSingle(v);
    }
    for (const HyotenKeiriRecord &rec : tables.Keiri) {
        w.writeByte(0);
        w.writeLong(rec.Threshold);
        for (float v : rec.Values)
            w.writeSingle(v);
    }
    for (size_t column = 0; column < 3; ++column) {
        for (size_t row = 0; row < 8; ++row)
            w.writeSingle(tables.Fukushi[row][column]);
    }
    w.writeBytes(QByteArray(kTable10Count * kShortRecordSize, '\0'));
    for (int i = 0; i < Table11RecordCount(method); ++i) {
        w.writeByte(0);
        w.writeString(QString());
        w.writeString(QString());
        w.writeBytes(QByteArray(kTable11Tail, '\0'));
    }
    return w.data();
}

bool ValuesFit(const HyotenTables &tables)
{
    auto fits = [](float v) { return std::isfinite(v) && std::fabs(v) <= kLargestValue; };
    for (const HyotenAnzenRecord &rec : tables.Anzen)
        if (!std::all_of(rec.Values.begin(), rec.Values.end(), fits))
            return false;
    for (const HyotenKeiriRecord &rec : tables.Keiri)
        if (!std::all_of(rec.Values.begin(), rec.Values.end(), fits))
            return false;
    for (const auto &row : tables.Fukushi)
        if (!std::all_of(row.begin(), row.end(), fits))
            return false;
    return true;
}

bool Decode(const QByteArray &bytes, int method, HyotenTables &tables)
{
    BinaryReader r(bytes);
    for (const auto &t : kLeadingTables)
        r.readBytes(qint64(t.count) * t.size);
    tables.W = QList<HyotenWRecord>(WRecordCount(method));
    for (HyotenWRecord &rec : tables.W) {
        r.readByte();
        rec.Sum = r.readLong();
        rec.Score = r.readInteger();
    }
    for (HyotenNensuRecord &rec : tables.Nensu) {
        r.readByte();
        rec.Threshold = r.readLong();
        rec.Score = r.readInteger();
    }
    for (HyotenAnzenRecord &rec : tables.Anzen) {
        r.readByte();
        rec.Threshold = r.readLong();
        for (float &v : rec.Values)
            v = r.readSingle();
    }
    for (HyotenKeiriRecord &rec : tables.Keiri) {
        r.readByte();
        rec.Threshold = r.readLong();
        for (float &v : rec.Values)
            v = r.readSingle();
    }
    for (size_t column = 0; column < 3; ++column) {
        for (size_t row = 0; row < 8; ++row)
            tables.Fukushi[row][column] = r.readSingle();
    }
    r.readBytes(kTable10Count * kShortRecordSize);
    for (int i = 0; i < Table11RecordCount(method) && r.ok(); ++i) {
        r.readByte();
        r.readStringBytes();
        r.readStringBytes();
        r.readBytes(kTable11Tail);
    }
    return r.ok() && ValuesFit(tables);
}

// ---- the CSV sources -----------------------------------------------------------------------------

namespace {

struct Row {
    int line = 0;
    QStringList cells;
};

// The data lines of a source (comments and blank lines left out), or an error.
QString readRows(const QString &path, QList<Row> &rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("%1 を開けません。").arg(path);
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        Row row{line, text.split(u',')};
        for (QString &cell : row.cells)
            cell = cell.trimmed();
        rows.append(row);
    }
    return QString();
}

// Reads a table of `count` rows of `columns` numbers each, handing every row to `store`.
// Every number must lie within `largest` either way, so that it converts to the field it fills.
QString readTable(const QString &folder, const char *name, int count, int columns, double largest,
                  const std::function<void(int, const QList<double> &)> &store)
{
    const QString path = QDir(folder).filePath(QLatin1String(name));
    QList<Row> rows;
    if (QString error = readRows(path, rows); !error.isEmpty())
        return error;
    if (rows.size() != count)
        return QStringLiteral("%1: %2 行のところ %3 行あります。").arg(path).arg(count).arg(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        if (row.cells.size() != columns)
            return QStringLiteral("%1 %2 行目: %3 列のところ %4 列あります。")
                .arg(path).arg(row.line).arg(columns).arg(row.cells.size());
        QList<double> values;
        for (const QString &cell : row.cells) {
            bool ok = false;
            const double v = cell.toDouble(&ok);
            if (!ok || !std::isfinite(v))
                return QStringLiteral("%1 %2 行目: 「%3」は数値ではありません。").arg(path).arg(row.line).arg(cell);
            if (std::fabs(v) > largest)
                return QStringLiteral("%1 %2 行目: 「%3」は大きすぎます。").arg(path).arg(row.line).arg(cell);
            values.append(v);
        }
        store(i, values);
    }
    return QString();
}

}  // namespace

QString ReadSources(const QString &folder, int method, HyotenTables &tables)
{
    HyotenTables t;
    t.W = QList<HyotenWRecord>(WRecordCount(method));
    // Sums, years and scores fit an Int16; thresholds of completed work a Long; the Single values
    // are held to kLargestValue.
    constexpr double int16Largest = 32767, longLargest = 2147483647;
    QString error = readTable(folder, "w.csv", WRecordCount(method), 2, int16Largest, [&t](int i, const QList<double> &v) {
        t.W[i] = {qint32(v[0]), qint16(v[1])};
    });
    if (error.isEmpty())
        error = readTable(folder, "nensu.csv", 31, 2, int16Largest, [&t](int i, const QList<double> &v) {
            t.Nensu[size_t(i)] = {qint32(v[0]), qint16(v[1])};
        });
    if (error.isEmpty())
        error = readTable(folder, "anzen.csv", 9, 8, longLargest, [&t](int i, const QList<double> &v) {
            t.Anzen[size_t(i)].Threshold = qint32(v[0]);
            for (size_t k = 0; k < 7; ++k)
                t.Anzen[size_t(i)].Values[k] = float(v[qsizetype(k) + 1]);
        });
    if (error.isEmpty())
        error = readTable(folder, "keiri.csv", 7, 7, longLargest, [&t](int i, const QList<double> &v) {
            t.Keiri[size_t(i)].Threshold = qint32(v[0]);
            for (size_t k = 0; k < 6; ++k)
                t.Keiri[size_t(i)].Values[k] = float(v[qsizetype(k) + 1]);
        });
    if (error.isEmpty())
        error = readTable(folder, "fukushi.csv", 8, 3, kLargestValue, [&t](int i, const QList<double> &v) {
            for (size_t k = 0; k < 3; ++k)
                t.Fukushi[size_t(i)][k] = float(v[qsizetype(k)]);
        });
    if (error.isEmpty() && !ValuesFit(t))
        error = QStringLiteral("%1: anzen.csv または keiri.csv に %2 を超える値があります。")
                    .arg(folder)
                    .arg(kLargestValue, 0, 'f', 0);
    if (error.isEmpty())
        tables = std::move(t);
    return error;
}

}  // namespace hyotentable

namespace mdlDataFileIOBasic {

QString HyotenLoadResult::message() const
{
    if (status == Missing)
        return hyotentable::MissingFileMessage(fileName);
    return error.text();
}

HyotenLoadResult LoadHyotenTable()
{
    HyotenLoadResult result;
    const int method = gKeishinCalcWay;
    result.fileName = hyotentable::FileName(method);
    const QString path = platform::programFolder::file(result.fileName);
    if (!QFileInfo(path).isFile()) {
        result.status = HyotenLoadResult::Missing;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = HyotenLoadResult::Damaged;
        result.error = datafileio::fileFailure(file, path);
        return result;
    }
    HyotenTables fresh;
    if (!hyotentable::Decode(file.readAll(), method, fresh)) {
        result.status = HyotenLoadResult::Damaged;
        result.error = datafileio::damaged(path);
        return result;
    }
    gHyotenTables = std::move(fresh);
    gHyotenTablesMethod = method;
    return result;
}

}  // namespace mdlDataFileIOBasic
