// A block of cells pasted into a grid from another program: TAB between cells, CR, CR LF or LF after
// rows, a cell holding a tab, a line break or a quote in double quotes. What a paste puts into the
// cells, copied out of the grid and pasted back, gives the same cells exactly; and so does any one
// cell's text, the character 8 included, in the roster too (which reads that character as a line
// break in a cell not written quoted).

#include "FuzzSupport.h"

#include "platform/grid/BlockText.h"
#include "platform/grid/SparseCells.h"

namespace {

const char kTarget[] = "block_text";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace platform::grid;
    const QString text = QString::fromUtf8(fuzzsupport::bytesOf(data, size));

    // The paste: rows of cells, each cell from its clipboard form.
    const QList<QStringList> rows = splitBlockText(text);
    int width = 0;
    for (const QStringList &row : rows)
        width = std::max(width, int(row.size()));
    if (!rows.isEmpty()) {
        // The copy: every cell in its clipboard form, the block joined.
        SparseCells clip(width, int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                clip.setText(c + 1, r + 1, cellToClipboard(cellFromClipboard(rows[r][c])));
        const QList<QStringList> pastedBack = splitBlockText(joinBlockText(clip, 1, 1, width, int(rows.size())));
        FUZZ_EXPECT(kTarget, pastedBack.size() == rows.size(), text);
        for (int r = 0; r < rows.size() && r < pastedBack.size(); ++r) {
            FUZZ_EXPECT(kTarget, pastedBack[r].size() == width, text);
            for (int c = 0; c < width && c < pastedBack[r].size(); ++c) {
                const QString first = c < rows[r].size() ? cellFromClipboard(rows[r][c]) : QString();
                FUZZ_EXPECT(kTarget, cellFromClipboard(pastedBack[r][c]) == first, text);
            }
        }
    }

    // The text as one cell's, through the clipboard form as a row of its own: the same one cell again.
    const QList<QStringList> back = splitBlockText(cellToClipboard(text) + u'\r');
    FUZZ_EXPECT(kTarget, back.size() == 1 && back[0].size() == 1, text);
    if (back.size() == 1 && back[0].size() == 1) {
        FUZZ_EXPECT(kTarget, cellFromClipboard(back[0][0]) == text, text);
        QList<QList<bool>> quoted;
        const QList<QStringList> roster = splitBlockText(cellToClipboard(text) + u'\r', &quoted);
        FUZZ_EXPECT(kTarget, cellFromClipboard(roster[0][0], !quoted[0][0]) == text, text);
    }
    return 0;
}
