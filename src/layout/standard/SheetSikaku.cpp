// 様式３-２: the numbers of qualified technical staff by qualification, on A4, one fixed page. The
// rows follow the entry window: sixteen 施工管理技士 and the like, thirteen 技術士 (総合技術監理部門),
// thirteen 技術士, four 建築士 and the like, then 合計, 実人数 and the holders of the 監理技術者
// certificate; each group's 小計 stands beside the group as one cell.

#include "layout/standard/StandardLayouts.h"
#include "print/data/PrintDataContext.h"
#include "print/data/mdlGetData.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 4;  // data group 業態調書－有資格技術職員内訳

struct Qualification {
    int row;    // 1-46
    int code;
    int item;   // the count
};

// Codes of the rows in order, as the entry window shows them.
const int kCodes[46] = {111, 212, 113, 214, 215, 216, 120, 221, 222, 223, 127, 228, 129, 230, 133, 234,
                        42,  41,  43,  44,  46,  45,  48,  47,  50,  51,  53,  54,  52,
                        142, 141, 143, 144, 146, 145, 148, 147, 150, 151, 153, 154, 152,
                        137, 238, 239, 62};

// The count item of row r (1-46): rows 1-16 items 1-16, 17-29 items 21-33, 30-42 items 34-46, 43-46
// items 17-20.
int countItem(int r)
{
    if (r <= 16)
        return r;
    if (r <= 29)
        return r + 4;
    if (r <= 42)
        return r + 4;
    return r - 26;
}

}  // namespace

Form sikakuSheet()
{
    Form f(LoadResString(13));
    f.label({15, 10, 40, 6}, QStringLiteral("様式３-２"), {.size = 10, .gothic = true});
    f.label({15, 17, 180, 9}, QStringLiteral("業態調書　有資格技術職員内訳"),
            {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    const QStringList names = mdlGetData::DataItemNames(PrintDataContext(), G);
    const double x0 = 15, y0 = 30, headH = 7, rowH = 4.75;
    const std::vector<double> widths = {9, 12, 117, 21, 21};
    std::vector<double> xs = {x0};
    for (double w : widths)
        xs.push_back(xs.back() + w);
    const auto rowY = [&](int r) { return y0 + headH + (r - 1) * rowH; };  // top of row r (1-49)
    const double bottom = rowY(50);

    f.rect({x0, y0, xs.back() - x0, bottom - y0}, 3);
    f.hline(x0, xs.back(), y0 + headH, 2);
    for (int c = 1; c < 5; ++c)
        f.vline(xs[size_t(c)], y0, c <= 2 ? rowY(47) : bottom);
    // Row lines: across code, name and count; the group column and the subtotal column are ruled only
    // where a group ends.
    const int groupEnds[] = {16, 42, 46};
    const int subtotalEnds[] = {2, 6, 10, 12, 14, 16, 42, 46, 47, 48};
    for (int r = 2; r <= 49; ++r) {
        const double y = rowY(r);
        const bool groupEnd = std::find(std::begin(groupEnds), std::end(groupEnds), r - 1) != std::end(groupEnds);
        const bool subtotalEnd = std::find(std::begin(subtotalEnds), std::end(subtotalEnds), r - 1) != std::end(subtotalEnds);
        f.hline(groupEnd || r > 47 ? x0 : xs[1], xs[4], y, r == 47 ? 2 : 1);
        if (subtotalEnd)
            f.hline(xs[4], xs[5], y, r == 47 ? 2 : 1);
    }

    const Text headText{.size = 8.5, .align = MidCenter, .equal = false};
    f.label({xs[1], y0, widths[1], headH}, QStringLiteral("コード"), {.size = 7.5, .align = MidCenter});
    f.label({xs[2] + 30, y0, widths[2] - 60, headH}, QStringLiteral("資格区分"), {.size = 9, .align = MidCenter, .equal = true});
    f.label({xs[3], y0, widths[3], headH}, QStringLiteral("人　数"), headText);
    f.label({xs[4], y0, widths[4], headH}, QStringLiteral("小　計"), headText);

    const auto groupLabel = [&](int first, int last, const QString &text) {
        f.label({xs[0], rowY(first) + 2, widths[0], rowY(last + 1) - rowY(first) - 4}, text,
                {.size = 9, .align = MidCenter, .equal = true, .vertical = true});
    };
    groupLabel(1, 16, QStringLiteral("施工管理技士等"));
    groupLabel(17, 42, QStringLiteral("技術士"));
    groupLabel(43, 46, QStringLiteral("建築士等"));

    const Text nameText{.size = 7.5};
    const Text count{.size = 8.5, .align = MidRight};
    for (int r = 1; r <= 46; ++r) {
        const double y = rowY(r);
        f.label({xs[1], y, widths[1], rowH}, QString::number(kCodes[r - 1]), {.size = 7.5, .align = MidCenter});
        QString name = names.value(countItem(r));
        name.remove(QStringLiteral("人数:"));
        name.replace(QStringLiteral(":"), QStringLiteral("　"));
        if (r == 46)
            name = QStringLiteral("建築設備士");  // the item's own caption reads 建築整備士
        f.label({xs[2] + 1.5, y, widths[2] - 2, rowH}, name, nameText);
        f.field({xs[3] + 1, y, widths[3] - 3, rowH}, D(G, countItem(r)), count);
    }
    const auto subtotal = [&](int first, int last, int item) {
        f.field({xs[4] + 1, rowY(first), widths[4] - 3, rowY(last + 1) - rowY(first)}, D(G, item), count);
    };
    subtotal(1, 2, 47);
    subtotal(3, 6, 48);
    subtotal(7, 10, 49);
    subtotal(11, 12, 50);
    subtotal(13, 14, 51);
    subtotal(15, 16, 52);
    subtotal(17, 42, 54);
    subtotal(43, 46, 53);

    f.label({xs[0] + 4, rowY(47), xs[3] - xs[0] - 8, rowH}, QStringLiteral("合　　計"), {.size = 9, .align = MidCenter});
    f.field({xs[3] + 1, rowY(47), widths[3] - 3, rowH}, D(G, "合計"), count);
    f.label({xs[0] + 4, rowY(48), xs[3] - xs[0] - 8, rowH}, QStringLiteral("実　人　数"), {.size = 9, .align = MidCenter});
    f.field({xs[3] + 1, rowY(48), widths[3] - 3, rowH}, D(G, "実人数"), count);
    f.label({xs[0] + 2, rowY(49), xs[3] - xs[0] - 4, rowH},
            QStringLiteral("監理技術者資格者証及び監理技術者講習修了証の所有者数"), {.size = 8, .align = MidCenter});
    f.field({xs[3] + 1, rowY(49), widths[3] - 3, rowH}, D(G, "監理資格者証保有者数"), count);
    return f;
}

}  // namespace standardLayouts
