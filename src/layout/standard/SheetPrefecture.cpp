// A prefecture's application form (as 福岡県 asks for it), on A4: the company profile, and the
// construction permits two permit dates a page (kind 13: one page per row of two permit dates, the
// left column StartRow 1, the right StartRow 2). Its name does not match document 1, whose pattern
// wants 一般競争 before 参加.
//
// The permit's choices are deleted as a paper form deletes them, with a double line through the
// words that do not apply; the items of the profile's check group are made for it. A column without
// a permit date makes the authority and kind items true, so nothing in it is struck; a company
// without an authority code has both authorities struck.

#include "layout/standard/StandardLayouts.h"

namespace standardLayouts {

namespace {

constexpr int G = 21;   // data group 基本情報
constexpr int CG = 15;  // check group 基本情報

const Text body{.size = 9.5};
const Text centred{.size = 9.5, .align = MidCenter};
const Text number{.size = 9.5, .align = MidRight};
const Text head{.size = 9, .align = MidCenter, .equal = true};

}  // namespace

Form prefectureSheet()
{
    Form f(QStringLiteral("福岡県　建設工事入札参加資格審査申請書"));
    f.repeatOver(13);
    f.label({15, 14, 180, 10}, QStringLiteral("建設工事入札参加資格審査申請書"), {.size = 15, .gothic = true, .bold = true, .align = MidCenter});

    f.eraDate(146, {0, 27, 0, 7}, D(G, "申請日:年号"), D(G, "申請日:年"), 9.5);

    f.field({18, 36, 50, 8}, D(G, "申請先宛名"), {.size = 11});
    f.field({70, 36, 40, 8}, D(G, "知事、大臣、局長名"), {.size = 11});
    f.label({110, 36, 10, 8}, QStringLiteral("殿"), {.size = 11, .align = MidCenter});
    f.hline(18, 110, 44);

    // The applicant.
    const Grid g = f.grid(15, 49, {34, 146}, {8, 12, 12, 12, 8, 14, 15, 8, 8});
    const QStringList heads = {QStringLiteral("郵便番号"), QStringLiteral("所在地"), QStringLiteral("商号又は名称"),
                               QStringLiteral("代表者"), QStringLiteral("主たる営業所"), QStringLiteral("登記上の所在地"),
                               QStringLiteral("担当者"), QStringLiteral("決算期"), QStringLiteral("利益処分日")};
    for (int r = 0; r < heads.size(); ++r)
        f.label(g.cell(0, r).inset(2.5, 0), heads[r], head);
    const auto reading = [&](const Box &b, const Datum &d) {
        f.label(b.slice(2, 16).band(0.3, 4), QStringLiteral("(フリガナ)"), {.size = 6.5});
        f.field(b.slice(18, b.w - 20).band(0.3, 4), d, {.size = 7});
    };
    f.postalCode(g.cell(1, 0).slice(2, 60), D(G, "郵便番号（上3桁）"), D(G, "郵便番号（下4桁）"), 9.5);
    reading(g.cell(1, 1), D(G, "所在地フリガナ１"));
    f.field(g.cell(1, 1).band(4.3, 7.5).slice(2, 80), D(G, "申請者:所在地1(都道府県あり)"), {.size = 10});
    f.field(g.cell(1, 1).band(4.3, 7.5).slice(84, 60), D(G, "申請者:所在地2"), {.size = 10});
    reading(g.cell(1, 2), D(G, "申請者:会社名(フリガナ)"));
    f.field(g.cell(1, 2).band(4.3, 7.5).slice(2, 140), D(G, "申請者:会社名"), {.size = 10.5});
    {
        const Box b = g.cell(1, 3);
        f.label(b.slice(2, 10).band(4.3, 7.5), QStringLiteral("役職"), body);
        f.field(b.slice(12, 42).band(4.3, 7.5), D(G, "申請者:役職"), body);
        f.label(b.slice(56, 12).band(0.3, 4), QStringLiteral("(フリガナ)"), {.size = 6.5});
        f.field(b.slice(70, 50).band(0.3, 4), D(G, "申請者:フリガナ"), {.size = 7});
        f.label(b.slice(56, 10).band(4.3, 7.5), QStringLiteral("氏名"), body);
        f.field(b.slice(68, 55).band(4.3, 7.5), D(G, "申請者:氏名"), {.size = 10.5});
        f.seal(b.x + 135, b.y + 6, 5);
    }
    {
        const Box b = g.cell(1, 4);
        f.label(b.slice(2, 26), QStringLiteral("市区町村コード"), {.size = 8});
        f.field(b.slice(28, 16), D(G, "主たる営業所の所在地市区町村コード"), centred);
        f.vline(b.x + 46, b.y, b.bottom());
        f.field(b.slice(48, 96), D(G, "主たる営業所の所在地"), body);
    }
    {
        const Box b = g.cell(1, 5);
        f.postalCode(b.band(0, 7).slice(2, 48), D(G, "登記上の所在地:郵便番号（上3桁）"),
                     D(G, "登記上の所在地:郵便番号（下4桁）"), 9.5);
        f.label(b.slice(56, 14).band(0.5, 6), QStringLiteral("(フリガナ)"), {.size = 6.5});
        f.field(b.slice(70, 74).band(0.5, 6), D(G, "所在地フリガナ２"), {.size = 7});
        f.field(b.band(7, 7).slice(2, 80), D(G, "登記上の所在地:所在地1(都道府県あり)"), body);
        f.field(b.band(7, 7).slice(84, 60), D(G, "登記上の所在地:所在地2"), body);
    }
    {
        const Box b = g.cell(1, 6);
        f.label(b.slice(2, 14).band(0, 7.5), QStringLiteral("部課名"), {.size = 8.5});
        f.field(b.slice(16, 46).band(0, 7.5), D(G, "部課名"), {.size = 9});
        f.label(b.slice(64, 14).band(0, 3.5), QStringLiteral("(フリガナ)"), {.size = 6});
        f.field(b.slice(78, 40).band(0, 3.5), D(G, "担当者(フリガナ)"), {.size = 6.5});
        f.label(b.slice(64, 10).band(3.5, 4), QStringLiteral("氏名"), {.size = 8.5});
        f.field(b.slice(76, 50).band(3.5, 4), D(G, "担当者名"), {.size = 9});
        f.line(b.x + 1, b.y + 7.5, b.right() - 1, b.y + 7.5, 1, 2);
        f.label(b.slice(2, 10).band(7.5, 7.5), QStringLiteral("電話"), {.size = 8.5});
        f.field(b.slice(12, 30).band(7.5, 7.5), D(G, "電話番号"), {.size = 9});
        f.label(b.slice(44, 10).band(7.5, 7.5), QStringLiteral("FAX"), {.size = 8.5});
        f.field(b.slice(54, 30).band(7.5, 7.5), D(G, "FAX番号"), {.size = 9});
        f.label(b.slice(86, 12).band(7.5, 7.5), QStringLiteral("E-Mail"), {.size = 8.5});
        f.field(b.slice(98, 46).band(7.5, 7.5), D(G, "E-Mail"), {.size = 8});
    }
    {
        const Box b = g.cell(1, 7);
        f.label(b.slice(2, 6), QStringLiteral("第"), centred);
        f.field(b.slice(8, 10), D(G, "決算期日:期"), centred);
        f.label(b.slice(18, 6), QStringLiteral("期"), centred);
        f.label(b.slice(28, 6), QStringLiteral("自"), centred);
        f.eraDate(b.x + 34, b, D(G, "決算期日(自):年号"), D(G, "決算期日(自):年"), 9.5);
        f.label(b.slice(82, 6), QStringLiteral("至"), centred);
        f.eraDate(b.x + 88, b, D(G, "決算期日(至):年号"), D(G, "決算期日(至):年"), 9.5);
    }
    f.eraDate(g.xs[1] + 34, g.cell(1, 8), D(G, "利益処分日付:年号"), D(G, "利益処分日付:年"), 9.5);

    // The permits: the company's authority and kinds, then the permit dates, two a page.
    const double py = g.ys.back() + 5;
    f.label({15, py, 60, 6}, QStringLiteral("建設業の許可"), {.size = 10, .gothic = true});
    {
        const Grid p = f.grid(15, py + 7, {34, 146}, {9, 9});
        f.label(p.cell(0, 0).inset(2.5, 0), QStringLiteral("許可の区分"), head);
        const Box b = p.cell(1, 0);
        f.struckUnless(b.slice(4, 12), QStringLiteral("大臣"), C(CG, "大臣許可:許可番号"));
        f.label(b.slice(16, 5), QStringLiteral("・"), centred);
        f.struckUnless(b.slice(21, 12), QStringLiteral("知事"), C(CG, "知事許可:許可番号"));
        f.label(b.slice(33, 10), QStringLiteral("許可"), body);
        f.label(b.slice(46, 30), QStringLiteral("大臣・知事コード"), {.size = 8.5});
        f.boxes(b.slice(75, 12).inset(0, 1.2), D(G, "大臣・知事コード"), 2);
        f.struckUnless(b.slice(96, 12), QStringLiteral("一般"), C(CG, "般:許可番号"));
        f.label(b.slice(108, 5), QStringLiteral("・"), centred);
        f.struckUnless(b.slice(113, 12), QStringLiteral("特定"), C(CG, "特:許可番号"));
        f.label(p.cell(0, 1).inset(2.5, 0), QStringLiteral("許可年月日"), head);
        f.eraDate(p.xs[1] + 2, p.cell(1, 1), D(G, "年号:許可年月日"), D(G, "年:許可年月日"), 9.5);
        f.label(p.cell(1, 1).slice(50, 16), QStringLiteral("許可業種"), {.size = 8.5});
        f.field(p.cell(1, 1).slice(66, 78), D(G, "許可を受けている業種"), {.size = 9});
    }
    const double cy = py + 28;
    for (int column = 1; column <= 2; ++column) {
        const double x = 15 + (column - 1) * 91;
        const Grid c = f.grid(x, cy, {22, 67}, {10, 9, 9, 11, 11});
        const auto at = [&](int r) { return c.cell(1, r); };
        const Text label{.size = 8.5, .align = MidCenter, .equal = true};
        f.label(c.cell(0, 0).inset(2, 0), QStringLiteral("許可者"), label);
        f.label(c.cell(0, 1).inset(2, 0), QStringLiteral("許可番号"), label);
        f.label(c.cell(0, 2).inset(2, 0), QStringLiteral("許可年月日"), label);
        f.struckUnless(at(0).slice(2, 26), QStringLiteral("国土交通大臣"), onRow(C(CG, "国土交通大臣:申請先"), column, 2));
        f.label(at(0).slice(28, 4), QStringLiteral("・"), centred);
        f.field(at(0).slice(32, 17), onRow(D(G, "許可都道府県"), column, 2), {.size = 9.5, .align = MidRight});
        f.struckUnless(at(0).slice(49, 9), QStringLiteral("知事"), onRow(C(CG, "都道府県知事:申請先"), column, 2));
        f.label(at(1).slice(2, 12), QStringLiteral("（般・特－"), {.size = 8.5});
        f.field(at(1).slice(15, 8), onRow(D(G, "許可年"), column, 2), centred);
        f.label(at(1).slice(23, 10), QStringLiteral("）第"), {.size = 8.5});
        f.field(at(1).slice(33, 22), onRow(D(G, "許可番号"), column, 2), centred);
        f.label(at(1).slice(56, 6), QStringLiteral("号"), {.size = 8.5});
        f.field(at(2).slice(2, 12), onRow(D(G, "許可を受けている業種:許可(年号):福岡県"), column, 2), body);
        f.field(at(2).slice(14, 8), onRow(D(G, "許可を受けている業種:許可(年):福岡県"), column, 2), number);
        f.label(at(2).slice(22, 6), QStringLiteral("年"), centred);
        f.field(at(2).slice(28, 8), onRow(D(G, "許可を受けている業種:許可(月):福岡県"), column, 2), number);
        f.label(at(2).slice(36, 6), QStringLiteral("月"), centred);
        f.field(at(2).slice(42, 8), onRow(D(G, "許可を受けている業種:許可(日):福岡県"), column, 2), number);
        f.label(at(2).slice(50, 6), QStringLiteral("日"), centred);
        // A kind the column's date grants no work type of is struck.
        f.struckUnless(c.cell(0, 3), QStringLiteral("一般"), onRow(C(CG, "許可を受けている建設業:一般:福岡県"), column, 2));
        f.struckUnless(c.cell(0, 4), QStringLiteral("特定"), onRow(C(CG, "許可を受けている建設業:特定:福岡県"), column, 2));
        f.field(at(3).inset(2, 0.5), onRow(D(G, "許可を受けている業種:一般:福岡県"), column, 2), {.size = 9, .wrap = true});
        f.field(at(4).inset(2, 0.5), onRow(D(G, "許可を受けている業種:特定:福岡県"), column, 2), {.size = 9, .wrap = true});
    }
    f.label({15, cy + 53, 180, 10},
            QStringLiteral("（注）許可年月日の異なる許可は、許可年月日ごとに記入すること（一枚に二つまで。三つ以上は次葉以降）。"
                           "業種は略号で記入すること。"),
            {.size = 8, .wrap = true});

    const auto placed = [](int item) { return ItemKey{false, G, item}; };
    f.otherRendering(false, G, 15, 15, placed(16), QStringLiteral("the postal code composed"));
    f.otherRendering(false, G, 18, 19, placed(20), QStringLiteral("the address's prefecture and the rest apart"));
    f.otherRendering(false, G, 37, 40, placed(36), QStringLiteral("parts of the telephone number"));
    f.otherRendering(false, G, 42, 45, placed(41), QStringLiteral("parts of the FAX number"));
    f.otherRendering(false, G, 49, 49, placed(50), QStringLiteral("the registered postal code composed"));
    f.otherRendering(false, G, 52, 53, placed(54), QStringLiteral("the registered address's prefecture and the rest apart"));
    f.absent(false, G, 46, 48, QStringLiteral("その他1-3 of the company profile: free items for forms of the user's own"));
    f.absent(false, G, 60, 66, QStringLiteral("その他4-10 of the company profile: free items for forms of the user's own"));
    return f;
}

}  // namespace standardLayouts
