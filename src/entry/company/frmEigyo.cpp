#include "entry/company/frmEigyo.h"

#include "data/RecordSet.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/StripPage.h"
#include "entry/common/TitleBox.h"
#include "entry/company/frmAreaCode.h"
#include "entry/company/frmSelectAddress.h"
#include "entry/company/mdlCityCode.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/wrappers/FontMapping.h"
#include "resources/StringTable.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

using namespace EigyoSheets;
using platform::SpreadGrid;
using platform::grid::Block;
using platform::grid::BorderBottom;
using platform::grid::BorderRight;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;
using platform::grid::VAlign;

namespace {

constexpr QRgb kLineColour = 0xFF404040;
constexpr int kBannerHeight = 675;        // twips
constexpr int kBubbleGap = 400;
constexpr int kBubblePadding = 120;
constexpr int kCodeButtonWidth = 1155;
constexpr int kCodeButtonHeight = 405;
constexpr int kMinimumArea = 100;

const QString kBubbleText = QStringLiteral("営業区域コード入力欄をダブルクリックするとコード選択ダイアログが表示されます。");

void enableTools(std::initializer_list<const char *> ids, bool on)
{
    if (ssActTlb *tools = mdlControlform::MainTools())
        for (const char *id : ids)
            tools->setEnabled(QString::fromLatin1(id), on);
}

// The rounded info tip of sheet 1 that tells about the sales-area picker. Its tip points left, at the
// title; the body starts kTipRoom twips into the widget and its text wraps when the room is short.
constexpr int kTipRoom = kBubbleGap / 2;

class Bubble : public QWidget {
public:
    explicit Bubble(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("picBubble")); }
    // Placed from the title box's right edge, centred on it in height, within the strip's width.
    void place(const QRect &title, int stripWidth)
    {
        const QFontMetrics fm(font());
        const int pad = PaperPage::px(kBubblePadding);
        const int tip = PaperPage::px(kTipRoom);
        const int left = title.right() + 1 + tip;
        const int room = std::max(stripWidth - left - tip - pad, 4 * pad);
        const int textWidth = std::min(fm.horizontalAdvance(kBubbleText), room - 2 * pad);
        const QRect text = fm.boundingRect(QRect(0, 0, textWidth, 10 * fm.height()), Qt::TextWordWrap, kBubbleText);
        const int h = std::max(title.height(), text.height() + pad);
        setGeometry(left, title.center().y() - h / 2, tip + textWidth + 2 * pad, h);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int tip = PaperPage::px(kTipRoom);
        const QRectF body = QRectF(rect()).adjusted(tip + 0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(body, 8, 8);
        const QPointF tipBase(body.left(), body.center().y());
        path.moveTo(tipBase + QPointF(0, -5));
        path.lineTo(QPointF(0.5, body.center().y()));
        path.lineTo(tipBase + QPointF(0, 5));
        p.setPen(palette().color(QPalette::ToolTipText));
        p.setBrush(palette().color(QPalette::ToolTipBase));
        p.drawPath(path.simplified());
        const int pad = PaperPage::px(kBubblePadding);
        p.drawText(body.toRect().adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                   kBubbleText);
    }
};

}  // namespace

frmEigyo::frmEigyo(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    Hourglass wait;
    QFont f(FontMapping::familyFor(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSizeF(9);
    setFont(f);

    m_page = new StripPage(kBannerHeight, kMinimumArea);
    m_page->setObjectName(QStringLiteral("picEigyo"));
    lblTitle = new TitleBox(QStringLiteral("営業所一覧表"), m_page->strip());
    lblTitle->fitText(570, 120);
    bubble = new Bubble(m_page->strip());
    bubble->hide();
    m_page->arrangeStrip = [this] { arrange(); };
    for (int s = 0; s < 2; ++s) {
        auto *g = new SpreadGrid;
        g->setObjectName(QStringLiteral("ssItiran%1").arg(s));
        m_page->addGrid(g);
        ssItiran[size_t(s)] = g;
    }
    picCode = new QWidget(m_page);
    picCode->setObjectName(QStringLiteral("picCode"));
    cmdCode = new QPushButton(QStringLiteral("コード選択..."), picCode);
    cmdCode->setObjectName(QStringLiteral("cmdCode"));
    cmdCode->setFocusPolicy(Qt::NoFocus);
    cmdCode->setGeometry(0, 0, PaperPage::px(kCodeButtonWidth), PaperPage::px(kCodeButtonHeight));
    picCode->resize(cmdCode->size());
    picCode->hide();
    connect(cmdCode, &QPushButton::pressed, this, &frmEigyo::cmdCode_Press);
    // A click on sheet 1 counts where it lands, also on the fixed cells the cursor may not enter.
    ssItiran[1]->viewport()->installEventFilter(this);
    AddGridPage(m_page);

    InitSpread();
    for (int s = 0; s < 2; ++s) {
        SpreadGrid *g = ssItiran[size_t(s)];
        EntryGrid::Rules rules;
        rules.enterable = [s](int col, int row) { return s == 0 || (col >= FirstWorkCol && row > 2); };
        rules.imeMode = [s](int col, int) { return s == 0 ? Sheet0ImeMode(col) : (col >= FirstWorkCol ? 3 : 0); };
        rules.hintId = [s](int col, int row) { return HintId(s, col, row); };
        rules.accepts = [s](int col, int, QChar c) { return AcceptsCharacter(s, col, c); };
        // The cells take what their fields store: what an editor shows is never cut when it is stored.
        // The postal code's first part takes a whole code brought into it besides (the intake below),
        // which its store spreads over both parts.
        rules.typingLimit = [s](int col, int) { return s == 0 ? StoredLength(col) : 0; };
        rules.takes = [s](int col, int, const QString &text) { return s != 0 || Sheet0Takes(col, text); };
        rules.kind = [s](int col, int row) { return ValueKind(s, col, row); };
        if (s == 0)
            rules.intake = [](int col, int, const QString &entered) -> std::optional<SpreadGrid::Intake> {
                SpreadGrid::Intake taken;
                const std::optional<QString> code = Sheet0Intake(col, entered, &taken.lost);
                if (!code)
                    return std::nullopt;
                taken.text = *code;
                return taken;
            };
        rules.steer = [this, s](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
            return steer(s, key, modifiers, col, row);
        };
        rules.beforeMenu = [this] {
            setRowTools(m_rowToolsOn);
            if (ssActTlb *tools = mdlControlform::MainTools())
                for (const char *id : {"IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE"})
                    if (QAction *a = tools->action(QString::fromLatin1(id)))
                        a->setVisible(false);
        };
        // Both sheets read the offices: what one of them takes back the other shows too.
        rules.showRecords = [this] {
            for (SpreadGrid *sheet : ssItiran)
                sheet->viewport()->update();
        };
        entryGrids[size_t(s)] = new EntryGrid(this, g, rules);
        AddGrid(entryGrids[size_t(s)]);
        connect(g, &SpreadGrid::cellChanged, this, [this, s](int col, int row) { ssItiran_Change(s, col, row); });
        connect(g, &SpreadGrid::doubleClicked, this, [this, s](int col, int row) { ssItiran_DblClick(s, col, row); });
        connect(g, &SpreadGrid::leaveCell, this,
                [this, s](int, int, int newCol, int newRow, bool *cancel) { cellLeft(s, newCol, newRow, cancel); });
        connect(g, &SpreadGrid::focusGained, this, [this, s] { gridFocused(s); });
        connect(g, &SpreadGrid::topLeftChanged, this, [this] {
            if (m_sheet == 0)
                placeCodePanel(ssItiran[0]->activeCol(), ssItiran[0]->activeRow());
        });
    }

    BuildToolbar({{QStringLiteral("eigyo"), QStringLiteral("営業所"), QStringLiteral("営業所入力画面を表示します"),
                   QStringLiteral("eigyosho")},
                  {QStringLiteral("kyoka"), QStringLiteral("許可"), QStringLiteral("許可業種入力画面を表示します"),
                   QStringLiteral("kyoka")}});
    SetPageKeys({QStringLiteral("eigyo"), QStringLiteral("kyoka")});
    ShowPageWidget(m_page);
    ShowSheet(0);
    Change_OtherName();
}

frmEigyo::~frmEigyo()
{
    // The grids read the sources until they go; they go with the page, before the sources.
    for (SpreadGrid *g : ssItiran)
        g->setSource(nullptr);
}

// ----------------------------------------------------------------------------------- the sheets

void frmEigyo::InitSpread()
{
    for (SpreadGrid *g : ssItiran)
        g->setRedraw(false);
    ssItiran[0]->setSource(&m_source0);
    ssItiran[1]->setSource(&m_source1);
    layoutSheet0();
    layoutSheet1();
    for (SpreadGrid *g : ssItiran)
        g->setRedraw(true);
}

void frmEigyo::layoutSheet0()
{
    SpreadGrid *g = ssItiran[0];
    g->setMaxCols(Sheet0Cols);
    g->setMaxRows(int(gEigyoList.size()));
    g->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    g->setEnterAction(SpreadGrid::EnterAction::Right);
    g->setEditOnDoubleClick(false);
    const QString cr = QStringLiteral("\r");
    const QString headers[Sheet0Cols + 1] = {
        QString(),
        LoadResString(450),
        LoadResString(451),
        LoadResString(453) + cr + LoadResString(454) + cr + LoadResString(455),
        LoadResString(456) + cr + LoadResString(457),
        LoadResString(456) + cr + LoadResString(458),
        LoadResString(459),
        LoadResString(461),
        LoadResString(462),
        LoadResString(463),
        QString(),
        QString(),
        QString(),
    };
    for (int c = 1; c <= Sheet0Cols; ++c)
        g->setText(c, 0, headers[c]);
    static constexpr int widths[Sheet0Cols + 1] = {300, 500, 2000, 900, 900, 900, 5600, 1400, 1400, 1500, 2000, 2000, 2000};
    for (int c = 0; c <= Sheet0Cols; ++c)
        g->setColWidth(c, widths[c]);
    g->setRowHeight(0, 600);
    g->setDefaultRowHeight(360);
    for (int c = 1; c <= Sheet0Cols; ++c) {
        g->changeFormat({c, -1, c, -1}, [c](CellFormat &f) {
            if (c == 1 || c == 4 || c == 5)
                f.hAlign = HAlign::Center;
            else if (c == 3)
                f.hAlign = HAlign::Right;
        });
    }
}

void frmEigyo::layoutSheet1()
{
    SpreadGrid *g = ssItiran[1];
    const int lastCol = FirstWorkCol + 27;
    g->setColHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setMaxCols(Sheet1Cols);
    g->setMaxRows(Sheet1Rows(int(gEigyoList.size())));
    g->setEnterAction(SpreadGrid::EnterAction::Right);
    g->setEditOnDoubleClick(false);
    g->setComboButtonsAlways(false);
    g->setColWidth(1, 300);
    g->setColWidth(2, 500);
    g->setColWidth(3, 2600);
    for (int c = FirstWorkCol; c <= lastCol; ++c)
        g->setColWidth(c, 350);
    g->setDefaultRowHeight(300);
    g->setRowHeight(3, 750);

    const QRgb face = palette().color(QPalette::Button).rgb();
    auto fixed = [face](CellFormat &f) {
        f.kind = CellKind::Static;
        f.backColor = face;
        f.hAlign = HAlign::Center;
    };
    g->changeFormat({1, -1, 3, -1}, fixed);
    g->changeFormat({3, -1, 3, -1}, [](CellFormat &f) { f.hAlign = HAlign::Left; });
    g->changeFormat({FirstWorkCol, 1, lastCol, HeadingRows}, fixed);
    g->changeFormat({1, 3, lastCol, 3}, [](CellFormat &f) {
        f.wrap = true;
        f.vAlign = VAlign::Bottom;
        f.borders[BorderRight] = {true, kLineColour};
        f.borders[BorderBottom] = {true, kLineColour};
    });
    g->changeFormat({FirstWorkCol, 1, lastCol, 2},
                    [](CellFormat &f) { f.borders[BorderBottom] = {true, kLineColour}; });
    layoutOfficeRows(HeadingRows + 1, g->maxRows());
    // The cursor starts on the first office's first work type, never on a heading.
    g->setActiveCell(FirstWorkCol, HeadingRows + 1);
    // The grid has no size yet: the cell is brought into view by showing the sheet from its start.
    g->setLeftCol(1);
    g->setTopRow(1);
}

void frmEigyo::layoutOfficeRows(int firstRow, int lastRow)
{
    SpreadGrid *g = ssItiran[1];
    const int lastCol = FirstWorkCol + 27;
    for (int r = std::max(firstRow, HeadingRows + 1); r <= lastRow; ++r) {
        if (IsTradeRow(r)) {
            g->changeFormat({1, r, lastCol, r}, [](CellFormat &f) { f.borders[BorderRight] = {true, kLineColour}; });
            g->changeFormat({FirstWorkCol, r, lastCol, r}, [](CellFormat &f) {
                f.kind = CellKind::ComboEdit;
                f.items = {QStringLiteral(" "), QStringLiteral("○")};
                f.hAlign = HAlign::Center;
            });
        } else {
            g->changeFormat({1, r, lastCol, r}, [](CellFormat &f) {
                f.borders[BorderRight] = {true, kLineColour};
                f.borders[BorderBottom] = {true, kLineColour};
            });
            g->changeFormat({FirstWorkCol, r, lastCol, r}, [](CellFormat &f) {
                f.kind = CellKind::Text;
                f.maxLength = 2;
                f.hAlign = HAlign::Center;
            });
        }
    }
}

void frmEigyo::fitRows()
{
    const int offices = int(gEigyoList.size());
    if (ssItiran[0]->maxRows() != offices)
        ssItiran[0]->setMaxRows(offices);
    const int rows = Sheet1Rows(offices);
    if (ssItiran[1]->maxRows() != rows) {
        const int before = ssItiran[1]->maxRows();
        ssItiran[1]->setMaxRows(rows);
        if (rows > before)
            layoutOfficeRows(before + 1, rows);
    }
}

void frmEigyo::ShowSheet(int n)
{
    m_sheet = n;
    if (n != 0 && n != 1)
        return;
    SpreadGrid *shown = ssItiran[size_t(n)];
    ssItiran[size_t(1 - n)]->hide();
    shown->refreshView();
    shown->show();
    if (QAction *a = Button(QStringLiteral("eigyo")))
        a->setEnabled(n != 0);
    if (QAction *a = Button(QStringLiteral("kyoka")))
        a->setEnabled(n != 1);
    bubble->setVisible(n == 1);
    if (n == 0)
        placeCodePanel(shown->activeCol(), shown->activeRow());
    else
        picCode->hide();
    shown->setFocus();
}

void frmEigyo::PageButton(const QString &key)
{
    if (key == QLatin1String("eigyo"))
        ShowSheet(0);
    else if (key == QLatin1String("kyoka"))
        ShowSheet(1);
}

void frmEigyo::ReShow()
{
    // Records may have changed behind the window (the options' captions, an import).
    fitRows();
    Change_OtherName();
    ShowSheet(0);
}

bool frmEigyo::Change_OtherName()
{
    for (int i = 0; i < 3; ++i)
        ssItiran[0]->setText(10 + i, 0, gEigyoHeaderData.OtherName[size_t(i)]);
    return true;
}

bool frmEigyo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ssItiran[1]->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        int col = 0, row = 0;
        if (mouse->button() == Qt::LeftButton && ssItiran[1]->cellAt(mouse->position().toPoint(), &col, &row))
            clicked(1, col, row);
    }
    return DocumentForm::eventFilter(watched, event);
}

void frmEigyo::arrange()
{
    // The title centred in the strip, the tip beside it; the code panel follows its cell.
    QWidget *strip = m_page->strip();
    const QSize box = lblTitle->boxGeometry().size();
    lblTitle->move((strip->width() - box.width()) / 2, (strip->height() - box.height()) / 2 - PaperPage::px(30));
    static_cast<Bubble *>(bubble)->place(lblTitle->boxGeometry(), strip->width());
    if (m_sheet == 0)
        placeCodePanel(ssItiran[0]->activeCol(), ssItiran[0]->activeRow());
}

bool frmEigyo::ChangeSize()
{
    // Fonts and every width and height of both grids follow the factor; the strip keeps its size.
    setUpdatesEnabled(false);
    grid()->hide();
    for (SpreadGrid *g : ssItiran) {
        g->setRedraw(false);
        QFont f = g->font();
        f.setPointSizeF((f.pointSizeF() > 0 ? f.pointSizeF() : 9.0) * gTextZoomFactor);
        g->setFont(f);
        for (int c = 0; c <= g->maxCols(); ++c)
            g->setColWidth(c, int(std::lround(g->colWidth(c) * gTextZoomFactor)));
        for (int r = 0; r <= g->maxRows(); ++r)
            g->setRowHeight(r, int(std::lround(g->rowHeight(r) * gTextZoomFactor)));
        g->setDefaultRowHeight(int(std::lround(g->layoutModel().defaultRowHeight() * gTextZoomFactor)));
        g->setRedraw(true);
    }
    QWidget *outer = parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : this;
    mdlChangeSize::KeepFormOnScreen(outer);
    Form_Resize();
    arrange();
    grid()->show();
    setUpdatesEnabled(true);
    return true;
}

// ------------------------------------------------------------------------------------ cell events

void frmEigyo::ssItiran_Change(int sheet, int, int)
{
    if (showing())
        return;
    // The sheet's source stored the text by its column's rule already; only a store that changed an
    // office counts as a change.
    EigyoSheets::OfficeSource &source = sheet == 0 ? static_cast<EigyoSheets::OfficeSource &>(m_source0) : m_source1;
    if (source.TakeChanged())
        gDataChanged = true;
}

void frmEigyo::ssItiran_DblClick(int sheet, int col, int row)
{
    SpreadGrid *g = ssItiran[size_t(sheet)];
    if (sheet == 0) {
        if (OfficeOfSheet0Row(row, int(gEigyoList.size())) < 0)
            return;
        if (col == 3) {
            SelectCityCode(row);
            ssItiran_Change(0, col, row);
        } else if (col >= 1) {
            g->setEditMode(true);
        }
        return;
    }
    if (col < FirstWorkCol || OfficeOfSheet1Row(row, int(gEigyoList.size())) < 0)
        return;
    if (!IsAreaRow(row)) {
        g->setEditMode(true);
        return;
    }
    frmAreaCode picker(this);
    platform::execModal(picker);
    if (picker.Code().isEmpty())
        return;
    g->setText(col, row, picker.Code());
    ssItiran_Change(1, col, row);
}

void frmEigyo::SelectCityCode(int row)
{
    SpreadGrid *g = ssItiran[0];
    const auto choice = frmSelectAddress::ChooseCityCode(this, g->text(3, row));
    if (!choice)
        return;
    g->setText(3, row, choice->code);
    if (g->text(6, row).isEmpty()) {
        QString address, prefecture, municipality;
        if (mdlCityCode::ConvertCityCodeToAddress(choice->code, address, prefecture, municipality)) {
            g->setText(6, row, address);
            ssItiran_Change(0, 6, row);
        }
    }
}

void frmEigyo::clicked(int sheet, int col, int row)
{
    if (sheet != 1 || row < 1)
        return;
    setRowTools(row > HeadingRows);
    const int office = OfficeOfSheet1Row(row, int(gEigyoList.size()));
    if (col == 1 && office >= 0)
        ssItiran[1]->setSelection({1, TradeRow(office), Sheet1Cols, AreaRow(office)});
}

void frmEigyo::cellLeft(int sheet, int newCol, int newRow, bool *cancel)
{
    if (*cancel)
        return;
    if (sheet == 0) {
        placeCodePanel(newCol, newRow);
        return;
    }
    enableTools({"IDM_MNUEDIT", "IDM_MNUINSERT"}, true);
}

void frmEigyo::AfterActivate()
{
    // Brought to the front with a sheet holding the keyboard (as it opens): its tools come back after
    // the activation reset them.
    if (entryGrids[size_t(m_sheet)]->isActive())
        gridFocused(m_sheet);
}

void frmEigyo::gridFocused(int sheet)
{
    setRowTools(true);
    if (ssActTlb *tools = mdlControlform::MainTools())
        tools->setEnabled(QStringLiteral("IDM_MNUEDITALL"), sheet == 0);
    SpreadGrid *g = ssItiran[size_t(sheet)];
    ShowHint(HintId(sheet, g->activeCol(), g->activeRow()));
}

void frmEigyo::setRowTools(bool on)
{
    m_rowToolsOn = on;
    enableTools({"IDM_MNUEDITDELROW", "IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUPOPROW", "IDM_MNUINSADDROW"}, on);
}

bool frmEigyo::steer(int sheet, int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    const int offices = int(gEigyoList.size());
    const KeyResult r = sheet == 0 ? Sheet0Key(key, modifiers, col, row, offices)
                                   : Sheet1Key(key, modifiers, col, row, offices);
    switch (r.action) {
    case KeyAction::Default:
        return false;
    case KeyAction::MoveTo:
        entryGrids[size_t(sheet)]->MoveTo(r.col, r.row);
        break;
    case KeyAction::Stay:
        break;
    case KeyAction::ToSheet1:
        ShowSheet(1);
        entryGrids[1]->MoveTo(FirstWorkCol, HeadingRows + 1);
        break;
    case KeyAction::ToSheet0:
        ShowSheet(0);
        entryGrids[0]->MoveTo(Sheet0Cols, offices);
        break;
    case KeyAction::NextDocument:
        mdlControlform::ShowDocumentForm(DocumentIndex + 1);
        return true;
    case KeyAction::StartEdit:
        ssItiran[size_t(sheet)]->setEditMode(true);
        break;
    case KeyAction::Delete:
        fncDelete();
        break;
    case KeyAction::Pick:
        // The code picker of the cell, as the コード選択... button and a double-click bring it up: the
        // municipality codes on sheet 0, the sales areas on sheet 1.
        if (sheet == 0)
            cmdCode_Press();
        else
            ssItiran_DblClick(sheet, col, row);
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------- the code button

void frmEigyo::placeCodePanel(int col, int row)
{
    SpreadGrid *g = ssItiran[0];
    const QRect cell = g->cellRect(col, row);
    if (m_sheet != 0 || col != 3 || cell.isEmpty()) {
        picCode->hide();
        return;
    }
    const QPoint topLeft = g->viewport()->mapTo(m_page, QPoint(cell.right() + 1 + PaperPage::px(40), cell.top()));
    picCode->move(topLeft);
    picCode->raise();
    picCode->show();
}

void frmEigyo::cmdCode_Press()
{
    ssItiran[0]->setFocus();
    ssItiran_DblClick(0, ssItiran[0]->activeCol(), ssItiran[0]->activeRow());
    picCode->hide();
}

// ------------------------------------------------------------------------------- row commands

EigyoSheets::OfficeSpan frmEigyo::selectedOffices() const
{
    SpreadGrid *g = grid();
    int row1 = g->activeRow(), row2 = row1;
    if (g->isBlockSelected()) {
        const Block b = g->selectedBlock();
        if (b.wholeCols()) {
            row1 = 1;
            row2 = g->maxRows();
        } else {
            row1 = std::min(b.row1, b.row2);
            row2 = std::max(b.row1, b.row2);
        }
    }
    return OfficesOfRows(m_sheet, row1, row2, int(gEigyoList.size()));
}

void frmEigyo::refocus()
{
    grid()->setFocus();
}

bool frmEigyo::InsertRow()
{
    entryGrids[size_t(m_sheet)]->Commit();
    const OfficeSpan span = selectedOffices();
    if (span.empty()) {
        refocus();
        return true;
    }
    if (!InsertOffices(gRecordSet, span.first, span.count())) {
        platform::MsgBox(InsertRefusal(), platform::vbExclamation);
        refocus();
        return true;
    }
    const int offices = int(gEigyoList.size());
    ssItiran[0]->setMaxRows(offices);
    ssItiran[0]->insertRows(span.first + 1, span.count());
    ssItiran[1]->setMaxRows(Sheet1Rows(offices));
    ssItiran[1]->insertRows(TradeRow(span.first), 2 * span.count());
    layoutOfficeRows(TradeRow(span.first), AreaRow(span.last));
    gDataChanged = true;
    grid()->refreshView();
    refocus();
    return true;
}

bool frmEigyo::AddRow()
{
    entryGrids[size_t(m_sheet)]->Commit();
    int count = 1;
    if (grid()->isBlockSelected()) {
        const OfficeSpan span = selectedOffices();
        count = std::max(span.count(), 1);
    }
    if (!AddOffices(gRecordSet, count)) {
        platform::MsgBox(AddRefusal(), platform::vbExclamation);
        refocus();
        return true;
    }
    fitRows();
    gDataChanged = true;
    grid()->refreshView();
    refocus();
    return true;
}

bool frmEigyo::DeleteRow()
{
    entryGrids[size_t(m_sheet)]->Commit();
    const OfficeSpan span = selectedOffices();
    if (span.empty()) {
        refocus();
        return true;
    }
    // The list keeps at least one office: a delete of every office is refused whole.
    if (span.count() >= int(gEigyoList.size())) {
        platform::MsgBox(DeleteRefusal(), platform::vbExclamation);
        refocus();
        return true;
    }
    if (platform::MsgBox(DeleteQuestion(span.first + 1, span.last + 1), platform::vbExclamation + platform::vbOKCancel)
        != platform::vbOK) {
        refocus();
        return true;
    }
    DeleteOffices(gRecordSet, span.first, span.count());
    const int offices = int(gEigyoList.size());
    ssItiran[0]->deleteRows(span.first + 1, span.count());
    ssItiran[0]->setMaxRows(offices);
    ssItiran[1]->deleteRows(TradeRow(span.first), 2 * span.count());
    ssItiran[1]->setMaxRows(Sheet1Rows(offices));
    gDataChanged = true;
    grid()->refreshView();
    refocus();
    return true;
}

// ---------------------------------------------------------------------------------- clipboard

bool frmEigyo::fncCopy()
{
    entryGrids[size_t(m_sheet)]->Copy();
    return true;
}

bool frmEigyo::fncCut()
{
    entryGrids[size_t(m_sheet)]->Cut();
    return true;
}

bool frmEigyo::fncPaste()
{
    entryGrids[size_t(m_sheet)]->Paste();
    return true;
}

bool frmEigyo::fncDelete()
{
    entryGrids[size_t(m_sheet)]->Delete();
    return true;
}

bool frmEigyo::SelectAll()
{
    SpreadGrid *g = ssItiran[0];
    g->setSelection({1, 1, g->maxCols(), g->maxRows()});
    return true;
}
