#include "platform/grid/BlockText.h"

#include "platform/grid/CellSource.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <optional>

namespace platform::grid {

namespace {

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// What the roster's older copies wrote for a line break inside a cell.
constexpr QChar kOldLineBreak = u'\b';

// What ends a cell that is not quoted: a tab, and the end of its row. In text that ends its rows in CR
// a lone LF belongs to a cell (the second half of a line break inside a multi-line cell); only text
// without any CR ends its rows in LF. The text a box keeps the lines of is one row.
class CellEnds {
public:
    enum Rows { AtCR, AtLF, None };

    explicit CellEnds(Rows rows) : m_rows(rows) {}
    static CellEnds of(QStringView text) { return CellEnds(text.contains(u'\r') ? AtCR : AtLF); }

    bool endsRow(QChar c) const { return m_rows == AtCR ? c == u'\r' : m_rows == AtLF && c == u'\n'; }
    bool endsCell(QChar c) const { return c == u'\t' || endsRow(c); }
    // What may follow a quoted cell's closing quote: its end, or in a box's one row the line break
    // that ends a copied row.
    bool endsQuoted(QChar c) const { return endsCell(c) || (m_rows == None && isLineBreak(c)); }

private:
    Rows m_rows;
};

// Whether a cell goes quoted: one holding what would end it (a tab, a line break), one holding a
// quote, which might be taken for the start or the end of a quoted cell, and one holding what the
// roster reads as a line break in a cell not quoted.
bool needsQuotes(QStringView cell)
{
    return std::any_of(cell.begin(), cell.end(),
                       [](QChar c) { return c == u'\t' || c == u'"' || c == kOldLineBreak || isLineBreak(c); });
}

// The quoted cell that starts at `from`: its text, and the position after its closing quote. None
// when there is no quote there, or no closing quote that the cell's end follows.
std::optional<qsizetype> readQuoted(QStringView text, qsizetype from, const CellEnds &ends, QString *cell)
{
    if (from >= text.size() || text[from] != u'"')
        return std::nullopt;
    QString inside;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] != u'"') {
            inside += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'"') {
            inside += u'"';
            ++i;
        } else {
            if (i + 1 < text.size() && !ends.endsQuoted(text[i + 1]))
                return std::nullopt;
            *cell = inside;
            return i + 1;
        }
    }
    return std::nullopt;
}

// Reads the cell at `from`; returns where what follows it starts (a tab, a row end, the text's end).
qsizetype readCell(QStringView text, qsizetype from, const CellEnds &ends, QString *cell, bool *quoted = nullptr)
{
    const std::optional<qsizetype> after = readQuoted(text, from, ends, cell);
    if (quoted)
        *quoted = after.has_value();
    if (after)
        return *after;
    qsizetype i = from;
    while (i < text.size() && !ends.endsCell(text[i]))
        ++i;
    *cell = text.mid(from, i - from).toString();
    return i;
}

}  // namespace

QList<QStringList> splitBlockText(const QString &text, QList<QList<bool>> *quoted)
{
    QList<QStringList> rows;
    if (quoted)
        quoted->clear();
    if (text.isEmpty())
        return rows;
    const CellEnds ends = CellEnds::of(text);
    const qsizetype n = text.size();
    QStringList row;
    QList<bool> rowQuoted;
    qsizetype i = 0;
    for (;;) {
        QString cell;
        bool cellQuoted = false;
        i = readCell(text, i, ends, &cell, &cellQuoted);
        row.append(cell);
        rowQuoted.append(cellQuoted);
        if (i >= n)
            break;
        if (text[i] == u'\t') {
            ++i;
            continue;
        }
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        ++i;
        rows.append(row);
        row.clear();
        if (quoted)
            quoted->append(rowQuoted);
        rowQuoted.clear();
        if (i >= n)
            break;
    }
    if (!row.isEmpty()) {
        rows.append(row);
        if (quoted)
            quoted->append(rowQuoted);
    }
    return rows;
}

QString joinBlockText(const CellSource &cells, int col1, int row1, int col2, int row2)
{
    QString out;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            if (c > col1)
                out += u'\t';
            out += cells.text(c, r);
        }
        out += u'\r';
    }
    return out;
}

QString cellToClipboard(const QString &cellText)
{
    if (!needsQuotes(cellText))
        return cellText;
    QString out;
    out.reserve(cellText.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < cellText.size(); ++i) {
        const QChar c = cellText[i];
        if (c == u'\r' && i + 1 < cellText.size() && cellText[i + 1] == u'\n') {
            // After a lone CR an LF would be read as the end of a CR LF with it.
            out += out.endsWith(u'\r') ? QStringView(u"\r\r\n") : QStringView(u"\n");
            ++i;
        } else if (c == u'\n') {
            out += u"\r\n";
        } else if (c == u'"') {
            out += u"\"\"";
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

QString cellFromClipboard(const QString &clipText, bool oldLineBreaks)
{
    QString cell;
    cell.reserve(clipText.size());
    for (qsizetype i = 0; i < clipText.size(); ++i) {
        const QChar c = clipText[i];
        if (c == u'\r' && i + 1 < clipText.size() && clipText[i + 1] == u'\n') {
            cell += u'\n';
            ++i;
        } else if (c == u'\n' || (oldLineBreaks && c == kOldLineBreak)) {
            cell += u"\r\n";
        } else {
            cell += c;
        }
    }
    return cell;
}

FirstCell firstCell(const QString &text, bool keepsLineBreaks)
{
    FirstCell first;
    const CellEnds ends = keepsLineBreaks ? CellEnds(CellEnds::None) : CellEnds::of(text);
    first.end = readCell(text, 0, ends, &first.text, &first.quoted);
    return first;
}

bool clipboardHasText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

}  // namespace platform::grid
