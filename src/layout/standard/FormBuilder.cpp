#include "layout/standard/FormBuilder.h"

#include "layout/mdlGetPaperSize.h"
#include "print/data/PrintDataContext.h"
#include "print/data/mdlGetData.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace standardLayouts {

int32_t twips(double mm) { return int32_t(std::lround(mm * kTwipsPerMm)); }

namespace {

[[noreturn]] void stop(const QString &message)
{
    std::fprintf(stderr, "standard layouts: %s\n", qPrintable(message));
    std::abort();
}

int itemNumber(bool check, int group, const QString &name)
{
    static QHash<int, QStringList> cache;
    const int key = check ? 1000 + group : group;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QStringList names = check ? mdlGetData::CheckItemNames(group)
                                        : mdlGetData::DataItemNames(PrintDataContext(), group);
        it = cache.insert(key, names);
    }
    const int first = int(it->indexOf(name));
    if (first < 0)
        stop(QStringLiteral("group %1 has no item named %2").arg(group).arg(name));
    if (it->indexOf(name, first + 1) >= 0)
        stop(QStringLiteral("group %1 has two items named %2").arg(group).arg(name));
    return first;
}

void applyText(CFont &font, const Text &t)
{
    font.Name = t.gothic ? kGothic : kMincho;
    font.SIZE = float(t.size);
    font.Bold = t.bold;
}

template <class O>
void refer(O &o, const Datum &d)
{
    o.prt = PrintUserOn;
    o.shNo = d.group;
    o.DtNo = d.item;
    o.CellPosText = d.cell;
    o.StartRow = d.startRow;
    o.PageRows = d.pageRows;
}

template <class O>
void place(O &o, const Box &b)
{
    o.Left = twips(b.x);
    o.Top = twips(b.y);
    o.Right = twips(b.right());
    o.Bottom = twips(b.bottom());
}

}  // namespace

const QStringList &workTypeNames()
{
    static const QStringList names = {
        QStringLiteral("土木一式"), QStringLiteral("建築一式"), QStringLiteral("大工"), QStringLiteral("左官"),
        QStringLiteral("とび・土工・コンクリート"), QStringLiteral("石"), QStringLiteral("屋根"), QStringLiteral("電気"),
        QStringLiteral("管"), QStringLiteral("タイル・れんが・ブロック"), QStringLiteral("鋼構造物"), QStringLiteral("鉄筋"),
        QStringLiteral("ほ装"), QStringLiteral("しゅんせつ"), QStringLiteral("板金"), QStringLiteral("ガラス"),
        QStringLiteral("塗装"), QStringLiteral("防水"), QStringLiteral("内装仕上"), QStringLiteral("機械器具設置"),
        QStringLiteral("熱絶縁"), QStringLiteral("電気通信"), QStringLiteral("造園"), QStringLiteral("さく井"),
        QStringLiteral("建具"), QStringLiteral("水道施設"), QStringLiteral("消防施設"), QStringLiteral("清掃施設"),
    };
    return names;
}

const QStringList &workTypeShortNames()
{
    static const QStringList names = [] {
        QStringList n = workTypeNames();
        n[0] = QStringLiteral("土木");
        n[1] = QStringLiteral("建築");
        n[4] = QStringLiteral("とび・土工");
        n[9] = QStringLiteral("タイル");
        n[19] = QStringLiteral("機械器具");
        return n;
    }();
    return names;
}

Datum D(int group, const QString &itemName) { return D(group, itemNumber(false, group, itemName)); }

Datum D(int group, int item)
{
    Datum d;
    d.group = group;
    d.item = item;
    return d;
}

Condition C(int group, const QString &itemName) { return {group, itemNumber(true, group, itemName)}; }
Condition C(int group, int item) { return {group, item}; }

Datum onRow(Datum d, int row, int rowsPerPage)
{
    d.startRow = row;
    d.pageRows = rowsPerPage;
    return d;
}

Condition onRow(Condition c, int row, int rowsPerPage)
{
    c.startRow = row;
    c.pageRows = rowsPerPage;
    return c;
}

Datum cell(const QString &reference)
{
    Datum d = D(23, 0);
    d.cell = reference;
    return d;
}

Box Grid::cell(int c, int r, int cols, int rows) const
{
    const double x0 = xs.at(size_t(c));
    const double y0 = ys.at(size_t(r));
    return {x0, y0, xs.at(size_t(c + cols)) - x0, ys.at(size_t(r + rows)) - y0};
}

Form::Form(const QString &name, int sizeNo, bool landscape)
    : m_sheet(std::make_shared<CDesignSheet>())
{
    m_sheet->Name = name;
    m_sheet->SizeNo = sizeNo;
    m_sheet->Orientation = landscape ? 1 : 0;
    mdlGetPaperSize::GetPaperSize(*m_sheet->SIZE, int16_t(sizeNo), int16_t(m_sheet->Orientation));
}

double Form::paperWidth() const { return m_sheet->SIZE->cx / kTwipsPerMm; }
double Form::paperHeight() const { return m_sheet->SIZE->cy / kTwipsPerMm; }

void Form::repeatOver(int mainSheetKind)
{
    m_sheet->ShType = 0;
    m_sheet->MainShNo = mainSheetKind;
}

CDesignPage &Form::page() const { return *m_sheet->DPages->Item(m_sheet->DPages->Count()); }

void Form::label(const Box &b, const QString &text, const Text &t)
{
    auto o = page().Labels->Add();
    place(*o, b);
    o->prt = PrintUserOn;
    o->Text = text;
    o->Align = t.align;
    o->Equal = t.equal;
    o->WordWrap = t.wrap;
    o->Direct = t.vertical ? 1 : 0;
    applyText(*o->Font, t);
    page().lblNum = int16_t(page().Labels->Count());
}

void Form::field(const Box &b, const Datum &d, const Text &t)
{
    auto o = page().Datas->Add();
    place(*o, b);
    refer(*o, d);
    o->Align = t.align;
    o->Equal = t.equal;
    o->WordWrap = t.wrap;
    o->Direct = t.vertical ? 1 : 0;
    applyText(*o->Font, t);
    page().DtNum = int16_t(page().Datas->Count());
}

void Form::boxes(const Box &b, const Datum &d, int count, bool rightAligned, const Text &t)
{
    auto o = page().Wakus->Add();
    place(*o, b);
    refer(*o, d);
    o->WNum = count;
    o->WWidth = twips(b.w / count);
    o->Align = rightAligned ? 1 : 0;
    o->WPrint = true;
    applyText(*o->Font, t);
    page().WakuNum = int16_t(page().Wakus->Count());
}

void Form::cellChars(const Box &b, const Datum &d, int count, const Text &t)
{
    boxes(b, d, count, false, t);
    page().Wakus->Item(page().Wakus->Count())->WPrint = false;
}

void Form::mark(const Box &b, const Condition &c, const QString &whenTrue, const QString &whenFalse, const Text &t)
{
    auto o = page().Checks->Add();
    place(*o, b);
    o->prt = PrintUserOn;
    o->shNo = c.group;
    o->DtNo = c.item;
    o->StartRow = c.startRow;
    o->PageRows = c.pageRows;
    o->Text1 = whenTrue;
    o->Text2 = whenFalse;
    o->Align = t.align;
    o->Equal = t.equal;
    applyText(*o->Font, t);
    page().ChkNum = int16_t(page().Checks->Count());
}

void Form::choice(const Box &b, const QString &word, const Condition &c, bool ringWhenTrue, double wordSize)
{
    label(b, word, {.size = wordSize, .align = MidCenter});
    // A ring's glyph spans about nine tenths of its em: wide enough for one character at twice the
    // word's size, for two at about two and a half times.
    const double ring = word.size() <= 1 ? wordSize * 2.0 : wordSize * 2.7;
    const QString mark = QStringLiteral("○");
    this->mark(b, c, ringWhenTrue ? mark : QString(), ringWhenTrue ? QString() : mark, {.size = ring, .align = MidCenter});
}

void Form::postalCode(const Box &b, const Datum &upper, const Datum &lower, double textSize)
{
    const Text t{.size = textSize, .align = MidCenter};
    const double box = std::min({6.0, b.h - 1, (b.w - 11) / 7});  // the side of one digit box
    const double y = b.y + (b.h - box) / 2;
    label({b.x, b.y, 5, b.h}, QStringLiteral("〒"), t);
    boxes({b.x + 6, y, 3 * box, box}, upper, 3);
    label({b.x + 6 + 3 * box, b.y, 5, b.h}, QStringLiteral("－"), t);
    boxes({b.x + 11 + 3 * box, y, 4 * box, box}, lower, 4);
}

double Form::eraDate(double x, const Box &band, const Datum &era, const Datum &year, double textSize)
{
    const Text t{.size = textSize, .align = MidCenter};
    const Text number{.size = textSize, .align = MidRight};
    const double step = textSize * 0.75;  // a number's box, mm
    field({x, band.y, 10, band.h}, era, {.size = textSize});
    x += 10;
    const QStringList units = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int i = 0; i < 3; ++i) {
        Datum part = year;
        part.item += i;
        field({x, band.y, step, band.h}, part, number);
        label({x + step, band.y, 5, band.h}, units[i], t);
        x += step + 5;
    }
    return x;
}

void Form::yesNo(double x, double y, const Condition &c)
{
    label({x, y, 30, 7}, QStringLiteral("該当の有無"), {.size = 9.5, .align = MidCenter, .equal = true});
    choice({x + 35, y, 8, 7}, QStringLiteral("有"), c, true, 10.5);
    label({x + 43, y, 8, 7}, QStringLiteral("・"), {.size = 10.5, .align = MidCenter});
    choice({x + 51, y, 8, 7}, QStringLiteral("無"), c, false, 10.5);
}

void Form::struckUnless(const Box &b, const QString &word, const Condition &c, double wordSize)
{
    const Text t{.size = wordSize, .align = MidCenter};
    label(b, word, t);
    // Box-drawing lines, one per character, join into a line as long as the word; two of them, a
    // little above and below its middle, make the double line.
    const QString strike(word.size(), QChar(u'─'));
    for (double dy : {-0.55, 0.55})
        mark(b.moved(0, dy), c, QString(), strike, t);
}

void Form::line(double x1, double y1, double x2, double y2, int width, int style)
{
    auto o = page().Lines->Add();
    o->prt = PrintUserOn;
    o->Pos1->X = float(twips(x1));
    o->Pos1->Y = float(twips(y1));
    o->Pos2->X = float(twips(x2));
    o->Pos2->Y = float(twips(y2));
    o->BorderWidth = width;
    o->BorderStyle = style;
    page().LinNum = int16_t(page().Lines->Count());
}

void Form::rect(const Box &b, int width)
{
    auto o = page().Squares->Add();
    place(*o, b);
    o->prt = PrintUserOn;
    o->Pattern = 1;
    o->BorderWidth = uint8_t(width);
    page().SquNum = int16_t(page().Squares->Count());
}

void Form::circle(double cx, double cy, double radius, int width, int style)
{
    auto o = page().Cirs->Add();
    o->prt = PrintUserOn;
    o->rd = twips(radius);
    o->Left = twips(cx) - o->rd;
    o->Top = twips(cy) - o->rd;
    o->Right = o->Left + 2 * o->rd;
    o->Bottom = o->Top + 2 * o->rd;
    o->BorderWidth = uint8_t(width);
    o->BorderStyle = uint8_t(style);
}

void Form::seal(double cx, double cy, double radius)
{
    circle(cx, cy, radius, 1, 2);
    label({cx - radius, cy - radius, 2 * radius, 2 * radius}, QStringLiteral("印"), {.size = 9, .align = MidCenter});
}

Grid Form::measure(double x, double y, const std::vector<double> &colWidths, const std::vector<double> &rowHeights)
{
    Grid g;
    g.xs.push_back(x);
    for (double w : colWidths)
        g.xs.push_back(g.xs.back() + w);
    g.ys.push_back(y);
    for (double h : rowHeights)
        g.ys.push_back(g.ys.back() + h);
    return g;
}

Grid Form::grid(double x, double y, const std::vector<double> &colWidths, const std::vector<double> &rowHeights,
                int outer, int inner, int headColumns)
{
    const Grid g = measure(x, y, colWidths, rowHeights);
    const double x0 = g.xs.front(), x1 = g.xs.back(), y0 = g.ys.front(), y1 = g.ys.back();
    for (size_t i = 0; i < g.ys.size(); ++i) {
        const bool edge = i == 0 || i + 1 == g.ys.size();
        hline(edge ? x0 : g.xs.at(size_t(headColumns)), x1, g.ys[i], edge ? outer : inner);
    }
    for (size_t i = 0; i < g.xs.size(); ++i)
        vline(g.xs[i], y0, y1, i == 0 || i + 1 == g.xs.size() ? outer : inner);
    return g;
}

std::vector<double> Form::repeat(double size, int n) { return std::vector<double>(size_t(n), size); }

void Form::otherRendering(bool check, int group, int first, int last, const ItemKey &shownBy, const QString &reason)
{
    for (int i = first; i <= last; ++i)
        m_notes[{check, group, i}] = {ItemNote::OtherRendering, shownBy, reason};
}

void Form::absent(bool check, int group, int first, int last, const QString &reason)
{
    for (int i = first; i <= last; ++i)
        m_notes[{check, group, i}] = {ItemNote::Absent, {}, reason};
}

}  // namespace standardLayouts
