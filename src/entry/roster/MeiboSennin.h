#pragma once

#include "data/Records.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

// The dedicated-engineer data of one staff member as its editor shows and stores them: a class digit
// 1-9 for each of the 28 work types (the second class set of the record; the first is carried and
// never edited) and up to eight two-digit qualification codes, the last two digits of the person's
// three-digit codes.
namespace MeiboSennin {

inline constexpr int WorkTypes = 28;
inline constexpr int CodeBoxes = 8;
// Characters of the heads of the class grid, one per work type (string 290).
inline constexpr int HeadsId = 290;

using Classes = std::array<QString, WorkTypes>;
using Boxes = std::array<QString, CodeBoxes>;

// Class digit of work type i as its cell shows it: the digit, or "" for 0.
Classes ClassTexts(const MeiboRecord &record);
// The code boxes as they open: each code with two digits ("05"), "" for 0 and below.
Boxes BoxTexts(const MeiboRecord &record);
// Whether a typed character is taken by a class cell: the digits 1 to 9 (0 removes nothing: a class
// is removed by deleting its digit).
bool ClassKey(QChar c);

// The choices of the code boxes: for each of the person's codes of 1 or more, in order, " NN : name"
// (one blank, the code's last two digits, " : ", the qualification's name).
QStringList CodeItems(const std::array<qint32, 10> &codes);
// The two code digits of a choice (its characters 2 and 3).
QString ItemCode(const QString &item);
// What a code box takes, from a key or a paste: the digits 0-9, and two of them (two bytes) at most.
inline constexpr int BoxLength = 2;
bool BoxCharacter(QChar c);
// Whether a code box takes a typed character, once the key replaced the selected text.
bool BoxAcceptsKey(const QString &text, const QString &selected, QChar c);
// A code box when it is left: three or more characters keep their 2nd and 3rd, one character is
// padded to two digits ("5" → "05"), anything else stays.
QString LeftBox(const QString &text);

// The qualification list beside the boxes: the code in column 1 ("000", empty below 1) and the name
// of a code cell of exactly three characters.
QString ListCode(qint32 code);
QString ListName(const QString &codeCell);

// The box a double-click on a listed code fills: the first empty box, unless a box already holds the
// code's last two digits; -1 when nothing is filled (no code, all boxes full, or the code is there).
int FillTarget(const Boxes &boxes, const QString &codeCell);

// OK: writes the class cells (number at the start of each, as a byte; empty gives 0) into the second
// class set 0-27 and the boxes (number at the start, 0 when empty) into the eight codes.
void Store(MeiboRecord &record, const Classes &classes, const Boxes &boxes);

}  // namespace MeiboSennin
