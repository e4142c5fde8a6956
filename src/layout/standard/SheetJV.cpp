// 様式５: the joint-venture report, on A4 landscape, in two sheets of the same design: その１ for
// members ① to ⑤ and the column 「⑥or計」 (data group 7), その２ for members ⑦ to ⑪ and 計 (data
// group 8). Above, the technical staff of every work type by class and member with their total and
// score (Z); below, the management figures with their scores (X2, Y, W) and the annual average of
// completed work.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int kMembers = 6;
constexpr int kRows = 29;  // 28 work types and 計

int staffItem(int block, int row) { return block * 29 + row; }  // block 0-5 1級, 6-11 2級, 12-17 その他
int totalItem(int row) { return 522 + row; }
int scoreItem(int row) { return 551 + row; }

}  // namespace

Form jvSheet(int part)
{
    const int G = part == 0 ? 7 : 8;
    const QString suffix = part == 0 ? QStringLiteral("その１") : QStringLiteral("その２");
    Form f(LoadResString(17) + QStringLiteral("　") + suffix, 9, true);
    const QStringList members = part == 0
        ? QStringList{QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"), QStringLiteral("④"),
                      QStringLiteral("⑤"), QStringLiteral("⑥又は計")}
        : QStringList{QStringLiteral("⑦"), QStringLiteral("⑧"), QStringLiteral("⑨"), QStringLiteral("⑩"),
                      QStringLiteral("⑪"), QStringLiteral("計")};

    f.label({12, 7, 40, 6}, QStringLiteral("様式５"), {.size = 10, .gothic = true});
    f.label({60, 7, 177, 8}, QStringLiteral("共同企業体等調書（%1）").arg(suffix),
            {.size = 13, .gothic = true, .bold = true, .align = MidCenter});

    // Technical staff.
    const double x0 = 12, y0 = 18, nameW = 31, memberW = 12, totalW = 13, scoreW = 14;
    const double bandH = 4.5, headH = 9, rowH = 4.1;
    std::vector<double> widths = {nameW};
    for (int i = 0; i < 3 * kMembers; ++i)
        widths.push_back(memberW);
    widths.push_back(totalW);
    widths.push_back(scoreW);
    std::vector<double> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(rowH);
    const Grid g = f.grid(x0, y0 + headH, widths, rows);
    const Grid head = Form::measure(x0, y0, widths, {headH});
    f.rect(head.all(), 3);
    f.hline(g.xs.front(), g.xs.back(), g.ys[0], 2);
    f.hline(g.xs.front(), g.xs.back(), g.ys[kRows - 1], 2);
    const QStringList classes = {QStringLiteral("１級技術者"), QStringLiteral("２級技術者"), QStringLiteral("その他の技術者")};
    for (int c = 1; c < int(head.xs.size()) - 1; ++c)
        f.vline(head.xs[size_t(c)], (c - 1) % kMembers == 0 || c > 3 * kMembers ? y0 : y0 + bandH, y0 + headH,
                (c - 1) % kMembers == 0 || c > 3 * kMembers ? 2 : 1);
    for (int k = 0; k < 3; ++k) {
        const double x = head.xs[size_t(1 + k * kMembers)];
        f.vline(x, y0 + headH, g.ys.back(), 2);
        f.hline(x, x + kMembers * memberW, y0 + bandH);
        f.label({x, y0, kMembers * memberW, bandH}, classes[k], {.size = 8, .align = MidCenter});
        for (int m = 0; m < kMembers; ++m)
            f.label({head.xs[size_t(1 + k * kMembers + m)], y0 + bandH, memberW, headH - bandH}, members[m],
                    {.size = m == 5 && part == 0 ? 6.0 : 8.0, .align = MidCenter});
    }
    f.vline(head.xs[size_t(1 + 3 * kMembers)], y0 + headH, g.ys.back(), 2);
    f.label(head.cell(0, 0), QStringLiteral("業　種"), {.size = 8.5, .align = MidCenter});
    f.label(head.cell(1 + 3 * kMembers, 0), QStringLiteral("合計"), {.size = 8, .align = MidCenter});
    f.label(head.cell(2 + 3 * kMembers, 0), QStringLiteral("評点\r\n(Z)"), {.size = 7.5, .align = MidCenter, .wrap = true});
    const Text count{.size = 7.5, .align = MidRight};
    for (int r = 0; r < kRows; ++r) {
        const int gr = r;
        f.label(g.cell(0, gr).inset(1, 0),
                r < 28 ? QStringLiteral("%1 %2").arg(r + 1, 2, 10, QLatin1Char('0')).arg(workTypeNames()[r]) : QStringLiteral("計"),
                r < 28 ? Text{.size = 6.5} : Text{.size = 8, .align = MidCenter});
        for (int b = 0; b < 3 * kMembers; ++b)
            f.field(g.cell(1 + b, gr).inset(0.8, 0), D(G, staffItem(b, r)), count);
        f.field(g.cell(1 + 3 * kMembers, gr).inset(0.8, 0), D(G, totalItem(r)), count);
        f.field(g.cell(2 + 3 * kMembers, gr).inset(0.8, 0), D(G, scoreItem(r)), count);
    }

    // Management figures. 合計 and 評点(X2) belong to 自己資本額 and 職員数 together, so every cell is
    // ruled on its own.
    const double y1 = g.ys.back() + 5;
    const double markW = 17;
    const Grid k = Form::measure(x0, y1, {nameW, 20, 20, 20, 20, 20, 20, markW, markW, markW, markW}, {5.5, 6, 6, 6, 6});
    const auto ruled = [&](const Box &b) { f.rect(b); };
    for (int c = 0; c <= 10; ++c)
        ruled(k.cell(c, 0));
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c <= 8; ++c)
            ruled(k.cell(c, r));
    ruled(k.cell(9, 1, 1, 2));
    ruled(k.cell(10, 1, 1, 2));
    for (int r = 3; r <= 4; ++r) {
        ruled(k.cell(9, r));
        ruled(k.cell(10, r));
    }
    f.rect(k.all(), 3);
    f.hline(k.xs.front(), k.xs.back(), k.ys[1], 2);
    f.label(k.cell(0, 0), QStringLiteral("区　分"), {.size = 8, .align = MidCenter});
    for (int m = 0; m < kMembers; ++m)
        f.label(k.cell(1 + m, 0), members[m], {.size = 8, .align = MidCenter});
    const QStringList marks = {QStringLiteral("※数値"), QStringLiteral("※点数"), QStringLiteral("※合計"), QStringLiteral("※評点")};
    for (int i = 0; i < 4; ++i)
        f.label(k.cell(7 + i, 0), marks[i], {.size = 7.5, .align = MidCenter});
    const QStringList heads = {QStringLiteral("自己資本額(千円)"), QStringLiteral("職員数(人)"), QStringLiteral("経営状況"),
                               QStringLiteral("その他の評価項目")};
    const Text figure{.size = 8, .align = MidRight};
    for (int r = 0; r < 4; ++r)
        f.label(k.cell(0, r + 1).inset(1, 0), heads[r], {.size = 7.5});
    for (int m = 0; m < kMembers; ++m) {
        f.field(k.cell(1 + m, 1).inset(1, 0), D(G, 581 + m), figure);
        f.field(k.cell(1 + m, 2).inset(1, 0), D(G, 589 + m), figure);
        f.field(k.cell(1 + m, 3).inset(1, 0), D(G, 599 + m), figure);
        f.field(k.cell(1 + m, 4).inset(1, 0), D(G, 606 + m), figure);
    }
    f.field(k.cell(7, 1).inset(1, 0), D(G, 587), figure);   // 自己資本額:数値
    f.field(k.cell(8, 1).inset(1, 0), D(G, 588), figure);   // 自己資本額:点数
    f.field(k.cell(7, 2).inset(1, 0), D(G, 595), figure);   // 職員数:数値
    f.field(k.cell(8, 2).inset(1, 0), D(G, 596), figure);   // 職員数:点数
    f.field(k.cell(9, 1, 1, 2).inset(1, 0), D(G, "自己資本額及び職員数:合計"), figure);
    f.label(k.cell(10, 1).slice(0.8, 8), QStringLiteral("(X2)"), {.size = 6.5, .align = TopLeft});
    f.field(k.cell(10, 1, 1, 2).inset(1, 0), D(G, "自己資本額及び職員数:評点(X2)"), figure);
    f.label(k.cell(9, 3).inset(1, 0), QStringLiteral("(Y)"), {.size = 7, .align = MidCenter});
    f.field(k.cell(10, 3).inset(1, 0), D(G, "経営状況:評点(Y)"), figure);
    f.label(k.cell(9, 4).inset(1, 0), QStringLiteral("(W)"), {.size = 7, .align = MidCenter});
    f.field(k.cell(10, 4).inset(1, 0), D(G, "その他の評価項目:評点(W)"), figure);

    const Box average{k.xs.back() + 4, y1, 30, 23.5};
    f.rect(average, 3);
    f.label(average.band(0, 11).inset(1, 0.5), QStringLiteral("年間平均\r\n完成工事高\r\n（千円）"),
            {.size = 7.5, .align = MidCenter, .wrap = true});
    f.hline(average.x, average.right(), average.y + 11);
    f.field(average.band(11, 12.5).inset(1.5, 0), D(G, "年間平均完成工事高"), {.size = 9, .align = MidRight});
    return f;
}

}  // namespace standardLayouts
