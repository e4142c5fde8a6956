/*
 * Maps the 33-row, 29-column completed-work grid onto SinseiData. Rows 1-3 are headers and bureau
 * names, rows 4-32 are record work rows 0-28 read through the Kosyu, Kojidaka and Check accessors,
 * and row 33 is record row 29. StoreCell routes check cells to SetCheck, which recounts the row,
 * the bureau and the grand tick count. A work-row amount edit recomputes its column sum into
 * record row 29, and names are cut to length. Each store returns the CellUpdates to redraw, while
 * Enterable, ImeMode, HintId and SteerKey rule the cursor and the input method.
 */
#include "entry/application/SinseiKojidaka.h"

#include "data/Records.h"
#include "entry/company/CodeTables.h"
#include "print/data/vbFormat.h"
#include "resources/StringTable.h"
#include "shell/mdlIMEMode.h"

#include <Qt>
#include <cmath>

namespace SinseiKojidaka {

namespace {

constexpr int HeaderKosyu = 100;
constexpr int HeaderPrevious = 101;
constexpr int HeaderAverage = 102;
constexpr int HeaderBureaus = 103;
constexpr int HeaderTotal = 104;
constexpr int HeaderUnit = 105;
// Row 1 spells the bureau heading one character a column from this column on.
constexpr int BureauHeadingCol = 14;

bool isBureauCol(int col) { return col >= FirstBureauCol && col <= LastBureauCol; }
bool isWorkRow(int row) { return row >= FirstWorkRow && row <= LastWorkRow; }
bool isAmountCol(int col) { return col >= FirstAmountCol && col <= LastAmountCol; }

bool ticked(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != u"0";
}

// A zero count shows as an empty cell.
QString countText(int n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

bool Enterable(int col, int row)
{
    if (col < 1 || col > Cols || row < 1 || row > Rows)
        return false;
    // The header rows and the computed tick-count column are never entered.
    if (row <= 2 || col == CountCol)
        return false;
    if (row == NameRow)
        return isBureauCol(col);
    // The total row takes only the number and the three amounts; its bureau ticks are computed
    // counts.
    if (row == TotalRow)
        return col == NumberCol || isAmountCol(col);
    return true;
}

bool IsCheckCell(int col, int row)
{
    return isWorkRow(row) && (col == CheckCol || isBureauCol(col));
}

int ImeMode(int col, int row)
{
    if (col == KosyuCol || (row == NameRow && isBureauCol(col)))
        return mdlIMEMode::ImeHiragana;
    return mdlIMEMode::ImeDisable;
}

int HintId(int col, int row)
{
    // Columns 1-6 give ids 110-115; bureau columns give 116 in rows 1-3 and 117 below; column 29
    // gives 0.
    if (col >= 1 && col < FirstBureauCol)
        return 109 + col;
    if (isBureauCol(col))
        return row <= NameRow ? 116 : 117;
    return 0;
}

QString HeaderText(int col, int row)
{
    // Column 14 shows character 0 of the bureau heading and column 15 character 1; columns before
    // 14 stay empty.
    if (row == 1) {
        const QString heading = LoadResString(HeaderBureaus);
        const int i = col - BureauHeadingCol;
        return i >= 0 && i < heading.size() ? heading.mid(i, 1) : QString();
    }
    if (row == 2) {
        switch (col) {
        // The first six characters go in row 2 and the rest, via mid(6), in row 3, so one heading
        // spans two rows; the amount headings split after four characters the same way.
        case KosyuCol: return LoadResString(HeaderKosyu).left(6);
        case 4:
        case 5: return LoadResString(HeaderPrevious).left(4);
        case 6: return LoadResString(HeaderAverage).left(4);
        case CountCol: return LoadResString(HeaderTotal);
        default:
            // Bureau numbers are zero-padded: column 7 gives "01" and column 28 gives "22".
            return isBureauCol(col) ? QStringLiteral("%1").arg(col - FirstBureauCol + 1, 2, 10, QLatin1Char('0'))
                                    : QString();
        }
    }
    if (row == NameRow) {
        switch (col) {
        case KosyuCol: return LoadResString(HeaderKosyu).mid(6);
        case 4: return LoadResString(HeaderPrevious).mid(4) + u'\n' + LoadResString(HeaderUnit);
        case 5: return LoadResString(HeaderUnit);
        case 6: return LoadResString(HeaderAverage).mid(4) + u'\n' + LoadResString(HeaderUnit);
        default: return QString();
        }
    }
    return QString();
}

QStringList KosyuNames()
{
    QStringList names;
    for (int k = 0; k < KosyuKubunTable::Count; ++k)
        names << KosyuKubunTable::Name(k);
    names << GyosyuCodeTable::Names() << GyosyuCodeTable::ExtraNames();
    return names;
}

QString CellText(const SinseiData &s, int col, int row)
{
    // The Kojidaka, Kosyu and Check accessors take a non-const record; nothing is written here.
    auto &r = const_cast<SinseiData &>(s);
    if (row < NameRow || (row == NameRow && !isBureauCol(col)))
        return HeaderText(col, row);
    if (row == NameRow)
        return s.BukyokuName[size_t(col - FirstBureauCol)];
    if (row > TotalRow || col < 1 || col > Cols)
        return QString();
    // Row 4 is record row 0 and row 33 record row 29, so the total row's number, name and amounts
    // come from record row 29.
    const int n = row - FirstWorkRow;
    if (isAmountCol(col))
        return r.Kojidaka(n, col - FirstAmountCol);
    if (col == NumberCol)
        return r.Kosyu(n, 0);
    if (col == KosyuCol)
        return r.Kosyu(n, 1);
    if (row == TotalRow) {
        // Bureau k, from column k + 6, shows BukyokuCount[k]; index 0 holds the grand count shown
        // in column 29.
        if (isBureauCol(col))
            return countText(s.BukyokuCount[size_t(col - FirstBureauCol + 1)]);
        if (col == CountCol)
            return countText(s.BukyokuCount[0]);
        return QString();
    }
    if (col == CheckCol)
        return r.Check(n, 0) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (isBureauCol(col))
        return r.Check(n, col - FirstBureauCol + 1) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (col == CountCol)
        return s.RowCount[size_t(n)] > 0 ? QString::number(s.RowCount[size_t(n)]) : QString();
    return QString();
}

double AmountValue(const QString &text)
{
    return vbFormat::parseNumber(text).value_or(0);
}

QString SumText(double sum)
{
    // A finite whole sum below 1e15 prints as integer digits, so 1500.0 gives "1500"; any other
    // sum prints with 15 significant digits.
    if (std::isfinite(sum) && sum == std::floor(sum) && std::fabs(sum) < 1e15)
        return QString::number(qint64(sum));
    return QString::number(sum, 'g', 15);
}

QList<CellUpdate> SetCheck(SinseiData &s, int col, int row, bool on)
{
    QList<CellUpdate> updates;
    if (!IsCheckCell(col, row))
        return updates;
    const int n = row - FirstWorkRow;
    const qint16 value = on ? vbTrue : vbFalse;
    // The ○印 tick lives in Check(n, 0) and feeds no count, so it returns no updates.
    if (col == CheckCol) {
        s.Check(n, 0) = value;
        return updates;
    }
    const int k = col - FirstBureauCol + 1;
    s.Check(n, k) = value;

    // Every count is rebuilt from the ticks, over bureaus 1-22 of the row and work rows 0-28 of
    // the bureau, so ticking an already ticked cell changes nothing; ticking column 9 of row 5
    // recounts record row 1 and bureau 3.
    int inRow = 0;
    for (int b = 1; b <= 22; ++b)
        inRow += s.Check(n, b) != 0 ? 1 : 0;
    s.RowCount[size_t(n)] = qint16(inRow);
    updates.append({CountCol, row, countText(inRow)});

    int inBureau = 0;
    for (int m = 0; m < 29; ++m)
        inBureau += s.Check(m, k) != 0 ? 1 : 0;
    s.BukyokuCount[size_t(k)] = qint16(inBureau);
    updates.append({col, TotalRow, countText(inBureau)});

    int total = 0;
    for (int b = 1; b <= 22; ++b)
        total += s.BukyokuCount[size_t(b)];
    s.BukyokuCount[0] = qint16(total);
    // The grand count shows "0" when zero, unlike the row and bureau counts, which go blank.
    updates.append({CountCol, TotalRow, QString::number(total)});
    return updates;
}

bool Takes(int col, int row, const QString &text)
{
    // Only the number column of rows 4-33 is checked; every other cell takes any text.
    if (col != NumberCol || row < FirstWorkRow || row > TotalRow)
        return true;
    return text.isEmpty() || vbFormat::parseNumber(text).has_value();
}

QList<CellUpdate> StoreCell(SinseiData &s, int col, int row, const QString &text)
{
    QList<CellUpdate> updates;
    if (IsCheckCell(col, row))
        return SetCheck(s, col, row, ticked(text));
    if (row == NameRow && isBureauCol(col)) {
        // Names are cut to BureauLength characters, and a cut name is redrawn so the cell shows
        // what was stored.
        const QString name = text.left(BureauLength);
        s.BukyokuName[size_t(col - FirstBureauCol)] = name;
        if (name != text)
            updates.append({col, row, name});
        return updates;
    }
    if (row < FirstWorkRow || row > TotalRow)
        return updates;
    const int n = row - FirstWorkRow;
    if (col == NumberCol) {
        QString number;
        if (vbFormat::parseNumber(text))
            number = vbFormat::formatText(vbFormat::formatText(text, QStringLiteral("00")).left(2), QStringLiteral("00"));
        s.Kosyu(n, 0) = number;
        if (number != text)
            updates.append({col, row, number});
    } else if (col == KosyuCol) {
        const QString name = text.left(KosyuLength);
        s.Kosyu(n, 1) = name;
        if (name != text)
            updates.append({col, row, name});
    } else if (isAmountCol(col)) {
        const int c = col - FirstAmountCol;
        // Spaces around the amount and every comma go, so " 1,000" is stored and redrawn as
        // "1000".
        QString amount = text.trimmed();
        amount.remove(u',');
        s.Kojidaka(n, c) = amount;
        if (amount != text)
            updates.append({col, row, amount});
        // Only an edit of a work row sums the column over record rows 0-28 into row 29; an amount
        // typed into the total row is kept until the next work-row edit in that column overwrites
        // it.
        if (row != TotalRow) {
            double sum = 0;
            for (int m = 0; m < 29; ++m)
                if (!s.Kojidaka(m, c).isEmpty())
                    sum += AmountValue(s.Kojidaka(m, c));
            s.Kojidaka(29, c) = SumText(sum);
            updates.append({col, TotalRow, s.Kojidaka(29, c)});
        }
    }
    return updates;
}

Steer SteerKey(int key, bool shiftCtrlAlt, int col, int row)
{
    if (shiftCtrlAlt)
        return {};
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Right;
    if (forward) {
        // Forward keys wrap from the last bureau of rows 3-31 to the ○印 of the next row, and from
        // row 32 to the first amount of the total row.
        if (col == LastBureauCol && row >= NameRow && row < LastWorkRow)
            return {KeyAction::MoveTo, CheckCol, row + 1};
        if (col == LastBureauCol && row == LastWorkRow)
            return {KeyAction::MoveTo, FirstAmountCol, TotalRow};
        if (col == LastAmountCol && row == TotalRow)
            return {KeyAction::NextDocument};
        return {};
    }
    if (key == Qt::Key_Left) {
        // From the first work row this is the last bureau name.
        if (col == CheckCol && row >= FirstWorkRow && row <= LastWorkRow)
            return {KeyAction::MoveTo, LastBureauCol, row - 1};
        if (col == FirstAmountCol && row == TotalRow)
            return {KeyAction::MoveTo, LastBureauCol, LastWorkRow};
        // Left from the first bureau name, the top-left enterable cell, goes back to the previous
        // page.
        if (col == FirstBureauCol && row == NameRow)
            return {KeyAction::PreviousPage};
    }
    return {};
}

}  // namespace SinseiKojidaka
