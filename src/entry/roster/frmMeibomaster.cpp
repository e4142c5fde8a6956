/*
 * Edits the staff roster in one spreadsheet grid whose cells come from m_cells, with a caption row
 * above the data rows, and keeps the grid's row count at gMeiboCount + 1 through setRowCount. A
 * filter combo sets m_filterMark: below zero every member shows and rows can be added, inserted,
 * deleted and sorted from the menu, otherwise only the filtered members show and those commands
 * are switched off. Date, qualification, work-type and dedicated-engineer cells open pickers from
 * a double-click, a floating select button or keys, and copy, cut, delete and paste go through the
 * window's own functions. Stores raise gDataChanged, and each activation of the subwindow
 * refreshes tools, rows and combo lists.
 */
#include "entry/roster/frmMeibomaster.h"

#include "data/basShokuin.h"
#include "data/frmSort.h"
#include "data/mdlMaster.h"
#include "entry/common/EntryGrid.h"
#include "entry/roster/RosterEditors.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "platform/Prompts.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/wrappers/FontMapping.h"
#include "resources/StringTable.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/ToolIcons.h"
#include "shell/basInputDate.h"
#include "shell/basMenuStatus.h"
#include "shell/frmInputDate.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <cmath>

using namespace mdlMeiboGrid;
using platform::SpreadGrid;
namespace grid = platform::grid;

namespace {

// Columns run 1..kLastCol, and column 0 is the row header, so the per-column loops below stop at
// kLastCol inclusive.
constexpr int kLastCol = ColCount;
// The tag handed to mdlControlform::setFormTag when the window is built.
const char *const kTag = "MEIBOMASTER";

// Twips of the window's own controls at the screen's resolution.
int px(const QWidget *w, int twips) { return int(std::lround(twips * w->logicalDpiX() / 1440.0)); }

// The colour is read from the application palette each time a format is applied, so grid colours
// follow the palette in force at that moment.
QRgb role(QPalette::ColorRole r) { return QApplication::palette().color(r).rgb(); }

// How the cells of a column take input: the rows that exist when the window opens, and the rows
// added or inserted while it is open.
void openingCell(int col, grid::CellFormat &f)
{
    using grid::CellKind;
    using grid::CharSet;
    using grid::HAlign;
    // Every call starts from the same defaults: free text of any characters, left-aligned, 120
    // characters, unlocked, no back colour. The switch then overrides by column and returns, so
    // only columns it does not name reach the range checks at the end.
    f.kind = CellKind::Text;
    f.charSet = CharSet::Any;
    f.items.clear();
    f.hAlign = HAlign::Left;
    f.maxLength = 120;
    f.locked = false;
    f.backColor = 0;
    switch (col) {
    // Staff numbers are right-aligned text of ten characters in the rows that exist at opening;
    // rows added later make this column an integer cell (see addedCell).
    case ColNo: f.maxLength = 10; f.hAlign = HAlign::Right; return;
    case ColSei: case ColMei: f.maxLength = 10; return;
    case ColSeiKana: case ColMeiKana: case ColSikakuNo: f.maxLength = 20; return;
    // The dedicated-engineer cell takes no typing: it is locked, and with the grid protected its
    // value changes only through the Sennin picker.
    case ColSennin:
        f.locked = true;
        f.hAlign = HAlign::Center;
        f.backColor = role(QPalette::ToolTipBase);
        return;
    // Combo cells reset maxLength to 0 instead of keeping the 120 default.
    case ColSex:
        f.kind = CellKind::ComboEdit;
        f.items = {QStringLiteral("男"), QStringLiteral("女")};
        f.maxLength = 0;
        return;
    case ColTitle: f.kind = CellKind::ComboEdit; return;
    case ColEigyosyo: f.maxLength = 50; return;
    case ColJokin:
        f.kind = CellKind::ComboList;
        // A list-only combo: the first entry is a single space, followed by two resource strings.
        f.items = {QStringLiteral(" "), LoadResString(780), LoadResString(781)};
        f.maxLength = 0;
        return;
    default: break;
    }
    // Date columns are tested first, so a date column inside any of the ranges below still gets
    // the date format.
    if (PickerOf(col) == Picker::Date) {
        f.maxLength = 20;
        f.hAlign = HAlign::Center;
    } else if (col >= ColSikakuFirst && col <= ColGyosyuLast) {
        // One range covers qualification and work-type columns; a qualification column (up to
        // ColSikakuLast) takes three digits, a later work-type column two.
        f.maxLength = col <= ColSikakuLast ? 3 : 2;
        f.charSet = CharSet::Digits;
        f.hAlign = HAlign::Center;
    } else if (col >= ColKeikenFirst && col <= ColKeikenLast) {
        f.maxLength = 2;
        f.charSet = CharSet::Digits;
    } else if (BunruiOfColumn(col) >= 0) {
        f.kind = CellKind::CheckBox;
        f.hAlign = HAlign::Center;
        f.maxLength = 0;
    }
}

// Rows added or inserted while the window is open start from the opening format and then get wider
// limits and other cell kinds, so old and new rows of one column can differ.
void addedCell(int col, grid::CellFormat &f, const QStringList &titles)
{
    using grid::CellKind;
    using grid::HAlign;
    openingCell(col, f);
    switch (col) {
    // In new rows the staff number is an integer between 0 and 9999 rather than ten characters of
    // text.
    case ColNo: f.kind = CellKind::Integer; f.intMin = 0; f.intMax = 9999; return;
    case ColSei: case ColMei: case ColSchool: case ColGakka: f.maxLength = 40; return;
    case ColSeiKana: case ColMeiKana: f.maxLength = 80; return;
    case ColSikakuNo: f.charSet = grid::CharSet::AlphaNumeric; f.hAlign = HAlign::Right; return;
    // New rows get the master's job titles in both the title and the job-type combo; for the
    // opening rows InitComboList fills only the title column.
    case ColTitle: case ColSyokusyu: f.kind = CellKind::ComboEdit; f.items = titles; f.maxLength = 0; return;
    case ColKeireki: case ColAddress: f.maxLength = 100; return;
    case ColBiko: f.maxLength = 200; return;
    // The office column becomes an editable combo with no items, so its list starts empty.
    case ColEigyosyo: f.kind = CellKind::ComboEdit; f.items.clear(); f.maxLength = 0; return;
    default: break;
    }
    // License columns that are not dates widen to 100 characters; date license columns keep the
    // date format from openingCell.
    if (col >= ColMenkyoFirst && col <= ColMenkyoLast && PickerOf(col) != Picker::Date)
        f.maxLength = 100;
    else if (col >= ColKeikenFirst && col <= ColKeikenLast) {
        f.kind = CellKind::Integer;
        f.intMin = 0;
        // The experience columns come in pairs: the first of each pair takes 0 to 99, the second 0
        // to 11 (ColKeikenFirst + 1 gives 11).
        f.intMax = (col - ColKeikenFirst) % 2 == 0 ? 99 : 11;
    } else if (col >= ColOther9 && col <= kLastCol)
        f.maxLength = 240;
}

// The master list comes as one tab-separated string; empty pieces are dropped, so "a\t\tb" yields
// two titles.
QStringList jobTitles() { return mdlMaster::GetSyokuList().split(u'\t', Qt::SkipEmptyParts); }

}  // namespace

// ------------------------------------------------------------------------------------------ load

frmMeibomaster::frmMeibomaster(QWidget *parent) : QWidget(parent)
{
    // Kept alive for the whole constructor, as in the other long operations of this window.
    Hourglass wait;
    setObjectName(QStringLiteral("frmMeibomaster"));
    // A single-shot 100 ms timer; each active-cell move or scroll calls start again, which
    // restarts the interval, so the select button is placed once after a burst of moves.
    timButtonShow = new QTimer(this);
    timButtonShow->setObjectName(QStringLiteral("timButtonShow"));
    timButtonShow->setSingleShot(true);
    timButtonShow->setInterval(100);
    connect(timButtonShow, &QTimer::timeout, this, &frmMeibomaster::timButtonShow_Timer);

    mdlControlform::setFormTag(this, QString::fromLatin1(kTag));
    setWindowTitle(QStringLiteral("データ入力 - ") + LoadResString(20));
    setWindowIcon(ToolIcons::icon(QStringLiteral("pen")));

    // picTop is the title strip: Shp2, created first and so stacked below Shp1, is the black
    // shadow offset behind the yellow title box.
    picTop = new QWidget(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    Shp2 = new QFrame(picTop);
    Shp2->setStyleSheet(QStringLiteral("background: black;"));
    Shp1 = new QFrame(picTop);
    Shp1->setObjectName(QStringLiteral("Shp1"));
    Shp1->setStyleSheet(QStringLiteral("QFrame#Shp1 { background: #FFFFE0; border: 1px solid black; }"));
    lblTitle = new QLabel(LoadResString(20), Shp1);
    QFont titleFont(FontMapping::familyFor(QStringLiteral("ＭＳ ゴシック")));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));

    // The grid is created before the toolbar so buildGrid can use it, and its font is set before
    // buildGrid measures column and caption sizes from it.
    ssMeibo = new SpreadGrid(this);
    ssMeibo->setObjectName(QStringLiteral("ssMeibo"));
    QFont gridFont(FontMapping::familyFor(QStringLiteral("ＭＳ Ｐゴシック")));
    gridFont.setPointSizeF(8.25);
    ssMeibo->setFont(gridFont);

    // The hint promises Shift+Insert, which keyDown turns into AddRow.
    picInfo = new QLabel(QStringLiteral("Shift + Insertキーで行の追加が可能です"), this);
    picInfo->setObjectName(QStringLiteral("picInfo"));
    picInfo->setFrameShape(QFrame::Panel);
    picInfo->setFrameShadow(QFrame::Sunken);
    picInfo->setMargin(2);

    // The select button's holder stays hidden until timButtonShow_Timer places it beside a picker
    // cell; NoFocus on the button lets a click leave the keyboard in the grid.
    picSelectButton = new QWidget(this);
    picSelectButton->setObjectName(QStringLiteral("picSelectButton"));
    cmdSelectButton = new QPushButton(QStringLiteral("コード選択..."), picSelectButton);
    cmdSelectButton->setObjectName(QStringLiteral("cmdSelectButton"));
    cmdSelectButton->setFocusPolicy(Qt::NoFocus);
    connect(cmdSelectButton, &QPushButton::clicked, this, &frmMeibomaster::cmdSelectButton_Click);
    picSelectButton->hide();

    // A blue vertical line that PlaceLine sets just right of column 3, the edge of the frozen
    // columns.
    picLine = new QFrame(this);
    picLine->setObjectName(QStringLiteral("picLine"));
    picLine->setStyleSheet(QStringLiteral("background: blue;"));
    picLine->hide();

    // The toolbar comes first because setTabOrder and Change_OtherName below need cboBunrui.
    buildToolbar();
    buildGrid();

    // Every stored cell goes through cellStored, which raises gDataChanged for rows that have a
    // record.
    connect(ssMeibo, &SpreadGrid::cellChanged, this, &frmMeibomaster::cellStored);
    // Clicks on the caption row change nothing; other clicks refresh the edit tools without the
    // page and sort tools and show or clear the row hint.
    connect(ssMeibo, &SpreadGrid::clicked, this, [this](int col, int row) {
        if (row == CaptionRow)
            return;
        gridFocusTools(false);
        if (row >= FirstDataRow)
            showRowHint(row);
        else
            clearRowHint();
    });
    // A move whose target row is the caption row or above is cancelled, so once in the data the
    // active cell never returns to the captions.
    connect(ssMeibo, &SpreadGrid::leaveCell, this, [this](int, int, int col, int row, bool *cancel) {
        if (row <= CaptionRow) {
            *cancel = true;
            return;
        }
        activeCellMoved(col, row);
    });
    // Focus coming back restores the full tool set, the row hint and the input-method state the
    // active column asks for.
    connect(ssMeibo, &SpreadGrid::focusGained, this, [this] {
        gridFocusTools(true);
        showRowHint(ssMeibo->activeRow());
        const auto ime = mdlIMEMode::SettingFor(ImeModeOf(ssMeibo->activeCol()));
        if (ime)
            ssMeibo->setInputMethodOn(ime->enabled);
    });
    connect(ssMeibo, &SpreadGrid::focusLost, this, &frmMeibomaster::gridFocusLost);
    // A drop-down with no items, such as the office combo of a new row, explains itself on the
    // frame's status bar instead.
    connect(ssMeibo, &SpreadGrid::listEmpty, this, [](int col, int) {
        if (MDIMain *frame = mdlControlform::gMainForm)
            frame->stBarMain()->showMessage(EmptyListHint(col));
    });
    connect(ssMeibo, &SpreadGrid::keyDown, this, &frmMeibomaster::keyDown);
    connect(ssMeibo, &SpreadGrid::keyPress, this, &frmMeibomaster::keyPress);
    connect(ssMeibo, &SpreadGrid::blockSelected, this, &frmMeibomaster::blockSelected);
    connect(ssMeibo, &SpreadGrid::doubleClicked, this, &frmMeibomaster::ssMeibo_DblClick);
    connect(ssMeibo, &SpreadGrid::rightClicked, this, &frmMeibomaster::rightClicked);
    // Column width and row height changes move the frozen-column line along.
    connect(ssMeibo, &SpreadGrid::columnWidthChanged, this, &frmMeibomaster::PlaceLine);
    connect(ssMeibo, &SpreadGrid::rowHeightChanged, this, &frmMeibomaster::PlaceLine);
    // Scrolling moves the active cell on screen, so the select button is placed again after the
    // timer and the line is redrawn.
    connect(ssMeibo, &SpreadGrid::topLeftChanged, this, [this] {
        timButtonShow->start();
        PlaceLine();
    });

    // Tab goes from the filter combo into the grid.
    setTabOrder(cboBunrui, ssMeibo);
    // This fills the captions and the filter combo and, through cboBunrui_Click, shows the rows
    // for the first time.
    Change_OtherName();
    // Cleared so that the first Form_Activate opens the single-record editor once.
    mboolSingleShown = false;
    if (const auto ime = mdlIMEMode::SettingFor(mdlIMEMode::ImeDisable))
        ssMeibo->setInputMethodOn(ime->enabled);
    ssMeibo->setFocus();
    // 15000 by 9000 twips at the screen's resolution, then the controls are laid out for that
    // size.
    resize(px(this, 15000), px(this, 9000));
    arrange();
}

frmMeibomaster::~frmMeibomaster() = default;

void frmMeibomaster::buildToolbar()
{
    tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlb->setIconSize(QSize(24, 24));
    tlbClose = tlb->addAction(ToolIcons::icon(QStringLiteral("close")), QStringLiteral("閉じる"));
    tlbClose->setObjectName(QStringLiteral("close"));
    tlbClose->setToolTip(QStringLiteral("画面を閉じます"));
    // Closing goes through mdlControlform::UnloadForm rather than close() directly.
    connect(tlbClose, &QAction::triggered, this, [this] { mdlControlform::UnloadForm(this); });
    tlb->addSeparator();
    tlbSingle = tlb->addAction(ToolIcons::icon(QStringLiteral("single")), QStringLiteral("単票入力"));
    tlbSingle->setObjectName(QStringLiteral("single"));
    tlbSingle->setToolTip(QStringLiteral("職員名簿を単票入力します"));
    connect(tlbSingle, &QAction::triggered, this, &frmMeibomaster::ShowSingleMeibo);
    tlb->addSeparator();

    // The label and combo sit in one frame so the toolbar holds them as a single widget; the
    // label's buddy lets Alt+B reach the combo.
    fra = new QFrame(tlb);
    fra->setObjectName(QStringLiteral("fra"));
    lblBunrui = new QLabel(QStringLiteral("分類が次の職員だけ表示(&B):"), fra);
    cboBunrui = new QComboBox(fra);
    cboBunrui->setObjectName(QStringLiteral("cboBunrui"));
    cboBunrui->setMinimumContentsLength(8);
    lblBunrui->setBuddy(cboBunrui);
    auto *row = new QHBoxLayout(fra);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(lblBunrui);
    row->addWidget(cboBunrui);
    QAction *placeholder = tlb->addWidget(fra);
    placeholder->setObjectName(QStringLiteral("cboBun"));
    // Any index change runs the filter, including setCurrentIndex(0) in ShowSingleMeibo;
    // Change_OtherName blocks this while it refills the combo and then calls it once.
    connect(cboBunrui, &QComboBox::currentIndexChanged, this, [this] { cboBunrui_Click(); });
}

void frmMeibomaster::buildGrid()
{
    SpreadGrid &g = *ssMeibo;
    // Drawing stays off until every format below is applied, then comes back on at the end.
    g.setRedraw(false);
    // The grid reads and writes its cells through m_cells; RowHint, the pickers and the filter use
    // the same object.
    g.setSource(&m_cells);
    g.setRecordKeeper(EntryGrid::KeepRecords([this] { ssMeibo->refreshView(); }));
    g.setMaxCols(kLastCol);
    // Set one row above the final count first; setRowCount below brings it to gMeiboCount + 1.
    g.setMaxRows(gMeiboCount + 2);
    g.setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    g.setRowHeaderMode(SpreadGrid::HeaderMode::Numbers);
    // Row numbers show one less than the grid row, as RowHint and DeleteRow's messages also
    // subtract one; row 5 shows as 4.
    g.setRowNumberOffset(-1);
    g.setDefaultRowHeight(300);
    // Three caption lines, whatever the font's line spacing.
    const int captionLines = g.pixelsToTwips(3 * QFontMetrics(g.font()).lineSpacing() + 4);
    // The caption row is at least 660 twips, taller when three lines of the grid font plus 4
    // pixels need more.
    g.setRowHeight(CaptionRow, std::max(660, captionLines));
    // Row 0 is a thin 200-twip row above the caption row.
    g.setRowHeight(0, 200);
    for (int c = 0; c <= kLastCol; ++c)
        g.setColWidth(c, ColumnWidth(c));
    // Numbers are never cut: the row numbers up to 10,000 and staff numbers of ten digits fit.
    const QFontMetrics digits(g.font());
    // The width in twips of n zeros in the grid font plus 12 pixels; column 0 fits five digits,
    // enough for row number 10000.
    const auto fitting = [&](int chars) { return g.pixelsToTwips(digits.horizontalAdvance(QString(chars, u'0')) + 12); };
    g.setColWidth(0, std::max(ColumnWidth(0), fitting(5)));
    g.setColWidth(ColNo, std::max(ColumnWidth(ColNo), fitting(10)));
    {
        // 性別 is edited in a drop-down box: 男 or 女 shows whole beside the box's button.
        QComboBox probe;
        probe.setFont(g.font());
        probe.setEditable(true);
        probe.addItems({QStringLiteral("男"), QStringLiteral("女")});
        g.setColWidth(ColSex, std::max(ColumnWidth(ColSex), g.pixelsToTwips(probe.sizeHint().width())));
    }
    // Combo buttons are not drawn on every cell, only as the grid shows them for the active one.
    g.setComboButtonsAlways(false);

    // Rows -1 apply the opening format to whole columns; rows added later are reformatted by
    // formatNewRows.
    for (int c = 1; c <= kLastCol; ++c)
        g.changeFormat({c, -1, c, -1}, [c](grid::CellFormat &f) { openingCell(c, f); });
    // Every way in keeps what the columns store: their digits, no more characters than their fields
    // keep, and a pasted text the store would empty, cut or change (a date that is no date, a number
    // too long) leaves its cell alone. A number, code or date is pasted whole or not at all.
    g.setInputRule([](int col, int, QChar c) { return TakesCharacter(col, c); },
                   [](int col, int) { return StoredLength(col); });
    g.setStoreRule([](int col, int, const QString &text) { return Takes(col, text); });
    // Tells the grid which columns hold values, using HoldsValue.
    g.setValueKinds(EntryGrid::ValuesIn(HoldsValue));
    // Separators: a dark line left of every column but the first, the fourth (after the frozen
    // columns' own edge) excepted; inside the captions that span several columns it takes the
    // caption's colour, so that each group reads as one caption.
    const QRgb dark = role(QPalette::WindowText);
    const QRgb face = role(QPalette::Button);
    for (int c = 2; c <= kLastCol; ++c) {
        if (c == 4)
            continue;
        g.changeFormat({c, -1, c, -1}, [dark](grid::CellFormat &f) {
            f.borders[grid::BorderLeft] = grid::Border{true, dark};
        });
    }
    // The caption row becomes wrapped, centred static text on the button colour, across all
    // columns.
    g.changeFormat({1, CaptionRow, kLastCol, CaptionRow}, [face](grid::CellFormat &f) {
        f.kind = grid::CellKind::Static;
        f.wrap = true;
        f.hAlign = grid::HAlign::Center;
        f.vAlign = grid::VAlign::Center;
        f.backColor = face;
        f.locked = false;
    });
    // A fixed list of column numbers inside multi-column caption groups; it has to follow any
    // change in the column order.
    auto inner = [](int c) {
        return c == 3 || c == 5 || (c >= 9 && c <= 17) || c == 19 || c == 25 || (c >= 27 && c <= 35) ||
               (c >= 38 && c <= 40) || (c >= 44 && c <= 51);
    };
    for (int c = 2; c <= kLastCol; ++c)
        if (inner(c))
            g.changeFormat({c, CaptionRow, c, CaptionRow}, [face](grid::CellFormat &f) {
                f.borders[grid::BorderLeft] = grid::Border{true, face};
            });
    // Within the work-type caption group the first column's caption is right-aligned and the last
    // one's left-aligned.
    g.changeFormat({ColGyosyuFirst, CaptionRow, ColGyosyuFirst, CaptionRow},
                   [](grid::CellFormat &f) { f.hAlign = grid::HAlign::Right; });
    g.changeFormat({ColGyosyuLast, CaptionRow, ColGyosyuLast, CaptionRow},
                   [](grid::CellFormat &f) { f.hAlign = grid::HAlign::Left; });
    // Protection makes locked cells, the dedicated-engineer column, refuse edits.
    g.setProtected(true);

    applyCaptions();
    setRowCount();
    // Captions and the first three columns stay in place while scrolling; PlaceLine draws its line
    // at the edge of those three columns.
    g.setFrozenRows(CaptionRow);
    g.setFrozenCols(3);
    // Starts on the caption row; showView moves the active cell to the first data row when any row
    // shows.
    g.setActiveCell(1, CaptionRow);
    g.setRedraw(true);
}

void frmMeibomaster::applyCaptions()
{
    // Captions depend on the user's free column names and category names, so Change_OtherName runs
    // this again when they change.
    for (int c = 1; c <= kLastCol; ++c)
        m_cells.setCaption(c, Caption(c, gMeiboOtherNames, gMeiboBunruiNames));
    ssMeibo->refreshView();
}

void frmMeibomaster::setRowCount()
{
    // The grid keeps one row per member plus one: maxRows equals gMeiboCount + 1. It is reset only
    // when it differs.
    if (ssMeibo->maxRows() != gMeiboCount + 1)
        ssMeibo->setMaxRows(gMeiboCount + 1);
}

bool frmMeibomaster::event(QEvent *e)
{
    // The window learns that it became the frame's active child from its subwindow.
    if (e->type() == QEvent::ParentChange && !m_watchingActivation) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            m_watchingActivation = true;
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Only the change from inactive to active runs Form_Activate, not every state
                // change of the subwindow.
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    Form_Activate();
            });
        }
    }
    return QWidget::event(e);
}

bool frmMeibomaster::setMenuSide(bool)
{
    // The roster needs the whole width: it stays maximized whatever the navigator's place.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
    return true;
}

// ------------------------------------------------------------------------------------- activation

void frmMeibomaster::Form_Activate()
{
    // Entering this mode resets the main tools; the calls below turn the roster's tools back on.
    basMenuStatus::SetMenuMode(MenuModeEntry);
    frameCommands::navigator().SyncDataList(10);
    // Sorting is offered only in the unfiltered view.
    if (m_filterMark < 0)
        for (const char *id : {"IDM_MNUTOOLSORT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC"})
            setTool(id, true);
    // An import or an editor may have changed the number of staff meanwhile.
    if (ssMeibo->maxRows() != gMeiboCount + 1 || (m_filterMark < 0 && m_cells.ShownRows() != gMeiboCount))
        DisPlayData();
    // Job titles are re-read from the master on each activation, so title lists follow master
    // edits.
    InitComboList();
    PlaceLine();
    // Brought to the front with the grid holding the keyboard (as it opens): the grid's tools come back
    // after the menu mode above reset them.
    if (QWidget *focus = focusWidget(); focus && (focus == ssMeibo || ssMeibo->isAncestorOf(focus)))
        gridFocusTools(true);
    // Only the first activation opens the single-record editor.
    if (!mboolSingleShown) {
        mboolSingleShown = true;
        ShowSingleMeibo();
    }
}

void frmMeibomaster::setTool(const char *id, bool enabled)
{
    // Without the main toolbar object this does nothing.
    if (ssActTlb *tools = mdlControlform::MainTools())
        tools->setEnabled(QString::fromLatin1(id), enabled);
}

void frmMeibomaster::gridFocusTools(bool withPageAndSort)
{
    // Undo tools follow the grid's own undo state even when there are no data rows.
    basMenuStatus::FollowGridUndo(*ssMeibo);
    if (ssMeibo->maxRows() < FirstDataRow)
        return;
    basMenuStatus::EnableEditTools(true);
    // Only the focus-gained path passes true, switching off page insertion and, when unfiltered,
    // switching on sorting.
    if (withPageAndSort) {
        setTool("IDM_MNUINSPAGE", false);
        setTool("IDM_MNUINSADDPAGE", false);
    }
    // Row deletion is switched off first and back on only unfiltered with at least two members,
    // because DeleteRow never removes the last member.
    setTool("IDM_MNUEDITDELROW", false);
    if (m_filterMark < 0) {
        setTool("IDM_MNUEDITDELROW", gMeiboCount >= 2);
        for (const char *id : {"IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"})
            setTool(id, true);
        if (withPageAndSort)
            for (const char *id : {"IDM_MNUTOOLSORT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC"})
                setTool(id, true);
    } else {
        for (const char *id : {"IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"})
            setTool(id, false);
    }
}

void frmMeibomaster::gridFocusLost()
{
    MDIMain *frame = mdlControlform::gMainForm;
    // Tools are switched off only while this window is the frame's active form, so losing focus to
    // another window leaves that window's tools alone.
    if (frame && frame->ActiveForm() == this) {
        basMenuStatus::EnableEditTools(false);
        for (const char *id : {"IDM_MNUINSERT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC"})
            setTool(id, false);
    }
    clearRowHint();
    // The select button stays up only while it holds the keyboard focus itself.
    if (QApplication::focusWidget() != cmdSelectButton)
        picSelectButton->hide();
}

void frmMeibomaster::activeCellMoved(int col, int row)
{
    gridFocusTools(false);
    // Selection tools go off and their popup entries are hidden on every move of the active cell.
    for (const char *id : {"IDM_MNUTOOLSELSIKAKU", "IDM_MNUTOOLSELCODE", "IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE"})
        setTool(id, false);
    if (ssActTlb *tools = mdlControlform::MainTools())
        for (const char *id : {"IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE"})
            if (QAction *a = tools->action(QString::fromLatin1(id)))
                a->setVisible(false);
    showRowHint(row);
    // The input method follows the new column, and its hints too when the setting carries them.
    if (const auto ime = mdlIMEMode::SettingFor(ImeModeOf(col))) {
        ssMeibo->setInputMethodOn(ime->enabled);
        if (ime->setsHints)
            ssMeibo->setInputMethodHints(ime->hints);
    }
    // An empty caption means the column has no picker, so no button shows.
    const QString caption = SelectButtonCaption(col);
    if (caption.isEmpty()) {
        picSelectButton->hide();
    } else {
        cmdSelectButton->setText(caption);
        // The dedicated-engineer tooltip names F4 and Space as well, matching PickerKey.
        cmdSelectButton->setToolTip(col == ColSennin ? QStringLiteral("F4キー、スペースキー、Alt+↓キーでも開けます")
                                                     : QStringLiteral("Alt+↓キーでも開けます"));
        // The button is placed by the timer once the move has settled, not here.
        timButtonShow->start();
    }
}

// ------------------------------------------------------------------------------------- row hint

QString frmMeibomaster::RowHint(int row) const
{
    // The line number is the grid row minus one, as on the row headers; row 5 of "山田" "太郎" reads
    // 4行目, 氏名 山田 太郎.
    return QStringLiteral("選択している行：") + QString::number(row - 1) + QStringLiteral("行目　氏名：") +
           m_cells.text(ColSei, row) + QStringLiteral(" ") + m_cells.text(ColMei, row);
}

void frmMeibomaster::showRowHint(int row)
{
    MDIMain *frame = mdlControlform::gMainForm;
    if (!frame)
        return;
    // Rows above the data clear the status bar rather than showing a hint.
    if (row < FirstDataRow)
        frame->stBarMain()->clearMessage();
    else
        frame->stBarMain()->showMessage(RowHint(row));
}

void frmMeibomaster::clearRowHint()
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->clearMessage();
}

// ---------------------------------------------------------------------------------------- layout

void frmMeibomaster::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A minimized window skips the layout.
    if (!isMinimized())
        arrange();
}

void frmMeibomaster::arrange()
{
    // The title strip is hidden while its children move and shown again once they are in place.
    picTop->hide();
    const int toolbarHeight = tlb->sizeHint().height();
    tlb->setGeometry(0, 0, width(), toolbarHeight);
    // The title strip is 600 twips high, directly under the toolbar.
    const int topHeight = px(this, 600);
    picTop->setGeometry(0, toolbarHeight, width(), topHeight);
    const QSize title = lblTitle->sizeHint();
    const int boxW = title.width() + px(this, 600);
    // The title box is the label plus margins, but never taller than the strip less 150 twips.
    const int boxH = std::min(title.height() + px(this, 120), topHeight - px(this, 150));
    const int shadow = px(this, 75);
    // The box is centred across the width and, counting its shadow, in the strip's height; Shp2
    // sits the shadow's size lower and to the right.
    Shp1->setGeometry((width() - boxW) / 2, (topHeight - boxH - shadow) / 2, boxW, boxH);
    Shp2->setGeometry(Shp1->x() + shadow, Shp1->y() + shadow, boxW, boxH);
    lblTitle->setGeometry((boxW - title.width()) / 2, (boxH - title.height()) / 2, title.width(), title.height());
    picTop->show();

    const int top = toolbarHeight + topHeight;
    int w = width();
    int h = height() - top;
    // A width or height under 500 twips falls back to 100 twips.
    if (w < px(this, 500))
        w = px(this, 100);
    if (h < px(this, 500))
        h = px(this, 100);
    ssMeibo->setGeometry(0, top, w, h);

    // The hint stands on the toolbar's row, clear of the filter.
    if (tlb->layout())
        tlb->layout()->activate();
    const QSize info = picInfo->sizeHint();
    const int fraRight = fra->mapTo(this, QPoint(fra->width(), 0)).x();
    // The hint starts at least 5970 twips from the left and 200 twips right of the filter frame;
    // the toolbar layout is activated first so the frame's position is current.
    const int infoLeft = std::max(px(this, 5970), fraRight + px(this, 200));
    picInfo->setGeometry(infoLeft, (toolbarHeight - info.height()) / 2, info.width(), info.height());
    picInfo->raise();
    // The line depends on the grid's new geometry, so it is placed after the grid.
    PlaceLine();
}

void frmMeibomaster::PlaceLine()
{
    // Hidden first, so every early return below leaves no line on screen.
    picLine->hide();
    const QRect col3 = ssMeibo->cellRect(3, 0);
    // No line when column 3 is not laid out or its right edge is outside the viewport.
    if (col3.isEmpty() || col3.right() >= ssMeibo->viewport()->width())
        return;
    const QPoint origin = ssMeibo->viewport()->mapTo(this, QPoint(0, 0));
    // Styles that report no scroll bar extent fall back to 270 twips.
    int scrollBar = ssMeibo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ssMeibo);
    if (scrollBar <= 0)
        scrollBar = px(this, 270);
    const int usable = ssMeibo->height() - scrollBar;
    // Hidden rows are skipped, so in a filtered view the line stops at the last shown row.
    int lastRow = ssMeibo->maxRows();
    while (lastRow > 0 && ssMeibo->rowHidden(lastRow))
        --lastRow;
    const QRect last = ssMeibo->cellRect(1, lastRow);
    int height = usable;
    if (!last.isEmpty()) {
        // The last row's bottom is taken in the grid's own coordinates; a line shorter than the
        // grid ends 15 twips below it, else it runs down to the scroll bar.
        const int bottom = origin.y() - ssMeibo->y() + last.bottom() + 1;
        if (bottom < usable)
            height = bottom + px(this, 15);
    }
    if (height < 0)
        return;
    const int lineWidth = 2;
    // Two pixels wide, two pixels right of column 3's edge, from the grid's top.
    picLine->setGeometry(origin.x() + col3.right() + lineWidth, ssMeibo->y(), lineWidth, height);
    picLine->raise();
    picLine->show();
}

bool frmMeibomaster::ChangeSize()
{
    // Updates stay off and the grid hidden until everything is scaled and laid out.
    setUpdatesEnabled(false);
    mdlChangeSize::ScaleForm(this);
    ssMeibo->hide();
    // Each call multiplies the current sizes, so two calls with 1.25 give a factor of 1.5625; a
    // 1000-twip column becomes 1250 after one.
    const double f = gTextZoomFactor;
    auto scaled = [f](int v) { return int(std::lround(v * f)); };
    ssMeibo->setRedraw(false);
    QFont font = ssMeibo->font();
    font.setPointSizeF(font.pointSizeF() * f);
    ssMeibo->setFont(font);
    for (int c = 0; c <= kLastCol; ++c)
        ssMeibo->setColWidth(c, scaled(ssMeibo->colWidth(c)));
    ssMeibo->setRowHeight(0, scaled(ssMeibo->rowHeight(0)));
    ssMeibo->setRowHeight(CaptionRow, scaled(ssMeibo->rowHeight(CaptionRow)));
    ssMeibo->setDefaultRowHeight(scaled(ssMeibo->layoutModel().defaultRowHeight()));
    ssMeibo->setRedraw(true);
    // The hint and the select button scale their fonts too, as they sit over the grid.
    for (QWidget *w : {static_cast<QWidget *>(picInfo), static_cast<QWidget *>(cmdSelectButton)}) {
        QFont wf = w->font();
        wf.setPointSizeF(wf.pointSizeF() * f);
        w->setFont(wf);
    }
    mdlChangeSize::KeepFormOnScreen(this);
    arrange();
    ssMeibo->show();
    setUpdatesEnabled(true);
    return true;
}

// ------------------------------------------------------------------------- captions and filter

bool frmMeibomaster::Change_OtherName()
{
    applyCaptions();
    // The combo is hidden and its signals blocked while it is refilled, so clearing and adding
    // items run no filtering; one explicit call follows.
    cboBunrui->hide();
    {
        const QSignalBlocker block(cboBunrui);
        cboBunrui->clear();
        // Ten entries; the index goes to FilterMark, so their order (the fourth category name
        // before the first three) is part of the mapping.
        cboBunrui->addItems({QStringLiteral("全て"), LoadResString(741), LoadResString(742), LoadResString(743),
                             LoadResString(744), gMeiboBunruiNames[3], QStringLiteral("株主"), gMeiboBunruiNames[0],
                             gMeiboBunruiNames[1], gMeiboBunruiNames[2]});
        cboBunrui->setCurrentIndex(0);
    }
    cboBunrui->show();
    cboBunrui_Click();
    return true;
}

void frmMeibomaster::cboBunrui_Click()
{
    clearRowHint();
    // Throughout this window a negative m_filterMark means the unfiltered view.
    m_filterMark = mdlMeiboRows::FilterMark(cboBunrui->currentIndex());
    showView();
    // Row commands are on only in the unfiltered view; the filtered view also loses the sort
    // tools, while edit tools stay on in both.
    if (m_filterMark < 0) {
        basMenuStatus::EnableEditTools(true);
        for (const char *id : {"IDM_MNUEDITDELROW", "IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"})
            setTool(id, true);
    } else {
        for (const char *id : {"IDM_MNUEDITDELROW", "IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW",
                               "IDM_MNUTOOLSORT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC"})
            setTool(id, false);
        basMenuStatus::EnableEditTools(true);
    }
    PlaceLine();
}

void frmMeibomaster::showView()
{
    Hourglass wait;
    ssMeibo->setRedraw(false);
    ssMeibo->setEnabled(true);
    // An edit in progress is ended before the rows change, so it is stored into the row it belongs
    // to.
    if (ssMeibo->editMode())
        ssMeibo->setEditMode(false);
    setRowCount();
    // The unfiltered view shows every member; otherwise only the positions FilterPositions returns
    // for the current mark.
    if (m_filterMark < 0)
        m_cells.ShowAll();
    else
        m_cells.ShowPositions(mdlMeiboRows::FilterPositions(gRecordSet, m_filterMark));
    // The rows may show other members now: a step back of the cells must not reach them.
    ssMeibo->refreshView();
    const int shown = m_cells.ShownRows();
    // Rows past the shown count are hidden, not removed; with 50 members and 12 matches, the
    // twelve rows from FirstDataRow stay visible and the rest hide.
    for (int r = FirstDataRow; r <= ssMeibo->maxRows(); ++r)
        ssMeibo->setRowHidden(r, r - FirstDataRow >= shown);
    // The active cell moves to the first data row only when something shows; only the filtered
    // view takes the focus.
    if (shown > 0) {
        ssMeibo->setActiveCell(1, FirstDataRow);
        if (m_filterMark >= 0)
            ssMeibo->setFocus();
    }
    ssMeibo->setRedraw(true);
}

void frmMeibomaster::DisPlayData()
{
    // Kept as a separate name; it does the same as showView.
    showView();
}

bool frmMeibomaster::InitComboList()
{
    const QStringList titles = jobTitles();
    // The title column gets the titles in every row.
    ssMeibo->changeFormat({ColTitle, -1, ColTitle, -1}, [&titles](grid::CellFormat &f) { f.items = titles; });
    // The job-type column's opening rows are text cells; only combo cells, from added rows, get
    // the list.
    ssMeibo->changeFormat({ColSyokusyu, -1, ColSyokusyu, -1}, [&titles](grid::CellFormat &f) {
        if (f.kind == grid::CellKind::ComboEdit)
            f.items = titles;
    });
    return true;
}

// ---------------------------------------------------------------------------------------- stores

void frmMeibomaster::cellStored(int col, int row)
{
    // Rows without a record (past the members of a filtered view) and the dedicated-engineer
    // column, which its own editor writes, raise no change.
    if (RecordOfRow(row) < 0 || col == ColSennin)
        return;
    markStored();
    // A name change updates the row hint at once.
    if (col == ColSei || col == ColMei)
        showRowHint(row);
}

void frmMeibomaster::markStored()
{
    // Only raises gDataChanged when m_cells reports a change; it never clears it.
    if (m_cells.TakeChanged())
        gDataChanged = true;
}

void frmMeibomaster::storeText(int col, int row, const QString &text)
{
    // Only a store that m_cells accepts counts as a change; the view is refreshed either way.
    if (m_cells.Store(col, row, text))
        cellStored(col, row);
    ssMeibo->refreshView();
}

bool frmMeibomaster::Form_QueryUnload()
{
    clearRowHint();
    // A cell being edited is stored; a cell that is only active holds what its record holds already.
    if (GridActive() && ssMeibo->editMode())
        ssMeibo->setEditMode(false);
    return true;
}

void frmMeibomaster::closeEvent(QCloseEvent *e)
{
    Form_QueryUnload();
    QWidget::closeEvent(e);
}

bool frmMeibomaster::GridActive() const
{
    // focusWidget is not const, hence the cast; the grid counts as active when it or one of its
    // editors holds focus.
    const QWidget *f = const_cast<frmMeibomaster *>(this)->focusWidget();
    return f && (f == ssMeibo || ssMeibo->isAncestorOf(f));
}

// ------------------------------------------------------------------------------------------ keys

void frmMeibomaster::keyPress(platform::GridKey *key)
{
    // Columns that take only digits refuse any other typed character.
    if (DigitsOnlyColumn(ssMeibo->activeCol()))
        EntryGrid::RefuseTyped(key, EntryGrid::IsDigit);
}

bool frmMeibomaster::PickerKey(int key, Qt::KeyboardModifiers modifiers) const
{
    // Only Shift, Control and Alt are compared, so other modifiers do not stop a picker key.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int col = ssMeibo->activeCol();
    // Header rows and columns without a picker open nothing; on a date cell Alt+Down opens the
    // picker, F4 does not.
    if (ssMeibo->activeRow() < FirstDataRow || PickerOf(col) == Picker::None)
        return false;
    // The keys that open a drop-down; the dedicated-engineer cell takes no typing, so F4 and Space
    // open its editor too.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && mods == Qt::AltModifier)
        return true;
    return col == ColSennin && mods == Qt::NoModifier && (key == Qt::Key_F4 || key == Qt::Key_Space);
}

void frmMeibomaster::keyDown(platform::GridKey *key)
{
    // The key is consumed so the grid does not also act on it.
    if (PickerKey(key->key, key->modifiers)) {
        key->consumed = true;
        // A date being typed is stored first, so that the date dialog starts from it.
        if (ssMeibo->editMode())
            ssMeibo->setEditMode(false);
        cmdSelectButton_Click();
        return;
    }
    // Keys during an edit belong to the cell editor.
    if (ssMeibo->editMode())
        return;
    const Qt::KeyboardModifiers mods = key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The last column of the last row: Tab or Enter there appends rows instead of leaving the
    // grid.
    const bool lastCell = ssMeibo->activeCol() == kLastCol && ssMeibo->activeRow() == ssMeibo->maxRows();
    switch (key->key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (lastCell && mods == Qt::NoModifier) {
            AddRow();
            key->consumed = true;
        }
        return;
    // Delete goes through fncDelete, which clears the block but restores the clipboard's text.
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier) {
            fncDelete();
            key->consumed = true;
        }
        return;
    case Qt::Key_Insert:
        // The hint on the toolbar promises it.
        if (mods == Qt::ShiftModifier) {
            // In the filtered view Shift+Insert is swallowed without adding anything.
            if (m_filterMark < 0)
                AddRow();
            key->consumed = true;
            return;
        }
        break;
    // Movement and back keys are left to the grid.
    case Qt::Key_Backspace:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return;
    default:
        break;
    }
    // Ctrl+C, X, V and A are consumed; other Control keys reach the grid.
    if (mods == Qt::ControlModifier) {
        // The grid's own clipboard keys would bypass the roster's block rules and stores.
        switch (key->key) {
        case Qt::Key_C: fncCopy(); break;
        case Qt::Key_X: fncCut(); break;
        case Qt::Key_V: fncPaste(); break;
        case Qt::Key_A: SelectAll(); break;
        default: return;
        }
        key->consumed = true;
        return;
    }
    // Other modified keys are left to the grid.
    if (mods != Qt::NoModifier)
        return;
    // Keys without text that a cell editor takes start editing, as typing does.
    switch (key->key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    // Plain Insert lands here, as Shift+Insert was handled above.
    case Qt::Key_Insert:
        ssMeibo->setEditMode(true);
        // The key is consumed only if the cell went into edit mode; a refused edit leaves it to
        // the grid.
        key->consumed = ssMeibo->editMode();
        return;
    default:
        return;
    }
}

void frmMeibomaster::blockSelected(int col1, int row1, int col2, int row2)
{
    // Blocks wholly inside the data rows, or with row1 of -1, stay as they are; only blocks
    // reaching the caption row or above are changed.
    if (row1 == -1 || std::min(row1, row2) > CaptionRow)
        return;
    // A block ending above the data is dropped; otherwise it is clipped to start at FirstDataRow,
    // so caption row to row 7 becomes FirstDataRow to row 7.
    const int last = std::max(row1, row2);
    if (last < FirstDataRow) {
        ssMeibo->clearSelection();
        return;
    }
    ssMeibo->setSelection({col1, FirstDataRow, col2, last});
    gridFocusTools(false);
    showRowHint(FirstDataRow);
}

// ------------------------------------------------------------------------------------- row commands

mdlMeiboRows::Selection frmMeibomaster::selection() const
{
    // A snapshot of the block and active cell for the row-count rules in mdlMeiboRows.
    mdlMeiboRows::Selection s;
    s.hasBlock = ssMeibo->isBlockSelected();
    s.block = ssMeibo->selectedBlock();
    s.activeCol = ssMeibo->activeCol();
    s.activeRow = ssMeibo->activeRow();
    return s;
}

void frmMeibomaster::formatNewRows(int first, int last)
{
    if (last < first)
        return;
    // The caller's redraw state is restored afterwards, so AddRow keeps drawing off until it is
    // done.
    const bool held = ssMeibo->redraw();
    ssMeibo->setRedraw(false);
    const QStringList titles = jobTitles();
    for (int c = 1; c <= kLastCol; ++c)
        ssMeibo->changeFormat({c, first, c, last}, [c, &titles](grid::CellFormat &f) { addedCell(c, f, titles); });
    ssMeibo->setRedraw(held);
    PlaceLine();
}

bool frmMeibomaster::AddRow()
{
    // Row commands do nothing in the filtered view but still report success, as all these commands
    // return true.
    if (m_filterMark >= 0)
        return true;
    // A full roster refuses with a message and gives the grid back its focus.
    if (gMeiboCount >= mdlMeiboRows::MaxMeiboCount) {
        platform::MsgBox(LoadResString(15010), platform::vbExclamation, gAppTitle);
        ssMeibo->setFocus();
        return true;
    }
    Hourglass wait;
    if (ssMeibo->editMode())
        ssMeibo->setEditMode(false);
    // The number of rows to add comes from the selection; the first new row is taken before the
    // records are appended.
    const int n = mdlMeiboRows::AddRowCount(selection(), gMeiboCount);
    const int first = gMeiboCount + FirstDataRow;
    mdlMeiboRows::AppendRecords(gRecordSet, n);
    ssMeibo->setRedraw(false);
    setRowCount();
    // Only the new rows get the added-row format; existing rows keep theirs.
    formatNewRows(first, ssMeibo->maxRows());
    gDataChanged = true;
    ssMeibo->setRedraw(true);
    // The cursor moves to the first column of the new last row, with the tools and hint that a
    // move brings.
    ssMeibo->setActiveCell(1, ssMeibo->maxRows());
    activeCellMoved(1, ssMeibo->maxRows());
    setTool("IDM_MNUEDITDELROW", true);
    return true;
}

bool frmMeibomaster::InsertRow()
{
    if (m_filterMark >= 0)
        return true;
    if (gMeiboCount >= mdlMeiboRows::MaxMeiboCount) {
        platform::MsgBox(LoadResString(15009), platform::vbExclamation, gAppTitle);
        ssMeibo->setFocus();
        return true;
    }
    if (ssMeibo->editMode())
        ssMeibo->setEditMode(false);
    // No target from the selection means nothing is inserted.
    const auto target = mdlMeiboRows::InsertRowTarget(selection(), ssMeibo->maxRows());
    if (!target)
        return true;
    int n = target->count();
    const int b = target->first;
    // When the rows would pass MaxMeiboCount the user must confirm; on OK only the free room is
    // inserted, so with that room at 3 a 10-row insert adds 3.
    if (gMeiboCount + n > mdlMeiboRows::MaxMeiboCount) {
        const QString question = QString::number(n) +
            QStringLiteral("行挿入しようとしていますが、1万行を越えるデータは消えてしまいます。よろしいですか？");
        if (platform::MsgBox(question, platform::vbExclamation + platform::vbOKCancel, gAppTitle) != platform::vbOK)
            return true;
        n = mdlMeiboRows::MaxMeiboCount - gMeiboCount;
    }
    // Records are inserted at the position one below the grid row before the grid changes, so
    // setRowCount sees the new count.
    mdlMeiboRows::InsertRecords(gRecordSet, b - 1, n);
    Hourglass wait;
    ssMeibo->setRedraw(false);
    setRowCount();
    ssMeibo->insertRows(b, n);
    ssMeibo->setRedraw(true);
    // The inserted rows take the added-row format.
    formatNewRows(b, b + n - 1);
    ssMeibo->setFocus();
    gDataChanged = true;
    showRowHint(ssMeibo->activeRow());
    setTool("IDM_MNUEDITDELROW", true);
    return true;
}

bool frmMeibomaster::DeleteRow()
{
    if (m_filterMark >= 0)
        return true;
    // The last member can never be deleted.
    if (gMeiboCount <= 1) {
        platform::MsgBox(LoadResString(15006), platform::vbExclamation, gAppTitle);
        ssMeibo->setFocus();
        return true;
    }
    if (ssMeibo->editMode())
        ssMeibo->setEditMode(false);
    const auto target = mdlMeiboRows::DeleteRowTarget(selection(), ssMeibo->maxRows());
    if (!target || target->count() < 1)
        return true;
    const int b = target->first;
    int e = target->last;
    int n = target->count();
    const int ask = platform::vbExclamation + platform::vbOKCancel;
    // A block covering every member asks first and then keeps one: with 5 members it deletes 4,
    // ending at b + 3.
    if (n >= gMeiboCount) {
        if (platform::MsgBox(QStringLiteral("全ての行を削除しようとしていますが、全て削除することはできません。よろしいですか？"),
                             ask, gAppTitle) != platform::vbOK) {
            ssMeibo->setFocus();
            return true;
        }
        n = gMeiboCount - 1;
        e = b + n - 1;
    }
    // Row numbers in the message are grid rows minus one, as the row headers show.
    const QString question = n == 1 ? QString::number(b - 1) + QStringLiteral("行目を削除します。よろしいですか？")
                                    : QString::number(b - 1) + QStringLiteral("行目から") + QString::number(e - 1) +
                                          QStringLiteral("行目を削除します。よろしいですか？");
    if (platform::MsgBox(question, ask, gAppTitle) != platform::vbOK) {
        ssMeibo->setFocus();
        return true;
    }
    Hourglass wait;
    // Records go first, then the grid rows, then the row count is checked against the new member
    // count.
    mdlMeiboRows::DeleteRecords(gRecordSet, b - 1, n);
    ssMeibo->setRedraw(false);
    ssMeibo->deleteRows(b, n);
    setRowCount();
    ssMeibo->setRedraw(true);
    // An active row left past the end moves to the new last row.
    if (ssMeibo->activeRow() > ssMeibo->maxRows())
        ssMeibo->setActiveCell(ssMeibo->activeCol(), ssMeibo->maxRows());
    PlaceLine();
    // With one member left, row deletion is switched off.
    if (gMeiboCount == 1)
        setTool("IDM_MNUEDITDELROW", false);
    showRowHint(ssMeibo->activeRow());
    gDataChanged = true;
    return true;
}

bool frmMeibomaster::SelectAll()
{
    // Whole rows from the first data row to the last, all columns, and only while the grid holds
    // focus.
    if (GridActive())
        ssMeibo->setSelection({-1, FirstDataRow, -1, ssMeibo->maxRows()});
    return true;
}

// ------------------------------------------------------------------------------------- clipboard

bool frmMeibomaster::captionRowOnly() const
{
    if (!ssMeibo->isBlockSelected())
        return false;
    const grid::Block b = ssMeibo->selectedBlock();
    // True only for a block confined to the caption row; copy and cut then do nothing.
    return !b.wholeCols() && b.row1 == CaptionRow && b.row2 == CaptionRow;
}

void frmMeibomaster::chooseCopyBlock()
{
    if (!ssMeibo->isBlockSelected())
        return;
    grid::Block b = ssMeibo->selectedBlock();
    // Whole columns become all data rows; other blocks have their rows raised to FirstDataRow, so
    // caption to row 6 becomes FirstDataRow to row 6.
    if (b.wholeCols()) {
        b.row1 = FirstDataRow;
        b.row2 = ssMeibo->maxRows();
    } else {
        b.row1 = std::max(b.row1, FirstDataRow);
        b.row2 = std::max(b.row2, FirstDataRow);
    }
    ssMeibo->setSelection(b);
}

bool frmMeibomaster::fncCopy()
{
    if (!GridActive() || captionRowOnly())
        return true;
    chooseCopyBlock();
    // A block with no data rows copies nothing: the clipboard is left empty, not with an older copy.
    if (!ssMeibo->editMode())
        QApplication::clipboard()->clear();
    // The selection is cleared after copying and the edit tools turned back on.
    ssMeibo->copyToClipboard();
    ssMeibo->clearSelection();
    basMenuStatus::EnableEditTools(true);
    return true;
}

bool frmMeibomaster::fncCut()
{
    if (!GridActive() || captionRowOnly())
        return true;
    chooseCopyBlock();
    ssMeibo->setRedraw(false);
    // Drawing is off while the block empties; markStored then picks up the emptied cells.
    ssMeibo->cutToClipboard();
    ssMeibo->setRedraw(true);
    ssMeibo->clearSelection();
    basMenuStatus::EnableEditTools(true);
    markStored();
    return true;
}

bool frmMeibomaster::fncDelete()
{
    if (!GridActive())
        return true;
    Hourglass wait;
    // Only the clipboard's text is kept and put back after the cut, so Delete clears cells without
    // replacing what was copied.
    const QString kept = QApplication::clipboard()->text();
    fncCut();
    if (kept.isEmpty())
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setText(kept);
    markStored();
    return true;
}

bool frmMeibomaster::fncPaste()
{
    if (!GridActive())
        return true;
    // A block goes through the roster's own paste: it checks the block's shape and stores each row.
    if (ssMeibo->editMode()) {
        // Into the cell being edited: the pasted text is an edit, marked at once; the cell is stored
        // when the edit ends.
        ssMeibo->pasteFromClipboard();
        // The flag is set directly, as the edited cell is stored only when the edit ends.
        gDataChanged = true;
    } else {
        pasteBlock();
        markStored();
    }
    return true;
}

void frmMeibomaster::pasteBlock()
{
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard pastes nothing.
    if (text.isEmpty())
        return;
    // Without a block the paste starts at the active cell; the plan is bounded by the last column
    // and last row.
    const mdlMeiboRows::PastePlan plan = mdlMeiboRows::PlanPaste(
        text, ssMeibo->selectedBlock(), !ssMeibo->isBlockSelected(), kLastCol, ssMeibo->maxRows());
    // A clipboard shape that does not match the block asks first; Cancel pastes nothing.
    if (plan.kind == mdlMeiboRows::PastePlan::Mismatch &&
        platform::MsgBox(QStringLiteral("コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"),
                         platform::vbExclamation + platform::vbOKCancel, gAppTitle) != platform::vbOK)
        return;
    ssMeibo->setRedraw(false);
    // Each cell by the grid's rules for a paste, all of them one step back; one beep for whatever was
    // left out.
    bool whole = true;
    {
        // All cells of the paste form one undo step, closed before drawing comes back.
        const platform::SpreadGrid::UndoStep step(*ssMeibo);
        whole = mdlMeiboRows::ApplyPaste(
            [this](int col, int row, const QString &cell) { return ssMeibo->pasteIntoCell(col, row, cell); }, text,
            plan);
    }
    ssMeibo->setRedraw(true);
    // One beep when any cell was refused or cut.
    if (!whole)
        platform::beep();
}

// ------------------------------------------------------------------------------------------ sort

void frmMeibomaster::sortBy(const std::vector<grid::SortKey> &keys)
{
    // No keys, no sort.
    if (keys.empty())
        return;
    Hourglass wait;
    if (ssMeibo->editMode())
        ssMeibo->setEditMode(false);
    // Only a real change in the member order marks the data changed.
    const QList<int> before = gMeiboOrder;
    mdlMeiboRows::SortMeiboOrder(gRecordSet, keys);
    if (gMeiboOrder != before)
        gDataChanged = true;
    // A filtered view is rebuilt because its positions move with the order; otherwise a refresh
    // shows the new order.
    if (m_filterMark >= 0)
        showView();
    else
        ssMeibo->refreshView();
}

bool frmMeibomaster::SortAZ(int order)
{
    // One key on the active column; order 0 sets the key's flag, any other value clears it.
    sortBy({grid::SortKey{ssMeibo->activeCol(), order == 0}});
    ssMeibo->setFocus();
    return true;
}

bool frmMeibomaster::fncSort(qint16 key1, qint16 key2, qint16 key3, qint16 order1, qint16 order2, qint16 order3)
{
    sortBy(mdlMeiboRows::SortKeysOf({key1, key2, key3}, {order1, order2, order3}));
    return true;
}

bool frmMeibomaster::ShowSortForm()
{
    QStringList captions;
    // Fifty-eight captions, resource ids 17000 to 17057, for the sort dialog's column list.
    for (int id = 17000; id <= 17057; ++id)
        captions << LoadResString(id);
    // The first of the two その他１ entries sorts the column captioned by the user's tenth free name.
    captions[48] = gMeiboOtherNames[9];
    ShowSortDialog(captions, this, this, mdlMeiboRows::SortDialogColumns());
    return true;
}

// -------------------------------------------------------------------------------- context menu

bool frmMeibomaster::popupStates(int col, int row)
{
    // No menu over the header rows or during an edit.
    if (row < FirstDataRow || ssMeibo->editMode())
        return false;
    if (!ssMeibo->isBlockSelected()) {
        // Without a block, a right click elsewhere (column 0 excepted) moves the active cell there
        // first, with the usual tools.
        if (col >= 1 && (col != ssMeibo->activeCol() || row != ssMeibo->activeRow())) {
            ssMeibo->setActiveCell(col, row);
            activeCellMoved(col, row);
        }
    } else {
        const grid::Block b = ssMeibo->selectedBlock();
        // A whole-row block counts a click on any of its rows, or anywhere when it is also whole
        // columns; other blocks check only the click's column.
        const bool inside = b.wholeRows() ? (b.wholeCols() || (row >= b.row1 && row <= b.row2))
                                          : (col >= b.col1 && col <= b.col2);
        if (!inside)
            return false;
    }
    for (const char *id : {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPDEL"})
        setTool(id, true);
    // Paste is offered only when the clipboard holds text.
    const bool clip = platform::grid::clipboardHasText();
    setTool("IDM_MNUEDITPASTE", clip);
    setTool("IDM_MNUPOPPASTE", clip);
    setTool("IDM_MNUEDITDELROW", false);
    if (m_filterMark < 0) {
        setTool("IDM_MNUPOPROW", true);
        setTool("IDM_MNUINSADDROW", true);
        setTool("IDM_MNUEDITDELROW", gMeiboCount > 1);
    } else {
        setTool("IDM_MNUPOPROW", false);
        setTool("IDM_MNUINSADDROW", false);
    }
    // Column commands never apply to the roster.
    for (const char *id : {"IDM_MNUPOPCOL", "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL"})
        setTool(id, false);
    return true;
}

void frmMeibomaster::rightClicked(int col, int row, const QPoint &globalPos)
{
    if (!popupStates(col, row))
        return;
    // Shows the frame's IDM_MNUPOPUP2 menu at the click.
    if (ssActTlb *tools = mdlControlform::MainTools())
        tools->showPopup(QStringLiteral("IDM_MNUPOPUP2"), globalPos);
}

// ------------------------------------------------------------------------------------- pickers

void frmMeibomaster::ssMeibo_DblClick(int col, int row)
{
    // A picker cell opens its picker, not its editor.
    ssMeibo->setEditOnDoubleClick(PickerOf(col) == Picker::None);
    // The edit-on-double-click setting is changed for every column first, even for header rows
    // that then do nothing.
    if (row < FirstDataRow)
        return;
    runPicker(col, row);
}

void frmMeibomaster::runPicker(int col, int row)
{
    switch (PickerOf(col)) {
    case Picker::None:
        return;
    case Picker::Date: {
        // Text that is no date opens the dialog with a null date; the cell is written only when
        // the dialog returns true.
        QDate date = basInputDate::ParseDate(m_cells.text(col, row)).value_or(QDate());
        if (basInputDate::ShowInputDate(date, 0, this))
            storeText(col, row, basInputDate::FormatShortEraDate(date));
        return;
    }
    case Picker::Sikaku: {
        // The row's qualification cells go to the selector as ticks; the view is refreshed as the
        // editor receives this window.
        QStringList cells;
        for (int c = ColSikakuFirst; c <= ColSikakuLast; ++c)
            cells << m_cells.text(c, row);
        rosterEditors().ShowSikakuSel(*this, SikakuTicks(cells, SikakuEntryCodes()));
        ssMeibo->refreshView();
        return;
    }
    case Picker::Gyosyu: {
        QStringList cells;
        for (int c = ColGyosyuFirst; c <= ColGyosyuLast; ++c)
            cells << m_cells.text(c, row);
        // The same for the row's work-type cells.
        rosterEditors().ShowSelCode(*this, GyosyuTicks(cells));
        ssMeibo->refreshView();
        return;
    }
    case Picker::Sennin: {
        // A row of the filtered view beyond its members has nobody to edit.
        const int rec = RecordOfRow(row);
        if (rec < 0)
            return;
        // The target is read from the member's record: the name is the two name parts joined
        // without the space RowHint uses.
        const MeiboRecord &m = gMeiboList[rec];
        RosterEditors::SenninTarget target;
        target.SelectSyoku = rec;
        target.SyokuNo = m.SyokuinNo;
        target.SyokuName = m.Name[0] + m.Name[1];
        target.SyokuAdd = m.Address;
        target.SikakuCode = m.SikakuCode;
        // The grid is refreshed only when the editor reports stored data.
        if (rosterEditors().ShowMeiboSennin(*this, target))
            ssMeibo->refreshView();
        return;
    }
    }
}

bool frmMeibomaster::SikakuShow()
{
    // Works only when the active cell is a qualification cell of a data row.
    if (ssMeibo->activeRow() >= FirstDataRow && PickerOf(ssMeibo->activeCol()) == Picker::Sikaku)
        runPicker(ssMeibo->activeCol(), ssMeibo->activeRow());
    return true;
}

bool frmMeibomaster::CodeShow()
{
    // Works only when the active cell is a work-type cell of a data row.
    if (ssMeibo->activeRow() >= FirstDataRow && PickerOf(ssMeibo->activeCol()) == Picker::Gyosyu)
        runPicker(ssMeibo->activeCol(), ssMeibo->activeRow());
    return true;
}

void frmMeibomaster::timButtonShow_Timer()
{
    timButtonShow->stop();
    const int col = ssMeibo->activeCol();
    const QRect cell = ssMeibo->cellRect(col, ssMeibo->activeRow());
    // No button for a column without a picker, a cell not on screen or a header row.
    if (PickerOf(col) == Picker::None || cell.isEmpty() || ssMeibo->activeRow() < FirstDataRow) {
        picSelectButton->hide();
        return;
    }
    // The button sits 40 twips right of the cell, as high as the cell or its own preferred height,
    // whichever is larger.
    const QPoint at = ssMeibo->viewport()->mapTo(this, QPoint(cell.right() + 1 + px(this, 40), cell.top()));
    const QSize size = cmdSelectButton->sizeHint();
    const QSize button(size.width(), std::max(size.height(), cell.height()));
    cmdSelectButton->setGeometry(QRect(QPoint(0, 0), button));
    picSelectButton->setGeometry(QRect(at, button));
    picSelectButton->raise();
    picSelectButton->show();
}

void frmMeibomaster::cmdSelectButton_Click()
{
    // The grid takes focus again before the picker opens, and the button hides afterwards.
    ssMeibo->setFocus();
    runPicker(ssMeibo->activeCol(), ssMeibo->activeRow());
    picSelectButton->hide();
}

int frmMeibomaster::SetSikakuCode(qint16 n, const QString &code)
{
    const int rec = RecordOfRow(ssMeibo->activeRow());
    // Returns 0 when the grid does not hold focus or the row has no record; otherwise what
    // SetSikakuSlot returns.
    if (!GridActive() || rec < 0)
        return 0;
    const int stored = mdlMeiboGrid::SetSikakuSlot(gMeiboList[rec], n, code);
    ssMeibo->refreshView();
    return stored;
}

bool frmMeibomaster::DelSikakuCode(qint16 n)
{
    const int rec = RecordOfRow(ssMeibo->activeRow());
    if (GridActive() && rec >= 0) {
        // Clears through ClearSikakuSlots and refreshes; reports true even when nothing was done.
        mdlMeiboGrid::ClearSikakuSlots(gMeiboList[rec], n);
        ssMeibo->refreshView();
    }
    return true;
}

int frmMeibomaster::SetGyoshuCode(qint32 n, qint32 code)
{
    const int rec = RecordOfRow(ssMeibo->activeRow());
    // The same rule as SetSikakuCode, for work-type slots.
    if (!GridActive() || rec < 0)
        return 0;
    const int stored = mdlMeiboGrid::SetGyosyuSlot(gMeiboList[rec], n, code);
    ssMeibo->refreshView();
    return stored;
}

bool frmMeibomaster::DelGyosyuCode(qint32 n)
{
    const int rec = RecordOfRow(ssMeibo->activeRow());
    if (GridActive() && rec >= 0) {
        // Clears through ClearGyosyuSlots and refreshes; reports true either way.
        mdlMeiboGrid::ClearGyosyuSlots(gMeiboList[rec], n);
        ssMeibo->refreshView();
    }
    return true;
}

// -------------------------------------------------------------------------------- single editor

void frmMeibomaster::ShowSingleMeibo()
{
    // The person of the active row, taken before showing every member puts the active cell back on
    // the first row: the editor opens on that person, and the row stays active in the full view.
    const int position = m_cells.PositionOfRow(ssMeibo->activeRow());
    // Choosing index 0 runs the filter again at once; the saved position then becomes row
    // CaptionRow + position, so position 7 lands on CaptionRow + 7.
    if (m_filterMark >= 0) {
        cboBunrui->setCurrentIndex(0);
        if (position > 0) {
            const int row = position + CaptionRow;
            ssMeibo->setActiveCell(ssMeibo->activeCol(), row);
            ssMeibo->showCell(ssMeibo->activeCol(), row);
        }
    }
    // maxRows − 1 is the member count and activeRow − 1 the shown line number, both by the row
    // offset used throughout.
    rosterEditors().ShowSingleMeibo(*this, ssMeibo->maxRows() - 1, ssMeibo->activeRow() - 1);
}
