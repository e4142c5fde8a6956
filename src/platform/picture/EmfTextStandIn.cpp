// Stands in for EmfText.cpp until that is in this tree (CMakeLists.txt builds it only then): text
// records draw nothing. To be deleted with the merge.

#include "platform/picture/EmfPlayer.h"

namespace platform::metafile {

bool drawTextRecord(QPainter &, DcState &, std::uint32_t, const unsigned char *, std::size_t, DrawBudget &)
{
    return true;
}

}  // namespace platform::metafile
