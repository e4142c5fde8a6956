#include "entry/roster/frmMeiboMasterSingle.h"

#include "data/RecordSet.h"
#include "data/basShokuin.h"
#include "data/mdlMaster.h"
#include "data/frmYakushoku.h"
#include "entry/roster/RosterEditors.h"
#include "entry/roster/SikakuCodeTable.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "entry/roster/frmMeiboSennin.h"
#include "entry/roster/frmMeibomaster.h"
#include "entry/roster/frmSelCode.h"
#include "entry/roster/frmSikakuSel.h"
#include "platform/Prompts.h"
#include "platform/widgets/ControlFace.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/Hourglass.h"
#include "shell/MdlMainFocus.h"
#include "shell/ToolIcons.h"
#include "shell/basInputDate.h"
#include "shell/frmInputDate.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using MeiboSinglePage::Page;
using platform::FlexGrid;
using platform::GridKey;
using platform::isPasteKey;

namespace {

// The old form's box indexes.
enum Box : int {
    BoxNo = 0,
    BoxSeiKana = 3,
    BoxMeiKana = 4,
    BoxJusyo = 5,
    BoxBirth = 6,
    BoxGakkou = 7,
    BoxGakka = 8,
    BoxHire = 9,
    BoxSyokusyu = 10,
    BoxEigyousyo = 11,
    BoxKeireki = 16,
    BoxSikakusyaNo = 17,
    BoxBikou = 18,
    BoxOtherFirst = 19,  // その他１ … その他９, then 経験年数 (28)
    BoxOtherLast = 28,
};

struct BoxRule {
    int index;
    int maxLength;  // 0: none
    int imeMode;
};

using namespace mdlIMEMode;
constexpr BoxRule BoxRules[] = {
    {BoxNo, 8, ImeDisable},        {BoxSeiKana, 12, ImeKatakana},  {BoxMeiKana, 12, ImeKatakana},
    {BoxJusyo, 0, ImeHiragana},    {BoxBirth, 12, ImeDisable},     {BoxGakkou, 50, ImeHiragana},
    {BoxGakka, 15, ImeHiragana},   {BoxHire, 12, ImeDisable},      {BoxSyokusyu, 16, ImeHiragana},
    {BoxEigyousyo, 32, ImeHiragana}, {BoxKeireki, 32, ImeHiragana}, {BoxSikakusyaNo, 20, ImeDisable},
    {BoxBikou, 0, ImeHiragana},
};

constexpr int NameLength = 20;
constexpr int CodeCol = 1;
constexpr int NameCol = 2;
constexpr int DateCol = 2;

const char *const SikakuPlaceholder = "(資格名が表示されます)";
const char *const GyosyuPlaceholder = "(業種名が表示されます)";

// Category boxes in the order of the page and of the focus: 株主 stands with the fixed four.
constexpr int BunruiOrder[MeiboSinglePage::BunruiBoxes] = {0, 1, 2, 3, 8, 4, 5, 6, 7};

QLabel *hintLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    l->setPalette(pal);
    l->setMargin(3);
    return l;
}

bool plainKey(const QKeyEvent *key)
{
    return !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Tab or Shift+Tab that ended an edit in a grid's cell: it goes on to the next cell to type into, as
// Return does. On a grid not being edited Tab is the dialog's and moves to the next field.
bool isTabFromEdit(const GridKey &key)
{
    return key.endedEdit && (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab) &&
           !(key.modifiers & (Qt::ControlModifier | Qt::AltModifier));
}

// A character key (letter, digit or sign) or Insert held with Ctrl and without Alt: the editing keys
// such as Ctrl+V and Ctrl+C, not the ones that move.
bool ctrlCharacterKey(const GridKey &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return mods == Qt::ControlModifier &&
           ((key.key > Qt::Key_Space && key.key <= Qt::Key_AsciiTilde) || key.key == Qt::Key_Insert);
}

bool isBackTab(const GridKey &key) { return key.key == Qt::Key_Backtab || (key.modifiers & Qt::ShiftModifier); }

// Ctrl+V on a cell at rest pastes into the cell's editor, opened for it, by the editor's rules: a paste
// the cell takes nothing of leaves the cell as it was, and its editor closed again.
void pasteAtRest(FlexGrid *grid)
{
    grid->editCell();
    auto *line = qobject_cast<QLineEdit *>(grid->editor());
    if (!line)
        return;
    const QString before = line->text();
    platform::pasteText(line, QGuiApplication::clipboard()->text());
    if (grid->isEditing() && line->text() == before)
        grid->cancelEdit();
}

}  // namespace

frmMeiboMasterSingle::frmMeiboMasterSingle(frmMeibomaster &owner, int maxSyokus, int selectSyoku)
    : QDialog(&owner), m_owner(owner), m_max(std::max(maxSyokus, 1)), m_select(selectSyoku)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmMeiboMasterSingle"));
    setWindowTitle(QStringLiteral("職員名簿(単票入力)"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowIcon(ToolIcons::icon(QStringLiteral("IDM_MNUTOOLSYOKU")));
    // The entry windows' face: a yen sign stored shows as the roster's cell and the form show it.
    setFont(platform::controlFace());
    build();
    // Return presses the button that has the keyboard, as Space does (none of them is the dialog's
    // default: Return in the boxes moves on).
    platform::pressEveryButtonWithReturn(this);
    FillComboList();
    // The roster passes the position of its active row; a caption row has none.
    m_select = std::clamp(m_select, 1, m_max);
    ShowPage(m_select);
    mdlControlform::CenterForm(this);
}

frmMeiboMasterSingle::~frmMeiboMasterSingle() = default;

int frmMeiboMasterSingle::RecordIndex() const
{
    const int p = m_select - 1;
    return p >= 0 && p < gMeiboOrder.size() ? gMeiboOrder[p] : -1;
}

// ------------------------------------------------------------------------------------------ build

void frmMeiboMasterSingle::build()
{
    auto *nav = new QHBoxLayout;
    txtMeibo[BoxNo] = new QLineEdit(this);
    auto *noLabel = new QLabel(QStringLiteral("職員No ："), this);
    noLabel->setBuddy(txtMeibo[BoxNo]);
    nav->addWidget(noLabel);
    nav->addWidget(txtMeibo[BoxNo]);
    txtMeibo[BoxNo]->setFixedWidth(txtMeibo[BoxNo]->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    nav->addStretch();
    txtRecNo = new QLineEdit(this);
    txtRecNo->setObjectName(QStringLiteral("txtRecNo"));
    txtRecNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRecNo->setMaxLength(4);
    txtRecNo->setFixedWidth(txtRecNo->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    mdlIMEMode::SetIMEMode(txtRecNo, ImeDisable);
    lblRows = new QLabel(this);
    lblRows->setObjectName(QStringLiteral("lblRows"));
    nav->addWidget(txtRecNo);
    nav->addWidget(lblRows);
    nav->addSpacing(12);
    const char16_t *captions[5] = {u"先頭", u"前へ", u"次へ", u"最後", u"行追加"};
    const char16_t *tips[5] = {u"先頭の職員を表示します", u"前の職員を表示します", u"次の職員を表示します",
                               u"最後の職員を追加します", u"職員名簿一覧の行を追加します"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromUtf16(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdMoveNo%1").arg(i));
        b->setToolTip(QString::fromUtf16(tips[i]));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMoveNo_Click(i); });
        cmdMoveNo[size_t(i)] = b;
        nav->addWidget(b);
    }

    auto *columns = new QHBoxLayout;
    columns->addWidget(buildPersonal(), 5);
    columns->addWidget(buildCodes(), 4);
    columns->addWidget(buildOthers(), 4);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdCancel_Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nav);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    for (const BoxRule &rule : BoxRules) {
        QLineEdit *box = txtMeibo[size_t(rule.index)];
        box->setObjectName(QStringLiteral("txtMeibo%1").arg(rule.index));
        if (rule.maxLength > 0)
            platform::setTypingLimit(box, rule.maxLength);
        mdlIMEMode::SetIMEMode(box, rule.imeMode);
    }
    // The position box takes a pasted position of the roster whole or nothing; typing in it is not
    // filtered, and what is no position gives way to the current one when the box is left.
    platform::setAcceptedCharacters(txtRecNo, [](QChar c) { return c >= u'0' && c <= u'9'; });
    platform::setStoreRule(txtRecNo, [this](const QString &text) {
        return text == QString::number(m_select) || MeiboSinglePage::JumpTarget(text, m_select, m_max).has_value();
    });
    // A date box takes a pasted date whole or nothing; typed text is read when the box is left.
    for (int index : {int(BoxBirth), int(BoxHire)}) {
        platform::setValueKind(txtMeibo[size_t(index)], platform::intake::Kind::Value);
        platform::setStoreRule(txtMeibo[size_t(index)], [birth = index == BoxBirth](const QString &text) {
            return !MeiboSinglePage::LeaveDate(text, birth).isEmpty();
        });
    }
    for (int i = BoxOtherFirst; i <= BoxOtherLast; ++i) {
        txtMeibo[size_t(i)]->setObjectName(QStringLiteral("txtMeibo%1").arg(i));
        mdlIMEMode::SetIMEMode(txtMeibo[size_t(i)], ImeHiragana);
    }
    for (int i = 0; i < 2; ++i) {
        platform::setTypingLimit(txtName[size_t(i)], NameLength);
        mdlIMEMode::SetIMEMode(txtName[size_t(i)], ImeHiragana);
    }
    // A reading the input method reports for a name is added to the reading of the same part.
    txtName[0]->appendReadingsTo(txtMeibo[BoxSeiKana]);
    txtName[1]->appendReadingsTo(txtMeibo[BoxMeiKana]);

    for (QLineEdit *box : txtMeibo)
        if (box)
            box->installEventFilter(this);
    for (QLineEdit *box : txtName)
        box->installEventFilter(this);
    txtRecNo->installEventFilter(this);
    cboInp->installEventFilter(this);
    cboInp->lineEdit()->installEventFilter(this);
    for (QRadioButton *o : optSex)
        o->installEventFilter(this);
    for (QRadioButton *o : optJokin)
        o->installEventFilter(this);
    for (QCheckBox *c : chkBunrui)
        c->installEventFilter(this);
    lblSennin->installEventFilter(this);

    wireChanges();
    setTabOrders();
    resize(sizeHint().expandedTo(QSize(1180, 680)));
}

QWidget *frmMeiboMasterSingle::buildPersonal()
{
    auto *panel = new QWidget(this);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    auto label = [&](const QString &text) {
        auto *l = new QLabel(text, panel);
        g->addWidget(l, row, 0, Qt::AlignRight);
        return l;
    };
    auto box = [&](int index) {
        auto *b = new QLineEdit(panel);
        txtMeibo[size_t(index)] = b;
        return b;
    };

    label(QStringLiteral("氏名："));
    auto *names = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        names->addWidget(new QLabel(i == 0 ? QStringLiteral("( 姓 )") : QStringLiteral("( 名 )"), panel));
        txtName[size_t(i)] = new ReadingLineEdit(panel);
        txtName[size_t(i)]->setObjectName(QStringLiteral("txtName%1").arg(i));
        names->addWidget(txtName[size_t(i)], 1);
    }
    g->addLayout(names, row++, 1, 1, 2);
    label(QStringLiteral("（フリガナ）："));
    auto *kana = new QHBoxLayout;
    kana->addWidget(new QLabel(QStringLiteral("　　 "), panel));
    kana->addWidget(box(BoxSeiKana), 1);
    kana->addWidget(new QLabel(QStringLiteral("　　 "), panel));
    kana->addWidget(box(BoxMeiKana), 1);
    g->addLayout(kana, row++, 1, 1, 2);
    label(QStringLiteral("住所："));
    g->addWidget(box(BoxJusyo), row++, 1, 1, 2);
    label(QStringLiteral("生年月日："));
    g->addWidget(box(BoxBirth), row, 1);
    g->addWidget(hintLabel(QStringLiteral("※生年月日の入力欄に「320101」と入力すると「S32/01/01」と自動変換されます。"
                                          "また、日付の入力欄でダブルクリックすると、日付入力画面が表示されます。"),
                           panel),
                 row, 2, 2, 1);
    ++row;
    label(QStringLiteral("出身学校名："));
    g->addWidget(box(BoxGakkou), row++, 1);
    label(QStringLiteral("専攻学部学科："));
    g->addWidget(box(BoxGakka), row++, 1, 1, 2);
    label(QStringLiteral("採用年月日："));
    g->addWidget(box(BoxHire), row, 1);
    g->addWidget(hintLabel(QStringLiteral("※日付の入力欄に「170101」と入力すると「H17/01/01」と自動変換されます。"), panel),
                 row++, 2);
    label(QStringLiteral("役職："));
    cboInp = new QComboBox(panel);
    cboInp->setObjectName(QStringLiteral("cboInp"));
    platform::keepTypedText(cboInp);
    mdlIMEMode::SetIMEMode(cboInp->lineEdit(), ImeHiragana);
    g->addWidget(cboInp, row, 1);
    cmdShoMst = new QPushButton(QStringLiteral("職名リスト編集..."), panel);
    cmdShoMst->setObjectName(QStringLiteral("cmdShoMst"));
    cmdShoMst->setToolTip(QStringLiteral("職名マスタ（入力候補）を編集します"));
    cmdShoMst->setAutoDefault(false);
    connect(cmdShoMst, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdShoMst_Click);
    g->addWidget(cmdShoMst, row++, 2, Qt::AlignLeft);
    label(QStringLiteral("職種："));
    g->addWidget(box(BoxSyokusyu), row++, 1, 1, 2);
    label(QStringLiteral("所属営業所："));
    g->addWidget(box(BoxEigyousyo), row++, 1, 1, 2);
    label(QStringLiteral("経歴："));
    g->addWidget(box(BoxKeireki), row++, 1, 1, 2);

    auto *sex = new QGroupBox(QStringLiteral("性別"), panel);
    auto *sexRow = new QHBoxLayout(sex);
    optSex[0] = new QRadioButton(QStringLiteral("男"), sex);
    optSex[1] = new QRadioButton(QStringLiteral("女"), sex);
    auto *jokin = new QWidget(panel);
    auto *jokinRow = new QHBoxLayout(jokin);
    optJokin[0] = new QRadioButton(QStringLiteral("常勤"), jokin);
    optJokin[1] = new QRadioButton(QStringLiteral("非常勤"), jokin);
    for (int i = 0; i < 2; ++i) {
        optSex[size_t(i)]->setObjectName(QStringLiteral("optSex%1").arg(i));
        optJokin[size_t(i)]->setObjectName(QStringLiteral("optJokin%1").arg(i));
        // Both may be clear: a record without the item shows neither.
        optSex[size_t(i)]->setAutoExclusive(false);
        optJokin[size_t(i)]->setAutoExclusive(false);
        sexRow->addWidget(optSex[size_t(i)]);
        jokinRow->addWidget(optJokin[size_t(i)]);
    }
    auto *options = new QHBoxLayout;
    options->addWidget(sex);
    options->addWidget(jokin);
    options->addStretch();
    g->addLayout(options, row++, 0, 1, 3);

    auto *bunrui = new QGroupBox(QStringLiteral("分類"), panel);
    auto *bg = new QGridLayout(bunrui);
    const QString fixed[4] = {QStringLiteral("技術者"), QStringLiteral("専任"), QStringLiteral("役員"),
                              QStringLiteral("経営")};
    for (int j = 0; j < MeiboSinglePage::BunruiBoxes; ++j) {
        QString caption;
        if (j < 4)
            caption = fixed[j];
        else if (j < 8)
            caption = gMeiboBunruiNames[size_t(j - 4)];
        else
            caption = QStringLiteral("株主");
        chkBunrui[size_t(j)] = new QCheckBox(caption, bunrui);
        chkBunrui[size_t(j)]->setObjectName(QStringLiteral("chkBunrui%1").arg(j));
        mdlIMEMode::SetIMEMode(chkBunrui[size_t(j)], ImeDisable);
    }
    for (int n = 0; n < MeiboSinglePage::BunruiBoxes; ++n)
        bg->addWidget(chkBunrui[size_t(BunruiOrder[n])], n / 5, n % 5);
    g->addWidget(bunrui, row++, 0, 1, 3);

    label(QStringLiteral("備考："));
    g->addWidget(box(BoxBikou), row++, 1, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    return panel;
}

void frmMeiboMasterSingle::setUpCodeGrid(FlexGrid *grid, int rows)
{
    grid->setRows(rows);
    grid->setCols(3);
    grid->setFixedCols(1);
    grid->setColWidth(0, 390);
    grid->setColWidth(CodeCol, 780);
    grid->setColWidth(NameCol, 4200);
    grid->setColAlignment(0, Qt::AlignRight);
    grid->setColAlignment(CodeCol, Qt::AlignLeft);
    grid->setColAlignment(NameCol, Qt::AlignLeft);
    const QPalette pal = grid->palette();
    for (int r = 0; r < rows; ++r) {
        grid->setTextMatrix(r, 0, QString::number(r + 1) + QLatin1Char(' '));
        grid->setCellBackColor(r, NameCol, pal.color(QPalette::ToolTipBase));
        grid->setCellForeColor(r, NameCol, pal.color(QPalette::ToolTipText));
    }
    grid->setCurrentCell(0, CodeCol);
    grid->setFixedHeight(grid->twipsToPixels(285) * rows + grid->frameWidth() * 2 + 1);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(grid, &FlexGrid::keyDown, this, [this, grid](GridKey *key) { codeKeyDown(grid, key); });
    connect(grid, &FlexGrid::dblClick, this, [grid] {
        grid->setCurrentCell(std::max(grid->row(), 0), CodeCol);
        grid->editCell();
    });
    connect(grid, &FlexGrid::beforeEdit, this, [](int, int col, bool *cancel) { *cancel = col != CodeCol; });
    // A code cell holds a code's digits, typed, pasted or committed: what it shows is what is stored. A
    // paste brings a whole code of up to the cell's digits or nothing.
    const int digits = isSikakuGrid(grid) ? 3 : 2;
    grid->setInputRule([](int, int, QChar c) { return c >= u'0' && c <= u'9'; }, [digits](int, int) { return digits; });
    grid->setStoreRule([digits](int, int, const QString &text) {
        return text.size() <= digits && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    connect(grid, &FlexGrid::afterEdit, this, [this, grid](int row, int) { codeEdited(grid, row); });
    connect(grid, &FlexGrid::focusGained, this, [grid] { mdlIMEMode::SetIMEMode(grid, ImeDisable); });
}

void frmMeiboMasterSingle::setUpLicenceGrid()
{
    FlexGrid *g = vfaLicence;
    g->setRows(MeiboSinglePage::LicenceRows + 1);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColWidth(0, 390);
    g->setColWidth(1, 2730);
    g->setColWidth(DateCol, 1500);
    g->setColAlignment(0, Qt::AlignRight);
    g->setColAlignment(1, Qt::AlignLeft);
    g->setColAlignment(DateCol, Qt::AlignHCenter);
    g->setTextMatrix(0, 1, QStringLiteral("名称"));
    g->setTextMatrix(0, DateCol, QStringLiteral("取得年月日"));
    for (int r = 1; r <= MeiboSinglePage::LicenceRows; ++r)
        g->setTextMatrix(r, 0, QString::number(r) + QLatin1Char(' '));
    g->setCurrentCell(1, 1);
    g->setFixedHeight(g->twipsToPixels(285) * (MeiboSinglePage::LicenceRows + 1) + g->frameWidth() * 2 + 1);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A date is pasted whole, when it reads as one, or not at all; a name is free text.
    g->setValueKinds([](int, int col) -> std::optional<platform::intake::Kind> {
        return col == DateCol ? std::optional(platform::intake::Kind::Value) : std::nullopt;
    });
    g->setStoreRule([](int, int col, const QString &text) {
        return col != DateCol || text.isEmpty() || !MeiboSinglePage::LeaveDate(text, false).isEmpty();
    });
    connect(g, &FlexGrid::keyDown, this, &frmMeiboMasterSingle::licenceKeyDown);
    connect(g, &FlexGrid::afterEdit, this, [this](int row, int col) {
        licenceEdited(row, col);
        licenceCellEntered();
    });
    connect(g, &FlexGrid::dblClick, this, &frmMeiboMasterSingle::licenceDblClick);
    connect(g, &FlexGrid::rowColChange, this, &frmMeiboMasterSingle::licenceCellEntered);
    connect(g, &FlexGrid::focusGained, this, [this] {
        lblLicenceHint->show();
        licenceCellEntered();
    });
    connect(g, &FlexGrid::focusLost, this, [this] { lblLicenceHint->hide(); });
}

QWidget *frmMeiboMasterSingle::buildCodes()
{
    auto *panel = new QWidget(this);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    auto codeBlock = [&](const QString &title, const QString &buttonTip, const QString &gridTip, QPushButton *&button,
                         FlexGrid *&grid, const QString &name, int rows) {
        auto *head = new QHBoxLayout;
        auto *l = new QLabel(title, panel);
        l->setToolTip(gridTip);
        head->addWidget(l);
        head->addStretch();
        button = new QPushButton(QStringLiteral("選択..."), panel);
        button->setToolTip(buttonTip);
        button->setAutoDefault(false);
        head->addWidget(button);
        v->addLayout(head);
        grid = new FlexGrid(panel);
        grid->setObjectName(name);
        grid->setToolTip(gridTip);
        setUpCodeGrid(grid, rows);
        v->addWidget(grid);
    };
    codeBlock(QStringLiteral("有資格区分コード"), QStringLiteral("有資格区分コードの選択画面が表示します"),
              QStringLiteral("「選択...」ボタンをクリックすると、有資格区分コードの選択画面が表示されます"), cmdSelShikaku,
              vfaShikakuCode, QStringLiteral("vfaShikakuCode"), MeiboSinglePage::SikakuRows);
    cmdSelShikaku->setObjectName(QStringLiteral("cmdSelShikaku"));
    v->addSpacing(6);
    codeBlock(QStringLiteral("実務経験者担当業種コード"), QStringLiteral("業種コードの選択画面を表示します"),
              QStringLiteral("「選択...」ボタンをクリックすると、業種コードの選択画面が表示されます"), cmdSelGyosyu,
              vfaGyosyuCode, QStringLiteral("vfaGyosyuCode"), MeiboSinglePage::GyosyuRows);
    cmdSelGyosyu->setObjectName(QStringLiteral("cmdSelGyosyu"));
    connect(cmdSelShikaku, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdSelShikaku_Click);
    connect(cmdSelGyosyu, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdSelGyosyu_Click);

    v->addSpacing(6);
    auto *noRow = new QHBoxLayout;
    noRow->addWidget(new QLabel(QStringLiteral("資格者証交付番号："), panel));
    txtMeibo[BoxSikakusyaNo] = new QLineEdit(panel);
    noRow->addWidget(txtMeibo[BoxSikakusyaNo], 1);
    v->addLayout(noRow);

    v->addSpacing(6);
    v->addWidget(new QLabel(QStringLiteral("法令による免許"), panel));
    v->addWidget(hintLabel(QStringLiteral("※通常は必要ありませんが、都道府県独自の書式で入力が必要になることがあります。"), panel));
    vfaLicence = new FlexGrid(panel);
    vfaLicence->setObjectName(QStringLiteral("vfaLicence"));
    setUpLicenceGrid();
    v->addWidget(vfaLicence);
    lblLicenceHint = hintLabel(QStringLiteral("※取得年月日の入力欄をダブルクリックすると、日付の入力画面が表示されます。 "), panel);
    lblLicenceHint->setObjectName(QStringLiteral("lblLicenceHint"));
    // Keeps its room while hidden, so that the page does not jump when the grid takes the focus.
    QSizePolicy keep = lblLicenceHint->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblLicenceHint->setSizePolicy(keep);
    lblLicenceHint->hide();
    v->addWidget(lblLicenceHint);
    v->addStretch(1);
    return panel;
}

QWidget *frmMeiboMasterSingle::buildOthers()
{
    auto *panel = new QWidget(this);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    auto *senninLabel = new QLabel(QStringLiteral("専任技術者情報："), panel);
    g->addWidget(senninLabel, row, 0, Qt::AlignRight);
    auto *sennin = new QHBoxLayout;
    lblSennin = new QLabel(panel);
    lblSennin->setObjectName(QStringLiteral("lblSennin"));
    lblSennin->setFrameShape(QFrame::Panel);
    lblSennin->setFrameShadow(QFrame::Sunken);
    cmdSelSennin = new QPushButton(QStringLiteral("登録..."), panel);
    cmdSelSennin->setObjectName(QStringLiteral("cmdSelSennin"));
    cmdSelSennin->setAutoDefault(false);
    connect(cmdSelSennin, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdSelSennin_Click);
    sennin->addWidget(lblSennin, 1);
    sennin->addWidget(cmdSelSennin);
    g->addLayout(sennin, row++, 1);
    g->setRowMinimumHeight(row++, 8);
    for (int n = 0; n < 10; ++n) {
        lblOtr[size_t(n)] = new QLabel(gMeiboOtherNames[size_t(n)] + QStringLiteral("："), panel);
        lblOtr[size_t(n)]->setObjectName(QStringLiteral("lblOtr%1").arg(n));
        g->addWidget(lblOtr[size_t(n)], row, 0, Qt::AlignRight);
        txtMeibo[size_t(BoxOtherFirst + n)] = new QLineEdit(panel);
        g->addWidget(txtMeibo[size_t(BoxOtherFirst + n)], row++, 1);
    }
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    return panel;
}

void frmMeiboMasterSingle::wireChanges()
{
    auto mark = [this] {
        if (!m_showing)
            mboolChanged = true;
    };
    for (QLineEdit *box : txtMeibo)
        if (box)
            connect(box, &QLineEdit::textChanged, this, mark);
    for (QLineEdit *box : txtName)
        connect(box, &QLineEdit::textChanged, this, mark);
    connect(cboInp, &QComboBox::editTextChanged, this, mark);
    for (QRadioButton *o : optSex)
        connect(o, &QRadioButton::clicked, this, mark);
    for (QRadioButton *o : optJokin)
        connect(o, &QRadioButton::clicked, this, mark);
    for (QCheckBox *c : chkBunrui)
        connect(c, &QCheckBox::clicked, this, mark);
    // The two options of a pair exclude each other, and both may be clear.
    for (auto *pair : {&optSex, &optJokin}) {
        for (int i = 0; i < 2; ++i) {
            QRadioButton *self = (*pair)[size_t(i)];
            QRadioButton *other = (*pair)[size_t(1 - i)];
            connect(self, &QRadioButton::toggled, this, [other](bool on) {
                if (on)
                    other->setChecked(false);
            });
        }
    }
}

void frmMeiboMasterSingle::setTabOrders()
{
    QList<QWidget *> order{txtMeibo[BoxNo],      txtName[0],        txtName[1],          txtMeibo[BoxSeiKana],
                           txtMeibo[BoxMeiKana], txtMeibo[BoxJusyo], txtMeibo[BoxBirth],  txtMeibo[BoxGakkou],
                           txtMeibo[BoxGakka],   txtMeibo[BoxHire],  cboInp,              cmdShoMst,
                           txtMeibo[BoxSyokusyu], txtMeibo[BoxEigyousyo], txtMeibo[BoxKeireki], optSex[0],
                           optSex[1],            optJokin[0],        optJokin[1]};
    for (int n : BunruiOrder)
        order << chkBunrui[size_t(n)];
    order << cmdSelShikaku << vfaShikakuCode << cmdSelGyosyu << vfaGyosyuCode << txtMeibo[BoxSikakusyaNo] << vfaLicence;
    for (int i = BoxOtherFirst; i <= BoxOtherLast; ++i)
        order << txtMeibo[size_t(i)];
    order << txtMeibo[BoxBikou] << cmdSelSennin << txtRecNo;
    for (QPushButton *b : cmdMoveNo)
        order << b;
    order << cmdOK << cmdCancel;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ----------------------------------------------------------------------------------- showing

void frmMeiboMasterSingle::FillComboList()
{
    const QString text = cboInp->currentText();
    const bool was = m_showing;
    m_showing = true;
    cboInp->clear();
    cboInp->addItems(gSyokuList.mid(0, gSyokuCount));
    cboInp->setCurrentIndex(-1);
    cboInp->setEditText(text);
    m_showing = was;
}

void frmMeiboMasterSingle::WritePage(const Page &p)
{
    txtMeibo[BoxNo]->setText(p.SyokuNo);
    txtName[0]->setText(p.Sei);
    txtName[1]->setText(p.Mei);
    txtMeibo[BoxSeiKana]->setText(p.SeiKana);
    txtMeibo[BoxMeiKana]->setText(p.MeiKana);
    txtMeibo[BoxJusyo]->setText(p.Jusyo);
    txtMeibo[BoxBirth]->setText(p.BirthDate);
    txtMeibo[BoxGakkou]->setText(p.Gakkou);
    txtMeibo[BoxGakka]->setText(p.Gakka);
    txtMeibo[BoxHire]->setText(p.HireDate);
    cboInp->setEditText(p.Yakusyoku);
    txtMeibo[BoxSyokusyu]->setText(p.Syokusyu);
    txtMeibo[BoxEigyousyo]->setText(p.Eigyousyo);
    txtMeibo[BoxKeireki]->setText(p.Keireki);
    txtMeibo[BoxSikakusyaNo]->setText(p.SikakusyaNo);
    txtMeibo[BoxBikou]->setText(p.Bikou);
    for (int n = 0; n < 10; ++n)
        txtMeibo[size_t(BoxOtherFirst + n)]->setText(p.Other[size_t(n)]);
    optSex[0]->setChecked(p.Sex == 1);
    optSex[1]->setChecked(p.Sex == 2);
    optJokin[0]->setChecked(p.Jokin == 1);
    optJokin[1]->setChecked(p.Jokin == 2);
    for (int j = 0; j < MeiboSinglePage::BunruiBoxes; ++j)
        chkBunrui[size_t(j)]->setChecked(p.Bunrui[size_t(j)]);
    for (int r = 0; r < MeiboSinglePage::SikakuRows; ++r)
        vfaShikakuCode->setTextMatrix(r, CodeCol, p.SikakuCells[size_t(r)]);
    RefreshNames(vfaShikakuCode);
    for (int r = 0; r < MeiboSinglePage::GyosyuRows; ++r)
        vfaGyosyuCode->setTextMatrix(r, CodeCol, p.GyosyuCells[size_t(r)]);
    RefreshNames(vfaGyosyuCode);
    for (int r = 0; r < MeiboSinglePage::LicenceRows; ++r) {
        vfaLicence->setTextMatrix(r + 1, 1, p.MenkyoName[size_t(r)]);
        vfaLicence->setTextMatrix(r + 1, DateCol, p.MenkyoDate[size_t(r)]);
    }
}

Page frmMeiboMasterSingle::ReadPage() const
{
    const int rec = RecordIndex();
    Page p = rec >= 0 ? MeiboSinglePage::PageOf(gMeiboList[rec]) : Page();
    p.SyokuNo = txtMeibo[BoxNo]->text();
    p.Sei = txtName[0]->text();
    p.Mei = txtName[1]->text();
    p.SeiKana = txtMeibo[BoxSeiKana]->text();
    p.MeiKana = txtMeibo[BoxMeiKana]->text();
    p.Jusyo = txtMeibo[BoxJusyo]->text();
    p.BirthDate = txtMeibo[BoxBirth]->text();
    p.Gakkou = txtMeibo[BoxGakkou]->text();
    p.Gakka = txtMeibo[BoxGakka]->text();
    p.HireDate = txtMeibo[BoxHire]->text();
    p.Yakusyoku = cboInp->currentText();
    p.Syokusyu = txtMeibo[BoxSyokusyu]->text();
    p.Eigyousyo = txtMeibo[BoxEigyousyo]->text();
    p.Keireki = txtMeibo[BoxKeireki]->text();
    p.SikakusyaNo = txtMeibo[BoxSikakusyaNo]->text();
    p.Bikou = txtMeibo[BoxBikou]->text();
    for (int n = 0; n < 10; ++n)
        p.Other[size_t(n)] = txtMeibo[size_t(BoxOtherFirst + n)]->text();
    p.Sex = optSex[0]->isChecked() ? 1 : (optSex[1]->isChecked() ? 2 : 0);
    p.Jokin = optJokin[0]->isChecked() ? 1 : (optJokin[1]->isChecked() ? 2 : 0);
    for (int j = 0; j < MeiboSinglePage::BunruiBoxes; ++j)
        p.Bunrui[size_t(j)] = chkBunrui[size_t(j)]->isChecked();
    const QStringList sikaku = CodeCells(vfaShikakuCode);
    for (int r = 0; r < MeiboSinglePage::SikakuRows; ++r)
        p.SikakuCells[size_t(r)] = sikaku[r];
    const QStringList gyosyu = CodeCells(vfaGyosyuCode);
    for (int r = 0; r < MeiboSinglePage::GyosyuRows; ++r)
        p.GyosyuCells[size_t(r)] = gyosyu[r];
    for (int r = 0; r < MeiboSinglePage::LicenceRows; ++r) {
        p.MenkyoName[size_t(r)] = vfaLicence->textMatrix(r + 1, 1);
        p.MenkyoDate[size_t(r)] = vfaLicence->textMatrix(r + 1, DateCol);
    }
    return p;
}

void frmMeiboMasterSingle::ShowPage(int position)
{
    m_showing = true;
    m_select = position;
    txtRecNo->setText(QString::number(position));
    lblRows->setText(QStringLiteral("/ ") + QString::number(m_max));
    const int rec = RecordIndex();
    WritePage(rec >= 0 ? MeiboSinglePage::PageOf(gMeiboList[rec]) : Page());
    ShowSenninLabel();
    SelectOwnerRow();
    m_showing = false;
    mboolChanged = false;
}

void frmMeiboMasterSingle::ShowSenninLabel()
{
    const int rec = RecordIndex();
    lblSennin->setText(rec >= 0 && basShokuin::HasSenninData(rec) ? QStringLiteral("入力あり")
                                                                 : QStringLiteral("入力されていません"));
}

void frmMeiboMasterSingle::SelectOwnerRow()
{
    platform::SpreadGrid *g = m_owner.ssMeibo;
    const int row = m_select + 1;
    g->setSelection({1, row, g->maxCols() - 1, row});
    g->showCell(1, row);
}

void frmMeiboMasterSingle::StorePage()
{
    const int rec = RecordIndex();
    if (rec < 0)
        return;
    const MeiboRecord before = gMeiboList[rec];
    MeiboSinglePage::StorePage(gMeiboList[rec], ReadPage());
    m_owner.DisPlayData();
    if (gMeiboList[rec] != before)
        gDataChanged = true;
}

// -------------------------------------------------------------------------------- navigation

void frmMeiboMasterSingle::cmdMoveNo_Click(int button)
{
    using MeiboSinglePage::NavAction;
    const MeiboSinglePage::Nav nav = MeiboSinglePage::Navigate(button, m_select, m_max);
    switch (nav.action) {
    case NavAction::Nothing:
        return;
    case NavAction::AskAppend:
        if (platform::MsgBox(QStringLiteral("職員一覧の最終行に職員を追加します。よろしいですか？　"),
                             platform::vbQuestion + platform::vbYesNo, windowTitle()) == platform::vbYes)
            cmdMoveNo_Click(4);
        return;
    case NavAction::Show:
        if (mboolChanged)
            StorePage();
        ShowPage(nav.target);
        return;
    case NavAction::Append: {
        if (mboolChanged)
            StorePage();
        const int before = gMeiboCount;
        m_owner.AddRow();
        if (gMeiboCount > before) {
            m_max = gMeiboCount;
            ShowPage(m_max);
        } else {
            // Refused: the page stays, and what was stored shows as it is now.
            ShowPage(m_select);
        }
        return;
    }
    }
}

void frmMeiboMasterSingle::txtRecNo_Validate()
{
    const std::optional<int> target = MeiboSinglePage::JumpTarget(txtRecNo->text(), m_select, m_max);
    if (!target) {
        if (txtRecNo->text() != QString::number(m_select))
            txtRecNo->setText(QString::number(m_select));
        return;
    }
    if (mboolChanged)
        StorePage();
    ShowPage(*target);
}

// ---------------------------------------------------------------------------------- code grids

QStringList frmMeiboMasterSingle::CodeCells(const FlexGrid *grid) const
{
    QStringList cells;
    for (int r = 0; r < grid->rows(); ++r)
        cells << grid->textMatrix(r, CodeCol);
    return cells;
}

void frmMeiboMasterSingle::RefreshNames(FlexGrid *grid)
{
    const bool sikaku = isSikakuGrid(grid);
    bool any = false;
    for (int r = 0; r < grid->rows(); ++r) {
        const QString cell = grid->textMatrix(r, CodeCol);
        const QString name = sikaku ? MeiboSinglePage::SikakuName(cell) : MeiboSinglePage::GyosyuName(cell);
        grid->setTextMatrix(r, NameCol, name);
        any = any || !name.isEmpty();
    }
    if (!any)
        grid->setTextMatrix(0, NameCol, QString::fromUtf8(sikaku ? SikakuPlaceholder : GyosyuPlaceholder));
}

void frmMeiboMasterSingle::WriteCodes(FlexGrid *grid, const QList<qint32> &codes)
{
    const bool sikaku = isSikakuGrid(grid);
    for (int r = 0; r < grid->rows(); ++r) {
        const qint32 code = r < codes.size() ? codes[r] : 0;
        grid->setTextMatrix(r, CodeCol, sikaku ? SikakuCodeTable::FormatCode(code) : GyosyuPicks::FormatCode(code));
    }
    RefreshNames(grid);
}

void frmMeiboMasterSingle::codeKeyDown(FlexGrid *grid, GridKey *key)
{
    const bool plain = !(key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const int row = std::max(grid->row(), 0);
    const QString text = key->text;
    const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    const bool padMinus = key->key == Qt::Key_Minus && (key->modifiers & Qt::KeypadModifier);
    if (digit || padMinus) {
        // The key becomes the cell's first character.
        grid->setCurrentCell(row, CodeCol);
        grid->editCell();
        return;
    }
    if (key->key == Qt::Key_Space || key->key == Qt::Key_F2) {
        grid->setCurrentCell(row, CodeCol);
        grid->editCell();
        key->consumed = true;
        return;
    }
    if (isPasteKey(key->key, key->modifiers)) {
        // A paste goes into the code cell as a code typed there, and is checked as one.
        grid->setCurrentCell(row, CodeCol);
        pasteAtRest(grid);
        key->consumed = true;
        return;
    }
    if ((key->key == Qt::Key_Delete || key->key == Qt::Key_Backspace) && plain) {
        grid->setTextMatrix(row, CodeCol, QString());
        RefreshNames(grid);
        mboolChanged = true;
        key->consumed = true;
        return;
    }
    // A code refused as a repeat leaves its row empty: the key that ended the edit stays there, so
    // that the next code typed takes the row.
    if (key->endedEdit && m_codeRefused && (isEnter(key->key) || isTabFromEdit(*key))) {
        key->consumed = true;
        return;
    }
    if (isEnter(key->key)) {
        key->consumed = true;
        if (row + 1 < grid->rows())
            grid->setCurrentCell(row + 1, grid->col());
        else if (isSikakuGrid(grid))
            vfaGyosyuCode->setFocus(Qt::TabFocusReason);
        else
            txtMeibo[BoxSikakusyaNo]->setFocus(Qt::TabFocusReason);
        return;
    }
    if (isTabFromEdit(*key)) {
        // Down the code column; past either end the grid hands it on to the next or previous field.
        const int next = row + (isBackTab(*key) ? -1 : 1);
        if (next >= 0 && next < grid->rows()) {
            grid->setCurrentCell(next, CodeCol);
            key->consumed = true;
        }
        return;
    }
    if (key->key == Qt::Key_Up && row == 0) {
        key->consumed = true;
        if (isSikakuGrid(grid))
            chkBunrui[7]->setFocus(Qt::BacktabFocusReason);
        else
            vfaShikakuCode->setFocus(Qt::BacktabFocusReason);
        return;
    }
    // Other typed characters have no place in a code cell.
    if (platform::typesCharacter(text))
        key->consumed = true;
}

void frmMeiboMasterSingle::codeEdited(FlexGrid *grid, int row)
{
    const bool sikaku = isSikakuGrid(grid);
    const QString typed = grid->textMatrix(row, CodeCol);
    grid->setTextMatrix(row, CodeCol, MeiboSinglePage::EditedCode(typed, sikaku ? 3 : 2));
    m_codeRefused = MeiboSinglePage::DuplicateCell(CodeCells(grid), row);
    if (m_codeRefused) {
        if (sikaku)
            platform::MsgBox(QStringLiteral("入力した有資格区分コードはすでに登録されています。　"),
                             platform::vbExclamation, QStringLiteral("有資格区分コードの選択"));
        else
            platform::MsgBox(QStringLiteral("入力した業種コードはすでに登録されています。　"), platform::vbExclamation,
                             QStringLiteral("業種コードの選択"));
        grid->setTextMatrix(row, CodeCol, QString());
    }
    RefreshNames(grid);
    mboolChanged = true;
}

// ------------------------------------------------------------------------------- licence grid

void frmMeiboMasterSingle::licenceCellEntered()
{
    QWidget *target = vfaLicence->isEditing() ? vfaLicence->editor() : vfaLicence;
    mdlIMEMode::SetIMEMode(target, vfaLicence->col() == DateCol ? ImeDisable : ImeHiragana);
}

void frmMeiboMasterSingle::licenceKeyDown(GridKey *key)
{
    const bool plain = !(key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const int row = std::max(vfaLicence->row(), 1);
    const int col = std::max(vfaLicence->col(), 1);
    if (key->key == Qt::Key_Delete && plain) {
        vfaLicence->setTextMatrix(row, col, QString());
        mboolChanged = true;
        key->consumed = true;
        return;
    }
    if (isEnter(key->key)) {
        key->consumed = true;
        if (col < DateCol)
            vfaLicence->setCurrentCell(row, col + 1);
        else if (row < MeiboSinglePage::LicenceRows)
            vfaLicence->setCurrentCell(row + 1, 1);
        else
            txtMeibo[BoxOtherFirst]->setFocus(Qt::TabFocusReason);
        return;
    }
    if (key->key == Qt::Key_Up && row == 1) {
        key->consumed = true;
        txtMeibo[BoxSikakusyaNo]->setFocus(Qt::BacktabFocusReason);
        return;
    }
    if (isTabFromEdit(*key)) {
        // Name, date, the next row's name ...; past either end the grid hands it on.
        int nextRow = row, nextCol = col;
        if (isBackTab(*key)) {
            if (col > 1)
                nextCol = 1;
            else
                --nextRow, nextCol = DateCol;
        } else if (col < DateCol) {
            nextCol = DateCol;
        } else {
            ++nextRow, nextCol = 1;
        }
        if (nextRow >= 1 && nextRow <= MeiboSinglePage::LicenceRows) {
            vfaLicence->setCurrentCell(nextRow, nextCol);
            key->consumed = true;
        }
        return;
    }
    if (isPasteKey(key->key, key->modifiers)) {
        pasteAtRest(vfaLicence);
        licenceCellEntered();
        key->consumed = true;
        return;
    }
    if (ctrlCharacterKey(*key)) {
        // Held with Ctrl, a key starts editing and goes into the cell.
        vfaLicence->editCell();
        licenceCellEntered();
        return;
    }
    if (key->key == Qt::Key_Space || key->key == Qt::Key_F2) {
        vfaLicence->editCell();
        licenceCellEntered();
        key->consumed = key->key == Qt::Key_F2;
        if (key->key == Qt::Key_Space && vfaLicence->editor()) {
            // The blank is typed into the cell, as any other character.
            vfaLicence->setEditText(QStringLiteral(" "));
            key->consumed = true;
        }
        return;
    }
    // A typed character starts editing and becomes the cell's text.
    if (platform::typesCharacter(key->text)) {
        vfaLicence->editCell();
        licenceCellEntered();
    }
}

void frmMeiboMasterSingle::licenceEdited(int row, int col)
{
    if (col == DateCol) {
        const QString text = vfaLicence->textMatrix(row, col);
        if (!text.isEmpty())
            vfaLicence->setTextMatrix(row, col, MeiboSinglePage::LeaveDate(text, false));
    }
    mboolChanged = true;
}

void frmMeiboMasterSingle::licenceDblClick()
{
    if (vfaLicence->row() < 1 || vfaLicence->col() < 1)
        return;
    vfaLicence->editCell();
    licenceCellEntered();
    if (vfaLicence->col() != DateCol)
        return;
    QDate date = basInputDate::ParseDate(vfaLicence->textMatrix(vfaLicence->row(), DateCol)).value_or(QDate());
    if (basInputDate::ShowInputDate(date, 0, this)) {
        vfaLicence->setEditText(basInputDate::FormatShortEraDate(date));
        vfaLicence->commitEdit();
    }
}

// -------------------------------------------------------------------------------- the boxes

void frmMeiboMasterSingle::dateLeft(int index)
{
    QLineEdit *box = txtMeibo[size_t(index)];
    if (box->text().isEmpty())
        return;
    const QString converted = MeiboSinglePage::LeaveDate(box->text(), index == BoxBirth);
    if (converted != box->text())
        box->setText(converted);
}

void frmMeiboMasterSingle::DateBox_DblClick(int index)
{
    QLineEdit *box = txtMeibo[size_t(index)];
    QDate date = basInputDate::ParseDate(box->text()).value_or(QDate());
    if (basInputDate::ShowInputDate(date, 0, this))
        box->setText(basInputDate::FormatShortEraDate(date));
}

void frmMeiboMasterSingle::typingDefaults(int index)
{
    if (txtName[0]->text().isEmpty() || txtName[1]->text().isEmpty())
        return;
    if (index == BoxMeiKana && !optSex[0]->isChecked() && !optSex[1]->isChecked()) {
        optSex[0]->setChecked(true);
        mboolChanged = true;
    } else if (index == BoxEigyousyo && !optJokin[0]->isChecked() && !optJokin[1]->isChecked()) {
        optJokin[0]->setChecked(true);
        mboolChanged = true;
    }
}

bool frmMeiboMasterSingle::moveKey(QKeyEvent *key)
{
    if (!plainKey(key))
        return false;
    if (!isEnter(key->key()) && key->key() != Qt::Key_Down && key->key() != Qt::Key_Up)
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()); combo && combo->view()->isVisible())
        return false;
    int code = isEnter(key->key()) ? int(Qt::Key_Down) : key->key();
    MdlMain::MoveFocusByKey(code, Qt::NoModifier);
    return true;
}

bool frmMeiboMasterSingle::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == lblSennin) {
        if (type == QEvent::MouseButtonDblClick)
            cmdSelSennin_Click();
        return QDialog::eventFilter(watched, event);
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    const int index = box ? int(std::find(txtMeibo.begin(), txtMeibo.end(), box) - txtMeibo.begin()) : -1;
    const bool textBox = index >= 0 && index < int(txtMeibo.size());

    MdlMain::SelectOnFocus(box, event);
    if (type == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == txtRecNo)
            txtRecNo_Validate();
        else if (textBox && (index == BoxBirth || index == BoxHire))
            dateLeft(index);
    }
    if (type == QEvent::MouseButtonDblClick && textBox && (index == BoxBirth || index == BoxHire)) {
        DateBox_DblClick(index);
        return true;
    }
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == txtRecNo && isEnter(key->key()))
            txtRecNo_Validate();
        if (textBox && platform::typesCharacter(key->text()))
            typingDefaults(index);
        if (moveKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------------- pickers

QList<qint32> frmMeiboMasterSingle::CellCodes(const FlexGrid *grid) const
{
    QList<qint32> codes;
    for (const QString &cell : CodeCells(grid))
        codes << (mdlMeiboGrid::IsNumeric(cell) ? MeiboSinglePage::CellCode(cell) : 0);
    return codes;
}

void frmMeiboMasterSingle::cmdSelShikaku_Click()
{
    frmSikakuSel picker(this);
    for (qint32 code : CellCodes(vfaShikakuCode))
        if (code != 0)
            picker.SikakuCodeChk(SikakuCodeTable::IndexOfCode(code));
    picker.setSingleForm(true);
    platform::execModal(picker);
    if (!picker.pbCancel())
        WriteCodes(vfaShikakuCode, mdlMeiboGrid::PlacePicked(CellCodes(vfaShikakuCode),
                                                             SikakuCodeTable::SingleModeCodes(picker.Ticks()), true));
    // Even a cancelled picker counts as a change: leaving the page stores it.
    mboolChanged = true;
}

void frmMeiboMasterSingle::cmdSelGyosyu_Click()
{
    frmSelCode picker(this);
    for (qint32 code : CellCodes(vfaGyosyuCode))
        if (code >= 1 && code <= 28)
            picker.CodeChk(code - 1);
    picker.setSingleForm(true);
    platform::execModal(picker);
    if (!picker.pbCancel())
        WriteCodes(vfaGyosyuCode, mdlMeiboGrid::PlacePicked(CellCodes(vfaGyosyuCode),
                                                            GyosyuPicks::SingleModeCodes(picker.Ticks()), false));
    mboolChanged = true;
}

void frmMeiboMasterSingle::cmdSelSennin_Click()
{
    const int rec = RecordIndex();
    if (rec < 0)
        return;
    RosterEditors::SenninTarget target;
    target.SelectSyoku = rec;
    target.SyokuNo = txtMeibo[BoxNo]->text();
    target.SyokuName = txtName[0]->text() + txtName[1]->text();
    target.SyokuAdd = txtMeibo[BoxJusyo]->text();
    const QStringList cells = CodeCells(vfaShikakuCode);
    for (int r = 0; r < MeiboSinglePage::SikakuRows; ++r)
        target.SikakuCode[size_t(r)] = MeiboSinglePage::CellCode(cells[r]);
    frmMeiboSennin dialog(target, this);
    platform::execModal(dialog);
    if (dialog.Edit()) {
        ShowSenninLabel();
        mboolChanged = true;
    }
}

void frmMeiboMasterSingle::cmdShoMst_Click()
{
    bool edited = false;
    {
        Hourglass wait;
        edited = ShowSyokuMasterDialog(this);
    }
    if (edited)
        FillComboList();
}

// ------------------------------------------------------------------------------------- closing

void frmMeiboMasterSingle::cmdOK_Click()
{
    // What a box or cell still being edited holds belongs to the page.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        if (focus == txtMeibo[BoxBirth])
            dateLeft(BoxBirth);
        else if (focus == txtMeibo[BoxHire])
            dateLeft(BoxHire);
    }
    for (FlexGrid *grid : {vfaShikakuCode, vfaGyosyuCode, vfaLicence})
        if (grid->isEditing())
            grid->commitEdit();
    if (mboolChanged)
        StorePage();
    accept();
}

void frmMeiboMasterSingle::cmdCancel_Click() { QDialog::reject(); }

void frmMeiboMasterSingle::reject() { cmdCancel_Click(); }

void frmMeiboMasterSingle::closeEvent(QCloseEvent *event)
{
    // The close box keeps the page, as OK does.
    cmdOK_Click();
    event->accept();
}
