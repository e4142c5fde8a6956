/*
 * Builds and runs the dialog that edits one staff member's dedicated-engineer data. It holds a
 * one-row spread grid with a class digit per work type, a row of qualification code boxes, and a
 * list of the person's held qualification codes that can be double-clicked into a box. The
 * constructor builds and wires the controls, then fill() loads the target's person fields and code
 * items. When SelectSyoku indexes gMeiboList, fill() also loads that record's classes and box
 * texts, and m_filling stops this loading from setting m_edit. Later edits to grid cells or box
 * text set m_edit. OK normalises the boxes and, only when m_edit is set and the index is valid,
 * stores into the gMeiboList record inside a DataChangeScope.
 */
#include "entry/roster/frmMeiboSennin.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/roster/SikakuCodeTable.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "resources/StringTable.h"
#include "shell/MdlMainFocus.h"
#include "shell/basComboBox.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::FlexGrid;
using platform::GridKey;
using platform::SpreadGrid;
namespace grid = platform::grid;

namespace {

// The class grid: a sliver, then one column per work type.
constexpr int FirstTypeCol = 2;
// The work-type columns run from FirstTypeCol to LastTypeCol inclusive, so there are exactly
// WorkTypes of them. Columns count from 1 here, as setShape and the width loop show, and column 1
// is the sliver.
constexpr int LastTypeCol = FirstTypeCol + MeiboSennin::WorkTypes - 1;
// HeadRow holds the one-character heads and ClassRow the digits. The leaveCell handler refuses any
// move off ClassRow.
constexpr int HeadRow = 1;
constexpr int ClassRow = 2;
// しゅんせつ has a two-character head.
constexpr int DredgingCol = FirstTypeCol + 13;
// fill() reads SikakuCode[0] to SikakuCode[ListRows - 1], so the target's array must hold at least
// this many codes.
constexpr int ListRows = 10;

// Takes the RGB of a palette role as it is when the grid is built. It colours the head cells and
// cell borders to match the dialog.
QRgb role(const QWidget *w, QPalette::ColorRole r) { return w->palette().color(r).rgb(); }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

frmMeiboSennin::frmMeiboSennin(const RosterEditors::SenninTarget &target, QWidget *owner)
    : QDialog(owner), m_target(target)
{
    setObjectName(QStringLiteral("frmMeiboSennin"));
    setWindowTitle(QStringLiteral("専任技術者情報の登録"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The person boxes only show data. With no focus they take no keyboard and stay out of the Tab
    // chain.
    auto readOnly = [this](const QString &name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    txtMeiboNo = readOnly(QStringLiteral("txtMeiboNo"));
    txtMeiboNo->setStyleSheet(QStringLiteral("background: palette(button);"));
    txtMeiboName = readOnly(QStringLiteral("txtMeiboName"));
    txtAddress = readOnly(QStringLiteral("txtAddress"));

    lblSin = new QLabel(QStringLiteral("担当する建設工事の種類(&T)"), this);
    buildClassGrid();
    lblSin->setBuddy(sprSin);
    rbnHint = new QPushButton(QStringLiteral("ヒントの表示..."), this);
    rbnHint->setObjectName(QStringLiteral("rbnHint"));
    // The button's checked state mirrors the hint panel. showHint sets it with its signals
    // blocked.
    rbnHint->setCheckable(true);
    rbnHint->setFocusPolicy(Qt::NoFocus);

    lblShikaku = new QLabel(QStringLiteral("有資格区分コード(&C)"), this);
    for (int i = 0; i < MeiboSennin::CodeBoxes; ++i) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cboShikaku%1").arg(i));
        // Each box keeps its typed text, accepts only BoxCharacter and at most BoxLength
        // characters. Both the box and its line edit get the event filter, so key presses and
        // focus-outs reach boxKey and boxLeft whichever widget receives them.
        platform::keepTypedText(box);
        platform::setAcceptedCharacters(box->lineEdit(), MeiboSennin::BoxCharacter);
        platform::setTypingLimit(box->lineEdit(), MeiboSennin::BoxLength);
        // Wide enough for "0000" plus a fixed margin.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 36);
        box->lineEdit()->installEventFilter(this);
        box->installEventFilter(this);
        mdlIMEMode::SetIMEMode(box->lineEdit(), mdlIMEMode::ImeDisable);
        cboShikaku[size_t(i)] = box;
    }
    lblShikaku->setBuddy(cboShikaku[0]);

    lblList = new QLabel(QStringLiteral("（職員の保有している資格）"), this);
    lblListNote = new QLabel(QStringLiteral("※保有している資格をダブルクリックするとコードを追加できます"), this);
    vfaShikakuCode = new FlexGrid(this);
    vfaShikakuCode->setObjectName(QStringLiteral("vfaShikakuCode"));
    vfaShikakuCode->setToolTip(QStringLiteral("保有している資格をダブルクリックするとコードを追加することができます"));
    vfaShikakuCode->setRows(ListRows);
    vfaShikakuCode->setCols(3);
    vfaShikakuCode->setFixedCols(1);
    vfaShikakuCode->setColWidth(0, 400);
    vfaShikakuCode->setColWidth(1, 720);
    vfaShikakuCode->setColWidth(2, 9000);
    vfaShikakuCode->setColAlignment(0, Qt::AlignRight);
    vfaShikakuCode->setColAlignment(1, Qt::AlignHCenter);
    vfaShikakuCode->setColAlignment(2, Qt::AlignLeft);
    // Ten rows of 285 twips plus both frame edges and one pixel; the width is the sum of the three
    // column widths the same way. Since every row fits, both scroll bars are turned off.
    vfaShikakuCode->setFixedHeight(vfaShikakuCode->twipsToPixels(285) * ListRows + vfaShikakuCode->frameWidth() * 2 + 1);
    vfaShikakuCode->setFixedWidth(vfaShikakuCode->twipsToPixels(400 + 720 + 9000) + vfaShikakuCode->frameWidth() * 2 + 1);
    vfaShikakuCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vfaShikakuCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *person = new QGridLayout;
    person->addWidget(new QLabel(QStringLiteral("職員No.:"), this), 0, 0);
    person->addWidget(txtMeiboNo, 0, 1);
    person->addWidget(new QLabel(QStringLiteral("氏名:"), this), 0, 2);
    person->addWidget(txtMeiboName, 0, 3);
    person->addWidget(new QLabel(QStringLiteral("住所:"), this), 1, 0);
    person->addWidget(txtAddress, 1, 1, 1, 3);
    person->setColumnStretch(3, 1);

    auto *classHead = new QHBoxLayout;
    classHead->addWidget(lblSin);
    classHead->addStretch();
    classHead->addWidget(rbnHint);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(lblShikaku);
    for (QComboBox *box : cboShikaku)
        boxes->addWidget(box);
    boxes->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(person);
    layout->addSpacing(6);
    layout->addLayout(classHead);
    layout->addWidget(sprSin, 0, Qt::AlignLeft);
    layout->addSpacing(6);
    layout->addLayout(boxes);
    layout->addSpacing(6);
    layout->addWidget(lblList);
    layout->addWidget(lblListNote);
    layout->addWidget(vfaShikakuCode);
    buildHint();
    layout->addWidget(picSetumei);
    layout->addLayout(buttons);

    connect(rbnHint, &QPushButton::toggled, this, [this](bool on) { showHint(on); });
    connect(cmdCloseHint, &QPushButton::clicked, this, [this] { showHint(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmMeiboSennin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMeiboSennin::cmdCancel_Click);
    connect(vfaShikakuCode, &FlexGrid::dblClick, this, &frmMeiboSennin::vfaShikakuCode_DblClick);
    // From the keyboard, Return or Space on a row adds its code as a double-click does.
    connect(vfaShikakuCode, &FlexGrid::keyDown, this, [this](GridKey *key) {
        // Only an unmodified Return, Enter or Space counts; with Shift, Ctrl or Alt the key is
        // left to the grid.
        const bool plain = !(key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (plain && (isEnter(key->key) || key->key == Qt::Key_Space)) {
            vfaShikakuCode_DblClick();
            key->consumed = true;
        }
    });

    for (int i = 0; i < MeiboSennin::CodeBoxes; ++i) {
        QComboBox *box = cboShikaku[size_t(i)];
        // Loading in fill() runs with m_filling set and so does not count as an edit. setEditText
        // from a double-click or a picked item does count.
        connect(box, &QComboBox::editTextChanged, this, [this] {
            if (!m_filling)
                m_edit = true;
        });
        // Picking an item puts only the code that ItemCode takes from the item text into the box,
        // not the whole item.
        connect(box, &QComboBox::activated, this, [this, box](int item) {
            box->setEditText(MeiboSennin::ItemCode(box->itemText(item)));
        });
    }

    // The Tab chain runs grid, code boxes in order, list, OK, Cancel.
    QWidget::setTabOrder(sprSin, cboShikaku[0]);
    for (int i = 1; i < MeiboSennin::CodeBoxes; ++i)
        QWidget::setTabOrder(cboShikaku[size_t(i - 1)], cboShikaku[size_t(i)]);
    QWidget::setTabOrder(cboShikaku[MeiboSennin::CodeBoxes - 1], vfaShikakuCode);
    QWidget::setTabOrder(vfaShikakuCode, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);

    // Return presses the button that has the keyboard, as Space does; OK is no default button, as
    // Return in the code boxes moves on.
    platform::pressEveryButtonWithReturn(this);

    // The controls are loaded before the dialog takes its size hint.
    fill();
    resize(sizeHint());
    // The lists may be as wide as the dialog: measured once it has its size (a window made over an
    // owner is only a few pixels wide before that).
    for (QComboBox *box : cboShikaku)
        basComboBox::FitDropDownWidth(box, this);
    // Centred only after resize(), once the dialog's size is known.
    mdlControlform::CenterForm(this);
}

void frmMeiboSennin::buildClassGrid()
{
    // Redraw is off while the shape, widths and formats are set. The grid has a narrow sliver
    // column, one column per work type, a locked head row on the button colour, and a row of
    // bordered one-digit cells.
    sprSin = new SpreadGrid(this);
    sprSin->setObjectName(QStringLiteral("sprSin"));
    sprSin->setToolTip(QStringLiteral("[ヒントの表示]をクリックすると説明が表示されます。"));
    SpreadGrid &g = *sprSin;
    g.setRedraw(false);
    g.setColHeaderVisible(false);
    g.setRowHeaderVisible(false);
    // Columns by rows: LastTypeCol columns and two rows, which the formats below cover.
    g.setShape(LastTypeCol, ClassRow);
    // Return moves along the row. At the last work type classKeyDown takes over and sends the
    // keyboard to the first code box.
    g.setEnterAction(SpreadGrid::EnterAction::Right);
    g.setColWidth(1, 15);
    for (int c = FirstTypeCol; c <= LastTypeCol; ++c)
        g.setColWidth(c, 230);
    // Its two characters need a little more room than one.
    g.setColWidth(DredgingCol, 360);
    g.setRowHeight(HeadRow, 240);
    g.setRowHeight(ClassRow, 300);
    const QRgb face = role(this, QPalette::Button);
    const QRgb line = role(this, QPalette::WindowText);
    g.changeFormat({1, -1, LastTypeCol, -1}, [](grid::CellFormat &f) {
        f.hAlign = grid::HAlign::Center;
        f.vAlign = grid::VAlign::Center;
    });
    g.changeFormat({1, HeadRow, LastTypeCol, HeadRow}, [face](grid::CellFormat &f) {
        f.kind = grid::CellKind::Static;
        f.backColor = face;
        f.locked = true;
    });
    g.changeFormat({1, ClassRow, 1, ClassRow}, [](grid::CellFormat &f) {
        f.kind = grid::CellKind::Static;
        f.locked = true;
    });
    // The class cells take one digit each, and a border in the window-text colour draws each one
    // as a box.
    g.changeFormat({FirstTypeCol, ClassRow, LastTypeCol, ClassRow}, [line](grid::CellFormat &f) {
        f.kind = grid::CellKind::Text;
        f.maxLength = 1;
        f.charSet = grid::CharSet::Digits;
        for (grid::Border &b : f.borders)
            b = grid::Border{true, line};
    });
    // With protection on, the cells marked locked above (heads and sliver) cannot be edited.
    g.setProtected(true);
    // Heads come one character per work type, in column order, from the string resource. Column
    // FirstTypeCol + k takes character k, except DredgingCol, which gets its own two-character
    // head.
    const QString heads = LoadResString(MeiboSennin::HeadsId);
    for (int c = FirstTypeCol; c <= LastTypeCol; ++c)
        g.setText(c, HeadRow, c == DredgingCol ? QStringLiteral("しゅ") : heads.mid(c - FirstTypeCol, 1));
    g.setActiveCell(FirstTypeCol, ClassRow);
    g.setRedraw(true);

    // The width sums columns 1 to LastTypeCol converted to pixels; the height adds the two row
    // heights set above, 240 and 300 twips.
    int width = 0;
    for (int c = 1; c <= LastTypeCol; ++c)
        width += g.twipsToPixels(g.colWidth(c));
    const int height = g.twipsToPixels(240) + g.twipsToPixels(300);
    // The frame of the control around the cells, a little larger than them.
    g.setFixedSize(width + g.frameWidth() * 2 + g.twipsToPixels(15), height + g.frameWidth() * 2 + g.twipsToPixels(15));
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(sprSin, &SpreadGrid::keyDown, this, &frmMeiboSennin::classKeyDown);
    connect(sprSin, &SpreadGrid::keyPress, this, &frmMeiboSennin::classKeyPress);
    // Typed characters reach a cell only when ClassKey accepts them.
    sprSin->setInputRule([](int, int, QChar c) { return MeiboSennin::ClassKey(c); });
    // A paste is a class only when it is one digit of 1 to 9 as it stands: "12" or "0" changes nothing.
    sprSin->setStoreRule([](int, int, const QString &text) {
        return text.isEmpty() || (text.size() == 1 && MeiboSennin::ClassKey(text.front()));
    });
    connect(sprSin, &SpreadGrid::cellChanged, this, [this] {
        if (!m_filling)
            m_edit = true;
    });
    // Any move to another row is cancelled, so the active cell stays in ClassRow and the heads
    // cannot be reached.
    connect(sprSin, &SpreadGrid::leaveCell, this, [](int, int, int, int newRow, bool *cancel) {
        if (newRow != ClassRow)
            *cancel = true;
    });
    // Digits are typed with the input method off. The hint follows the grid's focus: the toggle
    // button can show it at other times, but it hides again whenever the grid loses focus.
    connect(sprSin, &SpreadGrid::focusGained, this, [this] {
        sprSin->setInputMethodOn(false);
        showHint(true);
    });
    connect(sprSin, &SpreadGrid::focusLost, this, [this] { showHint(false); });
}

void frmMeiboSennin::buildHint()
{
    // A framed panel in tooltip colours. The instruction spans rows 1 to 3 of column 0, column 1
    // lists the general cases, columns 2 and 3 the specific ones, and the close button sits at the
    // bottom left.
    picSetumei = new QFrame(this);
    picSetumei->setObjectName(QStringLiteral("picSetumei"));
    picSetumei->setFrameShape(QFrame::Box);
    picSetumei->setAutoFillBackground(true);
    QPalette pal = picSetumei->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    picSetumei->setPalette(pal);

    auto label = [this](const QString &text) { return new QLabel(text, picSetumei); };
    auto *g = new QGridLayout(picSetumei);
    g->setHorizontalSpacing(16);
    g->addWidget(label(QStringLiteral("該当する番号（1～9）を記入します")), 1, 0, 3, 1, Qt::AlignTop);
    g->addWidget(label(QStringLiteral("[ 一般の場合 ]")), 0, 1);
    g->addWidget(label(QStringLiteral("[ 特定の場合 ]")), 0, 2, 1, 2);
    g->addWidget(label(QStringLiteral("1 ：所定学科卒業と実務経験")), 1, 1);
    g->addWidget(label(QStringLiteral("4 ：実務経験10年以上")), 2, 1);
    g->addWidget(label(QStringLiteral("7 ：国家資格者および大臣特認")), 3, 1);
    g->addWidget(label(QStringLiteral("2 ：所定学科卒業と実務経験・指導監督的実務経験")), 1, 2);
    g->addWidget(label(QStringLiteral("5 ：実務経験10年以上・指導監督的実務経験")), 2, 2);
    g->addWidget(label(QStringLiteral("8 ：国家資格者および大臣特認・指導監督的実務経験")), 3, 2);
    g->addWidget(label(QStringLiteral("3 ：大臣特認・法第15条第2号イと同等以上")), 1, 3);
    g->addWidget(label(QStringLiteral("6 ：大臣特認・法第15条第2号ロと同等以上")), 2, 3);
    g->addWidget(label(QStringLiteral("9 ：国家資格者")), 3, 3);
    g->addWidget(label(QStringLiteral("※上記の 2、5、8 と同等以上と認められた場合")), 4, 3);
    cmdCloseHint = new QPushButton(QStringLiteral("ヒントを閉じる"), picSetumei);
    cmdCloseHint->setObjectName(QStringLiteral("cmdCloseHint"));
    cmdCloseHint->setFocusPolicy(Qt::NoFocus);
    g->addWidget(cmdCloseHint, 4, 0, Qt::AlignLeft | Qt::AlignBottom);
    // The panel keeps its room while hidden, so that showing it moves nothing.
    QSizePolicy keep = picSetumei->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    picSetumei->setSizePolicy(keep);
    picSetumei->hide();
}

void frmMeiboSennin::fill()
{
    // m_filling stays set for the whole load, so editTextChanged and cellChanged leave m_edit
    // false.
    m_filling = true;
    txtMeiboNo->setText(m_target.SyokuNo);
    txtMeiboName->setText(m_target.SyokuName);
    txtAddress->setText(m_target.SyokuAdd);

    // Every box gets the same items, built from the target's codes. An index of -1 leaves no item
    // chosen until edit text is set.
    const QStringList items = MeiboSennin::CodeItems(m_target.SikakuCode);
    for (QComboBox *box : cboShikaku) {
        box->addItems(items);
        box->setCurrentIndex(-1);
    }

    bool any = false;
    // Each list row shows its 1-based number, the ListCode text of its code and the ListName of
    // that text. any turns true once a code of 1 or more is seen.
    for (int r = 0; r < ListRows; ++r) {
        const qint32 code = m_target.SikakuCode[size_t(r)];
        const QString text = MeiboSennin::ListCode(code);
        vfaShikakuCode->setTextMatrix(r, 0, QString::number(r + 1));
        vfaShikakuCode->setTextMatrix(r, 1, text);
        vfaShikakuCode->setTextMatrix(r, 2, MeiboSennin::ListName(text));
        any = any || code >= 1;
    }
    // With no such code, row 0 shows a note on where the codes come from instead of a name.
    if (!any)
        vfaShikakuCode->setTextMatrix(0, 2, QStringLiteral("（［職員名簿］の｢有資格区分コード｣に登録した資格が表示されます）"));
    // The keyboard finds a current row when it comes to the list.
    vfaShikakuCode->setCurrentCell(0, 1);

    // For an index outside gMeiboList, for example -1, the grid and boxes stay empty. OK then
    // stores nothing.
    if (m_target.SelectSyoku >= 0 && m_target.SelectSyoku < gMeiboList.size()) {
        const MeiboRecord &record = gMeiboList[m_target.SelectSyoku];
        const MeiboSennin::Classes classes = MeiboSennin::ClassTexts(record);
        for (int i = 0; i < MeiboSennin::WorkTypes; ++i)
            sprSin->setText(FirstTypeCol + i, ClassRow, classes[size_t(i)]);
        const MeiboSennin::Boxes boxes = MeiboSennin::BoxTexts(record);
        for (int i = 0; i < MeiboSennin::CodeBoxes; ++i)
            cboShikaku[size_t(i)]->setEditText(boxes[size_t(i)]);
    }
    // Loading leaves the grid on the first work type.
    sprSin->setActiveCell(FirstTypeCol, ClassRow);
    m_filling = false;
}

MeiboSennin::Classes frmMeiboSennin::ClassCells() const
{
    MeiboSennin::Classes cells;
    for (int i = 0; i < MeiboSennin::WorkTypes; ++i)
        cells[size_t(i)] = sprSin->text(FirstTypeCol + i, ClassRow);
    return cells;
}

MeiboSennin::Boxes frmMeiboSennin::CodeBoxes() const
{
    MeiboSennin::Boxes boxes;
    for (int i = 0; i < MeiboSennin::CodeBoxes; ++i)
        boxes[size_t(i)] = cboShikaku[size_t(i)]->currentText();
    return boxes;
}

// ------------------------------------------------------------------------------------- class grid

void frmMeiboSennin::moveClassCell(int col)
{
    // Ends a cell edit before moving. The clamp keeps the cell on the work types: Left on
    // FirstTypeCol asks for FirstTypeCol - 1 and stays on FirstTypeCol.
    if (sprSin->editMode())
        sprSin->setEditMode(false);
    sprSin->setActiveCell(std::clamp(col, FirstTypeCol, LastTypeCol), ClassRow);
}

void frmMeiboSennin::classKeyDown(GridKey *key)
{
    // The grid has only one editable row, so Up and Down move sideways like Left and Right. Right
    // or Down on the last work type moves focus on to the first code box.
    const int col = sprSin->activeCol();
    const bool plain = !(key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (key->key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveClassCell(col - 1);
        key->consumed = true;
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        key->consumed = true;
        if (col >= LastTypeCol) {
            moveClassCell(col);
            cboShikaku[0]->setFocus(Qt::TabFocusReason);
        } else {
            moveClassCell(col + 1);
        }
        return;
    case Qt::Key_Backtab:
        // Back along the work types; from the first the keyboard goes to the field before the grid
        // (the sliver before it and the heads above are no cells to stop on).
        if (!(key->modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            key->consumed = true;
            if (col > FirstTypeCol) {
                moveClassCell(col - 1);
            } else {
                moveClassCell(FirstTypeCol);
                focusNextPrevChild(false);
            }
        }
        return;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Tab and Return are taken here only on the last work type; elsewhere the grid's own Enter
        // action moves right. Return counts with any modifier, Tab only unmodified.
        if (col >= LastTypeCol && (plain || isEnter(key->key))) {
            moveClassCell(col);
            cboShikaku[0]->setFocus(Qt::TabFocusReason);
            key->consumed = true;
        }
        return;
    default:
        return;
    }
}

void frmMeiboSennin::classKeyPress(GridKey *key)
{
    // If any character of the key is not a class key, the whole key is consumed, so the grid never
    // sees it.
    for (QChar c : key->text) {
        if (!MeiboSennin::ClassKey(c)) {
            key->consumed = true;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------- hint

bool frmMeiboSennin::hintShown() const { return !picSetumei->isHidden(); }

void frmMeiboSennin::showHint(bool shown)
{
    {
        // The blocker keeps setChecked from firing toggled and calling showHint again.
        const QSignalBlocker block(rbnHint);
        rbnHint->setChecked(shown);
    }
    picSetumei->setVisible(shown);
}

// ---------------------------------------------------------------------------------- code boxes

bool frmMeiboSennin::boxKey(int i, QKeyEvent *key)
{
    // Returns true to swallow the key. An unmodified Return, Down or Up moves focus as Down, Down
    // or Up would, unless the drop-down list is open, which then gets the key.
    QComboBox *box = cboShikaku[size_t(i)];
    const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (plain && (isEnter(key->key()) || key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
        if (box->view()->isVisible())
            return false;
        int code = isEnter(key->key()) ? int(Qt::Key_Down) : key->key();
        MdlMain::MoveFocusByKey(code, Qt::NoModifier);
        return true;
    }
    // Keys that type nothing, and Ctrl or Alt combinations, pass through. Each typed character is
    // checked against the current text and selection, and one refusal swallows the whole key.
    const QString text = key->text();
    if (!platform::typesCharacter(text) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QLineEdit *line = box->lineEdit();
    for (QChar c : text)
        if (!MeiboSennin::BoxAcceptsKey(line->text(), line->selectedText(), c))
            return true;
    return false;
}

void frmMeiboSennin::boxLeft(int i)
{
    QComboBox *box = cboShikaku[size_t(i)];
    // The text LeftBox gives is written back only when it differs, so an unchanged box fires no
    // editTextChanged and does not set m_edit.
    const QString left = MeiboSennin::LeftBox(box->currentText());
    if (left != box->currentText())
        box->setEditText(left);
}

bool frmMeiboSennin::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < MeiboSennin::CodeBoxes; ++i) {
        QComboBox *box = cboShikaku[size_t(i)];
        // Key presses return boxKey's answer. A focus-out normalises the box only when focus
        // leaves it altogether, not when its list pops up. Every other event of the box or its
        // line edit goes to SelectOnFocus and is not swallowed.
        if (watched != box && watched != box->lineEdit())
            continue;
        if (event->type() == QEvent::KeyPress)
            return boxKey(i, static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
            !box->hasFocus())
            boxLeft(i);
        MdlMain::SelectOnFocus(box, event);
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------- code list

void frmMeiboSennin::vfaShikakuCode_DblClick()
{
    // FillTarget chooses which box, given the boxes' current texts, takes the row's code; -1
    // leaves every box as it is. The box gets the last two characters of the row's code text.
    const int row = vfaShikakuCode->row();
    if (row < 0)
        return;
    const int target = MeiboSennin::FillTarget(CodeBoxes(), vfaShikakuCode->textMatrix(row, 1));
    if (target >= 0)
        cboShikaku[size_t(target)]->setEditText(vfaShikakuCode->textMatrix(row, 1).right(2));
}

// ------------------------------------------------------------------------------------- closing

void frmMeiboSennin::cmdOK_Click()
{
    // Ends a cell edit so a digit still being typed counts, and normalises every box as leaving it
    // would, before anything is stored. The dialog is accepted whether or not anything was stored.
    if (sprSin->editMode())
        sprSin->setEditMode(false);
    for (int i = 0; i < MeiboSennin::CodeBoxes; ++i)
        boxLeft(i);
    if (m_edit && m_target.SelectSyoku >= 0 && m_target.SelectSyoku < gMeiboList.size()) {
        DataChangeScope changes;
        MeiboSennin::Store(gMeiboList[m_target.SelectSyoku], ClassCells(), CodeBoxes());
    }
    accept();
}

void frmMeiboSennin::cmdCancel_Click()
{
    // With m_edit cleared the caller sees no change. QDialog::reject is called directly because
    // reject() is overridden to come here and would recurse.
    m_edit = false;
    QDialog::reject();
}

// Escape and every other reject path go through the キャンセル handling.
void frmMeiboSennin::reject() { cmdCancel_Click(); }

void frmMeiboSennin::closeEvent(QCloseEvent *event)
{
    // Closed without OK nothing was stored, so the caller has nothing to refresh.
    m_edit = false;
    QDialog::closeEvent(event);
}
