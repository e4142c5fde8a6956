// The staff rosters, on A4 landscape, one person per ruled row, paged over the staff: 職員名簿 over
// the whole roster (kind 2, data group 11, check group 5), 技術職員名簿 over the staff marked 技術者
// (kind 3, data group 12, check group 6) with their qualifications, licences and experience. Every
// object of a row names the row (StartRow) and the rows of a page (PageRows): the page count takes
// the largest StartRow as the rows per page, the resolvers step by PageRows, so the two must agree.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

// Items of the roster groups.
constexpr int kNo = 0;
constexpr int kNameSpaced = 6;      // 氏名(姓　名)
constexpr int kReadingSpaced = 8;   // ﾌﾘｶﾞﾅ(姓　名)
constexpr int kBirthEra = 10;       // 年号(明治大正昭和平成):生年月日
constexpr int kBirthDate = 13;      // 年月日(01年01月01日):生年月日
constexpr int kHireEra = 24;
constexpr int kHireDate = 27;
constexpr int kPageNumber = 159;

void dateBlockNotes(Form &f, int group, int first, int eraItem, int dateItem, const QString &what)
{
    for (int i = first; i < first + 14; ++i) {
        if (i != eraItem && i != dateItem)
            f.otherRendering(false, group, i, i, {false, group, dateItem},
                             QStringLiteral("the %1 in another picture (era letter, parts, dotted)").arg(what));
    }
}

void nameNotes(Form &f, int group)
{
    f.otherRendering(false, group, 1, 2, {false, group, kNameSpaced}, QStringLiteral("family and given name apart"));
    f.otherRendering(false, group, 5, 5, {false, group, kNameSpaced}, QStringLiteral("the name without the space"));
    f.otherRendering(false, group, 3, 4, {false, group, kReadingSpaced}, QStringLiteral("the reading's parts apart"));
    f.otherRendering(false, group, 7, 7, {false, group, kReadingSpaced}, QStringLiteral("the reading without the space"));
}

// The page number at the foot.
void pageFoot(Form &f, int group, int rows)
{
    f.label({128, 198, 12, 5}, QStringLiteral("－"), {.size = 9, .align = MidRight});
    f.field({140, 198, 10, 5}, onRow(D(group, kPageNumber), 1, rows), {.size = 9, .align = MidCenter});
    f.label({150, 198, 12, 5}, QStringLiteral("－"), {.size = 9});
}

}  // namespace

Form meiboSheet()
{
    constexpr int G = 11, CG = 5, kRows = 15;
    Form f(LoadResString(20), 9, true);
    f.repeatOver(2);
    f.label({15, 9, 267, 9}, QStringLiteral("職　員　名　簿"), {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    //                                  No  氏名 生年月日 性別 採用 役職/職種 営業所/常勤 分類×5 住所/備考
    const std::vector<double> widths = {12, 34, 30, 9, 30, 32, 30, 8, 8, 8, 8, 8, 50};
    const double lineH = 5;
    std::vector<double> rows = {12};
    for (int r = 0; r < kRows; ++r)
        rows.push_back(2 * lineH);
    const Grid g = f.grid(15, 22, widths, rows);
    f.hline(g.xs.front(), g.xs.back(), g.ys[1], 2);
    const Text headText{.size = 8, .align = MidCenter, .wrap = true};
    f.label(g.cell(0, 0), QStringLiteral("職員\r\n番号"), headText);
    f.label(g.cell(1, 0).band(0, 5), QStringLiteral("フリガナ"), {.size = 7, .align = MidCenter});
    f.label(g.cell(1, 0).band(5, 7), QStringLiteral("氏　　名"), headText);
    f.label(g.cell(2, 0), QStringLiteral("生年月日"), headText);
    f.label(g.cell(3, 0), QStringLiteral("性別"), {.size = 7.5, .align = MidCenter, .vertical = true});
    f.label(g.cell(4, 0), QStringLiteral("採用年月日"), headText);
    f.label(g.cell(5, 0), QStringLiteral("役職名・職名\r\n職種"), headText);
    f.label(g.cell(6, 0), QStringLiteral("所属営業所\r\n常勤・非常勤"), headText);
    const QStringList kinds = {QStringLiteral("技術者"), QStringLiteral("専任"), QStringLiteral("役員"), QStringLiteral("経営"),
                               QStringLiteral("事務")};
    const QStringList kindMarks = {QStringLiteral("技術者:分類"), QStringLiteral("専任:分類"), QStringLiteral("役員:分類"),
                                   QStringLiteral("経営:分類"), QStringLiteral("事務:分類")};
    for (int k = 0; k < 5; ++k)
        f.label(g.cell(7 + k, 0).inset(0, 1), kinds[k], {.size = 7, .align = MidCenter, .vertical = true});
    f.label(g.cell(12, 0), QStringLiteral("住　　所\r\n備　　考"), headText);

    const Text cellText{.size = 8};
    const Text small{.size = 6.5};
    for (int r = 1; r <= kRows; ++r) {
        const auto item = [&](int i) { return onRow(D(G, i), r, kRows); };
        const auto named = [&](const char *name) { return onRow(D(G, QString::fromUtf8(name)), r, kRows); };
        const auto top = [&](int c) { return g.cell(c, r).band(0, lineH).inset(1, 0); };
        const auto low = [&](int c) { return g.cell(c, r).band(lineH, lineH).inset(1, 0); };
        const auto whole = [&](int c) { return g.cell(c, r).inset(1, 0); };
        f.field(whole(0), item(kNo), {.size = 8, .align = MidCenter});
        f.field(top(1), item(kReadingSpaced), small);
        f.field(low(1), item(kNameSpaced), {.size = 9});
        f.field(whole(2).slice(0, 8), item(kBirthEra), {.size = 7.5});
        f.field(whole(2).slice(8, 20), item(kBirthDate), {.size = 7.5});
        f.field(whole(3), named("性別"), {.size = 8, .align = MidCenter});
        f.field(whole(4).slice(0, 8), item(kHireEra), {.size = 7.5});
        f.field(whole(4).slice(8, 20), item(kHireDate), {.size = 7.5});
        f.field(top(5), named("役職名・職名"), cellText);
        f.field(low(5), named("職種"), cellText);
        f.field(top(6), named("所属営業所"), cellText);
        f.field(low(6), named("常勤・非常勤"), cellText);
        for (int k = 0; k < 5; ++k)
            f.mark(g.cell(7 + k, r), onRow(C(CG, kindMarks[k]), r, kRows), QStringLiteral("○"), QString(),
                   {.size = 9, .align = MidCenter});
        f.field(top(12), named("住所"), {.size = 7.5});
        f.field(low(12), named("備考"), {.size = 7.5});
        f.line(g.xs[5] + 1, g.ys[size_t(r)] + lineH, g.xs[7] - 1, g.ys[size_t(r)] + lineH, 1, 2);
        f.line(g.xs[12] + 1, g.ys[size_t(r)] + lineH, g.xs[13] - 1, g.ys[size_t(r)] + lineH, 1, 2);
    }
    pageFoot(f, G, kRows);

    nameNotes(f, G);
    dateBlockNotes(f, G, 9, kBirthEra, kBirthDate, QStringLiteral("birth date"));
    dateBlockNotes(f, G, 23, kHireEra, kHireDate, QStringLiteral("date of hire"));
    const QString technical = QStringLiteral("technical particulars: the 技術職員名簿 prints them");
    f.absent(false, G, 37, 51, technical);
    f.absent(false, G, 54, 135, technical);
    f.otherRendering(false, G, 138, 142, {true, CG, 6}, QStringLiteral("the classification marks as stored; each has its ○ column"));
    f.absent(false, G, 143, 145, QStringLiteral("分類1-3: classifications the user names; the roster lists the five fixed ones"));
    f.absent(false, G, 149, 158, QStringLiteral("free columns the user names for a roster of their own"));
    f.otherRendering(true, CG, 0, 3, {false, G, kBirthEra}, QStringLiteral("the era of the birth date, printed by name"));
    f.otherRendering(true, CG, 4, 5, {false, G, 52}, QStringLiteral("the sex, printed as text"));
    f.absent(true, CG, 11, 13, QStringLiteral("分類1-3: classifications the user names; the roster lists the five fixed ones"));
    f.otherRendering(true, CG, 14, 15, {false, G, 147}, QStringLiteral("常勤・非常勤, printed as text"));
    return f;
}

Form gijutuMeiboSheet()
{
    constexpr int G = 12, CG = 6, kRows = 10;
    Form f(QStringLiteral("技術職員名簿"), 9, true);
    f.repeatOver(3);
    f.label({15, 9, 267, 9}, QStringLiteral("技　術　職　員　名　簿"), {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    //                                  No 氏名 生年月日 採用 有資格区分コード 実務経験 資格者証 免許(2列) 学校・経歴
    const std::vector<double> widths = {9, 29, 25, 25, 40, 28, 22, 37, 37, 25};
    const double lineH = 5;
    std::vector<double> rows = {14};
    for (int r = 0; r < kRows; ++r)
        rows.push_back(3 * lineH);
    // The head is ruled cell by cell: 法令による免許 spans the two licence columns.
    const Grid g = Form::measure(10, 22, widths, rows);
    f.grid(10, g.ys[1], widths, std::vector<double>(rows.begin() + 1, rows.end()));
    for (int c = 0; c < int(widths.size()); ++c) {
        if (c != 7 && c != 8)
            f.rect(g.cell(c, 0));
    }
    f.rect(g.cell(7, 0, 2, 1));
    f.rect(g.cell(7, 0).band(7, 7));
    f.rect(g.cell(8, 0).band(7, 7));
    f.rect(g.all(), 3);
    f.hline(g.xs.front(), g.xs.back(), g.ys[1], 2);
    const Text headText{.size = 7.5, .align = MidCenter, .wrap = true};
    f.label(g.cell(0, 0), QStringLiteral("職員\r\n番号"), {.size = 6.5, .align = MidCenter, .wrap = true});
    f.label(g.cell(1, 0).band(0, 6), QStringLiteral("フリガナ"), {.size = 7, .align = MidCenter});
    f.label(g.cell(1, 0).band(6, 8), QStringLiteral("氏　　名"), headText);
    f.label(g.cell(2, 0), QStringLiteral("生年月日"), headText);
    f.label(g.cell(3, 0), QStringLiteral("採用年月日"), headText);
    f.label(g.cell(4, 0), QStringLiteral("有資格区分コード"), headText);
    f.label(g.cell(5, 0), QStringLiteral("実務経験者\r\n担当業種コード\r\n経験年数"), {.size = 7, .align = MidCenter, .wrap = true});
    f.label(g.cell(6, 0), QStringLiteral("資格者証\r\n交付番号"), headText);
    f.label(g.cell(7, 0, 2, 1).band(0, 7), QStringLiteral("法令による免許"), headText);
    f.label(g.cell(7, 0).band(7, 7), QStringLiteral("名称・取得年月日"), {.size = 7, .align = MidCenter});
    f.label(g.cell(8, 0).band(7, 7), QStringLiteral("名称・取得年月日"), {.size = 7, .align = MidCenter});
    f.label(g.cell(9, 0), QStringLiteral("出身学校\r\n専攻学部学科\r\n経歴"), {.size = 7, .align = MidCenter, .wrap = true});

    const Text small{.size = 6.5};
    for (int r = 1; r <= kRows; ++r) {
        const auto item = [&](int i) { return onRow(D(G, i), r, kRows); };
        const auto named = [&](const QString &name) { return onRow(D(G, name), r, kRows); };
        const auto line = [&](int c, int k) { return g.cell(c, r).band(k * lineH, lineH).inset(1, 0); };
        const auto whole = [&](int c) { return g.cell(c, r).inset(1, 0); };
        f.field(whole(0), item(kNo), {.size = 7.5, .align = MidCenter});
        f.field(line(1, 0), item(kReadingSpaced), small);
        f.field(g.cell(1, r).band(lineH, 2 * lineH).inset(1, 0), item(kNameSpaced), {.size = 9});
        f.field(whole(2).slice(0, 7), item(kBirthEra), {.size = 7});
        f.field(whole(2).slice(7, 18), item(kBirthDate), {.size = 7});
        f.field(whole(3).slice(0, 7), item(kHireEra), {.size = 7});
        f.field(whole(3).slice(7, 18), item(kHireDate), {.size = 7});
        // Ten qualification codes, five to a line.
        for (int k = 0; k < 10; ++k) {
            const Box b = g.cell(4, r).band((k / 5) * 1.5 * lineH, 1.5 * lineH).slice((k % 5) * 8, 8);
            f.field(b, named(QStringLiteral("%1:有資格区分コード").arg(k + 1)), {.size = 7, .align = MidCenter});
        }
        f.line(g.xs[4] + 1, g.ys[size_t(r)] + 1.5 * lineH, g.xs[5] - 1, g.ys[size_t(r)] + 1.5 * lineH, 1, 2);
        // The two work types of experience with the years and months of each.
        for (int k = 0; k < 2; ++k) {
            const Box b = g.cell(5, r).band(0.5 + k * 1.5 * lineH, 1.5 * lineH);
            f.field(b.slice(1, 6), named(QStringLiteral("%1:実務経験者担当業種コード").arg(k + 1)), {.size = 7.5, .align = MidCenter});
            f.field(b.slice(7.5, 6), named(QStringLiteral("%1:年:実務経験年数").arg(k + 1)), {.size = 7, .align = MidRight});
            f.label(b.slice(13.5, 3.5), QStringLiteral("年"), {.size = 6.5});
            f.field(b.slice(17, 5), named(QStringLiteral("%1:月:実務経験年数").arg(k + 1)), {.size = 7, .align = MidRight});
            f.label(b.slice(22, 4), QStringLiteral("月"), {.size = 6.5});
        }
        f.field(whole(6), named(QStringLiteral("資格者証交付番号")), {.size = 7, .wrap = true});
        // Five licences: name above its date, three in the first column, two in the second.
        for (int k = 0; k < 5; ++k) {
            const int c = 7 + k / 3;
            const double y = g.ys[size_t(r)] + (k % 3) * lineH;
            const Box b{g.xs[size_t(c)] + 1, y, widths[size_t(c)] - 2, lineH};
            f.field(b.slice(0, 21), named(QStringLiteral("%1:名称:法令による免許").arg(k + 1)), {.size = 6.5});
            f.field(b.slice(21, 14.5), named(QStringLiteral("%1:年月日(01.01.01):取得年月日:法令による免許").arg(k + 1)),
                    {.size = 6.5, .align = MidRight});
        }
        f.field(line(9, 0), named(QStringLiteral("出身学校名")), {.size = 6.5});
        f.field(line(9, 1), named(QStringLiteral("専攻学部学科")), {.size = 6.5});
        f.field(line(9, 2), named(QStringLiteral("経歴")), {.size = 6.5});
    }
    pageFoot(f, G, kRows);
    f.label({10, 187, 270, 5},
            QStringLiteral("（注）有資格区分コード及び担当業種コードは、コード表による。免許の取得年月日は「年.月.日」（元号年）で記入すること。"),
            {.size = 7.5});

    nameNotes(f, G);
    dateBlockNotes(f, G, 9, kBirthEra, kBirthDate, QStringLiteral("birth date"));
    dateBlockNotes(f, G, 23, kHireEra, kHireDate, QStringLiteral("date of hire"));
    f.otherRendering(false, G, 37, 37, {false, G, 38}, QStringLiteral("the ten qualification codes as one string"));
    f.otherRendering(false, G, 48, 48, {false, G, 49}, QStringLiteral("the two work-type codes as one string"));
    for (int k = 0; k < 5; ++k) {
        const int first = 56 + 15 * k;  // the licence's name; its 14 date items follow
        const int placed = first + 7;   // 年月日(01.01.01)
        for (int i = first + 1; i <= first + 14; ++i) {
            if (i != placed)
                f.otherRendering(false, G, i, i, {false, G, placed},
                                 QStringLiteral("the licence's date in another picture"));
        }
    }
    const QString general = QStringLiteral("particulars of every employee: the 職員名簿 prints them");
    f.absent(false, G, 52, 53, general);
    f.absent(false, G, 136, 137, general);
    f.absent(false, G, 146, 148, general);
    f.absent(false, G, 138, 145, QStringLiteral("classification marks: everyone on this list is a 技術者; the 職員名簿 prints them"));
    f.absent(false, G, 149, 158, QStringLiteral("free columns the user names for a roster of their own"));
    f.otherRendering(true, CG, 0, 3, {false, G, kBirthEra}, QStringLiteral("the era of the birth date, printed by name"));
    f.absent(true, CG, 4, 15, QStringLiteral("sex, classifications and 常勤・非常勤: the 職員名簿 prints them"));
    return f;
}

}  // namespace standardLayouts
