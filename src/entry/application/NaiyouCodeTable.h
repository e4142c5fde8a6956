#pragma once

#include <QList>
#include <QString>

// The code table of 様式３-３ (希望する工事の内容　コード表): each code letter of the ten kinds with
// the work it stands for, on three tabs.
namespace NaiyouCodeTable {

constexpr int TabCount = 3;

struct Row {
    QString kind;    // the kind's name (the names of one kind join into one cell)
    QString code;    // "A"-"H"
    QString work;    // the work the code stands for
    int kindIndex;   // 0-9
};
// The code rows of a tab (0-2); none outside.
QList<Row> Rows(int tab);
QString TabCaption(int tab);
// Table height in twips of a tab: 3250 for the first, 3460 for the others.
int TableHeight(int tab);
// The tab a key turns to from tab (Ctrl+Tab and Ctrl+PageDown the next, Ctrl+Shift+Tab and
// Ctrl+PageUp the previous, round from the last to the first); -1 for any other key.
int KeyTab(int key, bool ctrl, int tab);

}  // namespace NaiyouCodeTable
