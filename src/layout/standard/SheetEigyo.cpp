// 様式４: the list of offices, on A4 landscape, ten offices a page, paged over the offices (kind 1).
// Each office takes two lines: the particulars, the permitted work types (a ○ per work type) and,
// under them, the sales-area code of each work type, two characters a column.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 6;    // data group 営業所一覧表
constexpr int CG = 3;   // check group 営業所一覧表
constexpr int kRows = 10;
constexpr int kTypes = 28;

}  // namespace

Form eigyoSheet()
{
    Form f(LoadResString(16), 9, true);
    f.repeatOver(1);
    f.label({8, 8, 40, 6}, QStringLiteral("様式４"), {.size = 10, .gothic = true});
    f.label({60, 9, 177, 9}, QStringLiteral("営　業　所　一　覧　表"), {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    //                                  番号 名称 コード 〒  所在地 電話 代表者 許可/区域 28 work types
    const std::vector<double> left = {8, 27, 15, 18, 43, 25, 20, 6};
    const double colW = 4.3, x0 = 7.3, y0 = 24, headH = 28, lineH = 5.5;
    std::vector<double> xs = {x0};
    for (double w : left)
        xs.push_back(xs.back() + w);
    const double typesX = xs.back();
    const double right = typesX + kTypes * colW;
    const double bodyTop = y0 + headH;
    const double bottom = bodyTop + kRows * 2 * lineH;

    f.rect({x0, y0, right - x0, bottom - y0}, 3);
    f.hline(x0, right, bodyTop, 2);
    for (size_t c = 1; c < xs.size(); ++c)
        f.vline(xs[c], y0, bottom, c + 1 == xs.size() ? 2 : 1);
    f.hline(typesX, right, y0 + 6);
    f.label({typesX, y0, kTypes * colW, 6}, QStringLiteral("建設業許可業種（上段）・営業区域（下段）"), {.size = 8, .align = MidCenter});
    for (int t = 0; t < kTypes; ++t) {
        const double x = typesX + t * colW;
        if (t > 0)
            f.vline(x, y0 + 6, bottom);
        f.label({x, y0 + 6.5, colW, headH - 7}, workTypeShortNames()[t],
                {.size = 5.5, .align = TopCenter, .vertical = true});
    }
    const Text headText{.size = 7.5, .align = MidCenter, .wrap = true};
    f.label({xs[0], y0, left[0], headH}, QStringLiteral("番号"), {.size = 7, .align = MidCenter, .vertical = true});
    f.label({xs[1], y0, left[1], headH}, QStringLiteral("営業所の名称"), headText);
    f.label({xs[2] + 0.5, y0, left[2] - 1, headH}, QStringLiteral("都道府県\r\n市区町村\r\nコード"), headText);
    f.label({xs[3], y0, left[3], headH}, QStringLiteral("郵便番号"), headText);
    f.label({xs[4], y0, left[4], headH}, QStringLiteral("所　在　地"), headText);
    f.label({xs[5], y0 + 8, left[5], 6}, QStringLiteral("電話番号"), headText);
    f.line(xs[5] + 3, y0 + 14, xs[6] - 3, y0 + 14, 1, 2);
    f.label({xs[5], y0 + 14, left[5], 6}, QStringLiteral("ＦＡＸ番号"), headText);
    f.label({xs[6], y0, left[6], headH}, QStringLiteral("代表者氏名"), headText);
    f.label({xs[7], y0, left[7], headH}, QStringLiteral("許可・区域"), {.size = 6.5, .align = MidCenter, .vertical = true});

    const Text cellText{.size = 8};
    for (int r = 1; r <= kRows; ++r) {
        const double y = bodyTop + (r - 1) * 2 * lineH;
        if (r > 1)
            f.hline(x0, right, y);
        f.line(xs[4], y + lineH, xs[6], y + lineH, 1, 2);
        f.line(xs[7], y + lineH, right, y + lineH, 1, 2);
        const auto at = [&](int c, double from, double height) { return Box{xs[size_t(c)], y + from, left[size_t(c)], height}; };
        const auto item = [&](const char *name) { return onRow(D(G, QString::fromUtf8(name)), r, kRows); };
        f.field(at(0, 0, 2 * lineH), item("番号"), {.size = 8, .align = MidCenter});
        f.field(at(1, 0, 2 * lineH).inset(1, 0), item("営業所名称"), {.size = 8.5, .wrap = true});
        f.boxes(at(2, 0, 2 * lineH).inset(0.8, 2.5).slice(0, 5.4), item("都道府県ｺｰﾄﾞ"), 2, false, {.size = 7, .align = MidCenter});
        f.boxes(at(2, 0, 2 * lineH).inset(0.8, 2.5).slice(5.4, 8), item("市区町村ｺｰﾄﾞ"), 3, false, {.size = 7, .align = MidCenter});
        f.field(at(3, 0, 2 * lineH).slice(0.5, 6), item("郵便番号上桁"), {.size = 8, .align = MidRight});
        f.label(at(3, 0, 2 * lineH).slice(6.5, 3), QStringLiteral("-"), {.size = 8, .align = MidCenter});
        f.field(at(3, 0, 2 * lineH).slice(9.5, 8), item("郵便番号下桁"), {.size = 8});
        f.field(at(4, 0, lineH).inset(1, 0), item("所在地１"), cellText);
        f.field(at(4, lineH, lineH).inset(1, 0), item("所在地２"), cellText);
        f.field(at(5, 0, lineH).inset(1, 0), item("電話番号"), {.size = 7.5, .align = MidCenter});
        f.field(at(5, lineH, lineH).inset(1, 0), item("FAX番号"), {.size = 7.5, .align = MidCenter});
        f.field(at(6, 0, 2 * lineH).inset(1, 0), item("代表者氏名"), {.size = 8, .wrap = true});
        f.label(at(7, 0, lineH), QStringLiteral("許"), {.size = 6, .align = MidCenter});
        f.label(at(7, lineH, lineH), QStringLiteral("区"), {.size = 6, .align = MidCenter});
        for (int t = 0; t < kTypes; ++t)
            f.mark({typesX + t * colW, y, colW, lineH}, onRow(C(CG, t), r, kRows), QStringLiteral("○"), QString(),
                   {.size = 7, .align = MidCenter});
        f.cellChars({typesX, y + lineH, kTypes * colW, lineH}, item("営業区域"), 2 * kTypes, {.size = 6.5, .align = MidCenter});
    }
    f.label({x0, bottom + 1.5, 280, 9},
            QStringLiteral("（注）１　建設業許可業種欄には、営業所ごとに許可を受けている業種に○印を記入すること。"
                           "\r\n　　　２　営業区域欄には、営業区域のコード（全国は００、都道府県は都道府県コード）を記入すること。"),
            {.size = 7.5, .wrap = true});

    f.otherRendering(false, G, 11, 11, {true, CG, 0},
                     QStringLiteral("the permitted work types as one string; each type has its own ○ under its head"));
    f.otherRendering(true, CG, 28, 55, {false, G, 12},
                     QStringLiteral("whether a sales area is set; the area codes themselves print under the work types"));
    f.absent(false, G, 13, 15, QStringLiteral("その他1-3: columns the user names for a list of their own"));
    return f;
}

}  // namespace standardLayouts
