#include "entry/application/frmNaiyouCode.h"

#include "entry/application/KibouGrid.h"
#include "entry/application/NaiyouCodeTable.h"
#include "entry/application/frmKibou.h"
#include "entry/common/PaperPage.h"
#include "platform/widgets/ControlFace.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "resources/StringTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabBar>

using platform::SpreadGrid;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;

namespace {

constexpr int Margin = 120;
constexpr int TableWidth = 3780;
constexpr int HeaderHeight = 280;
constexpr int ColumnWidths[3] = {1050, 500, 2200};
constexpr int HeaderIds[3] = {350, 362, 363};

int px(double twips) { return PaperPage::px(twips); }

}  // namespace

frmNaiyouCode::frmNaiyouCode(frmKibou *target, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_target(target)
{
    setObjectName(QStringLiteral("frmNaiyouCode"));
    setAttribute(Qt::WA_DeleteOnClose);
    platform::closeOnEscape(this);
    setWindowTitle(QStringLiteral("希望する工事の内容　コード表"));
    setFont(platform::controlFace());

    lbl = new QLabel(QStringLiteral("入力画面でセルを指定し、表のコードをクリック") + QLatin1Char('\n') +
                         QStringLiteral("してください。"),
                     this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->move(px(Margin), px(Margin / 2));
    lbl->adjustSize();

    tabPage = new QTabBar(this);
    tabPage->setObjectName(QStringLiteral("tabPage"));
    tabPage->setExpanding(false);
    tabPage->setFocusPolicy(Qt::NoFocus);
    for (int t = 0; t < NaiyouCodeTable::TabCount; ++t)
        tabPage->addTab(NaiyouCodeTable::TabCaption(t));
    tabPage->move(px(Margin), lbl->geometry().bottom() + 1 + px(60));
    tabPage->resize(tabPage->sizeHint());

    faCode = new SpreadGrid(this);
    faCode->setObjectName(QStringLiteral("faCode"));
    faCode->setFont(platform::controlFace());
    faCode->setRowHeaderVisible(false);
    faCode->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    faCode->setEditOnDoubleClick(false);
    faCode->setFrameShape(QFrame::NoFrame);
    faCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    faCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(faCode, &SpreadGrid::clicked, this, [this](int col, int row) { faCode_Click(col - 1, row); });
    connect(faCode, &SpreadGrid::keyDown, this, &frmNaiyouCode::faCode_KeyDown);
    // The table of the tab being left is hidden at once, so that no stale rows show meanwhile.
    connect(tabPage, &QTabBar::currentChanged, this, [this](int tab) {
        faCode->hide();
        SelectTab(tab);
    });

    // The grid of 様式３-３ shows its target while the focus is here.
    if (m_target)
        m_target->ssKibou->setActiveCellMarkedAlways(true);
    ShowCodeTable();
    FitGrid();
    const int tallest = std::max(NaiyouCodeTable::TableHeight(1), NaiyouCodeTable::TableHeight(0));
    setFixedSize(std::max(px(TableWidth), lbl->width()) + px(2 * Margin), faCode->y() + px(tallest + Margin));
    // Beside the 様式３-３ window: at the top right of the frame's area.
    if (owner) {
        const QPoint corner = owner->mapToGlobal(QPoint(owner->width() - width() - px(600), px(1500)));
        move(corner);
        platform::fitToScreen(*this);
    }
}

frmNaiyouCode::~frmNaiyouCode() = default;

void frmNaiyouCode::SelectTab(int tab)
{
    if (tab < 0 || tab >= NaiyouCodeTable::TabCount)
        return;
    m_tab = tab;
    if (tabPage->currentIndex() != tab)
        tabPage->setCurrentIndex(tab);
    ShowCodeTable();
    faCode->show();
    faCode->raise();
}

void frmNaiyouCode::ShowCodeTable()
{
    const QList<NaiyouCodeTable::Row> rows = NaiyouCodeTable::Rows(m_tab);
    SpreadGrid *g = faCode;
    g->setRedraw(false);
    while (!g->layoutModel().spans().empty())
        g->removeSpan(g->layoutModel().spans().front().col, g->layoutModel().spans().front().row);
    g->setShape(3, int(rows.size()));
    g->clearTexts({-1, -1, -1, -1});
    const int height = NaiyouCodeTable::TableHeight(m_tab);
    g->setRowHeight(0, HeaderHeight);
    g->setDefaultRowHeight((height - HeaderHeight) / std::max<int>(1, int(rows.size())));
    for (int c = 0; c < 3; ++c) {
        g->setColWidth(c + 1, ColumnWidths[c]);
        g->setText(c + 1, 0, LoadResString(HeaderIds[c]));
    }
    g->changeFormat({-1, -1, -1, -1}, [](CellFormat &f) {
        f.kind = CellKind::Static;
        f.wrap = true;
    });
    g->changeFormat({1, -1, 2, -1}, [](CellFormat &f) { f.hAlign = HAlign::Center; });
    g->changeFormat({3, -1, 3, -1}, [](CellFormat &f) { f.hAlign = HAlign::Left; });
    int first = 0;
    for (int i = 0; i < rows.size(); ++i) {
        g->setText(1, i + 1, rows[i].kind);
        g->setText(2, i + 1, rows[i].code);
        g->setText(3, i + 1, rows[i].work);
        // Equal kind names join into one cell.
        if (i + 1 == rows.size() || rows[i + 1].kindIndex != rows[i].kindIndex) {
            if (i > first)
                g->addSpan({1, first + 1, 1, i - first + 1});
            first = i + 1;
        }
    }
    g->setActiveCell(2, 1);
    g->resize(px(TableWidth), px(height));
    g->setRedraw(true);
}

void frmNaiyouCode::FitGrid()
{
    faCode->move(tabPage->x(), tabPage->geometry().bottom() + 1 + px(30));
}

void frmNaiyouCode::faCode_Click(int column, int row)
{
    if (!m_target || row < 1 || row > faCode->maxRows())
        return;
    frmKibou *kibou = m_target;
    const int col = kibou->mlngCol;
    const int targetRow = kibou->mlngRow;
    if (column == 1 || column == 2) {
        kibou->ssKibou->setText(col, targetRow, faCode->text(2, row));
        kibou->ssKibou_Change(col, targetRow);
    }
    if (!m_target)
        return;
    const KibouGrid::Cell next = KibouGrid::NextTarget(col, targetRow);
    kibou->MoveToCell(next.col, next.row);
    // The table stays open for the next pick, but what is typed next goes into the grid.
    platform::returnFocus(kibou->ssKibou);
}

void frmNaiyouCode::faCode_KeyDown(platform::GridKey *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const int tab = NaiyouCodeTable::KeyTab(key->key, ctrl, m_tab);
    if (tab >= 0) {
        key->consumed = true;
        SelectTab(tab);
        return;
    }
    // Return or Space picks the row under the cursor as a click on its cell does.
    if (mods == Qt::NoModifier &&
        (key->key == Qt::Key_Return || key->key == Qt::Key_Enter || key->key == Qt::Key_Space)) {
        key->consumed = true;
        faCode_Click(faCode->activeCol() - 1, faCode->activeRow());
    }
}

void frmNaiyouCode::closeEvent(QCloseEvent *event)
{
    if (m_target)
        m_target->ssKibou->setActiveCellMarkedAlways(false);
    QWidget::closeEvent(event);
}
