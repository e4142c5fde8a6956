#include "sheets/frmSpread.h"

#include "platform/Prompts.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "platform/widgets/TypingRules.h"
#include "platform/grid/BlockText.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/SheetFiles.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/ToolIcons.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <new>

using platform::grid::Block;
using platform::grid::CellFormat;
using platform::grid::GridContent;
using platform::grid::GridFileResult;

namespace {

QPointer<frmSpread> gInstance;

const QString WindowCaption = QStringLiteral("都道府県特殊入力ウィンドウ");
constexpr QRgb White = 0xFFFFFFFF;

const char *const RowTools[] = {"IDM_MNUEDITDELROW", "IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUPOPROW"};
const char *const ColTools[] = {"IDM_MNUEDITDELCOL", "IDM_MNUINSCOL", "IDM_MNUINSADDCOL", "IDM_MNUPOPCOL"};

}  // namespace

frmSpread::frmSpread(QWidget *parent) : QWidget(parent)
{
    gInstance = this;
    setObjectName(QStringLiteral("frmSpread"));
    setWindowTitle(WindowCaption);
    mdlControlform::setFormTag(this, QStringLiteral("SPREAD"));
    setWindowIcon(ToolIcons::icon(QStringLiteral("IDM_MNUVIEWSPREAD")));

    tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setIconSize(QSize(18, 18));
    tlb->setFixedHeight(24);  // 360 twips
    tlbClose = tlb->addAction(ToolIcons::icon(QStringLiteral("close")), QStringLiteral("閉じる"));
    tlbClose->setObjectName(QStringLiteral("close"));
    tlbClose->setToolTip(QStringLiteral("閉じる"));
    tlb->addSeparator();
    connect(tlbClose, &QAction::triggered, this, [this] {
        QCoreApplication::processEvents();
        mdlControlform::UnloadForm(this);
    });

    ssGrid = new platform::SpreadGrid(this);
    ssGrid->setObjectName(QStringLiteral("ssGrid"));
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPointSizeF(9);
    ssGrid->setFont(font);
    ssGrid->setMinimumSize(7, 7);  // 100 twips
    // The grid takes the table's shape before it reads the table, so that the table keeps its texts.
    ssGrid->setShape(gSpreadCells.cols(), gSpreadCells.rows());
    ssGrid->setSource(&m_source);
    // The sheet's files hold UTF-8 and its cells print as they are: a cell takes any character a data
    // file could not hold, and reads the rest as the data files do (〜 as ～; a zero-width space ends
    // its text), so that the sheet keeps what every other window keeps.
    ssGrid->setEveryCodePage(true);
    ssGrid->hide();

    stsBar = new QStatusBar(this);
    stsBar->setObjectName(QStringLiteral("stsBar"));
    stsBar->setSizeGripEnabled(false);
    stsBar->setFixedHeight(20);  // 300 twips

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &frmSpread::Timer1_Timer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tlb);
    layout->addWidget(ssGrid, 1);
    layout->addWidget(stsBar);

    connect(ssGrid, &platform::SpreadGrid::cellChanged, this, &frmSpread::onCellChanged);
    connect(ssGrid, &platform::SpreadGrid::keyDown, this, &frmSpread::onKeyDown);
    connect(ssGrid, &platform::SpreadGrid::clicked, this, &frmSpread::onClicked);
    connect(ssGrid, &platform::SpreadGrid::rightClicked, this, &frmSpread::onRightClicked);
    connect(ssGrid, &platform::SpreadGrid::columnWidthChanged, this, [] { gSpreadChanged = true; });
    connect(ssGrid, &platform::SpreadGrid::rowHeightChanged, this, [] { gSpreadChanged = true; });
    connect(ssGrid, &platform::SpreadGrid::focusGained, this, [this] {
        enablePasteTools(false);
        basMenuStatus::FollowGridUndo(*ssGrid);
    });
    if (mdlControlform::gMainForm) {
        connect(mdlControlform::gMainForm->mdiArea(), &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow *sub) {
                    if (sub && sub->widget() == this)
                        Form_Activate();
                });
    }
}

frmSpread::~frmSpread()
{
    if (!m_unloaded)
        Form_Unload();
}

frmSpread *frmSpread::instance() { return gInstance; }

QString frmSpread::Caption() { return WindowCaption + QStringLiteral(" - ") + gSpreadFileName; }

void frmSpread::SetCaption() { setWindowTitle(Caption()); }

// ------------------------------------------------------------------------------------ life cycle

void frmSpread::Form_Load()
{
    Hourglass wait;
    FormatGridLen();
    applyEnterMove();
    Timer1->start();
    ssGrid->show();
    gSpreadWindowLoaded = true;
}

void frmSpread::Timer1_Timer()
{
    Timer1->stop();
    if (m_filled || m_unloaded)
        return;
    Hourglass wait;
    SetCaption();
    bool shown = false;
    if (QFile::exists(gSpreadWorkFile)) {
        stsBar->showMessage(QStringLiteral("データを表示しています..."));
        // The texts are the table's; the working copy brings sizes and colours. One that no longer
        // fits the table (left from before a failed write) is passed over.
        GridContent content;
        if (platform::grid::loadGridFile(gSpreadWorkFile, content) && content.layout.cols() == gSpreadCells.cols() &&
            content.layout.rows() == gSpreadCells.rows()) {
            ssGrid->setContent(std::move(content), false);
            shown = true;
            mboolGridReady = true;
        }
        stsBar->clearMessage();
    }
    if (!shown) {
        if (gSpreadHasFile || gSpreadChanged) {
            // The table holds a sheet whose working copy is gone: its texts on plain cells, never an
            // empty sheet under the sheet's name.
            GridContent content;
            content.layout = basSpread::FreshSheetLayout(gSpreadCells.cols(), gSpreadCells.rows());
            ssGrid->setContent(std::move(content), false);
            mboolGridReady = true;
        } else {
            NewGrid();
            if (!mboolGridReady) {
                mdlControlform::UnloadForm(this);
                return;
            }
        }
    }
    applyEnterMove();
    m_filled = true;
    if (gTextZoomState == 1)
        ChangeSize();
}

void frmSpread::Form_Activate()
{
    if (mdlControlform::gPropertyShow && mdlControlform::gPropertyForm)
        mdlControlform::gPropertyForm->hide();
    applyEnterMove();
    basMenuStatus::SetMenuMode(MenuModeSpread);
    // After the mode, which would enable pasting whatever the clipboard holds.
    enablePasteTools(true);
    if (QWidget *focus = focusWidget(); focus && (focus == ssGrid || ssGrid->isAncestorOf(focus)))
        basMenuStatus::FollowGridUndo(*ssGrid);
}

void frmSpread::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        Form_QueryUnload();
        Form_Unload();
    }
    event->accept();
}

bool frmSpread::CommitInput()
{
    if (ssGrid->editMode())
        ssGrid->setEditMode(false);
    return true;
}

void frmSpread::Form_QueryUnload()
{
    if (m_filled) {
        const GridFileResult written = WriteWorkingCopy();
        if (!written) {
            // An older working copy would bring back sizes and colours of an earlier sheet.
            QFile::remove(gSpreadWorkFile);
            SheetFiles::ShowFileFailure(gSpreadWorkFile, written);
        }
    }
    basMenuStatus::SetMenuMode(MenuModeNoDocument);
}

void frmSpread::Form_Unload()
{
    m_unloaded = true;
    // A closed window waiting to be deleted is not the sheet window any more.
    if (gInstance == this)
        gInstance = nullptr;
    Timer1->stop();
    gSpreadWindowLoaded = false;
}

// ------------------------------------------------------------------------------------ the table

void frmSpread::StoreData(const QString &text, int col, int row) { gSpreadCells.setText(col, row, text); }

void frmSpread::StoreAllData()
{
    gSpreadSize.Cols = ssGrid->maxCols();
    gSpreadSize.Rows = ssGrid->maxRows();
}

void frmSpread::ShowData() { ssGrid->refreshView(); }

void frmSpread::onCellChanged(int col, int row)
{
    StoreData(ssGrid->text(col, row), col, row);
    gSpreadChanged = true;
}

// ---------------------------------------------------------------------------------- grid set-up

bool frmSpread::InitGrid()
{
    SetCaption();
    try {
        ssGrid->setShape(gSpreadSize.Cols, gSpreadSize.Rows);
    } catch (const std::bad_alloc &) {
        platform::MsgBox(QStringLiteral("メモリが不足しています。[表の書式設定]で行・列数を減らしてみて下さい。"),
                         platform::vbExclamation);
        mboolGridReady = false;
        return false;
    }
    applyEnterMove();
    mboolGridReady = true;
    return true;
}

void frmSpread::NewGrid()
{
    basSpread::LoadSpreadSettings();
    if (!InitGrid())
        return;
    GridContent content;
    content.layout = basSpread::FreshSheetLayout(gSpreadSize.Cols, gSpreadSize.Rows);
    ssGrid->setContent(std::move(content), true);
}

void frmSpread::FormatGridLen()
{
    ssGrid->changeFormat({-1, -1, -1, -1}, [](CellFormat &f) { f.maxLength = basSpread::InputLimit; });
}

void frmSpread::applyEnterMove()
{
    if (gSpreadSize.EnterMove == 0)
        ssGrid->setEnterAction(platform::SpreadGrid::EnterAction::Right);
    else if (gSpreadSize.EnterMove == 1)
        ssGrid->setEnterAction(platform::SpreadGrid::EnterAction::Down);
}

GridFileResult frmSpread::LoadSheetFile(const QString &path)
{
    const GridFileResult result = ssGrid->loadFile(path);
    if (!result)
        return result;
    FormatGridLen();
    StoreAllData();
    return result;
}

GridFileResult frmSpread::WriteWorkingCopy() { return ssGrid->saveFile(gSpreadWorkFile); }

// --------------------------------------------------------------------------- row and column commands

void frmSpread::endEdit()
{
    ssGrid->setEditMode(false);
    QCoreApplication::processEvents();
}

basSpread::LineRange frmSpread::selectedLines(Axis axis) const
{
    return basSpread::SelectedLines(axis, ssGrid->selectedBlock(), ssGrid->isBlockSelected(),
                                    axis == Axis::Rows ? ssGrid->activeRow() : ssGrid->activeCol());
}

void frmSpread::paintNewLines(Axis axis, int first, int last)
{
    // New lines keep the sheet's default sizes, which the grid shows zoomed with the rest.
    if (axis == Axis::Rows)
        ssGrid->changeFormat({-1, first, -1, last}, [](CellFormat &f) { f.backColor = White; });
    else
        ssGrid->changeFormat({first, -1, last, -1}, [](CellFormat &f) { f.backColor = White; });
}

void frmSpread::insertLines(Axis axis)
{
    endEdit();
    const basSpread::LineEdit edit = basSpread::InsertLines(axis, selectedLines(axis));
    if (edit.refused) {
        platform::MsgBox(edit.message, platform::vbExclamation, edit.title);
        return;
    }
    Hourglass wait;
    ssGrid->setRedraw(false);
    if (axis == Axis::Rows) {
        ssGrid->setMaxRows(gSpreadSize.Rows);
        ssGrid->insertRows(edit.first, edit.count);
    } else {
        ssGrid->setMaxCols(gSpreadSize.Cols);
        ssGrid->insertCols(edit.first, edit.count);
    }
    paintNewLines(axis, edit.first, edit.first + edit.count - 1);
    ssGrid->setRedraw(true);
    ShowData();
    ssGrid->setFocus();
    gSpreadChanged = true;
}

void frmSpread::addLines(Axis axis)
{
    endEdit();
    const basSpread::LineEdit edit = basSpread::AddLines(axis, selectedLines(axis).count());
    if (edit.refused) {
        platform::MsgBox(edit.message, platform::vbExclamation, edit.title);
        return;
    }
    Hourglass wait;
    ssGrid->setRedraw(false);
    const int activeCol = ssGrid->activeCol(), activeRow = ssGrid->activeRow();
    if (axis == Axis::Rows)
        ssGrid->setMaxRows(gSpreadSize.Rows);
    else
        ssGrid->setMaxCols(gSpreadSize.Cols);
    paintNewLines(axis, edit.first, edit.first + edit.count - 1);
    ssGrid->setActiveCell(activeCol, activeRow);
    ssGrid->setRedraw(true);
    gSpreadChanged = true;
}

void frmSpread::deleteLines(Axis axis)
{
    endEdit();
    const basSpread::DeleteQuestion plan = basSpread::PlanDeleteLines(axis, selectedLines(axis));
    if (plan.refused) {
        platform::MsgBox(plan.message, platform::vbExclamation);
        return;
    }
    if (platform::MsgBox(plan.question, platform::vbOKCancel + platform::vbExclamation) != platform::vbOK) {
        ssGrid->setFocus();
        return;
    }
    Hourglass wait;
    ssGrid->setRedraw(false);
    const int n = basSpread::DeleteLines(axis, plan.range);
    if (axis == Axis::Rows) {
        ssGrid->deleteRows(plan.range.first, n);
        ssGrid->setMaxRows(gSpreadSize.Rows);
    } else {
        ssGrid->deleteCols(plan.range.first, n);
        ssGrid->setMaxCols(gSpreadSize.Cols);
    }
    ssGrid->setRedraw(true);
    ShowData();
    ssGrid->setFocus();
    gSpreadChanged = true;
}

bool frmSpread::InsertRow()
{
    insertLines(Axis::Rows);
    return true;
}

bool frmSpread::AddRow()
{
    addLines(Axis::Rows);
    return true;
}

bool frmSpread::DeleteRow()
{
    deleteLines(Axis::Rows);
    return true;
}

bool frmSpread::InsertCol()
{
    insertLines(Axis::Cols);
    return true;
}

bool frmSpread::AddCol()
{
    addLines(Axis::Cols);
    return true;
}

bool frmSpread::DeleteCol()
{
    deleteLines(Axis::Cols);
    return true;
}

// ------------------------------------------------------------------------------------- clipboard

bool frmSpread::gridIsActiveControl() const
{
    const QWidget *focus = focusWidget();
    return !focus || focus == ssGrid || ssGrid->isAncestorOf(focus);
}

bool frmSpread::fncCopy()
{
    if (!gridIsActiveControl())
        return true;
    ssGrid->copyToClipboard();
    basMenuStatus::EnableEditTools(true);
    return true;
}

bool frmSpread::fncCut()
{
    if (!gridIsActiveControl())
        return true;
    ssGrid->setRedraw(false);
    ssGrid->cutToClipboard();
    ssGrid->setRedraw(true);
    basMenuStatus::EnableEditTools(true);
    gSpreadChanged = true;
    return true;
}

bool frmSpread::fncPaste()
{
    if (!gridIsActiveControl())
        return true;
    ssGrid->pasteFromClipboard();
    gSpreadChanged = true;
    return true;
}

bool frmSpread::fncDelete()
{
    if (!gridIsActiveControl())
        return true;
    Hourglass wait;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString kept = clipboard->text();
    fncCut();
    clipboard->setText(kept);
    gSpreadChanged = true;
    return true;
}

bool frmSpread::SelectAll()
{
    ssGrid->selectAll();
    return true;
}

// ------------------------------------------------------------------------------------ colour, zoom

void frmSpread::ChangeColor(QRgb color)
{
    Block scope{ssGrid->activeCol(), ssGrid->activeRow(), ssGrid->activeCol(), ssGrid->activeRow()};
    if (ssGrid->isBlockSelected()) {
        const Block b = ssGrid->selectedBlock();
        const int cols = ssGrid->maxCols(), rows = ssGrid->maxRows();
        const int c1 = b.wholeRows() ? 1 : b.col1, c2 = b.wholeRows() ? cols : b.col2;
        const int r1 = b.wholeCols() ? 1 : b.row1, r2 = b.wholeCols() ? rows : b.row2;
        ssGrid->setSelection({c1, r1, c2, r2});
        // A block of whole rows or columns is coloured as such, not cell by cell.
        const bool allCols = c1 <= 1 && c2 >= cols, allRows = r1 <= 1 && r2 >= rows;
        scope = Block{allCols ? -1 : c1, allRows ? -1 : r1, allCols ? -1 : c2, allRows ? -1 : r2};
    }
    ssGrid->changeFormat(scope, [color](CellFormat &f) { f.backColor = color; });
    gSpreadChanged = true;
}

bool frmSpread::ChangeSize()
{
    // A window that joins the frame while the text is enlarged is zoomed once its grid is filled.
    if (!m_filled)
        return true;
    mdlChangeSize::ScaleForm(this);
    ssGrid->hide();
    QFont f = ssGrid->font();
    f.setPointSizeF(f.pointSizeF() * gTextZoomFactor);
    ssGrid->setFont(f);
    // The sizes are only shown zoomed, so that the sheet stores and reopens the same at any zoom.
    ssGrid->setSizeZoom(gTextZoomState == 1 ? mdlChangeSize::ZoomStep : 1.0);
    ssGrid->show();
    mdlChangeSize::KeepFormOnScreen(this);
    return true;
}

// ------------------------------------------------------------------------------ keyboard and mouse

void frmSpread::forwardToEditor(platform::GridKey *key)
{
    ssGrid->setEditMode(true);
    QWidget *target = ssGrid->editor();
    if (auto *combo = qobject_cast<QComboBox *>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    key->consumed = true;
    if (!target)
        return;
    QKeyEvent forwarded(QEvent::KeyPress, key->key, key->modifiers, key->text);
    QCoreApplication::sendEvent(target, &forwarded);
}

void frmSpread::onKeyDown(platform::GridKey *key)
{
    // While a cell is edited every key belongs to its editor.
    if (ssGrid->editMode())
        return;
    const Qt::KeyboardModifiers mods = key->modifiers & ~Qt::KeypadModifier;
    switch (key->key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
    case 0:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Downwards, the last row goes on at the top of the next column.
        if (gSpreadSize.EnterMove == 1 && mods == Qt::NoModifier && ssGrid->activeRow() >= ssGrid->maxRows()) {
            if (ssGrid->activeCol() < ssGrid->maxCols())
                ssGrid->setActiveCell(ssGrid->activeCol() + 1, 1);
            key->consumed = true;
        }
        return;
    case Qt::Key_Delete:
        fncDelete();
        key->consumed = true;
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (mods == Qt::NoModifier)
            forwardToEditor(key);
        return;
    default:
        break;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    // Typed characters begin editing in the grid itself; any other key begins it here.
    if (platform::typesCharacter(key->text))
        return;
    forwardToEditor(key);
}

void frmSpread::onClicked(int col, int row)
{
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow") && mdlControlform::gMainForm)
        mdlControlform::gMainForm->mdiArea()->setActiveSubWindow(static_cast<QMdiSubWindow *>(frame));
    ssActTlb *tools = mdlControlform::MainTools();
    if (!tools)
        return;
    // A column header leaves the row tools nothing to act on, a row header the column tools, the
    // corner either.
    for (const char *id : RowTools)
        tools->setEnabled(QString::fromLatin1(id), row > 0);
    for (const char *id : ColTools)
        tools->setEnabled(QString::fromLatin1(id), col > 0);
}

void frmSpread::onRightClicked(int col, int row, const QPoint &globalPos)
{
    bool inside = false;
    if (ssGrid->isBlockSelected()) {
        const Block b = ssGrid->selectedBlock();
        const bool inRows = b.wholeCols() || (row >= b.row1 && row <= b.row2);
        const bool inCols = b.wholeRows() || (col >= b.col1 && col <= b.col2);
        inside = inRows && inCols;
    }
    if (!inside)
        ssGrid->setActiveCell(col, row);
    if (ssActTlb *tools = mdlControlform::MainTools())
        tools->showPopup(QStringLiteral("IDM_MNUPOPUP2"), globalPos);
}

void frmSpread::enablePasteTools(bool popupToo)
{
    ssActTlb *tools = mdlControlform::MainTools();
    if (!tools)
        return;
    basMenuStatus::FollowClipboard(*tools);
    if (popupToo)
        tools->setEnabled(QStringLiteral("IDM_MNUPOPPASTE"), platform::grid::clipboardHasText());
}
