#pragma once

#include <QString>
#include <Qt>

namespace platform {

// A key a grid reports before it acts on it; a handler that consumes it stops the grid's own handling.
struct GridKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;  // keyPress: the typed text; a handler may replace it
    bool consumed = false;
};

}  // namespace platform
