// Text pasted into the staff roster: the first line names the target block ("col1 row1 col2 row2",
// "single" after it for one cell chosen), the rest is the clipboard text. The plan stays inside the
// grid; every cell the paste reaches stores its text by the column's rule, and what a cell then shows,
// stored again, shows the same.

#include "FuzzSupport.h"

#include "data/mdlInitialize.h"
#include "entry/roster/MeiboCellSource.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "entry/roster/mdlMeiboRows.h"

namespace {

const char kTarget[] = "roster_paste";
constexpr int kLastCol = 64;
constexpr int kRows = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzsupport::bytesOf(data, size);
    const QStringList target = fuzzsupport::part(input, 0, 2).split(u' ', Qt::SkipEmptyParts);
    const QString text = fuzzsupport::part(input, 1, 2);
    platform::grid::Block block{1, 2, 1, 2};
    int *corners[] = {&block.col1, &block.row1, &block.col2, &block.row2};
    for (int i = 0; i < 4 && i < target.size(); ++i)
        *corners[i] = std::clamp(target.at(i).toInt(), -1, 100);
    const bool single = target.size() > 4 && target.at(4) == u"single";

    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gMeiboList = QList<MeiboRecord>(kRows - 2);
    set.gMeiboCount = kRows - 2;
    for (int i = 0; i < set.gMeiboCount; ++i)
        set.gMeiboOrder.append(i);
    MeiboCellSource cells(set);
    cells.ShowAll();

    const mdlMeiboRows::PastePlan plan = mdlMeiboRows::PlanPaste(text, block, single, kLastCol, kRows);
    if (plan.kind == mdlMeiboRows::PastePlan::Nothing)
        return 0;
    const QString where = QStringLiteral("%1,%2-%3,%4").arg(plan.col1).arg(plan.row1).arg(plan.col2).arg(plan.row2);
    FUZZ_EXPECT(kTarget, plan.col1 >= 1 && plan.row1 >= 1 && plan.col2 <= kLastCol && plan.row2 <= kRows, where);
    mdlMeiboRows::ApplyPaste(cells, text, plan);

    for (int row = 2; row <= kRows; ++row) {
        const int record = cells.RecordOfRow(row);
        if (record < 0)
            continue;
        for (int col = 1; col <= kLastCol; ++col) {
            MeiboRecord stored = set.gMeiboList[record];
            const QString shown = mdlMeiboGrid::CellText(stored, col, false);
            mdlMeiboGrid::StoreCell(stored, col, shown);
            FUZZ_EXPECT(kTarget, mdlMeiboGrid::CellText(stored, col, false) == shown,
                        QStringLiteral("column %1: %2").arg(col).arg(shown));
        }
    }
    return 0;
}
