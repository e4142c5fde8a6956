#pragma once

#include <QFont>

namespace platform {

// The face of the program's own windows and their controls: a Japanese one, which draws the byte 5C
// of the data files as the yen sign, as the printed forms and the entry windows' cells do.
inline QFont controlFace()
{
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(9);
    return f;
}

}  // namespace platform
