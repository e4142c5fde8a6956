#include "platform/grid/BlockText.h"

#include "platform/grid/CellSource.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::grid {

QList<QStringList> splitBlockText(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // In text that ends its rows in CR, a lone LF belongs to a cell (the second half of a line break
    // inside a multi-line cell); only text without any CR ends its rows in LF.
    const bool lfEndsRows = !text.contains(u'\r');
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\t') {
            row.append(cell);
            cell.clear();
        } else if (c == u'\r' || (c == u'\n' && lfEndsRows)) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            row.append(cell);
            cell.clear();
            rows.append(row);
            row.clear();
        } else {
            cell.append(c);
        }
    }
    if (!cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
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
    QString t = cellText;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\x08"));
    t.replace(u'\r', u'\x08');
    t.replace(u'\n', u'\x08');
    return t;
}

QString cellFromClipboard(const QString &clipText)
{
    QString t = clipText;
    t.replace(u'\x08', QStringLiteral("\r\n"));
    return t;
}

bool clipboardHasText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

}  // namespace platform::grid
