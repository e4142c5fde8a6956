#pragma once

#include "data/legacy/DataFileVersion.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

class QIODevice;

// What the program's own data-file dialogs list for each data file of a folder: its format family
// and the company it belongs to, read from the first records only.
namespace DataFileListing {

// The four format families and their labels: "98形式", "2000形式", "2002形式", "2007形式".
enum class Family { None, V98, V2000, V2002, V2007 };
Family FamilyOf(mdlDataFileIOBasic::DataFileVersion version);
QString FamilyLabel(Family family);

// The company name and reading and the number and last day of the current fiscal period, as the
// reader of the file's format and its conversion would give them.
struct Summary {
    QString company;
    QString kana;
    QString periodNumber;
    QString periodEnd;
};
// Reads the header and the records that hold the summary, nothing more; missing bytes read as
// empty texts.
Summary PeekDataFile(QIODevice &device, mdlDataFileIOBasic::DataFileVersion version);
Summary PeekDataFile(const QString &path, mdlDataFileIOBasic::DataFileVersion version);
// True when the file, of the version detection found, is damaged (cut short, a count past its end):
// the open refuses it whatever its first records say. It is read whole, so this takes as long as an
// open's reading does.
bool IsDamaged(const QString &path, mdlDataFileIOBasic::DataFileVersion version);
// IsDamaged for each of paths in turn, on a thread of its own: the future gets the index (in paths)
// of each damaged file as soon as it is found. Cancelling the future stops the search before the
// next file, so waiting for it then waits for one file's reading at most. Only the files and
// constant tables are read there, never the current document; two searches never read at once.
QFuture<int> FindDamagedFiles(const QStringList &paths);

// "第" + number + "期" when the number is numeric, else an empty text.
QString PeriodText(const QString &number);
// A stored date (era form or any form the date reader takes) as "yyyy/mm/dd"; empty when it is not
// a date.
QString DateText(const QString &stored);
// A file time as "yyyy/mm/dd hh:mm".
QString TimeText(const QDateTime &time);

struct Row {
    QString name;  // file name without folder
    mdlDataFileIOBasic::DataFileVersion version = mdlDataFileIOBasic::dfvUnknown;
    Family family = Family::None;
    QString label;
    QString modified;
    QString company;
    QString kana;
    QString period;
    QString endDate;
};

// One row for each file of folder whose name ends in ".qns" (any letter case) and whose format this
// program reads, in the order the file system gives them; other files are left out without a
// message. Only the first records are read: see IsDamaged for the rest.
QList<Row> ListDataFiles(const QString &folder);

}  // namespace DataFileListing
