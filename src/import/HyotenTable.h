#pragma once

#include "data/DataFileResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// The evaluation tables of the review score W, read from the table file of the calculation method
// in the program folder ("Sinhyo.dat" for the method in force from 1 October 2003, "Sinhyo2006.dat"
// for the one from 1 May 2006). The file holds eleven tables of fixed-size little-endian records; the
// W calculation uses five of them, the others are only read past.

struct HyotenWRecord {
    qint32 Sum = 0;    // the sum of the W parts
    qint16 Score = 0;  // the W score for that sum
    bool operator==(const HyotenWRecord &) const = default;
};

struct HyotenNensuRecord {
    qint32 Threshold = 0;  // years in business
    qint16 Score = 0;
    bool operator==(const HyotenNensuRecord &) const = default;
};

// Work safety: records 0-7 hold a size class (threshold of average completed work) and the accident
// figures that select a score; record 8 holds the scores.
struct HyotenAnzenRecord {
    qint32 Threshold = 0;
    std::array<float, 7> Values{};
    bool operator==(const HyotenAnzenRecord &) const = default;
};

// Accounting staff: records 0-5 a size class and the staff numbers that select a score; record 6
// the scores.
struct HyotenKeiriRecord {
    qint32 Threshold = 0;
    std::array<float, 6> Values{};
    bool operator==(const HyotenKeiriRecord &) const = default;
};

struct HyotenTables {
    QList<HyotenWRecord> W;                      // 101 records (2003 method) or 104 (2006 method)
    std::array<HyotenNensuRecord, 31> Nensu{};   // 0-29 by threshold, 30 for fewer years than all
    std::array<HyotenAnzenRecord, 9> Anzen{};
    std::array<HyotenKeiriRecord, 7> Keiri{};
    // Labour welfare: row k + 1 belongs to answer k; column 0 the points for a yes, 1 for a no.
    std::array<std::array<float, 3>, 8> Fukushi{};
    bool operator==(const HyotenTables &) const = default;
};

// The tables of the last successful load, and the method they were loaded for (-1: none yet).
extern HyotenTables gHyotenTables;
extern int gHyotenTablesMethod;

namespace hyotentable {

// Whether gHyotenTables hold the tables of the method (a successful load for it).
bool LoadedFor(int method);

// The calculation method: 0 the 2003 method, anything else the 2006 method (gKeishinCalcWay).
QString FileName(int method);
int WRecordCount(int method);
int Table11RecordCount(int method);

// The file bytes of the tables in the file's layout. The tables the calculation does not use
// (1-4, 10 and 11) are written with their record counts and zero or empty values.
QByteArray Encode(const HyotenTables &tables, int method);
// The largest magnitude of a Single value of the tables. The values are staff numbers, accident
// figures, points and one-byte scores; anything near this is damage, and keeping far below it keeps
// every sum and rounding of the W calculation within what it can hold.
inline constexpr double kLargestValue = 1e6;
// Whether every Single value is a number within kLargestValue.
bool ValuesFit(const HyotenTables &tables);

// Reads the file bytes; false for a file that ends early or holds a Single value that is not a
// number or is out of range (ValuesFit).
bool Decode(const QByteArray &bytes, int method, HyotenTables &tables);

// What a missing table file means to the user: W cannot be computed, and the W already stored stays.
QString MissingFileMessage(const QString &fileName);

// Reads the CSV sources of one method (a folder of w.csv, nensu.csv, anzen.csv, keiri.csv and
// fukushi.csv; lines starting with "#" name the notice, its version and the table). An empty text on
// success, else what is wrong, naming the file and line.
QString ReadSources(const QString &folder, int method, HyotenTables &tables);

}  // namespace hyotentable

namespace mdlDataFileIOBasic {

struct HyotenLoadResult {
    enum Status { Loaded, Missing, Damaged };
    Status status = Loaded;
    QString fileName;      // without its folder
    DataFileResult error;  // for Damaged

    bool ok() const { return status == Loaded; }
    // The message for Missing or the error's text.
    QString message() const;
};

// Reads the table file of the current method (gKeishinCalcWay) from the program folder into
// gHyotenTables. A missing or damaged file leaves the tables as they were and reports why; the
// caller shows it.
HyotenLoadResult LoadHyotenTable();

}  // namespace mdlDataFileIOBasic
