// A special-input sheet file (.spr, .qpn, the working copy) as the sheet window meets it: read within
// the sheet's limits; a file that does not read leaves what it was read into as it was. One that
// opens takes the sheet's input limit on every cell (as the window does after opening), is written as
// the working copy is, and must read back with the same shape, sizes, hidden rows, formats, spans,
// texts and header texts, and write the very same bytes again.

#include "FuzzSupport.h"

#include "../support/GridDescription.h"
#include "platform/grid/GridFile.h"
#include "sheets/basSpread.h"

#include <algorithm>
#include <utility>

namespace {

const char kTarget[] = "sheet_file";

using platform::grid::GridContent;

QByteArray written(const GridContent &g)
{
    return platform::grid::encodeGrid(
        {g.layout, g.cells, g.frozenCols, g.frozenRows, &g.colHeaderTexts, &g.rowHeaderTexts});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    GridContent opened;
    const QString untouched = testsupport::describeGrid(opened);
    if (!platform::grid::decodeGrid(bytes, opened)) {
        FUZZ_EXPECT(kTarget, testsupport::describeGrid(opened) == untouched, QString());
        return 0;
    }
    opened.layout.changeFormat({-1, -1, -1, -1},
                               [](platform::grid::CellFormat &f) { f.maxLength = basSpread::InputLimit; });
    const QByteArray saved = written(opened);
    GridContent reopened;
    FUZZ_EXPECT(kTarget, platform::grid::decodeGrid(saved, reopened).ok(), QString());
    const QString before = testsupport::describeGrid(opened);
    const QString after = testsupport::describeGrid(reopened);
    FUZZ_EXPECT(kTarget, after == before, QStringLiteral("before:\n%1\nafter:\n%2").arg(before, after));
    FUZZ_EXPECT(kTarget, written(reopened) == saved, QStringLiteral("a saved sheet writes other bytes"));
    // A span's first cell and its last inside the sheet find it.
    const int cols = reopened.layout.cols(), rows = reopened.layout.rows();
    for (const platform::grid::Span &s : reopened.layout.spans()) {
        for (const auto &[col, row] : {std::pair{s.col, s.row},
                                       std::pair{std::min(s.col + s.cols - 1, cols), std::min(s.row + s.rows - 1, rows)}}) {
            const platform::grid::Span *found = reopened.layout.spanAt(col, row);
            FUZZ_EXPECT(kTarget, found && *found == s, QString());
        }
    }
    return 0;
}
