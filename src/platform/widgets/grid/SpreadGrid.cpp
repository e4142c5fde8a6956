#include "platform/widgets/grid/SpreadGrid.h"

#include "platform/BinaryCodec.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/GridFocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

using grid::Block;
using grid::CellFormat;
using grid::CellKind;

namespace {

constexpr int kResizeZone = 3;      // pixels either side of a header edge that start a resize
constexpr int kComboButtonWidth = 14;

// Whether a point of the view lies on the drop-down button drawn at the right edge of a list cell.
bool inComboButton(const QRect &cell, const QPoint &pos)
{
    return cell.contains(pos) && pos.x() > cell.right() - kComboButtonWidth;
}

bool isDropDown(const CellFormat &f) { return f.kind == CellKind::ComboEdit || f.kind == CellKind::ComboList; }

// A key whose text is typed into a cell, as into a box.
bool typesText(const QKeyEvent &e) { return typesCharacter(e); }

// Widens the list of a drop-down so that its widest entry shows whole (the scroll bar beside it when
// the list scrolls), never narrower than the cell and never wider than the screen it opens on.
void fitListWidth(QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
    if (combo->count() > combo->maxVisibleItems())
        width += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    if (const QScreen *screen = combo->screen())
        width = std::min(width, screen->availableGeometry().width());
    view->setMinimumWidth(std::max(width, combo->width()));
}

const QColor kGridLine(0xC8, 0xC8, 0xC8);
const QColor kFrozenLine(0x60, 0x60, 0x60);

QString columnLetters(int col)
{
    QString s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.prepend(QChar(u'A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

Qt::Alignment alignmentOf(const CellFormat &f)
{
    Qt::Alignment a;
    switch (f.hAlign) {
    case grid::HAlign::Left: a |= Qt::AlignLeft; break;
    case grid::HAlign::Center: a |= Qt::AlignHCenter; break;
    case grid::HAlign::Right: a |= Qt::AlignRight; break;
    }
    switch (f.vAlign) {
    case grid::VAlign::Top: a |= Qt::AlignTop; break;
    case grid::VAlign::Center: a |= Qt::AlignVCenter; break;
    case grid::VAlign::Bottom: a |= Qt::AlignBottom; break;
    }
    return a;
}

QString displayText(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// Text from another program that holds no tab is one cell's text to a multi-line cell, line breaks and
// all; the grid's own copy ends each of its rows with a lone CR.
bool isOneCellText(const QString &text)
{
    if (text.contains(u'\t'))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
    return true;
}

bool isChecked(const QString &t)
{
    const QString s = t.trimmed();
    return !s.isEmpty() && s != u"0";
}

// The menu bar and pop-up menus hold the keyboard only while a command is chosen: a control that
// hands it to them keeps it, as it does on Windows, where menus never take the focus.
bool isMenuFocus(const QWidget *w)
{
    return w && (qobject_cast<const QMenuBar *>(w) || w->window()->windowType() == Qt::Popup);
}

}  // namespace

SpreadGrid::SpreadGrid(QWidget *parent)
    : QAbstractScrollArea(parent), m_layout(4, 10), m_ownCells(4, 10), m_source(&m_ownCells)
{
    m_layout.setColWidth(0, 600);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // From a menu the keyboard goes back to the grid or on to another control; only the latter is
    // the grid losing it, and the cell being typed is stored as leaving it stores it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!m_hasFocus || !now || isMenuFocus(now) || now == this ||
            (m_editor && (now == m_editor || m_editor->isAncestorOf(now))))
            return;
        endEdit(true, true);
        emitFocusLostIfGone();
    });
    refresh();
}

// The keyboard leaves a grid that holds it (or whose editor does) only in QWidget's destructor, which
// the grid's handler of its moves must not hear: by then the object is no grid.
SpreadGrid::~SpreadGrid() { disconnect(m_focusWatch); }

// ---------------------------------------------------------------------------------------- shape

void SpreadGrid::setSource(grid::CellSource *source)
{
    endEdit(true, true);
    dropUndo();
    m_source = source ? source : &m_ownCells;
    m_source->setShape(maxCols(), maxRows());
    refresh();
}

void SpreadGrid::setMaxCols(int cols) { setShape(cols, maxRows()); }

void SpreadGrid::setMaxRows(int rows) { setShape(maxCols(), rows); }

void SpreadGrid::setShape(int cols, int rows)
{
    endEdit(true, true);
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols != maxCols() || rows != maxRows())
        dropUndo();
    m_layout.setShape(cols, rows);
    m_source->setShape(cols, rows);
    m_colHeaderTexts.removeIf([&](auto it) { return it.key() > cols; });
    m_rowHeaderTexts.removeIf([&](auto it) { return it.key() > rows; });
    m_activeCol = std::clamp(m_activeCol, 1, std::max(cols, 1));
    m_activeRow = std::clamp(m_activeRow, 1, std::max(rows, 1));
    m_leftCol = std::clamp(m_leftCol, 1, std::max(cols, 1));
    m_topRow = std::clamp(m_topRow, 1, std::max(rows, 1));
    m_hasBlock = false;
    refresh();
}

QString SpreadGrid::text(int col, int row) const
{
    if (row == 0 || col == 0) {
        if (row == 0)
            return m_colHeaderTexts.value(col);
        return m_rowHeaderTexts.value(row);
    }
    return m_source->text(col, row);
}

void SpreadGrid::setText(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col > maxCols() || row > maxRows())
        return;
    if (row == 0)
        m_colHeaderTexts.insert(col, text);
    else if (col == 0)
        m_rowHeaderTexts.insert(row, text);
    else {
        // Another record shown in the cells (a page turned) must not get what a paste replaced.
        if (inUndoStep(col, row))
            dropUndo();
        m_source->setText(col, row, text);
    }
    if (m_redraw)
        viewport()->update();
}

bool SpreadGrid::hasText(int col, int row) const
{
    if (row == 0 || col == 0)
        return !text(col, row).isEmpty();
    return m_source->hasText(col, row);
}

void SpreadGrid::resolved(const Block &b, int *c1, int *r1, int *c2, int *r2) const
{
    if (b.wholeRows()) {
        *c1 = 1;
        *c2 = maxCols();
    } else {
        *c1 = std::max(1, std::min(b.col1, b.col2));
        *c2 = std::min(maxCols(), std::max(b.col1, b.col2));
    }
    if (b.wholeCols()) {
        *r1 = 1;
        *r2 = maxRows();
    } else {
        *r1 = std::max(1, std::min(b.row1, b.row2));
        *r2 = std::min(maxRows(), std::max(b.row1, b.row2));
    }
}

QString SpreadGrid::blockText(const Block &block) const
{
    int c1, r1, c2, r2;
    resolved(block, &c1, &r1, &c2, &r2);
    if (c1 > c2 || r1 > r2)
        return QString();
    return grid::joinBlockText(*m_source, c1, r1, c2, r2);
}

void SpreadGrid::setBlockText(const Block &block, const QString &text)
{
    int c1, r1, c2, r2;
    resolved(block, &c1, &r1, &c2, &r2);
    dropUndo();
    const QList<QStringList> rows = grid::splitBlockText(text);
    for (int i = 0; i < rows.size() && r1 + i <= r2; ++i)
        for (int j = 0; j < rows[i].size() && c1 + j <= c2; ++j)
            m_source->setText(c1 + j, r1 + i, rows[i][j]);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::clearTexts(const Block &block, bool reportChanges)
{
    int c1, r1, c2, r2;
    resolved(block, &c1, &r1, &c2, &r2);
    if (c1 > c2 || r1 > r2)
        return;
    if (!reportChanges) {
        dropUndo();
        m_source->clearBlock(c1, r1, c2, r2);
    } else {
        const UndoStep step(*this);
        for (int c = c1; c <= c2; ++c) {
            for (int r = r1; r <= r2; ++r) {
                // What the user clears leaves headers, counts and buttons alone.
                if (!m_source->hasText(c, r) || cellLocked(c, r) || !m_layout.format(c, r).editable())
                    continue;
                writeAtRest(c, r, QString());
            }
        }
    }
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::clearFormats(const Block &block)
{
    m_layout.clearFormats(block);
    refresh();
}

// -------------------------------------------------------------------------------------- headers

void SpreadGrid::setColHeaderMode(HeaderMode mode)
{
    m_colHeaderMode = mode;
    refresh();
}

void SpreadGrid::setRowHeaderMode(HeaderMode mode)
{
    m_rowHeaderMode = mode;
    refresh();
}

void SpreadGrid::setColHeaderVisible(bool visible)
{
    m_colHeaderVisible = visible;
    refresh();
}

void SpreadGrid::setRowHeaderVisible(bool visible)
{
    m_rowHeaderVisible = visible;
    refresh();
}

void SpreadGrid::setRowNumberOffset(int offset)
{
    m_rowNumberOffset = offset;
    refresh();
}

QString SpreadGrid::headerText(int col, int row) const
{
    if (row == 0) {
        auto it = m_colHeaderTexts.constFind(col);
        if (it != m_colHeaderTexts.constEnd())
            return it.value();
        if (col == 0)
            return QString();
        switch (m_colHeaderMode) {
        case HeaderMode::Blank: return QString();
        case HeaderMode::Numbers: return QString::number(col);
        case HeaderMode::Letters: return columnLetters(col);
        }
    }
    auto it = m_rowHeaderTexts.constFind(row);
    if (it != m_rowHeaderTexts.constEnd())
        return it.value();
    switch (m_rowHeaderMode) {
    case HeaderMode::Blank: return QString();
    case HeaderMode::Numbers: return row + m_rowNumberOffset >= 1 ? QString::number(row + m_rowNumberOffset) : QString();
    case HeaderMode::Letters: return columnLetters(row);
    }
    return QString();
}

void SpreadGrid::shiftHeaderTexts(QHash<int, QString> &texts, int from, int count)
{
    QHash<int, QString> moved;
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        if (it.key() < from)
            moved.insert(it.key(), it.value());
        else
            moved.insert(it.key() + count, it.value());
    }
    texts = moved;
}

// ---------------------------------------------------------------------------------------- sizes

int SpreadGrid::twipsToPixels(int twips) const
{
    if (twips <= 0)
        return 0;
    return std::max(1, qRound(twips * m_sizeZoom * logicalDpiX() / 1440.0));
}

int SpreadGrid::pixelsToTwips(int pixels) const { return qRound(pixels * 1440.0 / logicalDpiX() / m_sizeZoom); }

void SpreadGrid::setSizeZoom(double zoom)
{
    if (!(zoom > 0) || !std::isfinite(zoom))
        zoom = 1.0;
    m_sizeZoom = zoom;
    refresh();
}

int SpreadGrid::shownColWidth(int col) const { return int(std::lround(m_layout.colWidth(col) * m_sizeZoom)); }

int SpreadGrid::shownRowHeight(int row) const { return int(std::lround(m_layout.rowHeight(row) * m_sizeZoom)); }

void SpreadGrid::setColWidth(int col, int twips)
{
    m_layout.setColWidth(col, twips);
    refresh();
}

void SpreadGrid::setRowHeight(int row, int twips)
{
    m_layout.setRowHeight(row, twips);
    refresh();
}

void SpreadGrid::setDefaultColWidth(int twips)
{
    m_layout.setDefaultColWidth(twips);
    refresh();
}

void SpreadGrid::setDefaultRowHeight(int twips)
{
    m_layout.setDefaultRowHeight(twips);
    refresh();
}

void SpreadGrid::setRowHidden(int row, bool hidden)
{
    m_layout.setRowHidden(row, hidden);
    refresh();
}

void SpreadGrid::setFrozenRows(int rows)
{
    m_frozenRows = std::clamp(rows, 0, maxRows());
    m_topRow = std::max(m_topRow, m_frozenRows + 1);
    refresh();
}

void SpreadGrid::setFrozenLinesShown(bool on)
{
    m_frozenLines = on;
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::setFrozenCols(int cols)
{
    m_frozenCols = std::clamp(cols, 0, maxCols());
    m_leftCol = std::max(m_leftCol, m_frozenCols + 1);
    refresh();
}

// -------------------------------------------------------------------------------------- formats

void SpreadGrid::changeFormat(const Block &block, const grid::GridLayout::FormatChange &change)
{
    m_layout.changeFormat(block, change);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::setFormat(const Block &block, const CellFormat &format)
{
    m_layout.setFormat(block, format);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::addSpan(const grid::Span &span)
{
    m_layout.addSpan(span);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::removeSpan(int col, int row)
{
    m_layout.removeSpan(col, row);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::setActiveCellMarkedAlways(bool on)
{
    m_activeMarkedAlways = on;
    viewport()->update();
}

void SpreadGrid::setComboButtonsAlways(bool on)
{
    m_comboButtonsAlways = on;
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::setProtected(bool on)
{
    m_protected = on;
    if (on && m_editor && cellLocked(m_editCol, m_editRow))
        endEdit(false, true);
}

bool SpreadGrid::cellLocked(int col, int row) const { return m_protected && m_layout.format(col, row).locked; }

// ------------------------------------------------------------------------------------- geometry

std::vector<SpreadGrid::Pos> SpreadGrid::visibleCols() const
{
    std::vector<Pos> v;
    const int limit = viewport()->width();
    int x = 0;
    if (m_rowHeaderVisible) {
        const int w = twipsToPixels(m_layout.colWidth(0));
        v.push_back({0, 0, w});
        x = w;
    }
    const int cols = maxCols();
    for (int c = 1; c <= std::min(m_frozenCols, cols); ++c) {
        const int w = twipsToPixels(m_layout.colWidth(c));
        if (w == 0)
            continue;
        v.push_back({c, x, w});
        x += w;
    }
    for (int c = std::max(m_leftCol, m_frozenCols + 1); c <= cols && x < limit; ++c) {
        const int w = twipsToPixels(m_layout.colWidth(c));
        if (w == 0)
            continue;
        v.push_back({c, x, w});
        x += w;
    }
    return v;
}

std::vector<SpreadGrid::Pos> SpreadGrid::visibleRows() const
{
    std::vector<Pos> v;
    const int limit = viewport()->height();
    int y = 0;
    if (m_colHeaderVisible) {
        const int h = twipsToPixels(m_layout.rowHeight(0));
        v.push_back({0, 0, h});
        y = h;
    }
    const int rows = maxRows();
    for (int r = 1; r <= std::min(m_frozenRows, rows); ++r) {
        if (m_layout.rowHidden(r))
            continue;
        const int h = twipsToPixels(m_layout.rowHeight(r));
        v.push_back({r, y, h});
        y += h;
    }
    for (int r = std::max(m_topRow, m_frozenRows + 1); r <= rows && y < limit; ++r) {
        if (m_layout.rowHidden(r))
            continue;
        const int h = twipsToPixels(m_layout.rowHeight(r));
        v.push_back({r, y, h});
        y += h;
    }
    return v;
}

const SpreadGrid::Pos *SpreadGrid::findPos(const std::vector<Pos> &v, int index) const
{
    for (const Pos &p : v)
        if (p.index == index)
            return &p;
    return nullptr;
}

QRect SpreadGrid::spanRect(const grid::Span &span, const std::vector<Pos> &cols,
                           const std::vector<Pos> &rows) const
{
    QRect r;
    for (const Pos &c : cols) {
        if (c.index < span.col || c.index >= span.col + span.cols)
            continue;
        for (const Pos &w : rows) {
            if (w.index < span.row || w.index >= span.row + span.rows)
                continue;
            r = r.united(QRect(c.start, w.start, c.size, w.size));
        }
    }
    return r;
}

QRect SpreadGrid::cellRect(int col, int row) const
{
    const auto cols = visibleCols();
    const auto rows = visibleRows();
    if (const grid::Span *s = m_layout.spanAt(col, row))
        return spanRect(*s, cols, rows);
    const Pos *c = findPos(cols, col);
    const Pos *r = findPos(rows, row);
    if (!c || !r)
        return QRect();
    return QRect(c->start, r->start, c->size, r->size);
}

bool SpreadGrid::cellAt(const QPoint &pos, int *col, int *row) const
{
    *col = *row = -1;
    for (const Pos &c : visibleCols())
        if (pos.x() >= c.start && pos.x() < c.start + c.size)
            *col = c.index;
    for (const Pos &r : visibleRows())
        if (pos.y() >= r.start && pos.y() < r.start + r.size)
            *row = r.index;
    return *col >= 0 && *row >= 0;
}

void SpreadGrid::updateScrollBars()
{
    // The scroll bars count rows and columns, not pixels, so a sheet of 32,767 rows scrolls as
    // easily as one of ten.
    int fixedH = m_colHeaderVisible ? twipsToPixels(m_layout.rowHeight(0)) : 0;
    for (int r = 1; r <= std::min(m_frozenRows, maxRows()); ++r)
        if (!m_layout.rowHidden(r))
            fixedH += twipsToPixels(m_layout.rowHeight(r));
    const int availH = std::max(1, viewport()->height() - fixedH);
    int maxTop = maxRows();
    int used = 0;
    int shown = 0;
    for (int r = maxRows(); r > m_frozenRows; --r) {
        if (m_layout.rowHidden(r))
            continue;
        used += twipsToPixels(m_layout.rowHeight(r));
        if (used > availH && shown > 0)
            break;
        maxTop = r;
        ++shown;
    }
    const int minTop = m_frozenRows + 1;
    // Not blocked: the scroll area shows or hides each bar as its range changes (a bar whose range
    // was blocked stays shown over columns that all fit); the moves the range makes are no user's
    // scrolling, which scrollContentsBy leaves alone while the bars are placed.
    QScrollBar *v = verticalScrollBar();
    const int top = m_topRow, left = m_leftCol;
    m_placingBars = true;
    v->setRange(minTop, std::max(minTop, maxTop));
    v->setPageStep(std::max(1, shown));
    v->setValue(std::clamp(top, v->minimum(), v->maximum()));
    m_placingBars = false;
    m_topRow = v->value();

    int fixedW = m_rowHeaderVisible ? twipsToPixels(m_layout.colWidth(0)) : 0;
    for (int c = 1; c <= std::min(m_frozenCols, maxCols()); ++c)
        fixedW += twipsToPixels(m_layout.colWidth(c));
    const int availW = std::max(1, viewport()->width() - fixedW);
    int maxLeft = maxCols();
    used = 0;
    shown = 0;
    for (int c = maxCols(); c > m_frozenCols; --c) {
        const int w = twipsToPixels(m_layout.colWidth(c));
        if (w == 0)
            continue;
        used += w;
        if (used > availW && shown > 0)
            break;
        maxLeft = c;
        ++shown;
    }
    const int minLeft = m_frozenCols + 1;
    QScrollBar *h = horizontalScrollBar();
    m_placingBars = true;
    h->setRange(minLeft, std::max(minLeft, maxLeft));
    h->setPageStep(std::max(1, shown));
    h->setValue(std::clamp(left, h->minimum(), h->maximum()));
    m_placingBars = false;
    m_leftCol = h->value();
}

void SpreadGrid::refresh()
{
    if (!m_redraw)
        return;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void SpreadGrid::scrollContentsBy(int, int)
{
    if (m_placingBars)
        return;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    if (top == m_topRow && left == m_leftCol)
        return;
    m_topRow = top;
    m_leftCol = left;
    placeEditor();
    viewport()->update();
    emit topLeftChanged(m_leftCol, m_topRow);
}

void SpreadGrid::setTopRow(int row)
{
    updateScrollBars();
    verticalScrollBar()->setValue(row);
}

void SpreadGrid::setLeftCol(int col)
{
    updateScrollBars();
    horizontalScrollBar()->setValue(col);
}

void SpreadGrid::showCell(int col, int row)
{
    if (row > m_frozenRows && row <= maxRows()) {
        if (row < m_topRow) {
            setTopRow(row);
        } else {
            const auto rows = visibleRows();
            const Pos *p = findPos(rows, row);
            if (!p || p->start + p->size > viewport()->height()) {
                // Scroll until the row is the last one that fits.
                int fixedH = 0;
                for (const Pos &q : rows)
                    if (q.index <= m_frozenRows)
                        fixedH = q.start + q.size;
                const int avail = viewport()->height() - fixedH;
                int top = row;
                int used = twipsToPixels(m_layout.rowHeight(row));
                for (int r = row - 1; r > m_frozenRows; --r) {
                    if (m_layout.rowHidden(r))
                        continue;
                    used += twipsToPixels(m_layout.rowHeight(r));
                    if (used > avail)
                        break;
                    top = r;
                }
                setTopRow(top);
            }
        }
    }
    if (col > m_frozenCols && col <= maxCols()) {
        if (col < m_leftCol) {
            setLeftCol(col);
        } else {
            const auto cols = visibleCols();
            const Pos *p = findPos(cols, col);
            if (!p || p->start + p->size > viewport()->width()) {
                int fixedW = 0;
                for (const Pos &q : cols)
                    if (q.index <= m_frozenCols)
                        fixedW = q.start + q.size;
                const int avail = viewport()->width() - fixedW;
                int left = col;
                int used = twipsToPixels(m_layout.colWidth(col));
                for (int c = col - 1; c > m_frozenCols; --c) {
                    const int w = twipsToPixels(m_layout.colWidth(c));
                    used += w;
                    if (used > avail)
                        break;
                    left = c;
                }
                setLeftCol(left);
            }
        }
    }
}

void SpreadGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

QSize SpreadGrid::sizeHint() const { return QSize(480, 320); }

// ------------------------------------------------------------------------------------- painting

void SpreadGrid::setRedraw(bool on)
{
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on)
        refresh();
}

bool SpreadGrid::inBlock(int col, int row) const
{
    if (!m_hasBlock)
        return false;
    int c1, r1, c2, r2;
    resolved(m_block, &c1, &r1, &c2, &r2);
    return col >= c1 && col <= c2 && row >= r1 && row <= r2;
}

void SpreadGrid::setRowHeaderAlignment(int row, Qt::Alignment alignment)
{
    m_rowHeaderAlignments.insert(row, alignment);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::paintHeader(QPainter &p, const QRect &r, const QString &text, bool highlighted,
                             Qt::Alignment alignment)
{
    QColor face = palette().color(QPalette::Button);
    if (highlighted)
        face = face.darker(112);
    p.fillRect(r, face);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    if (!text.isEmpty()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(2, 1, -2, -1), alignment, displayText(text));
    }
}

void SpreadGrid::paintCell(QPainter &p, const QRect &r, int col, int row, bool selected)
{
    const CellFormat &f = m_layout.format(col, row);
    QColor back = f.backColor ? QColor::fromRgb(f.backColor) : palette().color(QPalette::Base);
    if (selected) {
        const QColor h = palette().color(QPalette::Highlight);
        back = QColor((back.red() * 3 + h.red()) / 4, (back.green() * 3 + h.green()) / 4,
                      (back.blue() * 3 + h.blue()) / 4);
    }
    p.fillRect(r, back);
    p.setPen(kGridLine);
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());

    const QString t = m_source->text(col, row);
    const QColor fore = f.foreColor ? QColor::fromRgb(f.foreColor) : palette().color(QPalette::Text);
    const Qt::Alignment align = alignmentOf(f);
    QRect textRect = r.adjusted(3, 1, -3, -1);
    switch (f.kind) {
    case CellKind::CheckBox: {
        QStyleOptionButton opt;
        opt.initFrom(this);
        const int side = std::min({13, r.width() - 2, r.height() - 2});
        QRect box(0, 0, side, side);
        box.moveCenter(r.center());
        if (f.hAlign == grid::HAlign::Left)
            box.moveLeft(r.left() + 3);
        else if (f.hAlign == grid::HAlign::Right)
            box.moveRight(r.right() - 3);
        opt.rect = box;
        opt.state = QStyle::State_Enabled | (isChecked(t) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        break;
    }
    case CellKind::Button: {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = r.adjusted(1, 1, -1, -1);
        opt.text = f.buttonText.isEmpty() ? t : f.buttonText;
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
        break;
    }
    case CellKind::ComboEdit:
    case CellKind::ComboList: {
        if (!m_comboButtonsAlways && !(col == m_activeCol && row == m_activeRow)) {
            p.setPen(fore);
            p.drawText(textRect, align | Qt::TextSingleLine, t);
            break;
        }
        QRect button(r.right() - kComboButtonWidth, r.top() + 1, kComboButtonWidth, r.height() - 2);
        textRect.setRight(button.left() - 2);
        p.fillRect(button, palette().color(QPalette::Button));
        QStyleOption opt;
        opt.initFrom(this);
        opt.rect = button.adjusted(2, 2, -2, -2);
        opt.palette.setColor(QPalette::ButtonText, palette().color(QPalette::ButtonText));
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
        p.setPen(fore);
        p.drawText(textRect, align | Qt::TextSingleLine, t);
        break;
    }
    default: {
        p.setPen(fore);
        const QString shown = displayText(grid::displayedText(f, t));
        if (f.wrap) {
            // Between words, and within a word too long for the cell, as its editor breaks it:
            // a word cut off at both sides would show less than the cell holds.
            QTextOption option(align);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            p.drawText(QRectF(textRect), shown, option);
        } else {
            p.drawText(textRect, int(align), shown);
        }
        break;
    }
    }

    for (int side = 0; side < 4; ++side) {
        const grid::Border &b = f.borders[size_t(side)];
        if (!b.on)
            continue;
        p.setPen(QColor::fromRgb(b.color));
        switch (side) {
        case grid::BorderLeft: p.drawLine(r.topLeft(), r.bottomLeft()); break;
        case grid::BorderTop: p.drawLine(r.topLeft(), r.topRight()); break;
        case grid::BorderRight: p.drawLine(r.topRight(), r.bottomRight()); break;
        case grid::BorderBottom: p.drawLine(r.bottomLeft(), r.bottomRight()); break;
        }
    }
}

void SpreadGrid::paintEvent(QPaintEvent *)
{
    if (!m_redraw)
        return;
    QPainter p(viewport());
    p.setFont(font());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const auto cols = visibleCols();
    const auto rows = visibleRows();
    int c1 = 0, r1 = 0, c2 = -1, r2 = -1;
    if (m_hasBlock)
        resolved(m_block, &c1, &r1, &c2, &r2);

    for (const Pos &rp : rows) {
        for (const Pos &cp : cols) {
            const QRect rect(cp.start, rp.start, cp.size, rp.size);
            if (rp.index == 0 || cp.index == 0) {
                bool lit = false;
                if (rp.index == 0 && cp.index > 0)
                    lit = cp.index == m_activeCol || (m_hasBlock && cp.index >= c1 && cp.index <= c2);
                else if (cp.index == 0 && rp.index > 0)
                    lit = rp.index == m_activeRow || (m_hasBlock && rp.index >= r1 && rp.index <= r2);
                const Qt::Alignment align = cp.index == 0 && rp.index > 0
                                                ? m_rowHeaderAlignments.value(rp.index, Qt::AlignCenter)
                                                : Qt::Alignment(Qt::AlignCenter);
                paintHeader(p, rect, headerText(cp.index, rp.index), lit, align);
                continue;
            }
            if (m_layout.spanAt(cp.index, rp.index))
                continue;
            const bool sel = m_hasBlock && cp.index >= c1 && cp.index <= c2 && rp.index >= r1 && rp.index <= r2 &&
                             !(cp.index == m_activeCol && rp.index == m_activeRow);
            paintCell(p, rect, cp.index, rp.index, sel);
        }
    }
    for (const grid::Span &s : m_layout.spans()) {
        const QRect rect = spanRect(s, cols, rows);
        if (rect.isEmpty())
            continue;
        // Of a span partly scrolled away, the part in view is drawn, with the first cell's text.
        p.save();
        p.setClipRect(rect);
        paintCell(p, rect, s.col, s.row, m_hasBlock && inBlock(s.col, s.row) && !s.contains(m_activeCol, m_activeRow));
        p.restore();
    }

    // The edges of the frozen part.
    p.setPen(kFrozenLine);
    if (m_frozenRows > 0 && m_frozenLines) {
        int y = -1;
        for (const Pos &rp : rows)
            if (rp.index > 0 && rp.index <= m_frozenRows)
                y = rp.start + rp.size - 1;
        if (y >= 0)
            p.drawLine(0, y, viewport()->width(), y);
    }
    if (m_frozenCols > 0 && m_frozenLines) {
        int x = -1;
        for (const Pos &cp : cols)
            if (cp.index > 0 && cp.index <= m_frozenCols)
                x = cp.start + cp.size - 1;
        if (x >= 0)
            p.drawLine(x, 0, x, viewport()->height());
    }

    const QRect active = cellRect(m_activeCol, m_activeRow);
    if (!active.isEmpty() && !m_editor) {
        if (m_activeMarkedAlways && !hasFocus()) {
            // Another window works on this cell (a picker writes into it): it stays plainly marked.
            QColor tint = palette().color(QPalette::Highlight);
            tint.setAlpha(90);
            p.fillRect(active, tint);
            p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        } else {
            p.setPen(QPen(hasFocus() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80), 2));
        }
        p.setBrush(Qt::NoBrush);
        p.drawRect(active.adjusted(1, 1, -1, -1));
    }
}

// ------------------------------------------------------------------------- active cell, selection

void SpreadGrid::anchorOf(int *col, int *row) const
{
    if (const grid::Span *s = m_layout.spanAt(*col, *row)) {
        *col = s->col;
        *row = s->row;
    }
}

void SpreadGrid::setActiveCell(int col, int row)
{
    col = std::clamp(col, 1, std::max(1, maxCols()));
    row = std::clamp(row, 1, std::max(1, maxRows()));
    anchorOf(&col, &row);
    if (m_editor && (col != m_editCol || row != m_editRow))
        endEdit(true, true);
    m_activeCol = m_anchorCol = col;
    m_activeRow = m_anchorRow = row;
    m_hasBlock = false;
    showCell(col, row);
    if (m_redraw)
        viewport()->update();
}

Block SpreadGrid::selectedBlock() const
{
    if (!m_hasBlock)
        return Block{m_activeCol, m_activeRow, m_activeCol, m_activeRow};
    Block b = m_block;
    if (!b.wholeRows()) {
        b.col1 = std::min(m_block.col1, m_block.col2);
        b.col2 = std::max(m_block.col1, m_block.col2);
    }
    if (!b.wholeCols()) {
        b.row1 = std::min(m_block.row1, m_block.row2);
        b.row2 = std::max(m_block.row1, m_block.row2);
    }
    return b;
}

void SpreadGrid::setBlock(const Block &b, bool notify)
{
    const bool single = !b.wholeRows() && !b.wholeCols() && b.col1 == b.col2 && b.row1 == b.row2;
    m_hasBlock = !single;
    m_block = b;
    if (m_redraw)
        viewport()->update();
    if (notify && m_hasBlock) {
        const Block s = selectedBlock();
        emit blockSelected(s.col1, s.row1, s.col2, s.row2);
    }
}

void SpreadGrid::setSelection(const Block &block)
{
    setBlock(block, false);
}

void SpreadGrid::clearSelection()
{
    m_hasBlock = false;
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::selectAll()
{
    m_hasBlock = true;
    m_block = Block{-1, -1, -1, -1};
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::extendBlockTo(int col, int row)
{
    Block b{m_activeCol, m_activeRow, col, row};
    // A block reaching into a span takes the whole span.
    if (const grid::Span *s = m_layout.spanAt(col, row)) {
        b.col2 = col >= m_activeCol ? s->col + s->cols - 1 : s->col;
        b.row2 = row >= m_activeRow ? s->row + s->rows - 1 : s->row;
    }
    m_anchorCol = col;
    m_anchorRow = row;
    setBlock(b, false);
}

int SpreadGrid::nextVisibleRow(int row, int step) const
{
    int r = row + step;
    while (r >= 1 && r <= maxRows() && m_layout.rowHidden(r))
        r += step > 0 ? 1 : -1;
    return (r >= 1 && r <= maxRows()) ? r : row;
}

int SpreadGrid::nextVisibleCol(int col, int step) const
{
    int c = col + step;
    while (c >= 1 && c <= maxCols() && m_layout.colHidden(c))
        c += step > 0 ? 1 : -1;
    return (c >= 1 && c <= maxCols()) ? c : col;
}

bool SpreadGrid::moveTo(int col, int row, bool extend)
{
    col = std::clamp(col, 1, std::max(1, maxCols()));
    row = std::clamp(row, 1, std::max(1, maxRows()));
    if (extend) {
        if (m_editor && !endEdit(true, false))
            return false;
        extendBlockTo(col, row);
        showCell(col, row);
        const Block s = selectedBlock();
        if (m_hasBlock)
            emit blockSelected(s.col1, s.row1, s.col2, s.row2);
        return true;
    }
    anchorOf(&col, &row);
    if (col == m_activeCol && row == m_activeRow) {
        if (m_hasBlock)
            clearSelection();
        m_anchorCol = col;
        m_anchorRow = row;
        return true;
    }
    if (m_editor && !endEdit(true, false))
        return false;
    bool cancel = false;
    emit leaveCell(m_activeCol, m_activeRow, col, row, &cancel);
    if (cancel)
        return false;
    m_activeCol = m_anchorCol = col;
    m_activeRow = m_anchorRow = row;
    m_hasBlock = false;
    showCell(col, row);
    if (m_redraw)
        viewport()->update();
    return true;
}

void SpreadGrid::moveBy(int dCol, int dRow, bool extend)
{
    int col = extend ? m_anchorCol : m_activeCol;
    int row = extend ? m_anchorRow : m_activeRow;
    // Step off a span from its far edge.
    if (const grid::Span *s = m_layout.spanAt(col, row)) {
        if (dCol > 0)
            col = s->col + s->cols - 1;
        if (dRow > 0)
            row = s->row + s->rows - 1;
        if (dCol < 0)
            col = s->col;
        if (dRow < 0)
            row = s->row;
    }
    for (int i = 0; i < std::abs(dCol); ++i)
        col = nextVisibleCol(col, dCol > 0 ? 1 : -1);
    for (int i = 0; i < std::abs(dRow); ++i)
        row = nextVisibleRow(row, dRow > 0 ? 1 : -1);
    moveTo(col, row, extend);
}

// ------------------------------------------------------------------------------------- editing

bool SpreadGrid::canEdit(int col, int row) const
{
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows())
        return false;
    const CellFormat &f = m_layout.format(col, row);
    if (!f.editable() || f.kind == CellKind::CheckBox)
        return false;
    return !cellLocked(col, row);
}

QWidget *SpreadGrid::editorInput() const
{
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->isEditable() ? static_cast<QWidget *>(combo->lineEdit()) : combo;
    return m_editor;
}

QString SpreadGrid::editorText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data())) {
        QString t = plain->toPlainText();
        t.replace(u'\n', QStringLiteral("\r\n"));
        return t;
    }
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->currentText();
    return QString();
}

QString SpreadGrid::selText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(editorInput()))
        return line->selectedText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return QString();
}

void SpreadGrid::setSelText(const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(editorInput()))
        line->insert(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        plain->insertPlainText(displayText(text));
}

void SpreadGrid::setInputMethodOn(bool on)
{
    m_inputMethodOn = on;
    setAttribute(Qt::WA_InputMethodEnabled, on);
    if (QWidget *input = editorInput())
        input->setAttribute(Qt::WA_InputMethodEnabled, on);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void SpreadGrid::setEditMode(bool on)
{
    if (on)
        beginEdit(nullptr);
    else
        endEdit(true, true);
}

void SpreadGrid::openList()
{
    if (!isDropDown(m_layout.format(m_activeCol, m_activeRow)))
        return;
    beginEdit(nullptr);
    auto *combo = qobject_cast<QComboBox *>(m_editor.data());
    if (!combo)
        return;
    // An empty list would open as an empty box: the window says why instead.
    if (combo->count() == 0) {
        emit listEmpty(m_editCol, m_editRow);
        return;
    }
    combo->showPopup();
}

void SpreadGrid::beginEdit(const QString *initialText, bool selectAll)
{
    if (m_editor || !canEdit(m_activeCol, m_activeRow))
        return;
    const CellFormat &f = m_layout.format(m_activeCol, m_activeRow);
    const QString current = m_source->text(m_activeCol, m_activeRow);
    const QString start = initialText ? *initialText : current;
    m_editByTyping = initialText != nullptr;
    m_editByInputMethod = false;
    m_editCol = m_activeCol;
    m_editRow = m_activeRow;
    showCell(m_editCol, m_editRow);

    QWidget *w = nullptr;
    switch (f.kind) {
    case CellKind::ComboEdit:
    case CellKind::ComboList: {
        auto *combo = new QComboBox(viewport());
        if (f.kind == CellKind::ComboEdit)
            keepTypedText(combo);
        combo->addItems(f.items);
        if (f.kind == CellKind::ComboEdit) {
            combo->setCurrentIndex(f.items.indexOf(current));
            combo->setEditText(start);
            holdToCell(combo->lineEdit(), f);
            takeIntake(combo->lineEdit(), f);
            combo->lineEdit()->installEventFilter(this);
        } else {
            int index = f.items.indexOf(current);
            if (initialText && !initialText->isEmpty()) {
                // Typing in a list-only cell picks the first item that starts with the text.
                for (int i = 0; i < f.items.size(); ++i) {
                    if (f.items[i].startsWith(*initialText, Qt::CaseInsensitive)) {
                        index = i;
                        break;
                    }
                }
            }
            combo->setCurrentIndex(index);
        }
        w = combo;
        break;
    }
    default:
        if (f.kind == CellKind::Text && f.multiLine) {
            auto *plain = new QPlainTextEdit(viewport());
            plain->setFrameShape(QFrame::NoFrame);
            plain->setPlainText(displayText(start));
            plain->moveCursor(QTextCursor::End);
            holdToCell(plain, f);
            w = plain;
        } else {
            auto *line = new QLineEdit(viewport());
            line->setFrame(false);
            line->setText(start);
            holdToCell(line, f);
            takeIntake(line, f);
            if (selectAll)
                line->selectAll();
            if (f.hAlign == grid::HAlign::Center)
                line->setAlignment(Qt::AlignCenter);
            else if (f.hAlign == grid::HAlign::Right)
                line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = line;
        }
        break;
    }
    w->setFont(font());
    // The window switches the input method per column through the grid's hints; the editor follows.
    w->setInputMethodHints(inputMethodHints());
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->setInputMethodHints(inputMethodHints());
    if (!m_inputMethodOn) {
        w->setAttribute(Qt::WA_InputMethodEnabled, false);
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
            combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    w->installEventFilter(this);
    m_editor = w;
    placeEditor();
    // However the list is opened (the cell's button, F4, Alt+Down, the editor's own arrow).
    if (auto *combo = qobject_cast<QComboBox *>(w))
        fitListWidth(combo);
    w->show();
    editorInput()->setFocus(Qt::OtherFocusReason);
    viewport()->update();
    emit editModeChanged(true);
}

void SpreadGrid::setInputRule(CellCharacters accepts, CellLength limit)
{
    m_inputAccepts = std::move(accepts);
    m_inputLimit = std::move(limit);
}

void SpreadGrid::setStoreRule(CellStore takes) { m_storeTakes = std::move(takes); }

void SpreadGrid::setIntake(CellIntake intake) { m_intake = std::move(intake); }

void SpreadGrid::setValueKinds(CellValueKind kinds) { m_valueKinds = std::move(kinds); }

QString SpreadGrid::keptOfTyped(int col, int row, const QString &text) const
{
    const QString kept = intake::fileFormOf(text);
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows())
        return kept;
    const CellFormat &f = m_layout.format(col, row);
    if (valueKind(f, col, row) == intake::Kind::Text)
        return kept;
    return intake::halfWidthFor(kept, [&](QChar c) { return takesCharacter(f, col, row, c); });
}

bool SpreadGrid::takesCharacter(const CellFormat &format, int col, int row, QChar c) const
{
    return grid::acceptsCharacter(format, c) && (!m_inputAccepts || m_inputAccepts(col, row, c));
}

template <class Editor>
void SpreadGrid::holdToCell(Editor *editor, const CellFormat &format)
{
    const int col = m_editCol, row = m_editRow;
    setAcceptedCharacters(editor, [this, format, col, row](QChar c) { return takesCharacter(format, col, row, c); });
    setTypingLimit(editor, editLimit(format, col, row));
    // A paste into the editor brings a value the cell takes, as the cell at rest does: the editor's
    // text with it (its line breaks as the cell stores them) must be one the cell and its store take.
    platform::setStoreRule(editor, [this, format, col, row](const QString &text) {
        QString stored = text;
        stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        return takesText(format, col, row, stored);
    });
    if constexpr (std::is_same_v<Editor, QLineEdit>)
        setValueKind(editor, valueKind(format, col, row));
    if (m_everyCodePage)
        takeEveryCodePage(editor);
}

void SpreadGrid::takeIntake(QLineEdit *line, const CellFormat &format)
{
    const bool capitals = format.charSet == grid::CharSet::Capitals;
    if (!m_intake && !capitals)
        return;
    const int col = m_editCol, row = m_editRow;
    QPointer<QLineEdit> box(line);
    platform::setIntake(line, [this, box, col, row, format](const QString &text, bool) {
        if (!box)
            return false;
        // A capitals cell shows what is brought in as the capitals it stores, as it shows typed letters.
        const QString brought = grid::typedText(format, text);
        if (m_intake) {
            QString entered = box->text();
            if (box->hasSelectedText())
                entered.replace(box->selectionStart(), box->selectionLength(), brought);
            else
                entered.insert(box->cursorPosition(), brought);
            if (const std::optional<Intake> taken = m_intake(col, row, entered)) {
                if (taken->lost)
                    platform::beep();
                // Put in whole, past the cell's typing limit, as one step of the line's undo.
                box->selectAll();
                box->insert(taken->text);
                return true;
            }
        }
        if (brought == text)
            return false;
        pasteText(box.data(), brought);
        return true;
    });
}

int SpreadGrid::editLimit(const CellFormat &format, int col, int row) const
{
    // The limit is the rule's, never the line's own maximum: that would cut a paste before the
    // characters the cell does not take were dropped from it.
    const bool textCell = format.kind == CellKind::Text || format.kind == CellKind::ComboEdit;
    int limit = textCell ? format.maxLength : 0;
    if (const int own = m_inputLimit ? m_inputLimit(col, row) : 0; own > 0 && (limit <= 0 || own < limit))
        limit = own;
    // A text cell with no limit of its own holds what a String of a file holds: a paste of any length
    // is cut there, before Qt lays out a line whose cost grows with the square of its length.
    if (limit <= 0 && textCell)
        limit = StringCharacters;
    return limit;
}

void SpreadGrid::placeEditor()
{
    if (!m_editor)
        return;
    const QRect r = cellRect(m_editCol, m_editRow);
    if (r.isEmpty()) {
        m_editor->setGeometry(-1000, -1000, 10, 10);  // scrolled away; keeps the focus and the text
        return;
    }
    m_editor->setGeometry(r.adjusted(0, 0, -1, -1));
}

bool SpreadGrid::endEdit(bool store, bool forced)
{
    if (!m_editor || m_ending)
        return true;
    const int col = m_editCol;
    const int row = m_editRow;
    QString out;
    if (store) {
        const QString typed = editorText();
        // A one-line editor holds line breaks only as the cell gave them to it (a copied cell pasted
        // over it at rest, a record read from a file): they are the cell's, and stay.
        CellFormat reading = m_layout.format(col, row);
        if (reading.kind == CellKind::Text)
            reading.multiLine = true;
        // An edit that leaves the cell's text as it was changes nothing, also where the cell holds a
        // value its format would refuse (a number past its bound read from a file): Return must not
        // hold the user in the editor over a value they did not touch.
        if (typed == m_source->text(col, row)) {
            store = false;
        } else if (!grid::acceptInput(reading, typed, &out)) {
            if (!forced) {
                platform::beep();
                return false;
            }
            store = false;
        }
    }
    m_ending = true;
    QWidget *w = m_editor;
    const bool hadFocus = holdsKeyboard(w);
    m_editor = nullptr;
    w->removeEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->removeEventFilter(this);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    w->hide();
    w->deleteLater();
    m_ending = false;
    if (m_redraw)
        viewport()->update();
    if (store && out != m_source->text(col, row)) {
        dropUndo();
        m_source->setText(col, row, out);
        emit cellChanged(col, row);
    }
    emit editModeChanged(false);
    return true;
}

bool SpreadGrid::pasteIntoCell(int col, int row, const QString &text) { return pasteIntoCell(col, row, text, true); }

bool SpreadGrid::pasteIntoCell(int col, int row, const QString &text, bool wholeCell)
{
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows())
        return false;
    // Headings, counts and locked cells are passed over, as a cut and Delete pass them over.
    const grid::Span *s = m_layout.spanAt(col, row);
    if (cellLocked(col, row) || !m_layout.format(col, row).editable() || (s && (s->col != col || s->row != row)))
        return true;
    bool lost = false;
    const std::optional<QString> out = pastedText(col, row, text, wholeCell, &lost);
    if (!out)
        return false;
    // The text the cell shows already is not written again: a window's cell may show a value rounded
    // (a count of 35.5 as 36), and its own copy pasted back over it must leave what is stored.
    if (*out == m_source->text(col, row))
        return !lost;
    if (m_redraw)
        viewport()->update();
    writeAtRest(col, row, *out);
    return !lost;
}

void SpreadGrid::writeAtRest(int col, int row, const QString &text)
{
    const UndoStep step(*this);
    if (std::none_of(m_stepCells.begin(), m_stepCells.end(),
                     [&](const UndoCell &c) { return c.col == col && c.row == row; }))
        m_stepCells.push_back({col, row, m_source->text(col, row), QString()});
    m_source->setText(col, row, text);
    emit cellChanged(col, row);
}

void SpreadGrid::beginStep()
{
    if (m_stepDepth++ > 0)
        return;
    m_stepCells.clear();
    m_stepRecords = m_recordKeeper ? m_recordKeeper() : nullptr;
}

void SpreadGrid::endStep()
{
    if (--m_stepDepth > 0)
        return;
    // What the cells show once the window has stored them (a date in its own form) is what the step
    // left in them. A cell the window stored as it showed before was not changed: a step of such
    // cells alone changed nothing, and the step offered before stays. Where the window keeps records
    // behind the cells, what changed there decides.
    for (UndoCell &c : m_stepCells)
        c.after = m_source->text(c.col, c.row);
    std::erase_if(m_stepCells, [](const UndoCell &c) { return c.after == c.before; });
    std::unique_ptr<KeptRecords> records = std::move(m_stepRecords);
    if (records ? !records->finish() : m_stepCells.empty()) {
        m_stepCells.clear();
        return;
    }
    // A step of the window's records is told by them alone, whatever record the cells show now (a
    // filter, a sort, another sheet or page): it keeps no cells.
    if (records)
        m_stepCells.clear();
    m_undoCells = std::exchange(m_stepCells, {});
    m_undoRecords = std::move(records);
    m_stepTakenBack = false;
    emit undoAvailable(true);
}

void SpreadGrid::refreshView()
{
    // The cells may show other records now: a step of the texts they showed is no longer theirs.
    if (!m_undoRecords)
        dropUndo();
    refresh();
}

void SpreadGrid::dropUndo()
{
    if (m_stepDepth > 0 || !hasUndoStep())
        return;
    m_undoCells.clear();
    m_undoRecords.reset();
    m_stepTakenBack = false;
    emit undoAvailable(false);
}

bool SpreadGrid::inUndoStep(int col, int row) const
{
    return std::any_of(m_undoCells.begin(), m_undoCells.end(),
                       [&](const UndoCell &c) { return c.col == col && c.row == row; });
}

bool SpreadGrid::stepHolds(bool takenBack) const
{
    return std::all_of(m_undoCells.begin(), m_undoCells.end(),
                       [this, takenBack](const UndoCell &c) {
                           return c.col <= maxCols() && c.row <= maxRows() &&
                                  m_source->text(c.col, c.row) == (takenBack ? c.before : c.after);
                       }) &&
           (!m_undoRecords || (takenBack ? m_undoRecords->heldBack() : m_undoRecords->holds()));
}

bool SpreadGrid::canUndo() const { return hasUndoStep() && !m_stepTakenBack && stepHolds(false); }

bool SpreadGrid::canRedo() const { return hasUndoStep() && m_stepTakenBack && stepHolds(true); }

bool SpreadGrid::undo()
{
    if (m_editor || m_stepDepth > 0)
        return false;
    if (!canUndo()) {
        // A step taken back stays offered for redo; one that no longer holds is gone.
        if (!m_stepTakenBack)
            dropUndo();
        return false;
    }
    turnStep(true);
    return true;
}

bool SpreadGrid::redo()
{
    if (m_editor || m_stepDepth > 0)
        return false;
    if (!canRedo()) {
        if (m_stepTakenBack)
            dropUndo();
        return false;
    }
    turnStep(false);
    return true;
}

void SpreadGrid::turnStep(bool back)
{
    // Held apart while the cells change: what the window does with them (a store, its records shown
    // again) is the step's own doing and must not drop it.
    std::vector<UndoCell> cells = std::exchange(m_undoCells, {});
    std::unique_ptr<KeptRecords> records = std::move(m_undoRecords);
    if (records) {
        // The window shows again what its records hold: the cells report no change of the user's.
        if (back)
            records->takeBack();
        else
            records->putForward();
    } else if (back) {
        // Backwards, so that a window that stores one cell from another finds each as it was.
        for (auto c = cells.rbegin(); c != cells.rend(); ++c) {
            m_source->setText(c->col, c->row, c->before);
            emit cellChanged(c->col, c->row);
        }
    } else {
        for (const UndoCell &c : cells) {
            m_source->setText(c.col, c.row, c.after);
            emit cellChanged(c.col, c.row);
        }
    }
    if (m_redraw)
        viewport()->update();
    // What the cells show now is what turning the step left in them: a window that shows its records
    // again may show a cell another way than its store left it (a check box emptied shows unchecked).
    for (UndoCell &c : cells)
        if (c.col <= maxCols() && c.row <= maxRows())
            (back ? c.before : c.after) = m_source->text(c.col, c.row);
    // A step the window began meanwhile (its store) took the offer over.
    if (!hasUndoStep()) {
        m_undoCells = std::move(cells);
        m_undoRecords = std::move(records);
        m_stepTakenBack = back;
    }
    emit undoAvailable(canUndo());
}

intake::Kind SpreadGrid::valueKind(const CellFormat &format, int col, int row) const
{
    if (m_valueKinds)
        if (const std::optional<intake::Kind> kind = m_valueKinds(col, row))
            return *kind;
    if (format.kind != CellKind::Text && format.kind != CellKind::ComboEdit)
        return intake::Kind::Value;
    if (format.charSet != grid::CharSet::Any)
        return intake::Kind::Value;
    if (m_inputAccepts && intake::holdsValue([this, col, row](QChar c) { return m_inputAccepts(col, row, c); }))
        return intake::Kind::Value;
    return intake::Kind::Text;
}

bool SpreadGrid::takesText(const CellFormat &format, int col, int row, const QString &text, QString *stored) const
{
    QString out;
    if (!grid::acceptInput(format, text, &out) || (m_storeTakes && !m_storeTakes(col, row, out)))
        return false;
    // A text the cell would store empty (a comma over a grouped number) is no value of it.
    if (out.isEmpty() && !text.trimmed().isEmpty())
        return false;
    if (stored)
        *stored = out;
    return true;
}

intake::Rule SpreadGrid::cellRule(const CellFormat &format, int col, int row) const
{
    intake::Rule rule;
    rule.kind = valueKind(format, col, row);
    rule.accepts = [this, format, col, row](QChar c) { return takesCharacter(format, col, row, c); };
    rule.limit = editLimit(format, col, row);
    rule.lineBreaks = format.kind == CellKind::Text && format.multiLine;
    rule.lineBreak = QStringLiteral("\r\n");
    rule.everyCodePage = m_everyCodePage;
    rule.takes = [this, format, col, row](const QString &text) { return takesText(format, col, row, text); };
    return rule;
}

std::optional<QString> SpreadGrid::pastedText(int col, int row, const QString &text, bool wholeCell,
                                               bool *lost) const
{
    const CellFormat &f = m_layout.format(col, row);
    *lost = false;
    // What a cell holds already it keeps, also where that is more than a paste could put there (a
    // computed total copied and pasted onto itself, a cell holding a tab).
    const QString current = m_source->text(col, row);
    if (text == current)
        return text;
    QString kept = text;
    // Cells edited in a line or a text area take one value of a paste, as their editor would.
    const bool edited = f.kind == CellKind::Text || f.kind == CellKind::ComboEdit || f.kind == CellKind::Integer ||
                        f.kind == CellKind::Date;
    if (edited) {
        const QString brought = grid::typedText(f, text);
        if (const std::optional<Intake> intake = m_intake && !brought.isEmpty() ? m_intake(col, row, brought)
                                                                               : std::nullopt) {
            // The window's own reading is kept whole, whatever the cell's limit.
            *lost = intake->lost;
            CellFormat whole = f;
            whole.maxLength = 0;
            QString out;
            if (!grid::acceptInput(whole, intake->text, &out) || (m_storeTakes && !m_storeTakes(col, row, out))) {
                *lost = true;
                return std::nullopt;
            }
            return out;
        }
        const intake::Result taken =
            intake::bring(brought, cellRule(f, col, row), intake::Target::whole(current), wholeCell);
        *lost = taken.lost;
        if (!taken.inserted)
            return std::nullopt;
        kept = *taken.inserted;
    }
    QString out;
    if (!takesText(f, col, row, kept, &out)) {
        *lost = true;
        return std::nullopt;
    }
    return out;
}

void SpreadGrid::toggleCheck(int col, int row)
{
    if (cellLocked(col, row))
        return;
    dropUndo();
    const bool on = !isChecked(m_source->text(col, row));
    m_source->setText(col, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_redraw)
        viewport()->update();
    emit cellChanged(col, row);
    emit buttonClicked(col, row, on ? 1 : 0);
}

// ------------------------------------------------------------------------------------- keyboard

bool SpreadGrid::handleNavigationKey(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const int page = std::max(1, verticalScrollBar()->pageStep());
    // Alt+Down and Alt+Up open the list of a drop-down cell, as they do in a drop-down box.
    if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (mods & Qt::AltModifier) &&
        isDropDown(m_layout.format(m_activeCol, m_activeRow))) {
        openList();
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Up: moveBy(0, ctrl ? -maxRows() : -1, shift); return true;
    case Qt::Key_Down: moveBy(0, ctrl ? maxRows() : 1, shift); return true;
    case Qt::Key_Left: moveBy(ctrl ? -maxCols() : -1, 0, shift); return true;
    case Qt::Key_Right: moveBy(ctrl ? maxCols() : 1, 0, shift); return true;
    case Qt::Key_PageUp: moveBy(0, -page, shift); return true;
    case Qt::Key_PageDown: moveBy(0, page, shift); return true;
    case Qt::Key_Home:
        if (ctrl)
            moveTo(nextVisibleCol(0, 1), nextVisibleRow(0, 1), shift);
        else
            moveTo(nextVisibleCol(0, 1), m_activeRow, shift);
        return true;
    case Qt::Key_End:
        if (ctrl)
            moveTo(nextVisibleCol(maxCols() + 1, -1), nextVisibleRow(maxRows() + 1, -1), shift);
        else
            moveTo(nextVisibleCol(maxCols() + 1, -1), m_activeRow, shift);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = e->key() == Qt::Key_Backtab || shift;
        int col = m_activeCol, row = m_activeRow;
        const int next = nextVisibleCol(col, back ? -1 : 1);
        if (next != col) {
            col = next;
        } else {
            const int nr = nextVisibleRow(row, back ? -1 : 1);
            if (nr != row) {
                row = nr;
                col = back ? nextVisibleCol(maxCols() + 1, -1) : nextVisibleCol(0, 1);
            }
        }
        moveTo(col, row);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int step = shift ? -1 : 1;
        if (m_enterAction == EnterAction::Down) {
            moveTo(m_activeCol, nextVisibleRow(m_activeRow, step));
        } else if (m_enterAction == EnterAction::Right) {
            int col = nextVisibleCol(m_activeCol, step), row = m_activeRow;
            if (col == m_activeCol) {
                const int nr = nextVisibleRow(row, step);
                if (nr != row) {
                    row = nr;
                    col = step > 0 ? nextVisibleCol(0, 1) : nextVisibleCol(maxCols() + 1, -1);
                }
            }
            moveTo(col, row);
        }
        return true;
    }
    case Qt::Key_F2:
        beginEdit(nullptr);
        return true;
    case Qt::Key_F4:
        // Ctrl+F4 closes the window, Alt+F4 the program: neither is the cell's.
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (isDropDown(m_layout.format(m_activeCol, m_activeRow)))
            openList();
        else
            beginEdit(nullptr);
        return true;
    case Qt::Key_Delete:
        clearTexts(selectedBlock(), true);
        return true;
    case Qt::Key_Backspace: {
        const QString empty;
        beginEdit(&empty);
        return true;
    }
    default: break;
    }
    if (ctrl && !(mods & Qt::AltModifier)) {
        switch (e->key()) {
        case Qt::Key_C: copy(); return true;
        case Qt::Key_X: cut(); return true;
        case Qt::Key_V: paste(); return true;
        case Qt::Key_Z:
            if (shift)
                redo();
            else
                undo();
            return true;
        case Qt::Key_Y:
            if (shift)
                break;
            redo();
            return true;
        case Qt::Key_A:
            selectAll();
            emit blockSelected(-1, -1, -1, -1);
            return true;
        default: break;
        }
    }
    return false;
}

bool SpreadGrid::event(QEvent *event) { return claimGridEditingKey(event) || QAbstractScrollArea::event(event); }

void SpreadGrid::keyPressEvent(QKeyEvent *e)
{
    // No menu and no access key took it: it types nothing, here as in a box, and the window does not
    // hear of it either.
    if (isAltChord(*e))
        return;
    if (m_editor) {
        // A key the editor left alone (F5, Delete in a list-only drop-down) comes back up through
        // its parents to here: it ends at the grid, having been reported once by the editor's filter.
        QWidget *focus = QApplication::focusWidget();
        if (m_forwardingKey || (focus && focus != this && (focus == m_editor || m_editor->isAncestorOf(focus)))) {
            e->ignore();
            return;
        }
        // The grid has the focus while its editor is open (a click refused to end the edit): the
        // editor takes the key, and its filter sends the notifications.
        m_forwardingKey = true;
        QCoreApplication::sendEvent(editorInput(), e);
        m_forwardingKey = false;
        return;
    }
    // A typed key as the cell keeps it (〜 as ～, a full-width digit of a value as the half-width one),
    // for the window's key rules too.
    const QString keyText = typesText(*e) ? keptOfTyped(m_activeCol, m_activeRow, e->text()) : e->text();
    GridKey down{e->key(), e->modifiers(), keyText};
    emit keyDown(&down);
    if (down.consumed)
        return;
    if (handleNavigationKey(e))
        return;
    if (!typesText(*e)) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    GridKey press{e->key(), e->modifiers(), keyText};
    emit keyPress(&press);
    if (press.consumed || press.text.isEmpty())
        return;
    // A grid without rows or columns still has an active cell at 1, 1; nothing may be reported for it.
    if (m_activeCol > maxCols() || m_activeRow > maxRows())
        return;
    const CellFormat &f = m_layout.format(m_activeCol, m_activeRow);
    if (f.kind == CellKind::CheckBox) {
        if (press.text == u" ")
            toggleCheck(m_activeCol, m_activeRow);
        return;
    }
    if (f.kind == CellKind::Button) {
        if (press.text == u" ")
            emit buttonClicked(m_activeCol, m_activeRow, 0);
        return;
    }
    if (!canEdit(m_activeCol, m_activeRow))
        return;
    for (QChar c : press.text) {
        if (!takesCharacter(f, m_activeCol, m_activeRow, c)) {
            platform::beep();
            return;
        }
    }
    if (!intake::entersFile(press.text, m_everyCodePage)) {
        platform::beep();
        return;
    }
    const QString typed = grid::typedText(f, press.text);
    // The key's text becomes the whole text of the cell the edit opens in, which the editor's limit
    // holds too: a character of two UTF-16 units does not fit a cell of one.
    if (const int limit = editLimit(f, m_activeCol, m_activeRow); limit > 0 && typed.size() > limit) {
        platform::beep();
        return;
    }
    beginEdit(&typed);
}

bool SpreadGrid::handleEditorKey(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data());
    auto *combo = qobject_cast<QComboBox *>(m_editor.data());
    const bool asksForList = (e->key() == Qt::Key_F4 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) ||
                             ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (mods & Qt::AltModifier));
    if (combo && combo->count() == 0 && asksForList) {
        emit listEmpty(m_editCol, m_editRow);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        endEdit(false, true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain && (mods & (Qt::ControlModifier | Qt::AltModifier))) {
            // A line break is typed as the two characters the cell stores for it, within its limit
            // as any typed key is, and refused past it with the same beep.
            const int limit = editLimit(m_layout.format(m_editCol, m_editRow), m_editCol, m_editRow);
            if (limit <= 0 || editorText().size() - selText().size() + 2 <= limit)
                plain->insertPlainText(QStringLiteral("\n"));
            else
                platform::beep();
            return true;
        }
        if (combo && combo->view()->isVisible())
            return false;
        if (endEdit(true, false)) {
            QKeyEvent move(QEvent::KeyPress, e->key(), shift ? Qt::ShiftModifier : Qt::NoModifier);
            handleNavigationKey(&move);
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (endEdit(true, false)) {
            QKeyEvent move(QEvent::KeyPress, e->key(), e->modifiers());
            handleNavigationKey(&move);
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (plain && !m_editByTyping)
            return false;
        if (combo && (combo->view()->isVisible() || (mods & Qt::AltModifier)))
            return false;
        if (endEdit(true, false)) {
            QKeyEvent move(QEvent::KeyPress, e->key(), e->modifiers());
            handleNavigationKey(&move);
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Started by typing, the arrows move on as in a spreadsheet; after F2 they move the caret.
        if (!m_editByTyping || shift)
            return false;
        if (endEdit(true, false)) {
            QKeyEvent move(QEvent::KeyPress, e->key(), e->modifiers());
            handleNavigationKey(&move);
        }
        return true;
    case Qt::Key_F2:
        m_editByTyping = false;
        return true;
    default:
        return false;
    }
}

bool SpreadGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editor || !(watched == m_editor || watched == editorInput()))
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::InputMethod && m_editByInputMethod && !m_passingConversion) {
        takeConversion(static_cast<QInputMethodEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (m_keyReported)
            return false;
        auto *e = static_cast<QKeyEvent *>(event);
        GridKey down{e->key(), e->modifiers(), e->text()};
        emit keyDown(&down);
        if (down.consumed || !m_editor)
            return true;
        if (handleEditorKey(e))
            return true;
        if (typesText(*e)) {
            GridKey press{e->key(), e->modifiers(), e->text()};
            emit keyPress(&press);
            if (press.consumed || press.text.isEmpty() || !m_editor)
                return true;
            const CellFormat &f = m_layout.format(m_editCol, m_editRow);
            for (QChar c : press.text) {
                if (!takesCharacter(f, m_editCol, m_editRow, c)) {
                    platform::beep();
                    return true;
                }
            }
            const QString typed = grid::typedText(f, press.text);
            if (typed != e->text()) {
                // The key as the cell takes it (a capital letter) goes on to the editor by the rules
                // any typed key goes by, its limit among them.
                QKeyEvent taken(QEvent::KeyPress, e->key(), e->modifiers(), typed, e->isAutoRepeat());
                const QScopedValueRollback<bool> reported(m_keyReported, true);
                QCoreApplication::sendEvent(watched, &taken);
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        auto *fe = static_cast<QFocusEvent *>(event);
        if (fe->reason() == Qt::PopupFocusReason || m_ending)
            return false;
        // The list of a drop-down cell is a window of its own: the focus in it stays in the editor.
        // The menu bar gives the keyboard back to the editor when no command took it elsewhere.
        QWidget *now = QApplication::focusWidget();
        if (now == this || isMenuFocus(now))
            return false;
        for (QWidget *w = now; w; w = w->parentWidget()) {
            if (w == m_editor)
                return false;
        }
        endEdit(true, true);
        emitFocusLostIfGone();
        return false;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void SpreadGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // The first keystroke of a conversion arrives here while no cell is being edited: open the
    // editor and let it take the composition from its start.
    if (!m_editor && (!event->preeditString().isEmpty() || !event->commitString().isEmpty()) &&
        canEdit(m_activeCol, m_activeRow)) {
        const QString empty;
        beginEdit(&empty);
        m_editByInputMethod = m_editor != nullptr;
    }
    if (m_editor) {
        takeConversion(event);
        return;
    }
    QAbstractScrollArea::inputMethodEvent(event);
}

void SpreadGrid::takeConversion(QInputMethodEvent *event)
{
    {
        const QScopedValueRollback<bool> passing(m_passingConversion, true);
        QCoreApplication::sendEvent(editorInput(), event);
    }
    // A conversion that ends having brought nothing the cell takes (refused with a beep, or given up)
    // leaves the cell as it was, as a refused key does, not the empty editor it opened.
    if (!m_editor || !m_editByInputMethod || !event->preeditString().isEmpty())
        return;
    if (editorText().isEmpty())
        endEdit(false, true);
    else
        m_editByInputMethod = false;
}

QVariant SpreadGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return m_inputMethodOn && canEdit(m_activeCol, m_activeRow);
    case Qt::ImCursorRectangle: {
        QRect r = cellRect(m_activeCol, m_activeRow);
        return r.translated(viewport()->pos());
    }
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool SpreadGrid::focusNextPrevChild(bool) { return false; }

void SpreadGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (!m_hasFocus) {
        m_hasFocus = true;
        emit focusGained();
    }
    viewport()->update();
}

void SpreadGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emitFocusLostIfGone();
    viewport()->update();
}

void SpreadGrid::emitFocusLostIfGone()
{
    QWidget *now = QApplication::focusWidget();
    if (now && (now == this || isMenuFocus(now) || (m_editor && (now == m_editor || m_editor->isAncestorOf(now)))))
        return;
    if (m_hasFocus) {
        m_hasFocus = false;
        emit focusLost();
    }
}

// ---------------------------------------------------------------------------------------- mouse

void SpreadGrid::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (!hasFocus() && !m_editor)
        setFocus(Qt::MouseFocusReason);
    m_dragMoved = false;
    m_listOnRelease = false;

    // Header edges resize.
    if (e->button() == Qt::LeftButton) {
        const auto cols = visibleCols();
        const auto rows = visibleRows();
        const bool inColHeader = m_colHeaderVisible && !rows.empty() && rows[0].index == 0 && pos.y() < rows[0].size;
        const bool inRowHeader = m_rowHeaderVisible && !cols.empty() && cols[0].index == 0 && pos.x() < cols[0].size;
        if (inColHeader) {
            for (const Pos &c : cols) {
                if (std::abs(pos.x() - (c.start + c.size)) <= kResizeZone) {
                    m_drag = Drag::ColSize;
                    m_dragIndex = c.index;
                    m_dragOrigin = pos.x();
                    m_dragStartSize = c.size;
                    return;
                }
            }
        }
        if (inRowHeader) {
            for (const Pos &r : rows) {
                if (std::abs(pos.y() - (r.start + r.size)) <= kResizeZone) {
                    m_drag = Drag::RowSize;
                    m_dragIndex = r.index;
                    m_dragOrigin = pos.y();
                    m_dragStartSize = r.size;
                    return;
                }
            }
        }
    }

    int col, row;
    if (!cellAt(pos, &col, &row))
        return;
    if (m_editor && !(col == m_editCol && row == m_editRow) && !endEdit(true, false))
        return;
    if (e->button() == Qt::RightButton) {
        emit rightClicked(col, row, e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (col == 0 && row == 0) {
        selectAll();
        emit clicked(0, 0);
        emit blockSelected(-1, -1, -1, -1);
        return;
    }
    if (row == 0) {
        m_drag = Drag::Cols;
        const int from = shift && m_hasBlock && m_block.wholeCols() ? m_block.col1 : col;
        m_dragIndex = from;
        setBlock(Block{from, -1, col, -1}, false);
        emit clicked(col, 0);
        return;
    }
    if (col == 0) {
        m_drag = Drag::Rows;
        const int from = shift && m_hasBlock && m_block.wholeRows() ? m_block.row1 : row;
        m_dragIndex = from;
        setBlock(Block{-1, from, -1, row}, false);
        emit clicked(0, row);
        return;
    }
    if (shift) {
        moveTo(col, row, true);
        emit clicked(col, row);
        return;
    }
    anchorOf(&col, &row);
    if (!moveTo(col, row))
        return;
    m_drag = Drag::Cells;
    emit clicked(col, row);
    const CellFormat &f = m_layout.format(col, row);
    if (f.kind == CellKind::CheckBox)
        toggleCheck(col, row);
    else if (f.kind == CellKind::Button)
        emit buttonClicked(col, row, 0);
    else if (isDropDown(f) && inComboButton(cellRect(col, row), pos)) {
        // The drop-down button drawn at the cell's right edge opens the list, as F4 does, once the
        // button is released: a list opened on the press takes the release of the same click for a
        // click outside it and closes at once.
        beginEdit(nullptr);
        m_listOnRelease = true;
    }
}

void SpreadGrid::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    switch (m_drag) {
    case Drag::ColSize: {
        const int px = std::max(0, m_dragStartSize + pos.x() - m_dragOrigin);
        m_layout.setColWidth(m_dragIndex, pixelsToTwips(px));
        m_dragMoved = true;
        refresh();
        return;
    }
    case Drag::RowSize: {
        const int px = std::max(1, m_dragStartSize + pos.y() - m_dragOrigin);
        m_layout.setRowHeight(m_dragIndex, pixelsToTwips(px));
        m_dragMoved = true;
        refresh();
        return;
    }
    case Drag::None: {
        // Show the resize pointer over header edges.
        bool edge = false;
        const auto cols = visibleCols();
        const auto rows = visibleRows();
        if (m_colHeaderVisible && !rows.empty() && pos.y() < rows[0].size)
            for (const Pos &c : cols)
                edge = edge || std::abs(pos.x() - (c.start + c.size)) <= kResizeZone;
        const bool colEdge = edge;
        if (m_rowHeaderVisible && !cols.empty() && pos.x() < cols[0].size)
            for (const Pos &r : rows)
                edge = edge || std::abs(pos.y() - (r.start + r.size)) <= kResizeZone;
        if (edge)
            viewport()->setCursor(colEdge ? Qt::SplitHCursor : Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        return;
    }
    default: break;
    }
    // Dragging past the edge of the view scrolls one row or column for each move of the mouse.
    if (m_drag == Drag::Cells || m_drag == Drag::Rows) {
        if (pos.y() >= viewport()->height())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
        else if (pos.y() < 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    }
    if (m_drag == Drag::Cells || m_drag == Drag::Cols) {
        if (pos.x() >= viewport()->width())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
        else if (pos.x() < 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 1);
    }
    const QPoint inside(std::clamp(pos.x(), 0, viewport()->width() - 1), std::clamp(pos.y(), 0, viewport()->height() - 1));
    int col, row;
    if (!cellAt(inside, &col, &row))
        return;
    m_dragMoved = true;
    if (m_drag == Drag::Cells && col > 0 && row > 0)
        extendBlockTo(col, row);
    else if (m_drag == Drag::Cols && col > 0)
        setBlock(Block{m_dragIndex, -1, col, -1}, false);
    else if (m_drag == Drag::Rows && row > 0)
        setBlock(Block{-1, m_dragIndex, -1, row}, false);
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent *)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (std::exchange(m_listOnRelease, false)) {
        openList();
        return;
    }
    if (drag == Drag::ColSize && m_dragMoved)
        emit columnWidthChanged(m_dragIndex);
    else if (drag == Drag::RowSize && m_dragMoved)
        emit rowHeightChanged(m_dragIndex);
    else if ((drag == Drag::Cells || drag == Drag::Cols || drag == Drag::Rows) && m_hasBlock) {
        const Block s = selectedBlock();
        emit blockSelected(s.col1, s.row1, s.col2, s.row2);
    }
}

void SpreadGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    int col, row;
    if (e->button() != Qt::LeftButton || !cellAt(e->position().toPoint(), &col, &row))
        return;
    anchorOf(&col, &row);
    emit doubleClicked(col, row);
    if (m_editOnDoubleClick && !m_editor && col == m_activeCol && row == m_activeRow && col > 0 && row > 0)
        beginEdit(nullptr);
}

// --------------------------------------------------------------------------------- grid's file

grid::GridParts SpreadGrid::parts() const
{
    return grid::GridParts{m_layout, *m_source, m_frozenCols, m_frozenRows, &m_colHeaderTexts, &m_rowHeaderTexts};
}

grid::GridFileResult SpreadGrid::saveFile(const QString &path) const { return grid::saveGridFile(path, parts()); }

grid::GridFileResult SpreadGrid::loadFile(const QString &path, const grid::GridFileLimits &limits)
{
    grid::GridContent content;
    const grid::GridFileResult result = grid::loadGridFile(path, content, limits);
    if (result)
        setContent(std::move(content));
    return result;
}

void SpreadGrid::setContent(grid::GridContent &&content, bool withTexts)
{
    endEdit(true, true);
    dropUndo();
    m_layout = std::move(content.layout);
    const int cols = m_layout.cols(), rows = m_layout.rows();
    m_source->setShape(cols, rows);
    if (withTexts) {
        m_source->clearBlock(1, 1, cols, rows);
        content.cells.forEachCell([this](int c, int r, const QString &t) { m_source->setText(c, r, t); });
    }
    // The headers' texts are the grid's own, never the source's.
    m_colHeaderTexts = std::move(content.colHeaderTexts);
    m_rowHeaderTexts = std::move(content.rowHeaderTexts);
    m_colHeaderTexts.removeIf([&](auto it) { return it.key() > cols; });
    m_rowHeaderTexts.removeIf([&](auto it) { return it.key() > rows; });
    m_frozenCols = std::clamp(content.frozenCols, 0, cols);
    m_frozenRows = std::clamp(content.frozenRows, 0, rows);
    m_activeCol = m_anchorCol = std::clamp(m_activeCol, 1, std::max(cols, 1));
    m_activeRow = m_anchorRow = std::clamp(m_activeRow, 1, std::max(rows, 1));
    m_leftCol = std::clamp(m_leftCol, m_frozenCols + 1, std::max(cols, m_frozenCols + 1));
    m_topRow = std::clamp(m_topRow, m_frozenRows + 1, std::max(rows, m_frozenRows + 1));
    m_hasBlock = false;
    refresh();
}

// ------------------------------------------------------------------------------ block operations

void SpreadGrid::insertRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > maxRows())
        return;
    endEdit(true, true);
    dropUndo();
    // Rows beyond the sheet's end fall off; a larger count only risks overflowing the header keys.
    count = std::min(count, maxRows() - row + 1);
    m_layout.insertRows(row, count);
    m_source->insertRows(row, count);
    shiftHeaderTexts(m_rowHeaderTexts, row, count);
    m_rowHeaderTexts.removeIf([&](auto it) { return it.key() > maxRows(); });
    refresh();
}

void SpreadGrid::deleteRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > maxRows())
        return;
    endEdit(true, true);
    dropUndo();
    count = std::min(count, maxRows() - row + 1);
    m_layout.removeRows(row, count);
    m_source->removeRows(row, count);
    m_rowHeaderTexts.removeIf([&](auto it) { return it.key() >= row && it.key() < row + count; });
    shiftHeaderTexts(m_rowHeaderTexts, row + count, -count);
    m_hasBlock = false;
    refresh();
}

void SpreadGrid::insertCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > maxCols())
        return;
    endEdit(true, true);
    dropUndo();
    count = std::min(count, maxCols() - col + 1);
    m_layout.insertCols(col, count);
    m_source->insertCols(col, count);
    shiftHeaderTexts(m_colHeaderTexts, col, count);
    m_colHeaderTexts.removeIf([&](auto it) { return it.key() > maxCols(); });
    refresh();
}

void SpreadGrid::deleteCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > maxCols())
        return;
    endEdit(true, true);
    dropUndo();
    count = std::min(count, maxCols() - col + 1);
    m_layout.removeCols(col, count);
    m_source->removeCols(col, count);
    m_colHeaderTexts.removeIf([&](auto it) { return it.key() >= col && it.key() < col + count; });
    shiftHeaderTexts(m_colHeaderTexts, col + count, -count);
    m_hasBlock = false;
    refresh();
}

void SpreadGrid::sort(const Block &block, const std::vector<grid::SortKey> &keys)
{
    endEdit(true, true);
    int c1, r1, c2, r2;
    resolved(block, &c1, &r1, &c2, &r2);
    if (r1 >= r2)
        return;
    dropUndo();
    const std::vector<int> order = grid::sortOrder(*m_source, r1, r2, keys);
    m_source->permuteRows(r1, order, c1, c2);
    if (c1 <= 1 && c2 >= maxCols())
        m_layout.permuteRows(r1, order);
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::copy()
{
    int c1, r1, c2, r2;
    resolved(selectedBlock(), &c1, &r1, &c2, &r2);
    if (c1 > c2 || r1 > r2)
        return;
    QString out;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (c > c1)
                out += u'\t';
            out += grid::cellToClipboard(m_source->text(c, r));
        }
        out += u'\r';
    }
    QGuiApplication::clipboard()->setText(out);
}

void SpreadGrid::cut()
{
    copy();
    clearTexts(selectedBlock(), true);
}

void SpreadGrid::paste()
{
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    const UndoStep step(*this);
    int c1, r1, c2, r2;
    resolved(selectedBlock(), &c1, &r1, &c2, &r2);
    if (c1 > c2 || r1 > r2)
        return;
    bool lost = false;
    const CellFormat &first = m_layout.format(c1, r1);
    if (!m_hasBlock && first.kind == CellKind::Text && first.multiLine && isOneCellText(clip)) {
        // The cell takes what its editor would of the text: a quoted cell whole, and no final line
        // break that ends a copied cell.
        if (!pasteIntoCell(c1, r1, clip, false))
            lost = true;
    } else {
        const QList<QStringList> rows = grid::splitBlockText(clip);
        for (int i = 0; i < rows.size(); ++i) {
            for (int j = 0; j < rows[i].size(); ++j) {
                // What falls beyond the grid's edge is left out too.
                const bool inside = r1 + i <= maxRows() && c1 + j <= maxCols();
                if (!(inside && pasteIntoCell(c1 + j, r1 + i, grid::cellFromClipboard(rows[i][j]))))
                    lost = true;
            }
        }
    }
    if (lost)
        platform::beep();
    if (m_redraw)
        viewport()->update();
}

void SpreadGrid::copyToClipboard()
{
    if (editMode())
        QGuiApplication::clipboard()->setText(selText());
    else
        copy();
}

void SpreadGrid::cutToClipboard()
{
    if (editMode()) {
        QGuiApplication::clipboard()->setText(selText());
        setSelText(QString());
    } else {
        cut();
    }
}

void SpreadGrid::pasteFromClipboard()
{
    // Into the editor as a paste by key goes: by the rules it is held to.
    if (!editMode())
        paste();
    else if (auto *line = qobject_cast<QLineEdit *>(editorInput()))
        pasteText(line, QGuiApplication::clipboard()->text());
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        pasteText(plain, QGuiApplication::clipboard()->text());
}

}  // namespace platform
