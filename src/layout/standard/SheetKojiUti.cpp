// 様式２: the work-split breakdown, on A4 landscape, one page per page of the document (kind 0). The
// rows are the 28 work types, その他 and 合計; the columns the fourteen work categories of the page
// and 合計. The row totals and the grand total print on the last page only (the resolver leaves them
// empty before it).

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 2;  // data group 工事分割内訳表
constexpr int kColumns = 14;

int amountItem(int workType, int column) { return 14 + (workType - 1) * kColumns + (column - 1); }  // 1-based
int rowTotalItem(int workType) { return 405 + workType; }
int columnTotalItem(int column) { return 433 + column; }
int otherItem(int column) { return 448 + column; }
constexpr int kGrandTotal = 448;
constexpr int kOtherTotal = 463;

const QString circled = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭");

}  // namespace

Form kojiUtiSheet()
{
    Form f(LoadResString(11), 9, true);
    f.repeatOver(0);

    f.label({12, 7, 30, 6}, QStringLiteral("様式２"), {.size = 9, .gothic = true});
    f.label({60, 8, 177, 8}, QStringLiteral("工　事　分　割　内　訳　表"),
            {.size = 14, .gothic = true, .bold = true, .align = MidCenter});
    f.label({235, 13, 50, 5}, QStringLiteral("（単位：千円）"), {.size = 8, .align = MidRight});

    std::vector<double> widths = {38};
    for (int c = 0; c < kColumns; ++c)
        widths.push_back(15.5);
    widths.push_back(18);
    std::vector<double> rows = {16};
    for (int r = 0; r < 30; ++r)
        rows.push_back(5);
    const Grid g = f.grid(12, 19, widths, rows, 3, 1, 0);
    f.hline(g.xs[1], g.xs[kColumns + 1], g.ys[0] + 5);
    // The heading: the row names' cell and the total's span both heading rows; the row names' cell is
    // split by a diagonal into the categories (top right) and the work types (bottom left).
    const Box corner = g.cell(0, 0);
    const Box total = g.cell(kColumns + 1, 0);
    f.line(corner.x, corner.y, corner.right(), corner.bottom());
    f.label(corner.slice(12, 25).band(0.5, 7), QStringLiteral("競争参加資格\r\n希望工種区分"),
            {.size = 6.5, .align = MidRight, .wrap = true});
    f.label(corner.slice(1.5, 25).band(9, 6.5), QStringLiteral("建設業法の業種"), {.size = 6.5});
    f.label(total.band(5, 11), QStringLiteral("合　計"), {.size = 8, .align = MidCenter});
    for (int c = 1; c <= kColumns; ++c) {
        f.label(g.cell(c, 0).band(0, 5), circled.mid(c - 1, 1), {.size = 8, .align = MidCenter});
        f.field(g.cell(c, 0).band(5, 11).inset(0.6, 0.4), D(G, c - 1), {.size = 7, .align = MidCenter, .wrap = true});
    }
    const Text amount{.size = 7, .align = MidRight};
    for (int t = 1; t <= 28; ++t) {
        const int r = t;
        f.label(g.cell(0, r).inset(1.2, 0), QStringLiteral("%1　%2").arg(t, 2, 10, QLatin1Char('0')).arg(workTypeNames()[t - 1]),
                {.size = 7});
        for (int c = 1; c <= kColumns; ++c)
            f.field(g.cell(c, r).inset(0.8, 0), D(G, amountItem(t, c)), amount);
        f.field(g.cell(kColumns + 1, r).inset(0.8, 0), D(G, rowTotalItem(t)), amount);
    }
    f.label(g.cell(0, 29).inset(8, 0), QStringLiteral("その他"), {.size = 7.5, .align = MidCenter, .equal = true});
    f.label(g.cell(0, 30).inset(8, 0), QStringLiteral("合計"), {.size = 7.5, .align = MidCenter, .equal = true});
    for (int c = 1; c <= kColumns; ++c) {
        f.field(g.cell(c, 29).inset(0.8, 0), D(G, otherItem(c)), amount);
        f.field(g.cell(c, 30).inset(0.8, 0), D(G, columnTotalItem(c)), amount);
    }
    f.field(g.cell(kColumns + 1, 29).inset(0.8, 0), D(G, kOtherTotal), amount);
    f.field(g.cell(kColumns + 1, 30).inset(0.8, 0), D(G, kGrandTotal), amount);
    f.hline(g.xs.front(), g.xs.back(), g.ys[1], 2);
    f.hline(g.xs.front(), g.xs.back(), g.ys[30], 2);
    f.vline(g.xs[kColumns + 1], g.ys.front(), g.ys.back(), 2);

    f.label({12, g.ys.back() + 1, 270, 4},
            QStringLiteral("（注）合計欄（行の合計及び総合計）は最終頁に記入する。金額は千円未満を切り捨てる。"), {.size = 7});
    return f;
}

}  // namespace standardLayouts
