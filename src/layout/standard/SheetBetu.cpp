// 変更届別表: the registrations a change notification concerns when the applicant is registered with
// several bureaus, on A4, one fixed page of ten rows (StartRow names the row).

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 10;  // data group 変更届別表
constexpr int kRows = 10;

}  // namespace

Form betuSheet()
{
    Form f(LoadResString(19));
    f.label({15, 20, 180, 10}, QStringLiteral("変　更　届　別　表"), {.size = 15, .gothic = true, .bold = true, .align = MidCenter});

    const Grid n = f.grid(15, 40, {30, 150}, {10});
    f.label(n.cell(0, 0).inset(3, 0), QStringLiteral("申請者名"), {.size = 10, .align = MidCenter, .equal = true});
    f.field(n.cell(1, 0).inset(3, 0), D(G, "申請者名"), {.size = 11});

    std::vector<double> rows = {12};
    for (int r = 0; r < kRows; ++r)
        rows.push_back(13);
    const Grid g = f.grid(15, 58, {8, 46, 62, 36, 28}, rows);
    f.hline(g.xs.front(), g.xs.back(), g.ys[1], 2);
    f.label(g.cell(0, 0), QStringLiteral("番号"), {.size = 7, .align = MidCenter, .vertical = true});
    const QStringList heads = {QStringLiteral("登録部局名"), QStringLiteral("登録工事種類"), QStringLiteral("認定年月日"),
                               QStringLiteral("業者コード")};
    for (int c = 0; c < 4; ++c)
        f.label(g.cell(c + 1, 0).inset(4, 0), heads[c], {.size = 9.5, .align = MidCenter, .equal = true});
    for (int i = 1; i <= kRows; ++i) {
        f.label(g.cell(0, i), QString::number(i), {.size = 8.5, .align = MidCenter});
        f.field(g.cell(1, i).inset(1.5, 0.5), onRow(D(G, "登録部局名"), i, kRows), {.size = 9.5, .wrap = true});
        f.field(g.cell(2, i).inset(1.5, 0.5), onRow(D(G, "登録工事種別"), i, kRows), {.size = 9.5, .wrap = true});
        f.field(g.cell(3, i).inset(1, 0), onRow(D(G, "認定年月日:(年号 年月日)"), i, kRows), {.size = 9.5, .align = MidCenter});
        f.field(g.cell(4, i).inset(1, 0), onRow(D(G, "業者コード"), i, kRows), {.size = 9.5, .align = MidCenter});
    }
    f.label({15, g.ys.back() + 3, 180, 10},
            QStringLiteral("（注）複数の部局に登録している場合は、変更届と併せてこの別表を提出すること。"), {.size = 8.5, .wrap = true});

    f.otherRendering(false, G, 4, 5, {false, G, 3}, QStringLiteral("the 認定年月日 with the era letter (H19年… or H19/9/28)"));
    return f;
}

}  // namespace standardLayouts
