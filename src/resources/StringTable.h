#pragma once

#include <QList>
#include <QString>

// Captions, titles, headers, hints and code lists by number. The texts live in strings/*.txt
// (one "id<TAB>text" per line, "\n" and "\t" escaped), compiled into the program.
QString LoadResString(int id);

namespace resources {

// Whether the table has a text for id.
bool hasString(int id);
// Ids that more than one line defines (each file is owned by one part of the program; an id must be
// defined once).
QList<int> duplicateIds();

}  // namespace resources
