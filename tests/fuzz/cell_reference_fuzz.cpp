// The cell reference of a data field ("A1", "AB12P20"), as the designer takes it and printing reads
// it. A reference that reads names a cell inside the special-input sheet's limits, and its rows on
// later pages never wrap around.

#include "FuzzSupport.h"

#include "print/data/SpreadCellTable.h"

namespace {
const char kTarget[] = "cell_reference";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzsupport::bytesOf(data, size));
    const std::optional<SpreadCellRef> ref = SpreadCellRef::parse(text);
    if (!ref)
        return 0;
    FUZZ_EXPECT(kTarget, ref->col >= 1 && ref->col <= 26 * 26 + 26, text);
    FUZZ_EXPECT(kTarget, ref->row >= 0 && ref->step >= 0, text);
    for (const int page : {1, 2, 3, 1000, 32767}) {
        if (const std::optional<int> row = ref->rowOnPage(page))
            FUZZ_EXPECT(kTarget, *row >= 1, text);
    }
    SpreadCellTable cells(SpreadCellTable::kMaxRows, SpreadCellTable::kMaxCols);
    cells.text(ref->col, ref->row);
    return 0;
}
