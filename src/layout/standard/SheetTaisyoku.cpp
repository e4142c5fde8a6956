// 様式３-５: former officials of the ministry re-employed by the applicant, on A4 landscape. The
// report itself is kept in a special-input sheet; the form pages over its rows (kind 11), ten people
// a page. Column plan of that sheet (row 1 holds the headings, one person per row from row 2):
//   A 氏名, B 生年月日, C 退職時の官職, D 退職年月日, E 再就職年月日, F 再就職後の役職, G 担当業務.

#include "layout/standard/StandardLayouts.h"
#include "resources/StringTable.h"

namespace standardLayouts {

namespace {

constexpr int CG = 14;       // check group 国土交通省退職者の再就職状況に関する事項
constexpr int kRows = 10;    // people per page
constexpr int kFirstRow = 2; // the sheet's first row of people

struct Column {
    char letter;
    const char16_t *head;
    double width;
};
const Column kColumns[] = {{'A', u"氏　　名", 38}, {'B', u"生年月日", 32}, {'C', u"国土交通省退職時の官職", 52},
                           {'D', u"退職年月日", 30}, {'E', u"再就職年月日", 30}, {'F', u"再就職後の役職", 40},
                           {'G', u"担当業務", 45}};

}  // namespace

Form taisyokuSheet()
{
    Form f(LoadResString(15), 9, true);
    f.repeatOver(11);
    f.label({12, 8, 40, 6}, QStringLiteral("様式３-５"), {.size = 10, .gothic = true});
    f.label({40, 10, 217, 9}, QStringLiteral("業態調書　国土交通省退職者の再就職状況に関する事項"),
            {.size = 14, .gothic = true, .bold = true, .align = MidCenter});

    f.yesNo(195, 25, C(CG, "該当の有無"));

    std::vector<double> widths;
    for (const Column &c : kColumns)
        widths.push_back(c.width);
    std::vector<double> rows = {10};
    for (int r = 0; r < kRows; ++r)
        rows.push_back(12);
    const Grid g = f.grid(12, 38, widths, rows);
    f.hline(g.xs.front(), g.xs.back(), g.ys[1], 2);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        f.label(g.cell(c, 0).inset(2, 0), QString::fromUtf16(kColumns[c].head), {.size = 9, .align = MidCenter});
        for (int r = 0; r < kRows; ++r) {
            Datum d = cell(QStringLiteral("%1%2P%3").arg(QChar(kColumns[c].letter)).arg(kFirstRow + r).arg(kRows));
            d.pageRows = kRows;
            f.field(g.cell(c, r + 1).inset(1.5, 0.5), d, {.size = 9, .wrap = true});
        }
    }
    f.label({12, g.ys.back() + 2, 270, 10},
            QStringLiteral("（注）国土交通省退職者で平成１７年１０月１日以降に営業担当部署に就いた者がある場合に作成すること。"
                           "該当する者がいない場合は「無」を○で囲むこと。"),
            {.size = 8, .wrap = true});
    return f;
}

}  // namespace standardLayouts
