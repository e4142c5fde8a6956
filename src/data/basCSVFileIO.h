#pragma once

#include "data/DataFileResult.h"
#include "data/RecordSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The staff roster as comma-separated text for other software (a one-way export): code page 932,
// every field in double quotes with quotes inside doubled, lines ended by CR LF. Names are written
// split (family and given name in columns of their own) or joined (one column each for the name and
// its reading).
namespace basCSVFileIO {

// The fixed header: 63 columns split, 61 joined.
QStringList MeiboCsvHeader(bool joined);
// Whether a staff member is written: one with a name, a qualification or work-type code, a
// certificate number or one of the first four licence names. Blank rows are not.
bool IsExported(const MeiboRecord &r);
// The fields of a staff member, column for column with the header.
QStringList MeiboCsvFields(const MeiboRecord &r, bool joined);
// A stored date as "ge/m/d" (era letter, era year, month, day: S45/4/1); empty when the text is not a
// date.
QString CsvDate(const QString &stored);
// One line: every field quoted, commas between, CR LF at the end.
QString CsvLine(const QStringList &fields);

// The file's bytes for the roster of set in display order. Fails without bytes when a value holds a
// character outside code page 932, naming the staff No. and the column.
DataFileResult EncodeMeiboCsv(const RecordSet &set, bool joined, QByteArray &bytes);
// Writes the current roster to path as a complete new file; a failure keeps an existing file as it was
// and is returned (not shown).
DataFileResult SaveMeiboCsv(const QString &path, bool joined);

}  // namespace basCSVFileIO
