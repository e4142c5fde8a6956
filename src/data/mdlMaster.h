#pragma once

#include "data/DataFileResult.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

// The job titles (役職名) offered in the title boxes of the company profile, the application, the
// change notice and the staff roster. They are kept in "syoku.mst" in the program folder: the count
// on the first line (" N "), then one title a line, code page 932, CR LF.
extern QStringList gSyokuList;
// Kept equal to gSyokuList.size().
extern qint32 gSyokuCount;

namespace mdlMaster {

// The longest title a user can enter; a longer one is cut to this length.
constexpr int MaxTitleLength = 127;

// The master file in the program folder.
QString SyokuMasterPath();

// Reads a master file's bytes into titles. A count that is not a number, is negative or is more than
// the lines that follow makes the file damaged; nothing is sized from the count before that is known.
// Lines after the counted ones are ignored.
DataFileResult ReadSyokuMaster(QIODevice &device, QStringList &titles);
// The bytes of a master file; fails (naming the title) when a title has a character outside code
// page 932.
DataFileResult EncodeSyokuMaster(const QStringList &titles, QByteArray &bytes);

// Loads the master file into gSyokuList. False, without a word, when there is no file; false after
// the error box when it cannot be read or is damaged (gSyokuList is then left as it was).
bool LoadSyokuMaster();
// The fifteen titles of a first start.
void InitSyokuMaster();
// Writes gSyokuList as a complete new file that replaces the old one only once written; a failure is
// reported and keeps the old file.
bool SaveSyokuMaster();

// The non-empty titles joined by TAB (the list a roster cell offers).
QString GetSyokuList();

// The sixteen titles the master dialog's reset puts in place.
QStringList ResetTitles();

// A title as typed becomes at most MaxTitleLength characters.
QString CutTitle(const QString &text);
// Why a title cannot be kept (a character the master file cannot hold); empty when it can.
QString TitleRefusal(const QString &text);

// Which of the master dialog's buttons can be used, for a list of count items with the item at
// selected (−1: none) chosen.
struct SyokuButtons {
    bool edit = false;
    bool remove = false;
    bool up = false;
    bool down = false;
};
SyokuButtons SyokuButtonStates(int count, int selected);

}  // namespace mdlMaster
