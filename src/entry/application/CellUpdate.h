#pragma once

#include <QString>

namespace entrygrid {

// A grid cell whose shown text changes after the window stored something into its record.
struct CellUpdate {
    int col;
    int row;
    QString text;
    bool operator==(const CellUpdate &) const = default;
};

}  // namespace entrygrid
