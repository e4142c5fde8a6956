// Stands in for EmfRaster.cpp until that is in this tree (CMakeLists.txt builds it only then):
// bitmap records draw nothing, pattern brushes have no bitmap. To be deleted with the merge.

#include "platform/picture/EmfPlayer.h"

namespace platform::metafile {

bool drawBitmapRecord(QPainter &, QImage &, DcState &, std::uint32_t, const unsigned char *, std::size_t, DrawBudget &)
{
    return true;
}

QImage patternBrushImage(std::uint32_t, const unsigned char *, std::size_t, DrawBudget &)
{
    return QImage();
}

}  // namespace platform::metafile
