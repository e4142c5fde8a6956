#include "entry/application/KojiUtiPages.h"

#include "data/RecordSet.h"
#include "data/RecordStep.h"
#include "entry/company/CodeTables.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"
#include "shell/mdlIMEMode.h"

#include <Qt>
#include <algorithm>
#include <cmath>
#include <optional>

namespace KojiUtiPages {

using entrygrid::CellUpdate;

namespace {

constexpr int HintHeading = 2150;
constexpr int HintAmount = 2151;
constexpr int HintTotal = 2152;

bool inTable(int col, int row) { return col >= 1 && col <= Cols && row >= 1 && row <= Rows; }

KojiUtiData *pageAt(RecordSet &set, int page)
{
    if (page < 1 || page > set.gKojiUtiList.size() || page > set.gKojiUtiOtherList.size())
        return nullptr;
    return &set.gKojiUtiList[page - 1];
}

// The その他 row's element of column c (1-15).
double &sonota(KojiUtiOtherData &o, int col) { return o.Amount[size_t(col - 1)]; }

// The amount a cell of rows 2-31 holds: work types 1-28 in rows 2-29, その他 in row 30, the
// column totals (row 29 of the record) in row 31.
double &amountAt(KojiUtiData &p, KojiUtiOtherData &o, int col, int row)
{
    if (row == SonotaRow)
        return sonota(o, col);
    return p.Kingaku(col, row == TotalRow ? 29 : row - 1);
}

// What the user typed as an amount: empty is 0, a zero is kept apart from an empty cell, anything
// else must read as a number.
std::optional<double> typedValue(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return 0.0;
    const std::optional<double> v = MdlMain::TextToNumber(t);
    if (!v)
        return std::nullopt;
    return *v == 0 ? TypedZero : *v;
}

// The number a cell's shown text stands for, with a shown "0" counting `zeroAs`.
double shownValue(double value, double zeroAs)
{
    if (value == 0)
        return 0;
    if (value > 0 && value < 1)
        return zeroAs;
    return double(std::llround(value));
}

}  // namespace

QString RowCaption(int row)
{
    if (row >= FirstWorkRow && row <= LastWorkRow) {
        const int n = row - FirstWorkRow;
        return GyosyuCodeTable::Code(n) + u'　' + GyosyuCodeTable::Name(n);
    }
    if (row == SonotaRow)
        return QStringLiteral("その他");
    if (row == TotalRow)
        return QStringLiteral("合　計");
    return QString();
}

QString TotalCaption() { return QStringLiteral("合　計"); }

QStringList HeadingItems()
{
    QStringList items;
    for (int k = 0; k < KosyuKubunTable::Count; ++k)
        items << KosyuKubunTable::Name(k);
    return items;
}

bool Enterable(int col, int row) { return inTable(col, row) && !(row == HeadingRow && col == TotalCol); }

int ImeMode(int, int row) { return row == HeadingRow ? mdlIMEMode::ImeHiragana : mdlIMEMode::ImeDisable; }

int HintId(int col, int row)
{
    if (!inTable(col, row))
        return 0;
    if (row == HeadingRow)
        return HintHeading;
    if (row == TotalRow || col == TotalCol)
        return HintTotal;
    return HintAmount;
}

QString AmountText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QString();
    if (value > 0 && value < 1)
        return QStringLiteral("0");
    const long long whole = std::llround(value);
    return whole == 0 ? QString() : QString::number(whole);
}

QString CellText(const RecordSet &set, int page, int col, int row)
{
    auto &s = const_cast<RecordSet &>(set);
    KojiUtiData *p = pageAt(s, page);
    if (!p || !inTable(col, row))
        return QString();
    if (row == HeadingRow)
        return col <= AmountCols ? p->ColName[size_t(col - 1)] : TotalCaption();
    return AmountText(amountAt(*p, s.gKojiUtiOtherList[page - 1], col, row));
}

double SumColumn(RecordSet &set, int page, int col)
{
    KojiUtiData *p = pageAt(set, page);
    if (!p || col < 1 || col > AmountCols)
        return 0;
    KojiUtiOtherData &o = set.gKojiUtiOtherList[page - 1];
    double sum = 0;
    for (int r = FirstWorkRow; r <= SonotaRow; ++r)
        sum += shownValue(amountAt(*p, o, col, r), TypedZero);
    p->Kingaku(col, 29) = sum;
    return sum;
}

namespace {

// The row total of grid row 2-30 over every page and columns 1-14, stored on the last page.
double storeRowTotal(RecordSet &set, int row)
{
    const qsizetype pages = std::min(set.gKojiUtiList.size(), set.gKojiUtiOtherList.size());
    double total = 0;
    for (qsizetype i = 0; i < pages; ++i)
        for (int c = 1; c <= AmountCols; ++c)
            total += amountAt(set.gKojiUtiList[i], set.gKojiUtiOtherList[i], c, row);
    if (pages > 0) {
        if (row == SonotaRow)
            sonota(set.gKojiUtiOtherList[pages - 1], TotalCol) = total;
        else
            set.gKojiUtiList[pages - 1].Kingaku(TotalCol, row - 1) = total;
    }
    return total;
}

double storeGrandTotal(RecordSet &set)
{
    const qsizetype pages = std::min(set.gKojiUtiList.size(), set.gKojiUtiOtherList.size());
    double grand = 0;
    for (qsizetype i = 0; i < pages; ++i) {
        for (int r = 1; r <= 28; ++r)
            grand += set.gKojiUtiList[i].Kingaku(TotalCol, r);
        grand += sonota(set.gKojiUtiOtherList[i], TotalCol);
    }
    if (pages > 0)
        set.gKojiUtiList[pages - 1].GrandTotal = grand;
    return grand;
}

}  // namespace

QList<CellUpdate> SumRow(RecordSet &set, int shownPage, int row)
{
    QList<CellUpdate> updates;
    if (row < FirstWorkRow || row > SonotaRow)
        return updates;
    const double total = storeRowTotal(set, row);
    const double grand = storeGrandTotal(set);
    if (shownPage == PageCount(set)) {
        updates.append({TotalCol, row, AmountText(total)});
        updates.append({TotalCol, TotalRow, AmountText(grand)});
    }
    return updates;
}

void RecomputeTotals(RecordSet &set)
{
    const qsizetype pages = std::min(set.gKojiUtiList.size(), set.gKojiUtiOtherList.size());
    for (qsizetype i = 0; i < pages; ++i) {
        KojiUtiData &p = set.gKojiUtiList[i];
        p.RowTotal.fill(0);
        p.GrandTotal = 0;
        sonota(set.gKojiUtiOtherList[i], TotalCol) = 0;
    }
    for (int row = FirstWorkRow; row <= SonotaRow; ++row)
        storeRowTotal(set, row);
    storeGrandTotal(set);
}

QList<CellUpdate> StoreCell(RecordSet &set, int page, int col, int row, const QString &text)
{
    QList<CellUpdate> updates;
    KojiUtiData *p = pageAt(set, page);
    if (!p || !inTable(col, row))
        return updates;
    if (row == HeadingRow) {
        if (col <= AmountCols)
            p->ColName[size_t(col - 1)] = text;
        return updates;
    }
    const std::optional<double> value = typedValue(text);
    if (!value) {
        updates.append({col, row, CellText(set, page, col, row)});
        return updates;
    }
    KojiUtiOtherData &o = set.gKojiUtiOtherList[page - 1];
    amountAt(*p, o, col, row) = *value;
    // A typed column total (or grand total) stands until a cell above it changes.
    if (row == TotalRow)
        return updates;

    if (col == TotalCol) {
        // A typed row total: the grand total of this page is what its total column shows.
        double sum = 0;
        for (int r = FirstWorkRow; r <= SonotaRow; ++r)
            sum += shownValue(amountAt(*p, o, TotalCol, r), 0);
        p->GrandTotal = sum;
        updates.append({TotalCol, TotalRow, AmountText(sum)});
        return updates;
    }
    updates.append({col, TotalRow, AmountText(SumColumn(set, page, col))});
    updates += SumRow(set, page, row);
    return updates;
}

int PageCount(const RecordSet &set) { return int(std::min(set.gKojiUtiList.size(), set.gKojiUtiOtherList.size())); }

bool EnsurePages(RecordSet &set)
{
    bool changed = false;
    if (set.gKojiUtiList.isEmpty()) {
        set.gKojiUtiList.append(KojiUtiData{});
        RecordStep::Moved(set, &RecordSet::gKojiUtiList, RecordMoves::Resized(0, 1));
        changed = true;
    }
    if (const qsizetype was = set.gKojiUtiOtherList.size(); was != set.gKojiUtiList.size()) {
        set.gKojiUtiOtherList.resize(set.gKojiUtiList.size());
        RecordStep::Moved(set, &RecordSet::gKojiUtiOtherList, RecordMoves::Resized(was, set.gKojiUtiOtherList.size()));
        changed = true;
    }
    if (set.gKojiUtiCount != set.gKojiUtiList.size()) {
        set.gKojiUtiCount = qint32(set.gKojiUtiList.size());
        changed = true;
    }
    return changed;
}

namespace {

void insertEmptyPage(RecordSet &set, int index)
{
    const RecordMoves moves = RecordMoves::Inserted(set.gKojiUtiList.size(), index, 1);
    set.gKojiUtiList.insert(index, KojiUtiData{});
    set.gKojiUtiOtherList.insert(index, KojiUtiOtherData{});
    set.gKojiUtiCount = qint32(set.gKojiUtiList.size());
    RecordStep::Moved(set, &RecordSet::gKojiUtiList, moves);
    RecordStep::Moved(set, &RecordSet::gKojiUtiOtherList, moves);
}

int clampPage(const RecordSet &set, int page) { return std::clamp(page, 1, std::max(1, PageCount(set))); }

// Whether a change from before to after wrote the totals that stand on the last page.
bool wroteTotals(const KojiUtiData &before, const KojiUtiData &after)
{
    return before.RowTotal != after.RowTotal || before.GrandTotal != after.GrandTotal;
}

bool wroteSonotaTotal(const KojiUtiOtherData &before, const KojiUtiOtherData &after)
{
    return before.Amount[size_t(TotalCol - 1)] != after.Amount[size_t(TotalCol - 1)];
}

}  // namespace

int AddPage(RecordSet &set, int page)
{
    EnsurePages(set);
    page = clampPage(set, page);
    const int last = PageCount(set) - 1;
    insertEmptyPage(set, page);
    if (page - 1 == last) {
        // The totals leave the page that was last for the one added after it: a step that wrote them
        // there would, taken back, put them on a page that no longer holds them.
        RecordStep::Rewritten(set, &RecordSet::gKojiUtiList, last, &wroteTotals);
        RecordStep::Rewritten(set, &RecordSet::gKojiUtiOtherList, last, &wroteSonotaTotal);
    }
    RecomputeTotals(set);
    return page + 1;
}

int InsertPage(RecordSet &set, int page)
{
    EnsurePages(set);
    page = clampPage(set, page);
    insertEmptyPage(set, page - 1);
    RecomputeTotals(set);
    return page;
}

int DeletePage(RecordSet &set, int page)
{
    EnsurePages(set);
    page = clampPage(set, page);
    if (PageCount(set) < 2)
        return page;
    const RecordMoves moves = RecordMoves::Removed(set.gKojiUtiList.size(), page - 1, 1);
    set.gKojiUtiList.removeAt(page - 1);
    set.gKojiUtiOtherList.removeAt(page - 1);
    set.gKojiUtiCount = qint32(set.gKojiUtiList.size());
    RecordStep::Moved(set, &RecordSet::gKojiUtiList, moves);
    RecordStep::Moved(set, &RecordSet::gKojiUtiOtherList, moves);
    RecomputeTotals(set);
    // The page that took the deleted one's place, or the new last page.
    return std::min(page, PageCount(set));
}

bool ReferKosyu(RecordSet &set)
{
    EnsurePages(set);
    for (KojiUtiData &p : set.gKojiUtiList)
        p.ColName.fill(QString());
    bool added = false;
    qsizetype page = 0;
    int col = 0;
    for (int n = 0; n < 29; ++n) {
        const QString &name = set.gSinseiData.KosyuName[size_t(n)];
        if (name.isEmpty())
            continue;
        set.gKojiUtiList[page].ColName[size_t(col)] = name;
        if (++col == AmountCols) {
            col = 0;
            ++page;
            if (page >= set.gKojiUtiList.size()) {
                insertEmptyPage(set, int(page));
                added = true;
            }
        }
    }
    if (added)
        RecomputeTotals(set);
    return added;
}

QString Title(int page, int pageCount)
{
    const QString title = QStringLiteral("工事分割内訳表");
    if (pageCount <= 1)
        return title;
    return title + QStringLiteral("(%1ページ/%2ページ)").arg(page).arg(pageCount);
}

KeyAction SteerKey(int key, bool shiftCtrlAlt, int col, int row)
{
    if (shiftCtrlAlt || col != TotalCol || row != TotalRow)
        return KeyAction::None;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right: return KeyAction::NextDocument;
    default: return KeyAction::None;
    }
}

}  // namespace KojiUtiPages
