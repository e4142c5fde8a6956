// 様式３-３: the work each bureau's competitions are wished for, as code letters in order of
// preference, on A4 landscape, one fixed page. A bureau's letters print as one string of 40
// characters, one per column, so a row of 40 character cells carries them under the ruled columns.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 5;  // data group 業態調書－希望工事内容
constexpr int kBureaus = 10;

struct Kind {
    const char16_t *name;
    int columns;
};
const Kind kKinds[] = {{u"一般土木", 8}, {u"電気設備", 2}, {u"プレストレスト・コンクリート", 2}, {u"法面処理", 2},
                       {u"塗装", 4},     {u"維持修繕", 6}, {u"杭打", 2},                         {u"機械設備", 7},
                       {u"通信設備", 4}, {u"受変電設備", 3}};
const char16_t *const kBureauNames[kBureaus] = {u"東北地方整備局", u"関東地方整備局", u"北陸地方整備局", u"中部地方整備局",
                                                u"近畿地方整備局", u"中国地方整備局", u"四国地方整備局", u"九州地方整備局",
                                                u"土木研究所",     u"官庁営繕部"};

}  // namespace

Form kibouSheet()
{
    Form f(LoadResString(14), 9, true);
    f.label({8, 8, 40, 6}, QStringLiteral("様式３-３"), {.size = 10, .gothic = true});
    f.label({60, 9, 177, 9}, QStringLiteral("業態調書　希望工事内容"), {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    // The two ratios.
    f.label({150, 24, 100, 6}, QStringLiteral("電気設備工事における屋内の工事の比率"), {.size = 8.5});
    f.field({250, 24, 24, 6}, D(G, "比率:電気設備工事"), {.size = 9, .align = MidRight});
    f.label({274, 24, 6, 6}, QStringLiteral("％"), {.size = 8.5});
    f.hline(250, 274, 30);
    f.label({150, 31, 100, 6}, QStringLiteral("暖冷房衛生設備工事における暖冷房設備工事の比率"), {.size = 8.5});
    f.field({250, 31, 24, 6}, D(G, "比率:暖冷房衛生設備工事"), {.size = 9, .align = MidRight});
    f.label({274, 31, 6, 6}, QStringLiteral("％"), {.size = 8.5});
    f.hline(250, 274, 37);

    const double x0 = 8, y0 = 42, nameW = 32, colW = 6.2, kindH = 16, orderH = 6, rowH = 9;
    const double tableRight = x0 + nameW + 40 * colW;
    const double bodyTop = y0 + kindH + orderH;
    const double bottom = bodyTop + kBureaus * rowH;
    f.rect({x0, y0, tableRight - x0, bottom - y0}, 3);
    f.vline(x0 + nameW, y0, bottom, 2);
    f.hline(x0, tableRight, bodyTop, 2);
    f.hline(x0 + nameW, tableRight, y0 + kindH);
    f.label({x0, y0, nameW, kindH}, QStringLiteral("工事種別"), {.size = 9, .align = MidCenter});
    f.label({x0, y0 + kindH, nameW, orderH}, QStringLiteral("希望順位"), {.size = 8.5, .align = MidCenter});
    f.line(x0, y0, x0 + nameW, bodyTop);
    int column = 0;
    for (const Kind &kind : kKinds) {
        const double x = x0 + nameW + column * colW;
        f.label({x + 0.5, y0 + 1, kind.columns * colW - 1, kindH - 2}, QString::fromUtf16(kind.name),
                {.size = kind.columns >= 4 ? 8.0 : 7.0, .align = MidCenter, .wrap = true});
        for (int k = 1; k <= kind.columns; ++k) {
            const double cx = x + (k - 1) * colW;
            if (k > 1)
                f.vline(cx, y0 + kindH, bottom);
            f.label({cx, y0 + kindH, colW, orderH}, QString::number(k), {.size = 7.5, .align = MidCenter});
        }
        column += kind.columns;
        f.vline(x0 + nameW + column * colW, y0, bottom, column == 40 ? 3 : 2);
    }
    for (int b = 0; b < kBureaus; ++b) {
        const double y = bodyTop + b * rowH;
        if (b > 0)
            f.hline(x0, tableRight, y);
        f.label({x0 + 2, y, nameW - 4, rowH}, QString::fromUtf16(kBureauNames[b]), {.size = 8.5, .align = MidCenter, .equal = true});
        f.cellChars({x0 + nameW, y, 40 * colW, rowH}, D(G, QStringLiteral("%1:部局･希望する工事の内容").arg(b + 1)), 40,
                    {.size = 10, .align = MidCenter});
    }
    f.label({x0, bottom + 2, 280, 5},
            QStringLiteral("（注）希望する工事の内容を、工事種別ごとにコード表のコード（英字）で希望順位の順に記入すること。"),
            {.size = 8});
    return f;
}

}  // namespace standardLayouts
