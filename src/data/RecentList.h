#pragma once

#include <QString>
#include <QStringList>

// The recent-file lists of the File and 書式ファイル menus: four captions "&n path" (n = 1 to 4,
// entry 1 the newest); an unused entry is "&n " alone.
namespace RecentList {

constexpr int Size = 4;

// "&n path"
QString Caption(int n, const QString &path);
// The path of a caption: everything from its fourth character on.
QString PathOf(const QString &caption);

// Puts path at the top: an entry that names it already (blanks around it and letter case ignored)
// moves up with the entries above it moving down one place; a new path enters at the top and the
// fourth entry drops out. Entries keep their texts and are renumbered.
void Push(QStringList &captions, const QString &path);

}  // namespace RecentList
