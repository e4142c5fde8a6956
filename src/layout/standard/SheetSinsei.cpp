// 様式１: the application for qualification, on A4. It prints the addressee and the body it is filed
// with (申請先, 申請先宛名), so a batch prints it once per checked destination: one design page
// repeated (page design "0 - １ページ"). Its kind must count one page when it is not a batch, so it
// is the office list's, which counts the office objects of the page, and this page has none.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"
#include "shell/basInputDate.h"

namespace standardLayouts {

namespace {

constexpr int G = 0;  // data group of the application form

const Text small{.size = 7};
const Text body{.size = 10};
const Text centred{.size = 10, .align = MidCenter};
const Text number{.size = 10, .align = MidRight};
const Text head{.size = 10, .align = MidCenter, .equal = true};

}  // namespace

Form sinseiSheet()
{
    Form f(LoadResString(10));
    f.repeatOver(1);

    f.label({15, 10, 30, 6}, QStringLiteral("様式１"), {.size = 10.5, .gothic = true});
    f.label({15, 18, 180, 10}, QStringLiteral("一般競争（指名競争）参加資格審査申請書（建設工事）"),
            {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    // 申請区分 and the permit number, in one ruled band.
    {
        const Grid g = f.grid(15, 32, {24, 46, 30, 80}, {12});
        f.label(g.cell(0, 0).inset(2, 0), QStringLiteral("申請区分"), head);
        const Box choices = g.cell(1, 0);
        f.label(choices.slice(6, 16), QStringLiteral("１ 新規"), centred);
        f.label(choices.slice(26, 16), QStringLiteral("２ 更新"), centred);
        f.mark(choices.slice(5, 8), C(G, "新規:申請区分"), QStringLiteral("○"), QString(), {.size = 20, .align = MidCenter});
        f.mark(choices.slice(25, 8), C(G, "更新:申請区分"), QStringLiteral("○"), QString(), {.size = 20, .align = MidCenter});
        f.label(g.cell(2, 0).inset(2, 0), QStringLiteral("建設業許可番号"), {.size = 9, .align = MidCenter, .equal = true});
        const Box permit = g.cell(3, 0);
        f.label(permit.slice(2, 18).band(0, 5), QStringLiteral("大臣・知事コード"), {.size = 6.5, .align = MidCenter});
        f.boxes(permit.slice(5, 12).band(5, 6.5), D(G, "大臣又は知事ｺｰﾄﾞ:許可番号"), 2);
        f.label(permit.slice(21, 6), QStringLiteral("第"), centred);
        f.label(permit.slice(27, 40).band(0, 5), QStringLiteral("番　号"), {.size = 6.5, .align = MidCenter});
        f.boxes(permit.slice(29, 36).band(5, 6.5), D(G, "番号:許可番号"), 6);
        f.label(permit.slice(70, 8), QStringLiteral("号"), centred);
    }

    // 官公需適格組合証明.
    f.label({15, 47, 40, 7}, QStringLiteral("官公需適格組合証明"), body);
    f.eraDate(58, {0, 47, 0, 7}, D(G, "年号:適格組合証明"), D(G, "年:適格組合証明"));
    f.label({116, 47, 6, 7}, QStringLiteral("第"), body);
    f.field({122, 47, 40, 7}, D(G, "番号:適格組合証明"), {.size = 10, .align = MidCenter});
    f.label({162, 47, 6, 7}, QStringLiteral("号"), body);
    f.hline(122, 162, 54);

    // The declaration, with the years and the body filed with set into it.
    // The years applied for are kept as bare numbers, with no era of their own: they are this era's.
    f.label({20, 60, 10, 7}, basInputDate::TodaysEraName(), body);
    f.field({30, 60, 8, 7}, D(G, "申請年度１"), centred);
    f.label({38, 60, 4, 7}, QStringLiteral("・"), centred);
    f.field({42, 60, 8, 7}, D(G, "申請年度２"), centred);
    f.label({50, 60, 30, 7}, QStringLiteral("年度において、"), body);
    f.field({80, 60, 70, 7}, D(G, "申請先"), {.size = 10.5, .align = MidCenter});
    f.hline(80, 150, 67);
    f.label({150, 60, 40, 7}, QStringLiteral("で行われる建設"), body);
    f.label({20, 67, 175, 7}, QStringLiteral("工事に係る競争に参加する資格の審査を申請します。"), body);
    f.label({20, 74, 175, 7},
            QStringLiteral("　なお、この申請書及び添付書類の内容については、事実と相違しないことを誓約します。"), body);

    f.eraDate(134, {0, 84, 0, 7}, D(G, "年号:申請日"), D(G, "年:申請日"));

    f.field({20, 93, 90, 8}, D(G, "申請先宛名"), {.size = 11});
    f.label({110, 93, 10, 8}, QStringLiteral("殿"), {.size = 11, .align = MidCenter});
    f.hline(20, 110, 101);

    // The applicant, one ruled row per particular; the readings stand small above their texts.
    const std::vector<double> rows = {9, 13, 13, 15, 13, 9, 9, 9};
    const Grid g = f.grid(15, 106, {36, 144}, rows);
    const QStringList heads = {QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("商号又は名称"),
                               QStringLiteral("代表者"), QStringLiteral("担当者"),
                               QStringLiteral("本社(店)電話番号"), QStringLiteral("メールアドレス"),
                               QStringLiteral("ＩＣカード登録番号")};
    for (int r = 0; r < heads.size(); ++r)
        f.label(g.cell(0, r).inset(2, 0), heads[r], r == 7 ? Text{.size = 8, .align = MidCenter} : head);
    f.label(g.cell(0, 7).band(0, 3.5).inset(1, 0), QStringLiteral("電子入札用"), {.size = 6.5, .align = MidCenter});

    {
        f.postalCode(g.cell(1, 0).slice(2, 60), D(G, "郵便番号上桁"), D(G, "郵便番号下桁"));
    }
    const auto named = [&](const Box &b, const Datum &reading, const Datum &text) {
        f.label(b.slice(2, 16).band(0.5, 4), QStringLiteral("(フリガナ)"), small);
        f.field(b.slice(18, b.w - 20).band(0.5, 4), reading, {.size = 7});
        f.field(b.slice(2, b.w - 4).band(4.5, b.h - 5), text, {.size = 11});
    };
    named(g.cell(1, 1), D(G, "フリガナ(住所)"), D(G, "住所"));
    named(g.cell(1, 2), D(G, "フリガナ(商号又は名称)"), D(G, "商号又は名称"));
    {
        const Box b = g.cell(1, 3);
        f.label(b.slice(2, 12).band(0, 7), QStringLiteral("役職"), body);
        f.field(b.slice(14, 60).band(0, 7), D(G, "役職"), body);
        named(b.slice(0, 118).band(6, 9), D(G, "フリガナ(代表者氏名)"), D(G, "代表者氏名"));
        f.seal(b.x + 131, b.y + 7.5, 6);
    }
    {
        const Box b = g.cell(1, 4);
        named(b.slice(0, 66), D(G, "フリガナ(担当者氏名)"), D(G, "担当者名"));
        f.vline(b.x + 66, b.y, b.bottom());
        f.label(b.slice(68, 18), QStringLiteral("電話番号"), {.size = 9, .align = MidCenter, .equal = true});
        f.field(b.slice(88, 32), D(G, "担当者電話番号"), body);
        f.label(b.slice(120, 10), QStringLiteral("内線"), {.size = 8, .align = MidRight});
        f.field(b.slice(131, 12), D(G, "内線番号"), body);
    }
    {
        const Box b = g.cell(1, 5);
        f.field(b.slice(4, 56), D(G, "本社電話番号"), body);
        f.vline(b.x + 66, b.y, b.bottom());
        f.label(b.slice(68, 18), QStringLiteral("ＦＡＸ番号"), {.size = 9, .align = MidCenter, .equal = true});
        f.field(b.slice(88, 54), D(G, "本社FAX番号"), body);
    }
    {
        const Box b = g.cell(1, 6);
        f.field(b.slice(4, 60), D(G, "メールアドレス"), body);
        f.vline(b.x + 66, b.y, b.bottom());
        f.label(b.slice(68, 18), QStringLiteral("営業年数"), {.size = 9, .align = MidCenter, .equal = true});
        f.field(b.slice(88, 40), D(G, "営業年数"), number);
        f.label(b.slice(130, 10), QStringLiteral("年"), body);
    }
    {
        const Box b = g.cell(1, 7);
        f.field(b.slice(4, 60), D(G, "電子入札用ＩＣカード登録番号"), body);
        f.vline(b.x + 66, b.y, b.bottom());
        f.label(b.slice(68, 18), QStringLiteral("総職員数"), {.size = 9, .align = MidCenter, .equal = true});
        f.field(b.slice(88, 40), D(G, "総職員数"), number);
        f.label(b.slice(130, 10), QStringLiteral("人"), body);
    }

    // 申請代理人, used when an agent files the application.
    {
        const double y = g.ys.back() + 4;
        const Grid a = f.grid(15, y, {36, 144}, {9, 9, 9}, 3, 1, 1);
        f.label(a.cell(0, 0, 1, 3).inset(2, 4), QStringLiteral("申請代理人\r\n(代理申請時使用欄)"),
                {.size = 9, .align = MidCenter, .wrap = true});
        const Box z = a.cell(1, 0);
        f.postalCode(z.slice(2, 60), D(G, "申請代理人:郵便番号上桁"), D(G, "申請代理人:郵便番号下桁"));
        f.vline(z.x + 66, z.y, z.bottom());
        f.label(z.slice(68, 18), QStringLiteral("電話番号"), {.size = 9, .align = MidCenter, .equal = true});
        f.field(z.slice(88, 54), D(G, "申請代理人:電話番号"), body);
        f.label(a.cell(1, 1).slice(2, 14), QStringLiteral("住所"), body);
        f.field(a.cell(1, 1).slice(16, 126), D(G, "申請代理人:住所"), body);
        f.label(a.cell(1, 2).slice(2, 14), QStringLiteral("氏名"), body);
        f.field(a.cell(1, 2).slice(16, 100), D(G, "申請代理人:氏名"), body);
    }

    // 外資状況: the kind is ringed, the countries and shares written beside it.
    {
        const double y = g.ys.back() + 35;
        const Grid x = f.grid(15, y, {36, 144}, {9, 9, 9}, 3, 1, 1);
        f.label(x.cell(0, 0, 1, 3).inset(2, 8), QStringLiteral("外資状況"), head);
        const QStringList kinds = {QStringLiteral("１　外国籍会社"),
                                   QStringLiteral("２　日本国籍会社（外資比率：１００％）"),
                                   QStringLiteral("３　日本国籍会社（外資比率：１００％未満）")};
        const QStringList marks = {QStringLiteral("1:外国籍会社:外資状況"), QStringLiteral("2:日本国籍会社:外資状況"),
                                   QStringLiteral("3:日本国籍会社:外資状況")};
        for (int k = 0; k < 3; ++k) {
            const Box b = x.cell(1, k);
            f.label(b.slice(2, 70), kinds[k], {.size = 9});
            f.mark(b.slice(1.2, 6), C(G, marks[k]), QStringLiteral("○"), QString(), {.size = 17, .align = MidCenter});
        }
        const Box b1 = x.cell(1, 0), b2 = x.cell(1, 1), b3 = x.cell(1, 2);
        f.label(b1.slice(76, 14), QStringLiteral("国名"), body);
        f.field(b1.slice(90, 50), D(G, "1.国名:外国籍会社"), body);
        f.label(b2.slice(76, 14), QStringLiteral("国名"), body);
        f.field(b2.slice(90, 50), D(G, "2.国名:日本籍会社"), body);
        f.label(b3.slice(76, 10), QStringLiteral("国名"), {.size = 8});
        f.field(b3.slice(84, 20).band(0, 4.5), D(G, "3.国名１:日本籍会社"), {.size = 8});
        f.field(b3.slice(84, 20).band(4.5, 4.5), D(G, "3.国名２:日本籍会社"), {.size = 8});
        f.label(b3.slice(105, 10), QStringLiteral("比率"), {.size = 8});
        f.field(b3.slice(115, 18).band(0, 4.5), D(G, "3.比率１:日本籍会社"), {.size = 8, .align = MidRight});
        f.field(b3.slice(115, 18).band(4.5, 4.5), D(G, "3.比率２:日本籍会社"), {.size = 8, .align = MidRight});
        f.label(b3.slice(134, 6).band(0, 4.5), QStringLiteral("％"), {.size = 8});
        f.label(b3.slice(134, 6).band(4.5, 4.5), QStringLiteral("％"), {.size = 8});
    }

    const auto plainOf = [](int item) { return ItemKey{false, G, item}; };
    f.otherRendering(false, G, 0, 0, {true, G, 0}, QStringLiteral("申請区分 is ringed: 新規 and 更新 carry the marks"));
    f.otherRendering(false, G, 6, 8, plainOf(3), QStringLiteral("two-digit forms of the 適格組合証明 date parts"));
    f.otherRendering(false, G, 16, 18, plainOf(13), QStringLiteral("two-digit forms of the 申請日 parts"));
    f.otherRendering(false, G, 32, 35, plainOf(31), QStringLiteral("parts of the 担当者 telephone number"));
    f.otherRendering(false, G, 38, 41, plainOf(37), QStringLiteral("parts of the 本社 telephone number"));
    f.otherRendering(false, G, 43, 46, plainOf(42), QStringLiteral("parts of the 本社 FAX number"));
    f.otherRendering(false, G, 49, 49, plainOf(48), QStringLiteral("the last six digits of the ＩＣカード number"));
    f.otherRendering(false, G, 55, 58, plainOf(54), QStringLiteral("parts of the agent's telephone number"));
    f.absent(false, G, 67, 76,
             QStringLiteral("その他1-10: free items the user names for forms of their own; the form has no box for them"));
    f.absent(true, G, 2, 2, QStringLiteral("無記入 leaves both 新規 and 更新 unringed; nothing prints for it"));
    return f;
}

}  // namespace standardLayouts
