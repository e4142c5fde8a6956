#include "entry/application/frmKojiUti.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/application/KojiUtiPages.h"
#include "entry/common/StripPage.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/TitleBox.h"
#include "platform/Prompts.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QFocusEvent>
#include <QPushButton>
#include <algorithm>

using namespace KojiUtiPages;
using platform::SpreadGrid;
using platform::grid::Block;
using platform::grid::BorderBottom;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;

namespace {

constexpr int DocumentIndex = 1;
// The smallest height left to the grid, in twips.
constexpr int MinGridTwips = 100;
constexpr int StripTwips = 600;
constexpr int TitleWidthTwips = 5400;
constexpr int TitleHeightTwips = 450;
constexpr int TitleMinLeftTwips = 2250;
// The least room between the reference button and the title.
constexpr int TitleGapTwips = 130;
constexpr QRgb LightGreen = 0xFFC0FFC0;

void setTool(const char *id, bool on)
{
    if (ssActTlb *tools = mdlControlform::MainTools())
        tools->setEnabled(QString::fromLatin1(id), on);
}

}  // namespace

frmKojiUti::frmKojiUti(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    // A file without a page of this document gets an empty one; that alone is no edit of the user.
    KojiUtiPages::EnsurePages(gRecordSet);

    picPage = new StripPage(StripTwips, MinGridTwips);
    picPage->setObjectName(QStringLiteral("picPage"));
    cmdKojiRef = new QPushButton(QStringLiteral("申請書の工種区分を参照する（&R)"), picPage->strip());
    cmdKojiRef->setObjectName(QStringLiteral("cmdKojiRef"));
    // The grid keeps the keyboard: the window opens in it, not on this button (whose Space would ask
    // to replace every heading), and Tab never leaves the grid anyway; Alt+R still presses it.
    cmdKojiRef->setFocusPolicy(Qt::NoFocus);
    connect(cmdKojiRef, &QPushButton::clicked, this, &frmKojiUti::cmdKojiRef_Click);
    lblTitle = new TitleBox(Title(1, 1), picPage->strip());
    picPage->arrangeStrip = [this] { arrangeStrip(); };

    ssKoji = new SpreadGrid;
    ssKoji->setObjectName(QStringLiteral("ssKoji"));
    picPage->addGrid(ssKoji);
    AddGridPage(picPage);
    InitSpread();

    EntryGrid::Rules rules;
    rules.enterable = [](int col, int row) { return Enterable(col, row); };
    rules.imeMode = [](int col, int row) { return ImeMode(col, row); };
    rules.hintId = [](int col, int row) { return HintId(col, row); };
    rules.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerGridKey(key, modifiers, col, row);
    };
    rules.toolRule = EntryGrid::ToolRule::CellsKeepTools;
    rules.showRecords = [this] { ShowPageData(m_page); };
    m_grid = new EntryGrid(this, ssKoji, rules);
    AddGrid(m_grid);
    connect(ssKoji, &SpreadGrid::cellChanged, this, &frmKojiUti::ssKoji_Change);
    connect(ssKoji, &SpreadGrid::leaveCell, this,
            [this](int, int, int newCol, int newRow, bool *cancel) { leaveCell(newCol, newRow, *cancel); });
    ssKoji->installEventFilter(this);
    connect(ssKoji, &SpreadGrid::focusGained, this, [this] {
        setTool("IDM_MNUEDITALL", true);
        // The user bringing the focus into the grid starts on its first cell; the window or a menu
        // giving the focus back leaves the cursor where it was.
        if (m_gridFocusReason != Qt::ActiveWindowFocusReason && m_gridFocusReason != Qt::PopupFocusReason) {
            leaveCell(1, 1, false);
            m_grid->MoveTo(1, 1);
        }
    });

    BuildToolbar({{QStringLiteral("page0"), QStringLiteral("先頭へ"), QStringLiteral("先頭ページを表示します"),
                   QStringLiteral("page0")},
                  {QStringLiteral("page1"), QStringLiteral("前へ"), QStringLiteral("前のページを表示します"),
                   QStringLiteral("page1")},
                  {QStringLiteral("page2"), QStringLiteral("次へ"), QStringLiteral("次のページを表示します"),
                   QStringLiteral("page2")},
                  {QStringLiteral("page3"), QStringLiteral("最後へ"), QStringLiteral("最終ページを表示します"),
                   QStringLiteral("page3")}});
    for (const char *key : {"page0", "page1", "page2", "page3"})
        Button(QString::fromLatin1(key))->setEnabled(false);
    m_page = 1;
    // The records are shown by the activation.
    ShowPageWidget(picPage);
}

frmKojiUti::~frmKojiUti() = default;

int frmKojiUti::pageCount() const { return PageCount(gRecordSet); }

void frmKojiUti::InitSpread()
{
    SpreadGrid *g = ssKoji;
    g->setRedraw(false);
    g->setShape(Cols, Rows);
    g->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    g->setRowHeaderMode(SpreadGrid::HeaderMode::Blank);
    g->setColWidth(0, 2400);
    for (int c = 1; c <= Cols; ++c)
        g->setColWidth(c, 1800);
    // The header row is there only to keep the grid's frame: nearly hidden.
    g->setRowHeight(0, 120);
    for (int r = 1; r <= Rows; ++r)
        g->setRowHeight(r, 270);
    for (int r = FirstWorkRow; r <= TotalRow; ++r) {
        g->setText(0, r, RowCaption(r));
        if (r <= LastWorkRow)
            g->setRowHeaderAlignment(r, Qt::AlignLeft | Qt::AlignVCenter);
    }

    g->changeFormat({1, HeadingRow, AmountCols, HeadingRow}, [](CellFormat &f) {
        f.kind = CellKind::ComboEdit;
        f.items = HeadingItems();
    });
    const QRgb face = palette().color(QPalette::Button).rgb();
    g->changeFormat({TotalCol, HeadingRow, TotalCol, HeadingRow}, [face](CellFormat &f) {
        f.kind = CellKind::Static;
        f.hAlign = HAlign::Center;
        f.backColor = face;
    });
    g->setText(TotalCol, HeadingRow, TotalCaption());
    g->changeFormat({1, FirstWorkRow, Cols, TotalRow}, [](CellFormat &f) {
        f.kind = CellKind::Integer;
        f.intMin = 0;
        f.intMax = AmountMax;
        f.thousands = true;
        f.hAlign = HAlign::Right;
    });
    g->changeFormat({1, 1, Cols, Rows}, [](CellFormat &f) {
        for (auto &b : f.borders)
            b.on = true;
    });
    g->changeFormat({1, HeadingRow, Cols, HeadingRow}, [](CellFormat &f) { f.borders[BorderBottom].color = 0xFFFF0000; });
    g->setProtected(true);
    // The work categories head the amounts below them: they stay in view as the rows scroll, their
    // own red border marking the edge.
    g->setFrozenRows(HeadingRow);
    g->setFrozenLinesShown(false);
    g->setActiveCell(1, 1);
    g->setRedraw(true);
}

void frmKojiUti::arrangeStrip()
{
    QWidget *strip = picPage->strip();
    const int h = strip->height();
    const QSize button = cmdKojiRef->sizeHint();
    cmdKojiRef->setGeometry(PaperPage::px(60), (h - button.height()) / 2, button.width(), button.height());
    const int boxW = PaperPage::px(TitleWidthTwips);
    const int boxH = PaperPage::px(TitleHeightTwips);
    // Centred where the strip is wide enough, else right of the button: a narrow window cuts the
    // title off at its right edge rather than lay it over the button.
    const int left = std::max({PaperPage::px(TitleMinLeftTwips), (strip->width() - boxW) / 2,
                               cmdKojiRef->geometry().right() + 1 + PaperPage::px(TitleGapTwips)});
    lblTitle->setGeometry(left, (h - boxH) / 2, boxW, boxH);
}

// ------------------------------------------------------------------------------------- showing

void frmKojiUti::ShowPageData(int page)
{
    Showing guard(this);
    ssKoji->setRedraw(false);
    for (int r = HeadingRow; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (r != HeadingRow || c != TotalCol)
                ssKoji->setText(c, r, CellText(gRecordSet, page, c, r));
    ssKoji->setRedraw(true);
}

void frmKojiUti::showPage(int page)
{
    const int count = pageCount();
    m_page = std::clamp(page, 1, std::max(1, count));
    const bool back = m_page > 1;
    const bool next = m_page < count;
    if (ssActTlb *tools = mdlControlform::MainTools()) {
        tools->setEnabled(QStringLiteral("IDM_MNUVIEWTOP"), back);
        tools->setEnabled(QStringLiteral("IDM_MNUVIEWBACK"), back);
        tools->setEnabled(QStringLiteral("IDM_MNUVIEWNEXT"), next);
        tools->setEnabled(QStringLiteral("IDM_MNUVIEWLAST"), next);
    }
    Button(QStringLiteral("page0"))->setEnabled(back);
    Button(QStringLiteral("page1"))->setEnabled(back);
    Button(QStringLiteral("page2"))->setEnabled(next);
    Button(QStringLiteral("page3"))->setEnabled(next);
    ShowPageData(m_page);
    lblTitle->setText(Title(m_page, count));
    setRowLight(m_litRow, false);
    m_grid->MoveTo(1, 1);
}

void frmKojiUti::setRowLight(int row, bool on)
{
    if (row <= HeadingRow || row > Rows)
        return;
    ssKoji->changeFormat({1, row, Cols, row}, [on](CellFormat &f) { f.backColor = on ? LightGreen : 0; });
    m_litRow = on ? row : 0;
}

bool frmKojiUti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ssKoji && event->type() == QEvent::FocusIn)
        m_gridFocusReason = static_cast<QFocusEvent *>(event)->reason();
    return DocumentForm::eventFilter(watched, event);
}

void frmKojiUti::leaveCell(int, int newRow, bool cancelled)
{
    if (cancelled || newRow == m_litRow)
        return;
    setRowLight(m_litRow, false);
    setRowLight(newRow, true);
}

// --------------------------------------------------------------------------------------- pages

bool frmKojiUti::ChangePage(int n)
{
    m_grid->Commit();
    switch (n) {
    case 0: showPage(1); break;
    case 1: showPage(m_page - 1); break;
    case 2: showPage(m_page + 1); break;
    case 3: showPage(pageCount()); break;
    default: return true;
    }
    return true;
}

void frmKojiUti::PageButton(const QString &key)
{
    if (key.startsWith(QLatin1String("page")))
        ChangePage(key.mid(4).toInt());
}

void frmKojiUti::TurnPage(int step)
{
    // The pages of the breakdown run on as far as they go: 次へ and 前へ, never round.
    const QString key = step > 0 ? QStringLiteral("page2") : QStringLiteral("page1");
    if (QAction *button = Button(key); button && button->isEnabled())
        tlb_ButtonClick(key);
}

void frmKojiUti::SetPageMenu()
{
    setTool("IDM_MNUINSERT", true);
    setTool("IDM_MNUINSPAGE", true);
    setTool("IDM_MNUINSADDPAGE", true);
    setTool("IDM_MNUEDITPAGEDEL", pageCount() > 1);
}

bool frmKojiUti::AddPage()
{
    m_grid->Commit();
    const int page = KojiUtiPages::AddPage(gRecordSet, m_page);
    showPage(page);
    SetPageMenu();
    gDataChanged = true;
    return true;
}

bool frmKojiUti::InsertPage()
{
    m_grid->Commit();
    const int page = KojiUtiPages::InsertPage(gRecordSet, m_page);
    showPage(page);
    SetPageMenu();
    gDataChanged = true;
    return true;
}

bool frmKojiUti::DeletePage()
{
    if (pageCount() < 2)
        return true;
    const int answer = platform::MsgBox(QString::number(m_page) + QStringLiteral("ページ目を削除します。よろしいですか？"),
                                        platform::vbOKCancel + platform::vbExclamation);
    if (answer != platform::vbOK)
        return true;
    m_grid->Commit();
    showPage(KojiUtiPages::DeletePage(gRecordSet, m_page));
    SetPageMenu();
    gDataChanged = true;
    return true;
}

void frmKojiUti::cmdKojiRef_Click()
{
    const int answer = platform::MsgBox(QStringLiteral("現在入力されている工種区分名は全て失われます。よろしいですか？　"),
                                        platform::vbYesNo + platform::vbExclamation, QStringLiteral("工種区分の参照"));
    if (answer != platform::vbYes)
        return;
    m_grid->Commit();
    ReferKosyu(gRecordSet);
    gDataChanged = true;
    SetPageMenu();
    showPage(1);
}

// ---------------------------------------------------------------------------------- activation

void frmKojiUti::RefreshLists()
{
    setTool("IDM_MNUVIEWMOVE", true);
    SetPageMenu();
}

void frmKojiUti::ReShow()
{
    // Every return to the window starts again at the first page.
    showPage(1);
    Form_Resize();
}

// ----------------------------------------------------------------------------------------- grid

void frmKojiUti::ssKoji_Change(int col, int row)
{
    if (showing())
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    for (const entrygrid::CellUpdate &u : StoreCell(gRecordSet, m_page, col, row, ssKoji->text(col, row)))
        ssKoji->setText(u.col, u.row, u.text);
}

bool frmKojiUti::steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    const bool modified = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (SteerKey(key, modified, col, row) == KeyAction::NextDocument) {
        mdlControlform::ShowDocumentForm(documentIndex() + 1);
        return true;
    }
    return false;
}

bool frmKojiUti::fncCopy() { return m_grid->Copy(); }
bool frmKojiUti::fncCut() { return m_grid->Cut(); }
bool frmKojiUti::fncPaste() { return m_grid->Paste(); }
bool frmKojiUti::fncDelete() { return m_grid->Delete(); }

bool frmKojiUti::SelectAll()
{
    ssKoji->setSelection({1, 1, Cols, Rows});
    return true;
}
