#pragma once

#include <QString>

// Captions, titles, headers, hints and code lists by number. The texts live in strings/*.txt
// (one "id<TAB>text" per line, "\n" and "\t" escaped), compiled into the program.
QString LoadResString(int id);

namespace resources {

// Whether the table has a text for id.
bool hasString(int id);

}  // namespace resources
