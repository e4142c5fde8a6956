// 様式３-１: the business-condition report on parent and subsidiary companies and officers who hold
// a post elsewhere, on A4, one fixed page. The subsidiary and officer tables name their row by
// StartRow (the resolver takes it as the row of a fixed table).

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 3;      // data group 業態調書－親子会社に関する調書
constexpr int CG = 2;     // check group 親子会社に関する調書
constexpr int kSubsidiaries = 20;
constexpr int kOfficers = 10;

const Text cellText{.size = 8.5};
const Text centred{.size = 8.5, .align = MidCenter};
const Text headText{.size = 8, .align = MidCenter, .wrap = true};

// A permit number as two boxes, a dash and six boxes, filling b.
void permitBoxes(Form &f, const Box &b, const Datum &upper, const Datum &lower)
{
    const double box = b.w / 8.8;
    f.boxes(b.slice(0, 2 * box), upper, 2, true, {.size = 8.5, .align = MidCenter});
    f.label(b.slice(2 * box, 0.8 * box), QStringLiteral("-"), {.size = 8, .align = MidCenter});
    f.boxes(b.slice(2.8 * box, 6 * box), lower, 6, true, {.size = 8.5, .align = MidCenter});
}

}  // namespace

Form gyotaiSheet()
{
    Form f(LoadResString(12));
    f.label({15, 10, 40, 6}, QStringLiteral("様式３-１"), {.size = 10, .gothic = true});
    f.label({15, 17, 180, 9}, QStringLiteral("業態調書　親子会社に関する調書"),
            {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    f.yesNo(120, 30, C(CG, "該当の有無"));

    f.label({15, 42, 120, 6}, QStringLiteral("１．資本関係に関する事項"), {.size = 10, .gothic = true});
    f.label({18, 49, 120, 6}, QStringLiteral("(1) 親会社"), {.size = 9.5});
    {
        const Grid g = f.grid(15, 56, {16, 36, 76, 32, 20}, {10, 14, 14});
        f.label(g.cell(1, 0), QStringLiteral("建設業許可番号"), headText);
        f.label(g.cell(2, 0).band(0, 5), QStringLiteral("商号又は名称"), headText);
        f.label(g.cell(2, 0).band(5, 5), QStringLiteral("本店住所"), headText);
        f.hline(g.xs[2] + 4, g.xs[3] - 4, g.ys[0] + 5);
        f.label(g.cell(3, 0).inset(1, 0.5), QStringLiteral("本店電話番号\r\n（大代表）"), headText);
        f.label(g.cell(4, 0).inset(0.5, 0.5), QStringLiteral("更生・再生\r\n手続中"), {.size = 7, .align = MidCenter, .wrap = true});
        for (int p = 0; p < 2; ++p) {
            const QString who = QStringLiteral("親会社%1:").arg(p + 1);
            const int r = p + 1;
            f.label(g.cell(0, r), QStringLiteral("親会社\r\n%1").arg(QChar(u'１' + p)), headText);
            permitBoxes(f, g.cell(1, r).inset(1.5, 4), D(G, who + QStringLiteral("許可番号(上2桁)")),
                        D(G, who + QStringLiteral("許可番号(下6桁)")));
            f.field(g.cell(2, r).band(0, 7).inset(1.5, 0), D(G, who + QStringLiteral("商号又は名称")), {.size = 9});
            f.line(g.xs[2] + 1, g.ys[r] + 7, g.xs[3] - 1, g.ys[r] + 7, 1, 2);
            f.field(g.cell(2, r).band(7, 7).inset(1.5, 0), D(G, who + QStringLiteral("住所")), cellText);
            f.field(g.cell(3, r).inset(1, 0), D(G, who + QStringLiteral("電話番号")), centred);
            f.field(g.cell(4, r), D(G, who + QStringLiteral("更正・再生手続き中の会社")), {.size = 12, .align = MidCenter});
        }
    }

    f.label({18, 102, 160, 6}, QStringLiteral("(2) 子会社のうち建設業許可を有している子会社"), {.size = 9.5});
    {
        const double y = 109;
        for (int half = 0; half < 2; ++half) {
            const double x = 15 + half * 90;
            const Grid g = f.grid(x, y, {8, 32, 50}, [] {
                std::vector<double> rows = {7};
                for (int r = 0; r < kSubsidiaries / 2; ++r)
                    rows.push_back(6.5);
                return rows;
            }());
            f.label(g.cell(0, 0), QStringLiteral("番号"), {.size = 7, .align = MidCenter});
            f.label(g.cell(1, 0), QStringLiteral("建設業許可番号"), headText);
            f.label(g.cell(2, 0), QStringLiteral("商号又は名称"), headText);
            for (int i = 1; i <= kSubsidiaries / 2; ++i) {
                const int row = half * (kSubsidiaries / 2) + i;
                f.label(g.cell(0, i), QString::number(row), {.size = 7.5, .align = MidCenter});
                permitBoxes(f, g.cell(1, i).inset(1, 1), onRow(D(G, "子会社:許可番号(上2桁)"), row, kSubsidiaries),
                            onRow(D(G, "子会社:許可番号(下6桁)"), row, kSubsidiaries));
                f.field(g.cell(2, i).inset(1.2, 0), onRow(D(G, "子会社:商号又は名称"), row, kSubsidiaries), cellText);
            }
        }
    }

    f.label({15, 188, 160, 6}, QStringLiteral("２．役員の兼任に関する事項"), {.size = 10, .gothic = true});
    {
        std::vector<double> rows = {10};
        for (int r = 0; r < kOfficers; ++r)
            rows.push_back(7);
        const Grid g = f.grid(15, 195, {8, 24, 30, 32, 56, 30}, rows);
        f.label(g.cell(0, 0), QStringLiteral("番号"), {.size = 7, .align = MidCenter});
        f.label(g.cell(1, 0), QStringLiteral("役職名"), headText);
        f.label(g.cell(2, 0), QStringLiteral("氏　　名"), headText);
        f.label(g.cell(3, 0).inset(1, 0.5), QStringLiteral("兼任先の\r\n建設業許可番号"), headText);
        f.label(g.cell(4, 0).inset(1, 0.5), QStringLiteral("兼任先の商号又は名称"), headText);
        f.label(g.cell(5, 0).inset(1, 0.5), QStringLiteral("兼任先での\r\n役職"), headText);
        for (int i = 1; i <= kOfficers; ++i) {
            f.label(g.cell(0, i), QString::number(i), {.size = 7.5, .align = MidCenter});
            f.field(g.cell(1, i).inset(1, 0), onRow(D(G, "役員の兼任:役職名"), i, kOfficers), cellText);
            f.field(g.cell(2, i).inset(1, 0), onRow(D(G, "役員の兼任:氏名"), i, kOfficers), cellText);
            permitBoxes(f, g.cell(3, i).inset(1.2, 1), onRow(D(G, "役員の兼任:兼任先の許可番号(上2桁)"), i, kOfficers),
                        onRow(D(G, "役員の兼任:兼任先の許可番号(下6桁)"), i, kOfficers));
            f.field(g.cell(4, i).inset(1, 0), onRow(D(G, "役員の兼任:兼任先の商号又は名称"), i, kOfficers), cellText);
            f.field(g.cell(5, i).inset(1, 0), onRow(D(G, "役員の兼任:兼任先での役職"), i, kOfficers), cellText);
        }
    }
    f.label({15, 276, 180, 10},
            QStringLiteral("（注）許可番号は、大臣・知事コード（２桁）及び許可番号（６桁）を記入すること。該当がない場合は「なし」と記入すること。"),
            {.size = 7.5, .wrap = true});

    for (int p = 0; p < 2; ++p) {
        const int first = 9 * p;
        f.otherRendering(false, G, first + 3, first + 5, {false, G, first + 2},
                         QStringLiteral("parts of the parent company's telephone number"));
        f.otherRendering(true, CG, p, p, {false, G, first + 6},
                         QStringLiteral("更生・再生手続中 of the parent company, printed as ○ in its own column"));
    }
    return f;
}

}  // namespace standardLayouts
