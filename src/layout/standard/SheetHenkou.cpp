// 変更届: the change notification of the application, on A4, one fixed page: the registration it
// concerns, the applicant, the kinds of change ticked, and the ten rows of changes.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int G = 9;   // data group 一般競争(指名競争)参加資格申請書変更届
constexpr int CG = 4;  // check group of the same name
constexpr int kRows = 10;

const Text body{.size = 10};
const Text centred{.size = 10, .align = MidCenter};

}  // namespace

Form henkouSheet()
{
    Form f(LoadResString(18));
    f.label({15, 17, 180, 9}, QStringLiteral("一般競争（指名競争）参加資格審査申請書変更届"),
            {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    f.eraDate(146, {0, 30, 0, 7}, D(G, "年号:日付"), D(G, "年:日付"));

    f.field({20, 40, 90, 8}, D(G, "申請先"), {.size = 11});
    f.label({110, 40, 10, 8}, QStringLiteral("殿"), {.size = 11, .align = MidCenter});
    f.hline(20, 110, 48);

    // The registration the change concerns.
    {
        const Grid g = f.grid(15, 54, {40, 50, 40, 50}, {9, 9});
        f.label(g.cell(0, 0).inset(2, 0), QStringLiteral("登録部局名"), {.size = 9.5, .align = MidCenter, .equal = true});
        f.field(g.cell(1, 0).inset(2, 0), D(G, "登録部局名"), body);
        f.label(g.cell(2, 0).inset(2, 0), QStringLiteral("登録工事種別名"), {.size = 9.5, .align = MidCenter, .equal = true});
        f.field(g.cell(3, 0).inset(2, 0), D(G, "登録工事種別名"), body);
        f.label(g.cell(0, 1).inset(1, 0), QStringLiteral("資格認定通知書の\r\n認定年月日"), {.size = 8.5, .align = MidCenter, .wrap = true});
        f.eraDate(g.xs[1] + 2, g.cell(1, 1), D(G, "年号:通知書の認定年月日"), D(G, "年:通知書の認定年月日"));
        f.label(g.cell(2, 1).inset(2, 0), QStringLiteral("業者コード"), {.size = 9.5, .align = MidCenter, .equal = true});
        f.label(g.cell(3, 1).slice(2, 6), QStringLiteral("第"), centred);
        f.field(g.cell(3, 1).slice(8, 34), D(G, "業者ｺｰﾄﾞ"), centred);
        f.label(g.cell(3, 1).slice(42, 6), QStringLiteral("号"), centred);
    }

    // The applicant.
    {
        const Grid g = f.grid(15, 78, {36, 144}, {9, 14, 9, 12});
        const QStringList heads = {QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("商号又は名称"),
                                   QStringLiteral("代表者")};
        for (int r = 0; r < 4; ++r)
            f.label(g.cell(0, r).inset(3, 0), heads[r], {.size = 10, .align = MidCenter, .equal = true});
        f.postalCode(g.cell(1, 0).slice(2, 60), D(G, "郵便番号上桁"), D(G, "郵便番号下桁"));
        f.field(g.cell(1, 1).band(0.5, 6.5).inset(3, 0), D(G, "住所１"), body);
        f.field(g.cell(1, 1).band(7, 6.5).inset(3, 0), D(G, "住所２"), body);
        f.field(g.cell(1, 2).inset(3, 0), D(G, "商号又は名称"), {.size = 11});
        const Box head = g.cell(1, 3);
        f.label(head.slice(3, 12), QStringLiteral("役職"), body);
        f.field(head.slice(15, 45), D(G, "役職"), body);
        f.label(head.slice(62, 12), QStringLiteral("氏名"), body);
        f.field(head.slice(74, 50), D(G, "代表者氏名"), {.size = 11});
        f.seal(head.x + 133, head.y + 6, 5);
    }

    f.label({20, 127, 170, 7}, QStringLiteral("　下記のとおり変更がありましたので、届け出ます。"), body);

    // The kinds of change: a tick in the box of each.
    {
        const Grid g = f.grid(15, 136, {24, 156}, {16}, 3, 1);
        f.label(g.cell(0, 0).inset(2, 0), QStringLiteral("変更事項"), {.size = 10, .align = MidCenter, .equal = true});
        const QStringList kinds = {QStringLiteral("商号又は名称"), QStringLiteral("営業所の名称"), QStringLiteral("住所(郵便番号)"),
                                   QStringLiteral("代表者(受任者)"), QStringLiteral("電話番号"), QStringLiteral("代理人の氏名"),
                                   QStringLiteral("建設業の許可の区分"), QStringLiteral("その他")};
        for (int k = 0; k < 8; ++k) {
            const double x = g.xs[1] + 3 + (k % 4) * 38.5;
            const double y = g.ys[0] + 1.5 + (k / 4) * 7;
            f.rect({x, y + 1, 4.2, 4.2});
            f.mark({x - 0.5, y, 5.2, 6}, C(CG, kinds[k]), QStringLiteral("レ"), QString(), {.size = 11, .bold = true, .align = MidCenter});
            f.label({x + 5.5, y, 32, 6}, kinds[k], {.size = 8.5});
        }
    }

    // The changes.
    {
        std::vector<double> rows = {8};
        for (int r = 0; r < kRows; ++r)
            rows.push_back(10);
        const Grid g = f.grid(15, 158, {34, 56, 56, 34}, rows);
        f.hline(g.xs.front(), g.xs.back(), g.ys[1], 2);
        f.label({15, 151.5, 60, 6}, QStringLiteral("変更内容"), {.size = 9.5, .gothic = true});
        const QStringList heads = {QStringLiteral("変更事項"), QStringLiteral("変更前"), QStringLiteral("変更後"),
                                   QStringLiteral("変更年月日")};
        for (int c = 0; c < 4; ++c)
            f.label(g.cell(c, 0).inset(4, 0), heads[c], {.size = 9.5, .align = MidCenter, .equal = true});
        const Text cellText{.size = 8.5, .wrap = true};
        for (int i = 1; i <= kRows; ++i) {
            f.field(g.cell(0, i).inset(1.2, 0.6), D(G, QStringLiteral("%1:変更事項").arg(i)), cellText);
            f.field(g.cell(1, i).inset(1.2, 0.6), D(G, QStringLiteral("%1:変更前").arg(i)), cellText);
            f.field(g.cell(2, i).inset(1.2, 0.6), D(G, QStringLiteral("%1:変更後").arg(i)), cellText);
            const Box d = g.cell(3, i);
            f.field(d.slice(1, 8), D(G, QStringLiteral("%1:年号(明治大正昭和平成)").arg(i)), {.size = 8});
            f.field(d.slice(9, 24), D(G, QStringLiteral("%1:年月日(01年01月01日)").arg(i)), {.size = 8.5});
        }
    }

    {
        const Grid g = f.grid(15, 270, {40, 140}, {11});
        f.label(g.cell(0, 0).inset(1, 0), QStringLiteral("変更事項に係る\r\n添付書類名"), {.size = 9, .align = MidCenter, .wrap = true});
        f.field(g.cell(1, 0).inset(2, 0.5), D(G, "変更事項に係る添付書類"), {.size = 9, .wrap = true});
    }

    f.otherRendering(false, G, 3, 5, {false, G, 0}, QStringLiteral("two-digit forms of the notification's date parts"));
    f.otherRendering(false, G, 12, 14, {false, G, 9}, QStringLiteral("two-digit forms of the 認定年月日 parts"));
    for (int i = 0; i < kRows; ++i) {
        const ItemKey composed{false, G, 133 + i};
        for (int first : {53, 73, 83, 93, 103, 113, 123})
            f.otherRendering(false, G, first + i, first + i, composed,
                             QStringLiteral("the change date of the row in another picture (era letter, parts, dotted)"));
    }
    f.absent(false, G, 143, 162,
             QStringLiteral("the two columns of the change table the user names; the notification has no place for them"));
    return f;
}

}  // namespace standardLayouts
