#include "platform/widgets/grid/FlexGrid.h"

#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/GridFocus.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

// The grid whose cell editor is open; only the one with the keyboard can have one.
QPointer<FlexGrid> gEditing;

// Whether w is the editor, inside it, or a window it opened (its drop-down's list, its box's menu).
bool ownedBy(const QWidget *editor, const QWidget *w)
{
    for (; editor && w; w = w->parentWidget())
        if (w == editor)
            return true;
    return false;
}

}  // namespace

// Sees every press of the program before its target does, while a cell is being edited.
class FlexGrid::Elsewhere : public QObject {
public:
    explicit Elsewhere(FlexGrid *grid) : QObject(grid), m_grid(grid) {}
    bool installed = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return watched->isWidgetType() && m_grid->pressElsewhere(static_cast<QWidget *>(watched));
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            if (!m_grid->m_swallowed || watched != m_grid->m_swallowed)
                return false;
            // The rest of a swallowed click goes nowhere either: a drag that never began, a button
            // that was never pressed. A move with no button held means its release went elsewhere.
            const bool released = event->type() == QEvent::MouseButtonRelease ||
                                  static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton;
            if (released) {
                m_grid->m_swallowed = nullptr;
                if (!m_grid->m_editor)
                    m_grid->watchElsewhere(false);
            }
            return event->type() == QEvent::MouseButtonRelease || !released;
        }
        default:
            return false;
        }
    }

private:
    FlexGrid *m_grid;
};

FlexGrid::FlexGrid(QWidget *parent) : QAbstractScrollArea(parent), m_elsewhere(new Elsewhere(this))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    m_layout.setDefaultRowHeight(285);
    m_layout.setDefaultColWidth(1200);
}

FlexGrid::~FlexGrid() { watchElsewhere(false); }

void FlexGrid::setRows(int rows)
{
    if (m_editor)
        endEdit(false);
    m_rows = std::max(0, rows);
    m_cells.setShape(m_cols, m_rows);
    m_layout.setShape(m_cols, m_rows);
    if (m_row >= m_rows)
        m_row = m_rows - 1;
    updateScrollBars();
    viewport()->update();
}

void FlexGrid::setCols(int cols)
{
    if (m_editor)
        endEdit(false);
    m_cols = std::max(0, cols);
    m_cells.setShape(m_cols, m_rows);
    m_layout.setShape(m_cols, m_rows);
    if (m_col >= m_cols)
        m_col = m_cols - 1;
    updateScrollBars();
    viewport()->update();
}

void FlexGrid::setFixedRows(int rows)
{
    m_fixedRows = std::max(0, rows);
    viewport()->update();
}

void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = std::max(0, cols);
    viewport()->update();
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return {};
    return m_cells.text(col + 1, row + 1);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return;
    m_cells.setText(col + 1, row + 1, text);
    viewport()->update();
}

int FlexGrid::colWidth(int col) const { return m_layout.colWidth(col + 1); }

void FlexGrid::setColWidth(int col, int twips)
{
    m_layout.setColWidth(col + 1, std::max(0, twips));
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

int FlexGrid::rowHeight(int row) const { return m_layout.rowHeight(row + 1); }

void FlexGrid::setRowHeight(int row, int twips)
{
    m_layout.setRowHeight(row + 1, std::max(0, twips));
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void FlexGrid::setDefaultRowHeight(int twips) { m_layout.setDefaultRowHeight(twips); }

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment) { m_alignments.insert(col, alignment); }

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    m_layout.changeFormat({col + 1, row + 1, col + 1, row + 1},
                          [&](grid::CellFormat &f) { f.backColor = color.rgba(); });
    viewport()->update();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    m_layout.changeFormat({col + 1, row + 1, col + 1, row + 1},
                          [&](grid::CellFormat &f) { f.foreColor = color.rgba(); });
    viewport()->update();
}

int FlexGrid::twipsToPixels(int twips) const
{
    if (twips <= 0)
        return 0;
    return std::max(1, qRound(twips * logicalDpiX() / 1440.0));
}

int FlexGrid::rowTop(int row) const
{
    int y = -verticalScrollBar()->value();
    for (int r = 0; r < row && r < m_rows; ++r)
        y += twipsToPixels(rowHeight(r));
    return y;
}

int FlexGrid::colLeft(int col) const
{
    int x = -horizontalScrollBar()->value();
    for (int c = 0; c < col && c < m_cols; ++c)
        x += twipsToPixels(colWidth(c));
    return x;
}

QRect FlexGrid::cellRect(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return {};
    const int w = twipsToPixels(colWidth(col)), h = twipsToPixels(rowHeight(row));
    if (w == 0 || h == 0)
        return {};
    return QRect(colLeft(col), rowTop(row), w, h);
}

bool FlexGrid::cellAt(const QPoint &pos, int *row, int *col) const
{
    int y = -verticalScrollBar()->value();
    int foundRow = -1;
    for (int r = 0; r < m_rows; ++r) {
        const int h = twipsToPixels(rowHeight(r));
        if (pos.y() >= y && pos.y() < y + h) {
            foundRow = r;
            break;
        }
        y += h;
    }
    int x = -horizontalScrollBar()->value();
    int foundCol = -1;
    for (int c = 0; c < m_cols; ++c) {
        const int w = twipsToPixels(colWidth(c));
        if (pos.x() >= x && pos.x() < x + w) {
            foundCol = c;
            break;
        }
        x += w;
    }
    if (foundRow < 0 || foundCol < 0)
        return false;
    *row = foundRow;
    *col = foundCol;
    return true;
}

QSize FlexGrid::sizeHint() const { return QSize(250, 300); }

void FlexGrid::updateScrollBars()
{
    int total = 0;
    for (int r = 0; r < m_rows; ++r)
        total += twipsToPixels(rowHeight(r));
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    int width = 0;
    for (int c = 0; c < m_cols; ++c)
        width += twipsToPixels(colWidth(c));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void FlexGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            const QRect cell = cellRect(r, c);
            if (cell.isEmpty() || !cell.intersects(viewport()->rect()))
                continue;
            const bool fixed = r < m_fixedRows || c < m_fixedCols;
            const grid::CellFormat &f = m_layout.format(c + 1, r + 1);
            QColor back = fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
            if (f.backColor)
                back = QColor::fromRgba(f.backColor);
            const bool current = r == m_row && c == m_col && !fixed;
            if (current && hasFocus())
                back = pal.color(QPalette::Highlight);
            p.fillRect(cell, back);
            p.setPen(pal.color(QPalette::Mid));
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            p.drawLine(cell.topRight(), cell.bottomRight());
            QColor fore = current && hasFocus() ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
            if (f.foreColor)
                fore = QColor::fromRgba(f.foreColor);
            p.setPen(fore);
            const Qt::Alignment align = m_alignments.value(c, Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(cell.adjusted(3, 1, -3, -1), int(align), textMatrix(r, c));
            if (current && !hasFocus()) {
                p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void FlexGrid::setCurrentCell(int row, int col)
{
    row = std::clamp(row, -1, m_rows - 1);
    col = std::clamp(col, -1, m_cols - 1);
    if (row == m_row && col == m_col)
        return;
    if (m_editor && !endEdit(true))
        return;
    m_row = row;
    m_col = col;
    viewport()->update();
    emit rowColChange();
}

void FlexGrid::clearSelection()
{
    m_row = -1;
    m_col = -1;
    viewport()->update();
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    int r = -1, c = -1;
    if (event->button() != Qt::LeftButton || !cellAt(event->position().toPoint(), &r, &c))
        return;
    if (m_editor && !endEdit(true))
        return;
    setFocus(Qt::MouseFocusReason);
    if (r >= m_fixedRows && c >= m_fixedCols)
        setCurrentCell(r, c);
    emit click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    emit dblClick();
}

namespace {

// A cell holds one line: of a pasted text it takes the first (a cell copied from a spreadsheet grid
// ends in a line break).
// Tab or Shift+Tab; Ctrl+Tab and Alt+Tab are the window's keys and go up to it.
bool isTabKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

bool FlexGrid::event(QEvent *event)
{
    if (claimGridEditingKey(event))
        return true;
    // Tab never reaches keyPressEvent (the focus moves first): the window hears of it here.
    if (event->type() == QEvent::KeyPress && isTabKey(static_cast<QKeyEvent *>(event))) {
        tabKey(static_cast<QKeyEvent *>(event), false);
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void FlexGrid::tabKey(const QKeyEvent *event, bool endedEdit)
{
    GridKey down{event->key(), event->modifiers(), QString(), false, endedEdit};
    emit keyDown(&down);
    if (down.consumed)
        return;
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    focusNextPrevChild(!back);
}

void FlexGrid::passOn(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        tabKey(event, true);
        return;
    }
    GridKey down{event->key(), event->modifiers(), QString(), false, true};
    emit keyDown(&down);
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    // No menu and no access key took it: it types nothing, here as in a box, and the window does not
    // hear of it either (it would take the character as typing).
    if (isAltChord(*event))
        return;
    const bool wasEditing = m_editor;
    // A typed key as the cell keeps it (〜 as ～, a full-width digit of a value as the half-width one),
    // for the window's key rules too.
    const QString typedText = wasEditing || !typesCharacter(event->text()) ? event->text()
                                                                           : keptOfTyped(m_row, m_col, event->text());
    GridKey down{event->key(), event->modifiers(), typedText, false};
    emit keyDown(&down);
    if (down.consumed)
        return;
    const bool typed = typesCharacter(typedText);
    // A key on which the window opened the editor (one held with Ctrl) goes into it, as into a cell
    // being edited: Ctrl+V pastes there.
    if (!wasEditing && m_editor && !typed) {
        QCoreApplication::sendEvent(editorInput(), event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_row > m_fixedRows)
            setCurrentCell(m_row - 1, m_col);
        return;
    case Qt::Key_Down:
        if (m_row + 1 < m_rows)
            setCurrentCell(std::max(m_row + 1, m_fixedRows), m_col);
        return;
    case Qt::Key_Left:
        if (m_col > m_fixedCols)
            setCurrentCell(m_row, m_col - 1);
        return;
    case Qt::Key_Right:
        if (m_col + 1 < m_cols)
            setCurrentCell(m_row, std::max(m_col + 1, m_fixedCols));
        return;
    default: break;
    }
    // A paste types the clipboard's text: the window opens the editor for it, or refuses it, as for
    // a typed character.
    const bool paste = !wasEditing && isPasteKey(event->key(), event->modifiers());
    const QString text = paste ? QGuiApplication::clipboard()->text() : typedText;
    if (!(typed || (paste && !text.isEmpty()))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    GridKey press{event->key(), event->modifiers(), text, false};
    emit keyPress(&press);
    if (press.consumed)
        return;
    // A handler that opened the editor gets the character as its first input; a paste is the
    // editor's own, over the cell's text.
    if (paste && m_editor && press.text == text) {
        // A paste the cell takes nothing of leaves it as it was, its editor closed again.
        const QString before = editText();
        // Over the whole of the cell's text, which a drop-down that takes typing opens unselected.
        if (auto *line = qobject_cast<QLineEdit *>(editorInput()))
            line->selectAll();
        QCoreApplication::sendEvent(editorInput(), event);
        if (m_editor && editText() == before)
            cancelEdit();
        return;
    }
    if (m_editor) {
        if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
            if (takesTyped(press.text))
                line->setText(press.text);
        } else if (auto *combo = qobject_cast<QComboBox *>(m_editor); combo && combo->isEditable()) {
            combo->setEditText(press.text);
        }
    }
}

void FlexGrid::setInputRule(CellCharacters accepts, CellLength limit)
{
    m_inputAccepts = std::move(accepts);
    m_inputLimit = std::move(limit);
}

void FlexGrid::setStoreRule(CellStore takes) { m_storeTakes = std::move(takes); }

void FlexGrid::setValueKinds(CellValueKind kinds) { m_valueKinds = std::move(kinds); }

intake::Kind FlexGrid::valueKind(int row, int col) const
{
    if (m_valueKinds)
        if (const std::optional<intake::Kind> kind = m_valueKinds(row, col))
            return *kind;
    return m_inputAccepts && intake::holdsValue([&](QChar c) { return m_inputAccepts(row, col, c); })
               ? intake::Kind::Value
               : intake::Kind::Text;
}

QString FlexGrid::keptOfTyped(int row, int col, const QString &text) const
{
    const QString kept = intake::fileFormOf(text);
    if (!m_inputAccepts || row < 0 || col < 0 || valueKind(row, col) == intake::Kind::Text)
        return kept;
    return intake::halfWidthFor(kept, [&](QChar c) { return m_inputAccepts(row, col, c); });
}

bool FlexGrid::takesTyped(const QString &text) const
{
    if (!m_editor || !typesCharacter(text))
        return true;
    if (!intake::entersFile(text)) {
        platform::beep();
        return false;
    }
    if (!m_inputAccepts || qobject_cast<QComboBox *>(m_editor.data()))
        return true;
    // The character as a whole: both halves of a pair of UTF-16 units, and a user-defined character,
    // which Qt calls not printable, go by the rule as a letter does.
    const int row = m_editRow, col = m_editCol;
    if (std::all_of(text.begin(), text.end(), [&](QChar c) { return m_inputAccepts(row, col, c); }))
        return true;
    platform::beep();
    return false;
}

QWidget *FlexGrid::editorInput() const
{
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()); combo && combo->lineEdit())
        return combo->lineEdit();
    return m_editor;
}

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    emit focusGained();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    if (!m_editor || !m_editor->isAncestorOf(QApplication::focusWidget()))
        emit focusLost();
}

void FlexGrid::editCell()
{
    if (m_editor || m_row < 0 || m_col < 0)
        return;
    m_comboList.clear();
    bool cancel = false;
    emit beforeEdit(m_row, m_col, &cancel);
    if (cancel)
        return;
    m_editRow = m_row;
    m_editCol = m_col;
    const QString text = textMatrix(m_row, m_col);
    const int row = m_editRow, col = m_editCol;
    // The rules of the box that takes the cell's text, a line editor's or a drop-down's that takes
    // typing.
    const auto giveRules = [&](QLineEdit *line) {
        if (m_inputAccepts)
            setAcceptedCharacters(line, [accepts = m_inputAccepts, row, col](QChar c) { return accepts(row, col, c); });
        if (m_inputLimit)
            setTypingLimit(line, m_inputLimit(row, col));
        // A paste brings a value the cell's store takes, or nothing.
        setValueKind(line, valueKind(row, col));
        if (m_storeTakes)
            platform::setStoreRule(line, [takes = m_storeTakes, row, col](const QString &t) { return takes(row, col, t); });
    };
    if (m_comboList.isEmpty()) {
        auto *line = new QLineEdit(viewport());
        line->setText(text);
        line->selectAll();
        giveRules(line);
        m_editor = line;
    } else {
        auto *combo = new QComboBox(viewport());
        const bool typed = m_comboList.startsWith(QLatin1Char('|'));
        QStringList items = m_comboList.split(QLatin1Char('|'));
        items.removeAll(QString());
        combo->addItems(items);
        if (typed)
            keepTypedText(combo);
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (typed)
            combo->setEditText(text);
        if (typed && combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
            giveRules(combo->lineEdit());
        }
        m_editor = combo;
    }
    m_editor->setObjectName(QStringLiteral("flexGridEditor"));
    m_editor->installEventFilter(this);
    m_refused.reset();
    gEditing = this;
    watchElsewhere(true);
    // The program getting the keyboard back in another of its windows leaves the cell.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!old && now)
            keyboardMoved();
    });
    placeEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void FlexGrid::watchElsewhere(bool on)
{
    if (on == m_elsewhere->installed)
        return;
    m_elsewhere->installed = on;
    if (on)
        qApp->installEventFilter(m_elsewhere);
    else
        qApp->removeEventFilter(m_elsewhere);
}

bool FlexGrid::pressElsewhere(QWidget *target)
{
    if (!m_editor || m_ending || ownedBy(m_editor, target))
        return false;
    // The grid's cells take a press as their own (mousePressEvent); its scroll bars only scroll.
    if (target == this || target == viewport() || (isAncestorOf(target) && !viewport()->isAncestorOf(target)))
        return false;
    if (leaveEdit())
        return false;
    // Refused: the click would act on what the window shows for a value it does not hold.
    m_swallowed = target;
    return true;
}

void FlexGrid::keyboardMoved()
{
    QWidget *focus = QApplication::focusWidget();
    // Out of the program, the edit waits for the keyboard to come back.
    if (!m_editor || !focus || ownedBy(m_editor, focus))
        return;
    leaveEdit();
}

bool FlexGrid::leaveEdit()
{
    if (!m_editor)
        return true;
    if (m_ending)
        return false;
    // The user has seen this text refused and leaves it: the cell keeps its value, with no second
    // message (nor a third, as the keyboard goes on moving).
    if (showsRefusedText()) {
        endEdit(false);
        return true;
    }
    return endEdit(true);
}

bool FlexGrid::storeOpenEdit() { return !gEditing || gEditing->leaveEdit(); }

void FlexGrid::placeEditor()
{
    if (!m_editor)
        return;
    const QRect r = cellRect(m_editRow, m_editCol);
    m_editor->setGeometry(r.isEmpty() ? QRect() : r);
}

QString FlexGrid::editText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->currentText();
    return {};
}

void FlexGrid::setEditText(const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(m_editor.data())) {
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(text);
    }
}

bool FlexGrid::commitEdit() { return endEdit(true); }

void FlexGrid::cancelEdit() { endEdit(false); }

bool FlexGrid::endEdit(bool store)
{
    if (!m_editor || m_ending)
        return !m_editor;
    const int row = m_editRow, col = m_editCol;
    if (store) {
        const QString text = editText();
        bool cancel = false;
        m_ending = true;
        emit validateEdit(row, col, text, &cancel);
        m_ending = false;
        if (cancel) {
            m_refused = text;
            if (m_editor) {
                // The keyboard comes back to the text the refusal asks to mend, also where what left the
                // cell (a click on the page, the keyboard going to another window) made another window
                // the active one, which the message's closing handed it back to.
                if (QWidget *window = m_editor->window(); window->isVisible() && !window->isActiveWindow())
                    window->activateWindow();
                m_editor->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
        setTextMatrix(row, col, text);
    }
    QWidget *editor = m_editor;
    m_editor = nullptr;
    m_refused.reset();
    if (gEditing == this)
        gEditing = nullptr;
    disconnect(m_focusWatch);
    if (!m_swallowed)
        watchElsewhere(false);
    editor->removeEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
        combo->lineEdit()->removeEventFilter(this);
    if (holdsKeyboard(editor))
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
    emit afterEdit(row, col);
    viewport()->update();
    return true;
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    const bool ours = m_editor && (watched == m_editor || m_editor->isAncestorOf(qobject_cast<QWidget *>(watched)));
    if (ours && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A copy, and a paste that leaves the text as it was (the cell's own copy pasted back over
        // it), edit nothing: a window that shows a value rounded would store the rounded one.
        if (!key->matches(QKeySequence::Copy) && !key->matches(QKeySequence::Paste))
            emit keyDownEdit(m_editRow, m_editCol, key->key());
        // Return and Tab store the cell and then do on the grid what they do there: the window's
        // keys move on to the next cell or field.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || isTabKey(key)) {
            const QKeyEvent ending(QEvent::KeyPress, key->key(), key->modifiers());
            if (endEdit(true))
                passOn(&ending);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            endEdit(false);
            return true;
        }
        const bool shortcut = (key->modifiers() & Qt::ControlModifier) && !(key->modifiers() & Qt::AltModifier);
        if (!shortcut && !key->text().isEmpty() && !takesTyped(key->text()))
            return true;
        if (key->matches(QKeySequence::Paste)) {
            auto *line = qobject_cast<QLineEdit *>(watched);
            if (auto *combo = qobject_cast<QComboBox *>(watched))
                line = combo->lineEdit();
            if (line && !line->isReadOnly()) {
                const QString before = line->text();
                pasteText(line, QGuiApplication::clipboard()->text());
                if (m_editor && line->text() != before)
                    emit keyDownEdit(m_editRow, m_editCol, key->key());
                return true;
            }
        }
    } else if (ours && event->type() == QEvent::FocusOut) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::PopupFocusReason:
            // Its drop-down's list or its box's menu lends the keyboard; so does a frame's menu opened
            // from the keyboard, whose command stores the cell first (storeOpenEdit).
            break;
        case Qt::MouseFocusReason:
            // A click: its press is seen next and leaves the cell before it acts; a click that moved
            // the keyboard without a press (a wheel) is seen once the event is over.
            QTimer::singleShot(0, this, [this] { keyboardMoved(); });
            break;
        default:
            keyboardMoved();
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace platform
