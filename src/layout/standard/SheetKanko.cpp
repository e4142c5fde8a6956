// The table that goes with 様式１: the work categories applied for, their completed work in the
// two periods and the annual average, and the bureaus (申請を希望する部局) ticked per category, on
// A4 landscape. It is a sheet of its own because a sheet printed per destination prints its first
// design page only; its name matches document 1 all the same.

#include "layout/standard/StandardLayouts.h"

namespace standardLayouts {

namespace {

constexpr int G = 1;         // data group 希望工事種別完成工事高, and check group of the same name
constexpr int kRows = 29;    // work rows; row 30 is the total
constexpr int kBureaus = 22;

const Text cellText{.size = 7};
const Text amount{.size = 7, .align = MidRight};
const Text centred{.size = 7, .align = MidCenter};
const Text headText{.size = 7.5, .align = MidCenter, .wrap = true};

// Items of the table by row (0-29) or bureau (1-22).
int numberItem(int row) { return 42 + row; }
int nameItem(int row) { return 72 + row; }
int amountItem(int column, int row) { return 101 + 30 * column + row; }
int bureauNameItem(int bureau) { return 19 + bureau; }
int bureauCountItem(int bureau) { return 219 + bureau; }
int rowCountItem(int row) { return 242 + row; }
int markItem(int row) { return row; }  // check: the ○印 of a work row
int bureauMarkItem(int bureau, int row) { return 30 + 29 * (bureau - 1) + row; }  // check

}  // namespace

Form kankoSheet()
{
    Form f(QStringLiteral("様式１-２　一般競争（指名競争）参加資格審査申請書　希望工種区分・年間平均完成工事高"), 9, true);
    f.label({8, 7, 40, 6}, QStringLiteral("様式１（別紙）"), {.size = 9, .gothic = true});
    f.label({60, 7, 177, 8}, QStringLiteral("競争参加資格希望工種区分別年間平均完成工事高及び申請を希望する部局"),
            {.size = 12, .gothic = true, .bold = true, .align = MidCenter});

    // The two periods the amounts cover: era, year and month of each end.
    const auto period = [&](double x, const QString &title, int from, int to) {
        f.label({x, 16, 30, 5}, title, {.size = 7.5});
        const auto end = [&](double x0, int first) {
            f.field({x0, 16, 7, 5}, D(G, first), cellText);
            f.field({x0 + 7, 16, 5, 5}, D(G, first + 1), {.size = 7, .align = MidRight});
            f.label({x0 + 12, 16, 4, 5}, QStringLiteral("年"), cellText);
            f.field({x0 + 16, 16, 5, 5}, D(G, first + 2), {.size = 7, .align = MidRight});
            f.label({x0 + 21, 16, 4, 5}, QStringLiteral("月"), cellText);
        };
        f.label({x + 30, 16, 3, 5}, QStringLiteral("("), cellText);
        end(x + 33, from);
        f.label({x + 58, 16, 5, 5}, QStringLiteral("～"), centred);
        end(x + 63, to);
        f.label({x + 88, 16, 3, 5}, QStringLiteral(")"), cellText);
    };
    period(8, QStringLiteral("基準決算以前の決算"), 0, 5);
    period(100, QStringLiteral("基準決算"), 10, 15);

    // Ratios of the electrical and the heating, cooling and sanitary work.
    const QStringList ratioNames = {QStringLiteral("屋内電気工事比率"), QStringLiteral("暖冷房工事比率"),
                                    QStringLiteral("給排水衛生設備工事比率")};
    for (int i = 0; i < 3; ++i) {
        const double x = 197 + (i % 3) * 31;
        f.label({x, 13.5, 24, 4}, ratioNames[i], {.size = 6});
        f.field({x, 17.5, 22, 4}, D(G, 272 + i), {.size = 7, .align = MidRight});
        f.label({x + 22, 17.5, 4, 4}, QStringLiteral("％"), {.size = 6.5});
    }
    f.label({197, 21.5, 12, 3.5}, QStringLiteral("その他"), {.size = 6});
    for (int i = 0; i < 3; ++i)
        f.field({209.0 + i * 27, 21.5, 26, 3.5}, D(G, 275 + i), {.size = 6});

    // The table. Columns: ○印, 番号, 工種区分, three amounts, 22 bureaus, 合計.
    std::vector<double> widths = {6, 7, 34, 20, 20, 20};
    for (int b = 0; b < kBureaus; ++b)
        widths.push_back(7.5);
    widths.push_back(9);
    std::vector<double> xs = {8};
    for (double w : widths)
        xs.push_back(xs.back() + w);
    const double top = 26, headBand = 4.5, numberBand = 4, nameBand = 19;
    const double headBottom = top + headBand + numberBand + nameBand;
    const double rowHeight = 4.8;
    std::vector<double> ys = {headBottom};
    for (int r = 0; r <= kRows; ++r)
        ys.push_back(ys.back() + rowHeight);
    const double bottom = ys.back();
    const int firstBureau = 6, totalColumn = 6 + kBureaus;

    f.rect({xs.front(), top, xs.back() - xs.front(), bottom - top}, 3);
    for (size_t c = 1; c + 1 < xs.size(); ++c) {
        const bool insideBureaus = int(c) > firstBureau && int(c) < totalColumn;
        f.vline(xs[c], insideBureaus ? top + headBand : top, bottom);
    }
    f.hline(xs[firstBureau], xs[totalColumn], top + headBand);
    f.hline(xs[firstBureau], xs[totalColumn], top + headBand + numberBand);
    for (size_t r = 0; r + 1 < ys.size(); ++r)
        f.hline(xs.front(), xs.back(), ys[r], r == 0 || r + 2 == ys.size() ? 2 : 1);

    const auto column = [&](int c) { return Box{xs[size_t(c)], top, widths[size_t(c)], headBottom - top}; };
    f.label(column(0).inset(0.5, 1), QStringLiteral("○印"), {.size = 6.5, .align = MidCenter, .wrap = true});
    f.label(column(1).inset(0.5, 1), QStringLiteral("番号"), {.size = 6.5, .align = MidCenter, .vertical = true});
    f.label(column(2).inset(2, 2), QStringLiteral("競争参加資格\r\n希望工種区分"), headText);
    f.label(column(3).inset(1, 2), QStringLiteral("基準決算\r\n以前の決算\r\n(千円)"), headText);
    f.label(column(4).inset(1, 2), QStringLiteral("基準決算\r\n\r\n(千円)"), headText);
    f.label(column(5).inset(1, 2), QStringLiteral("年間平均\r\n完成工事高\r\n(千円)"), headText);
    f.label(column(totalColumn).inset(0.5, 2), QStringLiteral("合計"), {.size = 7, .align = MidCenter, .vertical = true});
    f.label({xs[firstBureau], top, xs[totalColumn] - xs[firstBureau], headBand}, QStringLiteral("申請を希望する部局"),
            {.size = 7.5, .align = MidCenter});
    for (int b = 1; b <= kBureaus; ++b) {
        const double x = xs[size_t(firstBureau + b - 1)];
        f.label({x, top + headBand, 7.5, numberBand}, QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')), {.size = 6.5, .align = MidCenter});
        f.field({x + 0.5, top + headBand + numberBand + 0.8, 6.5, nameBand - 1.6}, D(G, bureauNameItem(b)),
                {.size = 7, .align = TopCenter, .vertical = true});
    }

    for (int row = 0; row <= kRows; ++row) {
        const double y = ys[size_t(row)];
        const auto at = [&](int c) { return Box{xs[size_t(c)], y, widths[size_t(c)], rowHeight}; };
        const bool total = row == kRows;
        if (!total)
            f.mark(at(0), C(G, markItem(row)), QStringLiteral("○"), QString(), {.size = 7, .align = MidCenter});
        f.field(at(1), D(G, numberItem(row)), centred);
        if (total)
            f.label(at(2).inset(1.5, 0), QStringLiteral("合　計"), {.size = 7, .align = MidCenter, .equal = true});
        else
            f.field(at(2).inset(1, 0), D(G, nameItem(row)), cellText);
        for (int a = 0; a < 3; ++a)
            f.field(at(3 + a).inset(1, 0), D(G, amountItem(a, row)), amount);
        for (int b = 1; b <= kBureaus; ++b) {
            if (total)
                f.field(at(firstBureau + b - 1).inset(0.3, 0), D(G, bureauCountItem(b)), {.size = 6.5, .align = MidCenter});
            else
                f.mark(at(firstBureau + b - 1), C(G, bureauMarkItem(b, row)), QStringLiteral("○"), QString(),
                       {.size = 7, .align = MidCenter});
        }
        f.field(at(totalColumn).inset(0.5, 0), D(G, total ? 271 : rowCountItem(row)), {.size = 7, .align = MidRight});
    }

    f.label({8, bottom + 1, 280, 4},
            QStringLiteral("（注）申請を希望する部局の欄には、希望する工種区分ごとに申請を希望する部局に○印を付けること。"),
            {.size = 7});

    for (int part = 0; part < 4; ++part) {
        const int first = 5 * part;
        f.otherRendering(false, G, first + 3, first + 4, {false, G, first + 1},
                         QStringLiteral("two-digit forms of the period's year and month"));
    }
    for (int row = 0; row < kRows; ++row)
        f.otherRendering(false, G, 191 + row, 191 + row, {true, G, bureauMarkItem(1, row)},
                         QStringLiteral("the row's bureau ticks as one string of marks; each tick has its own mark"));
    f.absent(true, G, 29, 29, QStringLiteral("the total row has no ○印: never checked"));
    return f;
}

}  // namespace standardLayouts
