#pragma once

#include "platform/grid/GridFile.h"

#include <QStringList>
#include <algorithm>
#include <tuple>
#include <vector>

namespace testsupport {

// Everything a grid file holds (shape, frozen parts, sizes, hidden rows, the formats of every level,
// spans, texts and header texts) as lines of text, so that two grids compare in one step and a
// difference shows where it lies. Spans are listed in order of their first cell.
inline QString describeGrid(const platform::grid::GridContent &g)
{
    using platform::grid::Span;
    const platform::grid::GridLayout &l = g.layout;
    QStringList out;
    auto hex = [](const platform::grid::CellFormat &f) { return QString::fromLatin1(f.key().toHex()); };
    out << QStringLiteral("shape %1x%2 frozen %3,%4 defaults %5,%6")
               .arg(l.cols()).arg(l.rows()).arg(g.frozenCols).arg(g.frozenRows)
               .arg(l.defaultColWidth()).arg(l.defaultRowHeight());
    out << QStringLiteral("sheet format ") + hex(l.sheetFormat());
    for (int c = 0; c <= l.cols(); ++c) {
        if (l.ownColWidth(c) >= 0)
            out << QStringLiteral("width %1 %2").arg(c).arg(l.ownColWidth(c));
        if (const platform::grid::CellFormat *f = l.colFormat(c))
            out << QStringLiteral("column format %1 ").arg(c) + hex(*f);
    }
    for (int r = 0; r <= l.rows(); ++r) {
        if (l.ownRowHeight(r) >= 0)
            out << QStringLiteral("height %1 %2").arg(r).arg(l.ownRowHeight(r));
        if (l.rowHiddenFlag(r))
            out << QStringLiteral("hidden %1").arg(r);
        if (const platform::grid::CellFormat *f = l.rowFormat(r))
            out << QStringLiteral("row format %1 ").arg(r) + hex(*f);
    }
    l.forEachCellFormat([&](int c, int r, const platform::grid::CellFormat &f) {
        out << QStringLiteral("cell format %1,%2 ").arg(c).arg(r) + hex(f);
    });
    std::vector<Span> spans = l.spans();
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) {
        return std::tie(a.row, a.col, a.rows, a.cols) < std::tie(b.row, b.col, b.rows, b.cols);
    });
    for (const Span &s : spans)
        out << QStringLiteral("span %1,%2 %3x%4").arg(s.col).arg(s.row).arg(s.cols).arg(s.rows);
    auto headers = [&](const QHash<int, QString> &texts, const char *what) {
        QList<int> keys = texts.keys();
        std::sort(keys.begin(), keys.end());
        for (int k : keys)
            out << QStringLiteral("%1 header %2 [%3]").arg(QLatin1String(what)).arg(k).arg(texts.value(k));
    };
    headers(g.colHeaderTexts, "column");
    headers(g.rowHeaderTexts, "row");
    g.cells.forEachCell([&](int c, int r, const QString &t) { out << QStringLiteral("text %1,%2 [%3]").arg(c).arg(r).arg(t); });
    return out.join(u'\n');
}

}  // namespace testsupport
