// 納税証明書交付請求書: the request for a tax-payment certificate that goes with the application, on
// A4, one fixed page: the request above, and under it the certificate part the tax office fills in
// (its number and date print when the request record holds them).

#include "layout/standard/StandardLayouts.h"

namespace standardLayouts {

namespace {

constexpr int G = 20;  // data group 納税証明書

const Text body{.size = 10.5};
const Text centred{.size = 10.5, .align = MidCenter};
const Text number{.size = 10.5, .align = MidRight};

}  // namespace

Form taxSheet()
{
    Form f(QStringLiteral("納税証明書交付請求書"));
    f.label({15, 20, 180, 10}, QStringLiteral("納税証明書交付請求書"), {.size = 16, .gothic = true, .bold = true, .align = MidCenter});

    f.eraDate(140, {0, 38, 0, 7}, D(G, "年号:申請日"), D(G, "年:申請日"), 10.5);

    f.field({20, 50, 80, 8}, D(G, "税務署長名"), {.size = 11.5});
    f.label({100, 50, 10, 8}, QStringLiteral("殿"), {.size = 11.5, .align = MidCenter});
    f.hline(20, 100, 58);

    {
        const Grid g = f.grid(60, 66, {26, 109}, {14, 14});
        f.label({30, 66, 24, 28}, QStringLiteral("請求者"), {.size = 11, .align = MidCenter, .equal = true});
        f.label(g.cell(0, 0).inset(3, 0), QStringLiteral("住所"), {.size = 10.5, .align = MidCenter, .equal = true});
        f.field(g.cell(1, 0).inset(2, 0.5), D(G, "住所"), {.size = 10.5, .wrap = true});
        f.label(g.cell(0, 1).inset(1, 0), QStringLiteral("氏名\r\n(名称及び代表者)"), {.size = 8.5, .align = MidCenter, .wrap = true});
        f.field(g.cell(1, 1).slice(2, 90).inset(0, 0.5), D(G, "氏名"), {.size = 10.5, .wrap = true});
        f.seal(g.xs[2] - 9, g.ys[1] + 7, 5);
    }

    f.label({20, 100, 170, 7}, QStringLiteral("　次の税について納税証明書の交付を請求します。"), body);
    {
        const Grid g = f.grid(15, 110, {45, 135}, {12, 12});
        f.label(g.cell(0, 0).inset(3, 0), QStringLiteral("証明書の使用目的"), {.size = 10, .align = MidCenter, .equal = true});
        f.field(g.cell(1, 0).inset(3, 0), D(G, "証明書の使用目的"), body);
        f.label(g.cell(0, 1).inset(3, 0), QStringLiteral("請求枚数"), {.size = 10, .align = MidCenter, .equal = true});
        f.field(g.cell(1, 1).slice(3, 20), D(G, "証明書の請求枚数"), number);
        f.label(g.cell(1, 1).slice(24, 10), QStringLiteral("枚"), body);
        // The tax kinds share one head cell.
        const Grid t = f.grid(15, g.ys.back(), {45, 135}, {10, 10, 10, 10}, 3, 1, 1);
        f.label(t.cell(0, 0, 1, 4).inset(4, 10), QStringLiteral("証明を受けようと\r\nする税目"),
                {.size = 10, .align = MidCenter, .wrap = true});
        for (int k = 1; k <= 4; ++k) {
            f.label(t.cell(1, k - 1).slice(3, 8), QStringLiteral("%1.").arg(k), body);
            f.field(t.cell(1, k - 1).slice(11, 120), D(G, QStringLiteral("%1:証明する税").arg(k)), body);
        }
    }

    // The certificate part, filled in by the tax office.
    f.line(15, 188, 195, 188, 1, 2);
    f.label({15, 190, 180, 6}, QStringLiteral("（以下は税務署で記入します。）"), {.size = 8.5, .align = MidCenter});
    {
        f.rect({15, 200, 180, 60}, 3);
        f.label({20, 204, 20, 8}, QStringLiteral("第"), body);
        f.field({30, 204, 30, 8}, D(G, "証明番号"), centred);
        f.label({60, 204, 10, 8}, QStringLiteral("号"), body);
        f.label({15, 216, 180, 10}, QStringLiteral("納　税　証　明　書"), {.size = 14, .gothic = true, .bold = true, .align = MidCenter});
        f.label({25, 230, 160, 8}, QStringLiteral("　上記の税について、請求のとおり納税していることを証明します。"), body);
        f.eraDate(122, {0, 240, 0, 8}, D(G, "年号:証明日"), D(G, "年:証明日"), 10.5);
        f.label({110, 250, 55, 8}, QStringLiteral("税務署長"), {.size = 10.5, .align = MidRight});
    }

    f.otherRendering(false, G, 3, 5, {false, G, 0}, QStringLiteral("two-digit forms of the request date's parts"));
    f.otherRendering(false, G, 18, 20, {false, G, 15}, QStringLiteral("two-digit forms of the certificate date's parts"));
    return f;
}

}  // namespace standardLayouts
