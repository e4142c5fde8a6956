#include "print/frmTeiList.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "data/RecordStep.h"
#include "platform/Prompts.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/DesignFormMembers.h"
#include "shell/DocumentFormMembers.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlTools.h"
#include "platform/grid/BlockText.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using platform::SpreadGrid;
namespace grid = platform::grid;

namespace {

constexpr int kCheckCol = 1;
constexpr int kKikanCol = 2;
constexpr int kDaihyoCol = 3;
// Column widths in the grid's units, in the list's proportions (the row numbers and the check as
// wide as each other, the two texts five times that), wide enough to show a body's name of twelve
// characters whole (国土交通省関東地方整備局).
constexpr int kHeaderWidth = 500, kCheckWidth = 500, kTextWidth = 2500;

}  // namespace

frmTeiList::frmTeiList(QWidget *parent) : QDialog(parent)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmTeiList"));
    setWindowTitle(QStringLiteral("提出先リスト"));
    lblGuide = new QLabel(QStringLiteral("印刷する提出先にチェックをつけてください。"), this);
    sprTei = new SpreadGrid(this);
    sprTei->setObjectName(QStringLiteral("sprTei"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setAutoDefault(false);
    cmdUp = new QPushButton(QStringLiteral("上に移動(&U)"), this);
    cmdUp->setAutoDefault(false);
    cmdDown = new QPushButton(QStringLiteral("下に移動(&O)"), this);
    cmdDown->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmTeiList::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUp, &QPushButton::clicked, this, &frmTeiList::MoveUp);
    connect(cmdDown, &QPushButton::clicked, this, &frmTeiList::MoveDown);
    connect(sprTei, &SpreadGrid::focusGained, this, [this] { cellMoved(sprTei->activeCol(), sprTei->activeRow()); });
    connect(sprTei, &SpreadGrid::leaveCell, this, [this](int, int, int col, int row, bool *) { cellMoved(col, row); });
    connect(sprTei, &SpreadGrid::clicked, this, [this](int col, int row) { cellMoved(col, row); });
    connect(sprTei, &SpreadGrid::keyDown, this, &frmTeiList::keyDown);
    connect(sprTei, &SpreadGrid::rightClicked, this, &frmTeiList::rightClicked);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(16);
    buttons->addWidget(cmdUp);
    buttons->addWidget(cmdDown);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(lblGuide);
    left->addWidget(sprTei, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    setTabOrder(sprTei, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdUp);
    setTabOrder(cmdUp, cmdDown);

    m_rows = gTeiCount;
    buildGrid();
    fillRows();
    sprTei->setActiveCell(kCheckCol, 1);
    setMoveButtons();
    cmdUp->setEnabled(false);
    // As wide as the grid's columns, with room for its scroll bar and frame.
    const int gridWidth = sprTei->twipsToPixels(kHeaderWidth + kCheckWidth + 2 * kTextWidth)
                          + sprTei->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sprTei) + 2 * sprTei->frameWidth() + 2;
    const QMargins margins = layout->contentsMargins();
    resize(margins.left() + gridWidth + layout->spacing() + std::max(cmdUp->sizeHint().width(), cmdCancel->sizeHint().width())
               + margins.right(),
           460);
    mdlControlform::CenterForm(this);
}

void frmTeiList::buildGrid()
{
    sprTei->setRedraw(false);
    sprTei->setMaxCols(3);
    sprTei->setMaxRows(m_rows);
    sprTei->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    sprTei->setRowHeaderMode(SpreadGrid::HeaderMode::Numbers);
    sprTei->setText(kKikanCol, 0, QStringLiteral("提出先機関"));
    sprTei->setText(kDaihyoCol, 0, QStringLiteral("代表者"));
    sprTei->setDefaultRowHeight(270);
    sprTei->setRowHeight(0, 240);
    sprTei->setColWidth(0, kHeaderWidth);
    sprTei->setColWidth(kCheckCol, kCheckWidth);
    sprTei->setColWidth(kKikanCol, kTextWidth);
    sprTei->setColWidth(kDaihyoCol, kTextWidth);
    sprTei->changeFormat({kCheckCol, -1, kCheckCol, -1}, [](grid::CellFormat &f) {
        f.kind = grid::CellKind::CheckBox;
        f.hAlign = grid::HAlign::Center;
    });
    sprTei->changeFormat({kKikanCol, -1, kDaihyoCol, -1}, [](grid::CellFormat &f) {
        f.kind = grid::CellKind::Text;
        f.maxLength = 60;
    });
    sprTei->changeFormat({-1, -1, -1, -1}, [](grid::CellFormat &f) {
        for (grid::Border &b : f.borders)
            b.on = true;
    });
    sprTei->setRedraw(true);
}

void frmTeiList::fillRows()
{
    for (int r = 1; r <= m_rows && r <= gTeiList.size(); ++r) {
        const TeiData &t = gTeiList[r - 1];
        sprTei->setText(kCheckCol, r, QString::number(std::abs(int(t.Selected))));
        sprTei->setText(kKikanCol, r, t.Kikan);
        sprTei->setText(kDaihyoCol, r, t.Daihyo);
    }
}

void frmTeiList::setMoveButtons()
{
    const bool movable = m_rows >= 3;
    cmdUp->setEnabled(movable && sprTei->activeRow() > 1);
    cmdDown->setEnabled(movable && sprTei->activeRow() < m_rows);
}

void frmTeiList::cellMoved(int col, int row)
{
    cmdUp->setEnabled(row > 1);
    cmdDown->setEnabled(row < m_rows);
    const auto setting = mdlIMEMode::SettingFor(col == kCheckCol ? mdlIMEMode::ImeDisable : mdlIMEMode::ImeHiragana);
    if (setting)
        sprTei->setInputMethodOn(setting->enabled);
}

void frmTeiList::exchangeRows(int row, int other)
{
    sprTei->setRedraw(false);
    for (int col = kCheckCol; col <= kDaihyoCol; ++col) {
        const QString a = sprTei->text(col, row);
        sprTei->setText(col, row, sprTei->text(col, other));
        sprTei->setText(col, other, a);
    }
    sprTei->setActiveCell(sprTei->activeCol(), other);
    sprTei->setRedraw(true);
}

void frmTeiList::MoveUp()
{
    const int row = sprTei->activeRow();
    if (row <= 1)
        return;
    exchangeRows(row, row - 1);
    cmdUp->setEnabled(row - 1 > 1);
    cmdDown->setEnabled(true);
}

void frmTeiList::MoveDown()
{
    const int row = sprTei->activeRow();
    if (row >= m_rows)
        return;
    exchangeRows(row, row + 1);
    cmdDown->setEnabled(row + 1 < m_rows);
    cmdUp->setEnabled(true);
}

void frmTeiList::rowsConcerned(int *first, int *last) const
{
    if (!sprTei->isBlockSelected()) {
        *first = *last = sprTei->activeRow();
        return;
    }
    const grid::Block b = sprTei->selectedBlock();
    if (b.wholeCols()) {
        *first = 1;
        *last = m_rows;
        return;
    }
    *first = std::min(b.row1, b.row2);
    *last = std::max(b.row1, b.row2);
}

void frmTeiList::AddRow()
{
    int first, last;
    rowsConcerned(&first, &last);
    m_rows += last - first + 1;
    sprTei->setMaxRows(m_rows);
    setMoveButtons();
}

void frmTeiList::InsertRow()
{
    int first, last;
    rowsConcerned(&first, &last);
    const int count = last - first + 1;
    m_rows += count;
    sprTei->setMaxRows(m_rows);
    sprTei->insertRows(first, count);
    sprTei->setFocus();
    setMoveButtons();
}

void frmTeiList::DeleteRow()
{
    int first, last;
    rowsConcerned(&first, &last);
    const int count = last - first + 1;
    if (m_rows == 1 || count >= m_rows) {
        platform::MsgBox(QStringLiteral("これ以上削除できません"), platform::vbExclamation);
        sprTei->setFocus();
        return;
    }
    const QString question = count == 1
        ? QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？")
        : QString::number(first) + QStringLiteral("行目から") + QString::number(last)
            + QStringLiteral("行目を削除します。よろしいですか？");
    if (platform::MsgBox(question, platform::vbExclamation | platform::vbOKCancel) != platform::vbOK) {
        sprTei->setFocus();
        return;
    }
    sprTei->clearSelection();
    sprTei->deleteRows(first, count);
    m_rows -= count;
    sprTei->setMaxRows(m_rows);
    if (sprTei->activeRow() > m_rows)
        sprTei->setActiveCell(sprTei->activeCol(), m_rows);
    sprTei->setFocus();
    setMoveButtons();
}

void frmTeiList::SelectAll() { sprTei->selectAll(); }

bool frmTeiList::gridActive() const
{
    QWidget *focus = QApplication::focusWidget();
    return !focus || focus == sprTei || sprTei->isAncestorOf(focus) || !isActiveWindow();
}

int frmTeiList::fncCopy()
{
    if (!gridActive())
        return -1;
    const bool editing = sprTei->editMode();
    sprTei->copyToClipboard();
    if (!editing)
        sprTei->clearSelection();
    return 0;
}

int frmTeiList::fncCut()
{
    if (!gridActive())
        return -1;
    const bool editing = sprTei->editMode();
    sprTei->cutToClipboard();
    if (!editing)
        sprTei->clearSelection();
    return 0;
}

int frmTeiList::fncPaste()
{
    if (!gridActive())
        return -1;
    sprTei->pasteFromClipboard();
    return 0;
}

int frmTeiList::fncDelete()
{
    if (!gridActive())
        return -1;
    // Clears the selection without touching the clipboard.
    const QString kept = QApplication::clipboard()->text();
    if (sprTei->editMode())
        sprTei->setSelText(QString());
    else
        sprTei->cut();
    QApplication::clipboard()->setText(kept);
    return 0;
}

void frmTeiList::keyDown(platform::GridKey *key)
{
    if (sprTei->editMode())
        return;
    const Qt::KeyboardModifiers mods = key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Tab past the last cell goes on to OK, Shift+Tab before the first back to the buttons: the grid
    // keeps Tab for its cells, and the keyboard alone must still reach them.
    const bool tab = key->key == Qt::Key_Tab && mods == Qt::NoModifier;
    const bool backTab = (key->key == Qt::Key_Backtab || key->key == Qt::Key_Tab) && mods == Qt::ShiftModifier;
    const int col = sprTei->activeCol(), row = sprTei->activeRow();
    if ((tab && col == kDaihyoCol && row == m_rows) || (backTab && col == kCheckCol && row == 1)) {
        focusNextPrevChild(tab);
        key->consumed = true;
        return;
    }
    if (key->key == Qt::Key_Delete && mods == Qt::NoModifier) {
        fncDelete();
        key->consumed = true;
    } else if (mods == Qt::ControlModifier) {
        switch (key->key) {
        case Qt::Key_C: fncCopy(); key->consumed = true; break;
        case Qt::Key_X: fncCut(); key->consumed = true; break;
        case Qt::Key_V: fncPaste(); key->consumed = true; break;
        default: break;
        }
    }
}

QMenu *frmTeiList::PopupMenu()
{
    if (!m_popup) {
        m_popup = new QMenu(this);
        const QHash<QString, std::function<void()>> actions = {
            {QStringLiteral("IDM_MNUPOPCUT"), [this] { fncCut(); }},
            {QStringLiteral("IDM_MNUPOPCOPY"), [this] { fncCopy(); }},
            {QStringLiteral("IDM_MNUPOPPASTE"), [this] { fncPaste(); }},
            {QStringLiteral("IDM_MNUPOPDEL"), [this] { fncDelete(); }},
            {QStringLiteral("IDM_MNUPOPROW"), [this] { InsertRow(); }},
            {QStringLiteral("IDM_MNUINSADDROW"), [this] { AddRow(); }},
            {QStringLiteral("IDM_MNUEDITDELROW"), [this] { DeleteRow(); }},
        };
        for (const QString &id : mdlTools::menuItems(QStringLiteral("IDM_MNUPOPUP2"))) {
            if (id == QLatin1String("-")) {
                m_popup->addSeparator();
                continue;
            }
            const mdlTools::ToolDef *tool = mdlTools::find(id);
            QAction *action = m_popup->addAction(tool ? tool->caption : id);
            action->setObjectName(id);
            action->setEnabled(false);
            if (const auto run = actions.value(id))
                connect(action, &QAction::triggered, this, run);
        }
    }
    for (QAction *action : m_popup->actions()) {
        const QString id = action->objectName();
        if (id == QLatin1String("IDM_MNUPOPPASTE"))
            action->setEnabled(platform::grid::clipboardHasText());
        else if (id == QLatin1String("IDM_MNUPOPCUT") || id == QLatin1String("IDM_MNUPOPCOPY")
                 || id == QLatin1String("IDM_MNUPOPDEL") || id == QLatin1String("IDM_MNUPOPROW")
                 || id == QLatin1String("IDM_MNUINSADDROW") || id == QLatin1String("IDM_MNUEDITDELROW"))
            action->setEnabled(true);
    }
    return m_popup;
}

void frmTeiList::rightClicked(int col, int row, const QPoint &globalPos)
{
    bool inside = col == sprTei->activeCol() && row == sprTei->activeRow();
    if (!inside && sprTei->isBlockSelected()) {
        const grid::Block b = sprTei->selectedBlock();
        const bool rowsIn = b.wholeCols() || (row >= std::min(b.row1, b.row2) && row <= std::max(b.row1, b.row2));
        const bool colsIn = b.wholeRows() || (col >= std::min(b.col1, b.col2) && col <= std::max(b.col1, b.col2));
        inside = rowsIn && colsIn;
    }
    if (inside)
        PopupMenu()->popup(globalPos);
}

void frmTeiList::OK()
{
    if (sprTei->editMode())
        sprTei->setEditMode(false);
    {
        // The grid's edits reach the data only here, and mark it only when the list differs.
        DataChangeScope scope;
        gTeiCount = m_rows;
        const qsizetype was = gTeiList.size();
        gTeiList.resize(m_rows);
        RecordStep::Moved(gRecordSet, &RecordSet::gTeiList, RecordMoves::Resized(was, gTeiList.size()));
        for (int r = 1; r <= m_rows; ++r) {
            TeiData &t = gTeiList[r - 1];
            const QString check = sprTei->text(kCheckCol, r);
            t.Selected = check.toInt() != 0 ? -1 : 0;
            t.Kikan = sprTei->text(kKikanCol, r);
            t.Daihyo = sprTei->text(kDaihyoCol, r);
        }
    }
    MDIMain *frame = mdlControlform::gMainForm;
    QWidget *active = frame ? frame->ActiveForm() : nullptr;
    if (active) {
        if (auto *design = dynamic_cast<DesignFormMembers *>(active))
            design->SheetMnuSts();
        else if (mdlControlform::FormTag(active) == QLatin1String("SINSEI"))
            if (auto *document = dynamic_cast<DocumentFormMembers *>(active))
                document->InitComboList2();
    } else if (gActiveDesignForm) {
        gActiveDesignForm->update();
    }
    // Closes with or without an active child window, so that the list never looks unsaved.
    accept();
}
