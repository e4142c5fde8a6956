/*
 * Builds and runs the application-form window. It has two paper sheets, 申請(1) with line edits,
 * radio buttons, combos and check boxes and 申請(2) with ten free lines, plus the 完工高 grid, switched
 * through ShowPage by the toolbar buttons. SinseiSheet supplies each numbered box's rules, checked
 * text and storing into gSinseiData. Every handler returns while showing() holds and sets
 * gDataChanged only when the record's value changes. ShowSinseiData(0) fills the sheets and
 * ShowSinseiData(1) the grid; the combos are refilled from gSyokuList and gTeiList. Enter, Up and
 * Down follow the fixed m_order list, with their own steps in the foreign-capital and 'other'
 * boxes.
 */
#include "entry/application/frmSinsei.h"

#include "data/RecordSet.h"
#include "data/basKihonReferring.h"
#include "data/basRegDocuMaker.h"
#include "data/frmCompareKihon.h"
#include "data/mdlMaster.h"
#include "entry/application/SinseiSheet.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/PhoneNumberBoxes.h"
#include "entry/common/PostalCodeBoxes.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/WidthConv.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/basInputDate.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/ssActTlb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

using SinseiKojidaka::CellUpdate;
using platform::SpreadGrid;

namespace {

constexpr int DocumentIndex = 0;
// Height of every box and label placed on the sheets.
constexpr int BoxHeight = 300;
// Hint ids for the controls that are not numbered boxes; the numbered boxes take theirs from
// SinseiSheet::ItemRule.
constexpr int HintSinseiKubun = 257;
constexpr int HintSinseiSaki = 260;
constexpr int HintYakusyoku = 262;
constexpr int HintGaisi = 263;
constexpr int HintCountry = 237;
constexpr int HintRatio = 239;
constexpr int HintOther = 240;
// Typing limits: 50 characters per 'other' line, 20 for a country name, 5 for a ratio such as
// "12.50".
constexpr int OtherLength = 50;
constexpr int CountryLength = 20;
constexpr int RatioLength = 5;

// Only ASCII digits pass; full-width digits are refused.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Any alignment other than Center and Right gives left.
Qt::Alignment alignmentOf(SinseiSheet::Align a)
{
    switch (a) {
    case SinseiSheet::Align::Center: return Qt::AlignCenter;
    case SinseiSheet::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

// The order matters. The build steps create the boxes that wireInputs connects and that the combo
// fills use, and BuildToolbar creates the buttons that ShowPage enables and disables.
frmSinsei::frmSinsei(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    buildSheet1();
    buildSheet2();
    wireInputs();
    InitComboList();
    InitComboList2();
    buildGrid();
    // The empty entry stands between the three page buttons and 国交省. init1 is left out of
    // SetPageKeys and leads to ShowPage(3), which asks before resetting.
    BuildToolbar({{QStringLiteral("sinsei"), QStringLiteral("申請(1)"), QStringLiteral("申請書入力画面を表示します"),
                   QStringLiteral("sinsei")},
                  {QStringLiteral("sinsei2"), QStringLiteral("申請(2)"), QStringLiteral("申請書入力画面を表示します"),
                   QStringLiteral("sinsei")},
                  {QStringLiteral("kanko"), QStringLiteral("完工高"), QStringLiteral("完成工事高入力画面を表示します"),
                   QStringLiteral("kanko")},
                  {},
                  {QStringLiteral("init1"), QStringLiteral("国交省"), QStringLiteral("国交省様式の項目に初期化します"),
                   QStringLiteral("init1")}});
    SetPageKeys({QStringLiteral("sinsei"), QStringLiteral("sinsei2"), QStringLiteral("kanko")});
    ShowSinseiData(0);
    ShowSinseiData(1);
    // The captions of the ten 'other' lines come from the record's OtherName.
    Change_OtherName();
    ShowPage(0);
}

frmSinsei::~frmSinsei() = default;

// Name boxes live in txtName and the rest in txtInp, both indexed by the input number. An index
// out of range gives null, which SaveSinseiItem and txtInp_Validate check.
QLineEdit *frmSinsei::inputBox(int index) const
{
    if (index < 0 || index >= SinseiSheet::InputCount)
        return nullptr;
    return SinseiSheet::isNameBox(index) ? txtName[size_t(index)] : txtInp[size_t(index)];
}

// ------------------------------------------------------------------------------------- 申請(1)

void frmSinsei::buildSheet1()
{
    PaperPage *page = picPage[0] = AddPaperPage(QStringLiteral("vsvSinsei1"), 10695, 10365);
    QWidget *sheet = page->sheet();

    // Adds a static caption of the sheet font, BoxHeight high, at the given place.
    auto label = [this](QWidget *parent, const QString &text, double x, double y, double w,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, QFont font = PaperPage::sheetFont()) {
        auto *l = new QLabel(text, parent);
        l->setFont(font);
        l->setAlignment(align);
        Place(l, x, y, w, BoxHeight);
        return l;
    };
    // Creates input n in the array its kind belongs to, a ReadingLineEdit for name boxes. The box
    // takes the alignment and length limit of SinseiSheet::ItemRule(n).
    auto box = [this](QWidget *parent, int n, double x, double y, double w) {
        QLineEdit *b = nullptr;
        if (SinseiSheet::isNameBox(n)) {
            txtName[size_t(n)] = new ReadingLineEdit(parent);
            b = txtName[size_t(n)];
            b->setObjectName(QStringLiteral("txtName%1").arg(n));
        } else {
            b = txtInp[size_t(n)] = new QLineEdit(parent);
            b->setObjectName(QStringLiteral("txtInp%1").arg(n));
        }
        b->setAlignment(alignmentOf(SinseiSheet::ItemRule(n).align));
        platform::setTypingLimit(b, SinseiSheet::ItemRule(n).maxLength);
        Place(b, x, y, w, BoxHeight);
        return b;
    };
    auto dash = [&](QWidget *parent, double x, double y) { label(parent, QStringLiteral("－"), x, y, 200, Qt::AlignCenter); };
    // A telephone number in three boxes from input n on.
    auto tel = [&](QWidget *parent, int n, double x, double y) {
        box(parent, n, x, y, 600);
        dash(parent, x + 600, y);
        box(parent, n + 1, x + 800, y, 500);
        dash(parent, x + 1300, y);
        box(parent, n + 2, x + 1500, y, 500);
        // Joins the three boxes from txtInp, so inputs n to n + 2 must all be non-name boxes.
        PhoneNumberBoxes::Join(txtInp[size_t(n)], txtInp[size_t(n + 1)], txtInp[size_t(n + 2)]);
    };

    auto *title = new QLabel(QStringLiteral("一般競争（指名競争）参加資格審査申請書"), sheet);
    title->setFont(PaperPage::sheetFont(true, 14));
    title->setAlignment(Qt::AlignCenter);
    Place(title, 0, 200, 10695, 420);

    // 申請区分, 建設業許可番号 and the profile button.
    label(sheet, QStringLiteral("申請区分"), 300, 800, 900);
    // The three options share the sheet as parent, so Qt's auto-exclusion keeps at most one
    // checked. The third, with its longer caption, is wider.
    const char16_t *kinds[3] = {u"新規", u"更新", u"無記入"};
    const double kindX[3] = {1200, 1950, 2700};
    for (int i = 0; i < 3; ++i) {
        optInp[size_t(i)] = new QRadioButton(QString::fromUtf16(kinds[i]), sheet);
        optInp[size_t(i)]->setObjectName(QStringLiteral("optInp%1").arg(i));
        Place(optInp[size_t(i)], kindX[i], 800, i == 2 ? 950 : 750, BoxHeight);
    }
    label(sheet, QStringLiteral("建設業許可番号"), 4000, 800, 1500);
    box(sheet, 0, 5550, 800, 330);
    label(sheet, QStringLiteral("第"), 5920, 800, 250, Qt::AlignCenter);
    box(sheet, 1, 6200, 800, 900);
    label(sheet, QStringLiteral("号"), 7130, 800, 250, Qt::AlignCenter);
    cmdSansho = new QPushButton(QStringLiteral("基本情報参照(&A)..."), sheet);
    cmdSansho->setObjectName(QStringLiteral("cmdSansho"));
    Place(cmdSansho, 8250, 760, 2150, 380);

    // 官公需適格組合証明.
    label(sheet, QStringLiteral("官公需適格組合証明"), 300, 1250, 1900);
    // The era captions start empty; ShowSinseiData sets them from the record's era or from today's
    // date.
    lblEra[0] = label(sheet, QString(), 2250, 1250, 450, Qt::AlignCenter);
    box(sheet, 2, 2700, 1250, 330);
    label(sheet, QStringLiteral("年"), 3050, 1250, 250, Qt::AlignCenter);
    box(sheet, 3, 3300, 1250, 330);
    label(sheet, QStringLiteral("月"), 3650, 1250, 250, Qt::AlignCenter);
    box(sheet, 4, 3900, 1250, 330);
    label(sheet, QStringLiteral("日"), 4250, 1250, 250, Qt::AlignCenter);
    label(sheet, QStringLiteral("第"), 4700, 1250, 250, Qt::AlignCenter);
    box(sheet, 5, 4950, 1250, 1400);
    label(sheet, QStringLiteral("号"), 6380, 1250, 250, Qt::AlignCenter);

    // The declaration with the two year boxes and the destination.
    lblEra[1] = label(sheet, QString(), 300, 1700, 450, Qt::AlignCenter);
    box(sheet, 6, 750, 1700, 330);
    label(sheet, QStringLiteral("・"), 1080, 1700, 220, Qt::AlignCenter);
    box(sheet, 7, 1300, 1700, 330);
    label(sheet, QStringLiteral("年度において、貴"), 1650, 1700, 1700);
    cboInp[0] = new QComboBox(sheet);
    cboInp[0]->setObjectName(QStringLiteral("cboInp0"));
    Place(cboInp[0], 3350, 1685, 3300, 330);
    label(sheet, QStringLiteral("で行われる建設工事に係る競争に参加する資格の審査を申請します。"), 300, 2050, 9800);
    label(sheet, QStringLiteral("なお、この申請書及び添付書類の内容については、事実と相違しないことを誓約します。"), 300,
          2400, 9800);

    // 申請年月日 and the addressee.
    lblEra[2] = label(sheet, QString(), 300, 2850, 450, Qt::AlignCenter);
    box(sheet, 8, 750, 2850, 330);
    label(sheet, QStringLiteral("年"), 1080, 2850, 250, Qt::AlignCenter);
    box(sheet, 9, 1330, 2850, 330);
    label(sheet, QStringLiteral("月"), 1660, 2850, 250, Qt::AlignCenter);
    box(sheet, 10, 1910, 2850, 330);
    label(sheet, QStringLiteral("日"), 2240, 2850, 250, Qt::AlignCenter);
    box(sheet, 11, 3300, 2850, 3600);
    label(sheet, QStringLiteral("殿"), 6950, 2850, 300, Qt::AlignCenter);

    // The applicant.
    label(sheet, QStringLiteral("郵便番号"), 300, 3300, 1500);
    box(sheet, 12, 1900, 3300, 450);
    dash(sheet, 2370, 3300);
    box(sheet, 13, 2600, 3300, 550);
    // The two boxes 12 and 13 form the applicant's postal code; the agent's code uses 36 and 37
    // the same way.
    PostalCodeBoxes::Join(txtInp[12], txtInp[13]);
    const QString reading = QStringLiteral("（ﾌ ﾘ ｶﾞ ﾅ）");
    label(sheet, reading, 300, 3700, 1500);
    box(sheet, 14, 1900, 3700, 5715);
    label(sheet, QStringLiteral("住所"), 300, 4000, 1500);
    box(sheet, 15, 1900, 4000, 5715);
    label(sheet, reading, 300, 4400, 1500);
    box(sheet, 16, 1900, 4400, 5715);
    label(sheet, QStringLiteral("商号又は名称"), 300, 4700, 1500);
    box(sheet, 17, 1900, 4700, 5715);
    label(sheet, QStringLiteral("役職"), 300, 5150, 1500);
    cboInp[2] = new QComboBox(sheet);
    cboInp[2]->setObjectName(QStringLiteral("cboInp2"));
    Place(cboInp[2], 1900, 5135, 3000, 330);

    label(sheet, reading, 300, 5600, 1500);
    // Each reading box sits above its name box: 14 over 15, 16 over 17, 18 over 19, 20 over 21.
    // wireInputs adds a committed reading of name n to box n - 1.
    box(sheet, 18, 1900, 5600, 1980);
    label(sheet, reading, 4050, 5600, 1350);
    box(sheet, 20, 5400, 5600, 1980);
    label(sheet, QStringLiteral("電話番号"), 7500, 5600, 800);
    // Telephone in boxes 22 to 24, and 25 is its extension; the office and fax numbers below take
    // 26 to 28 and 29 to 31.
    tel(sheet, 22, 8300, 5600);
    label(sheet, QStringLiteral("代表者氏名"), 300, 5900, 1500);
    box(sheet, 19, 1900, 5900, 1980);
    label(sheet, QStringLiteral("担当者氏名"), 4050, 5900, 1350);
    box(sheet, 21, 5400, 5900, 1980);
    label(sheet, QStringLiteral("（内線"), 7500, 5900, 800);
    box(sheet, 25, 8300, 5900, 700);
    label(sheet, QStringLiteral("）"), 9000, 5900, 200);

    label(sheet, QStringLiteral("本社（店）電話番号"), 300, 6350, 1800);
    tel(sheet, 26, 2150, 6350);
    label(sheet, QStringLiteral("FAX番号"), 4500, 6350, 900);
    tel(sheet, 29, 5400, 6350);

    label(sheet, QStringLiteral("メールアドレス"), 300, 6750, 1600);
    box(sheet, 32, 1900, 6750, 4500);
    label(sheet, QStringLiteral("営業年数"), 7500, 6750, 900);
    box(sheet, 34, 8400, 6750, 600);
    label(sheet, QStringLiteral("年"), 9050, 6750, 250);
    label(sheet, QStringLiteral("電子入札用ＩＣカードの登録番号"), 300, 7150, 2900);
    box(sheet, 33, 3200, 7150, 2400);
    label(sheet, QStringLiteral("総職員数"), 7500, 7150, 900);
    box(sheet, 35, 8400, 7150, 700);
    label(sheet, QStringLiteral("人"), 9150, 7150, 250);

    // The agent who files for the company.
    auto *agent = new QGroupBox(QStringLiteral("申請代理人（代理申請時使用欄）"), sheet);
    agent->setObjectName(QStringLiteral("fraDairi"));
    agent->setFont(PaperPage::sheetFont());
    Place(agent, 200, 7550, 7000, 1300);
    label(agent, QStringLiteral("郵便番号"), 150, 250, 900);
    box(agent, 36, 1100, 250, 450);
    dash(agent, 1570, 250);
    box(agent, 37, 1800, 250, 550);
    PostalCodeBoxes::Join(txtInp[36], txtInp[37]);
    label(agent, QStringLiteral("電話番号"), 2700, 250, 900);
    tel(agent, 38, 3600, 250);
    label(agent, QStringLiteral("住所"), 150, 600, 900);
    box(agent, 41, 1100, 600, 5715);
    label(agent, QStringLiteral("氏名"), 150, 950, 900);
    box(agent, 42, 1100, 950, 3000);
    // Parented to the sheet, not the group, and placed to the group's right.
    cmdSakuseisya = new QPushButton(QStringLiteral("代理・代行申請者情報参照(&R)..."), sheet);
    cmdSakuseisya->setObjectName(QStringLiteral("cmdSakuseisya"));
    Place(cmdSakuseisya, 7350, 7700, 3150, 380);

    // 外資状況.
    label(sheet, QStringLiteral("外資状況"), 300, 9000, 900);
    const char16_t *gaisi[3] = {u"1 外国籍会社", u"2 日本国籍会社", u"3 日本国籍会社"};
    const double kindLeft[3] = {1300, 4300, 7300};
    for (int k = 0; k < 3; ++k) {
        chkGaisi[size_t(k)] = new QCheckBox(QString::fromUtf16(gaisi[k]), sheet);
        chkGaisi[size_t(k)]->setObjectName(QStringLiteral("chkGaisi%1").arg(k));
        Place(chkGaisi[size_t(k)], kindLeft[k], 9000, 2600, BoxHeight);
    }
    label(sheet, QStringLiteral("（国名）"), 300, 9350, 900);
    // Box k serves check box k for k below 3. Boxes 3 to 5 also follow check box 2, so kind 2 has
    // two pairs of country and ratio: 2 with ratio 3 on the first row, 4 with ratio 5 on the
    // second.
    const struct {
        double x, y, w;
    } gaisiBoxes[6] = {{1300, 9350, 2600}, {4300, 9350, 2600}, {7300, 9350, 2000},
                       {9350, 9350, 700},  {7300, 9700, 2000}, {9350, 9700, 700}};
    for (int n = 0; n < 6; ++n) {
        auto *b = txtGaisi[size_t(n)] = new QLineEdit(sheet);
        b->setObjectName(QStringLiteral("txtGaisi%1").arg(n));
        const bool ratio = n == 3 || n == 5;
        b->setAlignment(ratio ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        platform::setTypingLimit(b, ratio ? RatioLength : CountryLength);
        Place(b, gaisiBoxes[n].x, gaisiBoxes[n].y, gaisiBoxes[n].w, BoxHeight);
        // All start disabled; showGaisiBoxes enables those whose kind is ticked in the record.
        b->setEnabled(false);
    }
    label(sheet, QStringLiteral("％"), 10070, 9350, 250);
    label(sheet, QStringLiteral("％"), 10070, 9700, 250);
    label(sheet, QStringLiteral("（外資比率：100％）"), 4300, 9700, 2600);
}

// ------------------------------------------------------------------------------------- 申請(2)

void frmSinsei::buildSheet2()
{
    PaperPage *page = picPage[1] = AddPaperPage(QStringLiteral("vsvSinsei2"), 10335, 4530);
    QWidget *sheet = page->sheet();
    auto *note = new QLabel(QStringLiteral("その他欄は特殊な入力項目があった場合のみ使用"), sheet);
    note->setFont(PaperPage::sheetFont());
    Place(note, 300, 250, 8000, BoxHeight);
    // Line n stands at 700 + 315·n twips, so the tenth line sits at 3535.
    for (int n = 0; n < 10; ++n) {
        const double y = 700 + n * 315;
        lblOther[size_t(n)] = new QLabel(sheet);
        lblOther[size_t(n)]->setObjectName(QStringLiteral("lblOther%1").arg(n));
        lblOther[size_t(n)]->setFont(PaperPage::sheetFont());
        Place(lblOther[size_t(n)], 300, y, 1550, BoxHeight);
        txtOther[size_t(n)] = new QLineEdit(sheet);
        txtOther[size_t(n)]->setObjectName(QStringLiteral("txtOther%1").arg(n));
        platform::setTypingLimit(txtOther[size_t(n)], OtherLength);
        Place(txtOther[size_t(n)], 1900, y, 8100, BoxHeight);
    }
}

// ------------------------------------------------------------------------------- inputs and keys

void frmSinsei::wireInputs()
{
    using SinseiSheet::ItemRule;
    for (int n = 0; n < SinseiSheet::InputCount; ++n) {
        QLineEdit *b = inputBox(n);
        const SinseiSheet::Item &rule = ItemRule(n);
        EntryInput input;
        input.hintId = rule.hintId;
        input.imeMode = rule.imeMode;
        // Digit boxes refuse other characters while typing. takes decides whether a whole text,
        // such as a paste, may stay.
        if (rule.digits) {
            input.accepts = isDigit;
            // A day of 0 is emptied when the box is left: pasted, it is no value of the box.
            input.takes = [n](const QString &text) {
                return text.isEmpty() || !SinseiSheet::CheckedText(n, text).isEmpty();
            };
        }
        // Each box stores on every change through SaveSinseiItem. Only non-name boxes get the
        // check on leaving, so a name box keeps what was typed.
        input.store = [this, n] { SaveSinseiItem(n); };
        if (!SinseiSheet::isNameBox(n))
            input.leave = [this, n] { txtInp_Validate(n); };
        AddInput(b, input);
    }
    // A confirmed conversion in a name box adds its reading, narrowed, to the reading box above.
    for (int n : {SinseiSheet::AddressName, SinseiSheet::CorpName, SinseiSheet::ApfName, SinseiSheet::ChName}) {
        connect(txtName[size_t(n)], &ReadingLineEdit::readingCommitted, this, [this, n](const QString &reading) {
            if (showing())
                return;
            // The reading box for name n is input n - 1 (14 for 15, 16 for 17 and so on). The
            // added reading is saved here directly, so it reaches the record along with the name.
            QLineEdit *readingBox = txtInp[size_t(n - 1)];
            readingBox->setText(readingBox->text() + platform::width::toNarrow(reading));
            SaveSinseiItem(n - 1);
        });
    }

    for (int i = 0; i < 3; ++i) {
        EntryInput option;
        option.hintId = HintSinseiKubun;
        AddInput(optInp[size_t(i)], option);
        // clicked, not toggled, so ShowSinseiData's setChecked calls store nothing.
        connect(optInp[size_t(i)], &QRadioButton::clicked, this, [this] { optInp_Click(); });
    }

    // Indexed by combo number; only combos 0 and 2 exist on the sheet, so entry 1 is 0.
    const int comboHints[3] = {HintSinseiSaki, 0, HintYakusyoku};
    for (int i : {0, 2}) {
        QComboBox *combo = cboInp[size_t(i)];
        platform::keepTypedText(combo);
        EntryInput input;
        input.hintId = comboHints[i];
        input.imeMode = mdlIMEMode::ImeHiragana;
        input.store = [this, i] { SaveComboItem(i); };
        AddInput(combo, input);
        // activated fires only on a choice from the list, so a typed text is stored by the store
        // hook alone.
        connect(combo, &QComboBox::activated, this, [this, i](int item) { cboInp_Choose(i, item); });
    }

    for (int k = 0; k < 3; ++k) {
        EntryInput check;
        check.hintId = HintGaisi;
        // gaisiKey decides whether the check box's own handling of the key is stopped.
        check.keys = [this, k](int key, bool pressed) { return gaisiKey(k, key, pressed); };
        AddInput(chkGaisi[size_t(k)], check);
        connect(chkGaisi[size_t(k)], &QCheckBox::clicked, this, [this, k] { chkGaisi_Click(k); });
    }
    for (int n = 0; n < 6; ++n) {
        const bool ratio = n == 3 || n == 5;
        EntryInput input;
        input.hintId = ratio ? HintRatio : HintCountry;
        input.imeMode = ratio ? mdlIMEMode::ImeDisable : mdlIMEMode::ImeHiragana;
        // A ratio takes digits and a point while typing; a whole text stays only when RatioText
        // gives a non-empty result for it.
        if (ratio) {
            input.accepts = [](QChar c) { return isDigit(c) || c == u'.'; };
            input.takes = [](const QString &text) { return !SinseiSheet::RatioText(text).isEmpty(); };
        }
        // While typing, a ratio is stored as its number but the box keeps what was typed ("5." on the
        // way to "5.5"); leaving the box shows the stored form.
        input.store = [this, n] { txtGaisi_Store(n, false); };
        input.leave = [this, n] { txtGaisi_Store(n, true); };
        AddInput(txtGaisi[size_t(n)], input);
    }
    for (int n = 0; n < 10; ++n) {
        EntryInput input;
        input.hintId = HintOther;
        input.imeMode = mdlIMEMode::ImeHiragana;
        input.pendingOnFocus = false;
        input.store = [this, n] { txtOther_Store(n); };
        AddInput(txtOther[size_t(n)], input);
    }
    connect(cmdSansho, &QPushButton::clicked, this, &frmSinsei::cmdSansho_Click);
    connect(cmdSakuseisya, &QPushButton::clicked, this, &frmSinsei::cmdSakuseisya_Click);

    // Enter, Down and Up on 申請(1): the name box before its reading, the combos in the sentence
    // and under the name.
    m_order.clear();
    // Inputs 0 to 7 come before the destination combo, as on the sheet, followed by the date,
    // addressee and postal code, 8 to 13.
    for (int n = 0; n <= 7; ++n)
        m_order << txtInp[size_t(n)];
    m_order << cboInp[0];
    for (int n = 8; n <= 13; ++n)
        m_order << txtInp[size_t(n)];
    // Each name box comes before its reading box, although the reading sits above it. The title
    // combo falls between the company and the representative.
    m_order << txtName[15] << txtInp[14] << txtName[17] << txtInp[16] << cboInp[2] << txtName[19] << txtInp[18]
            << txtName[21] << txtInp[20];
    // Inputs 22 to 42 follow in number order, ending with the agent's name, 42.
    for (int n = 22; n <= 42; ++n)
        m_order << txtInp[size_t(n)];

    // The Tab order follows the same way, with the two reference buttons in it.
    QList<QWidget *> tabs{optInp[0], optInp[1], optInp[2]};
    for (QWidget *w : std::as_const(m_order)) {
        // cmdSansho goes just before input 6, after the certificate row, and cmdSakuseisya just
        // before the agent's first box, 36.
        if (w == txtInp[6])
            tabs << cmdSansho;
        if (w == txtInp[36])
            tabs << cmdSakuseisya;
        tabs << w;
    }
    // Each check box is followed by its country box; boxes 2 to 5 follow check box 2.
    tabs << chkGaisi[0] << txtGaisi[0] << chkGaisi[1] << txtGaisi[1] << chkGaisi[2];
    for (QLineEdit *g : txtGaisi)
        if (g != txtGaisi[0] && g != txtGaisi[1])
            tabs << g;
    for (QLineEdit *o : txtOther)
        tabs << o;
    // Chains each control to the next, so Tab runs through the list once from the first option.
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
}

void frmSinsei::focusInput(QWidget *control)
{
    if (!control)
        return;
    // ScrollIntoView is asked only for controls on the first sheet.
    if (picPage[0]->sheet()->isAncestorOf(control))
        picPage[0]->ScrollIntoView(control);
    control->setFocus(Qt::TabFocusReason);
}

void frmSinsei::MoveNextItem(QWidget *from)
{
    // The 'other' lines run down in order; leaving the last one goes on to the 完工高 page.
    for (int n = 0; n < 10; ++n) {
        if (from == txtOther[size_t(n)]) {
            if (n < 9)
                focusInput(txtOther[size_t(n + 1)]);
            else
                ShowPage(2);
            return;
        }
    }
    for (int n = 0; n < 6; ++n) {
        if (from == txtGaisi[size_t(n)]) {
            // Country boxes 0 and 1 lead to the next check box. Boxes 2 to 4 lead to the next box,
            // and box 5 goes nowhere.
            if (n == 0 || n == 1)
                focusInput(chkGaisi[size_t(n + 1)]);
            else if (n < 5)
                focusInput(txtGaisi[size_t(n + 1)]);
            return;
        }
    }
    // Any option leads to input 0, the first box of the list.
    if (from == optInp[0] || from == optInp[1] || from == optInp[2]) {
        focusInput(txtInp[0]);
        return;
    }
    const qsizetype at = m_order.indexOf(from);
    if (at < 0)
        return;
    // Past the end of m_order, the agent's name (input 42), focus moves to the first
    // foreign-capital check box.
    focusInput(at + 1 < m_order.size() ? m_order[at + 1] : chkGaisi[0]);
}

void frmSinsei::MovePrevItem(QWidget *from)
{
    for (int n = 0; n < 10; ++n) {
        if (from == txtOther[size_t(n)]) {
            if (n > 0)
                focusInput(txtOther[size_t(n - 1)]);
            return;
        }
    }
    for (int n = 0; n < 6; ++n) {
        if (from == txtGaisi[size_t(n)]) {
            // Boxes 0 to 2 go back to their own check box; boxes 3 to 5 go back to the box before.
            focusInput(n <= 2 ? static_cast<QWidget *>(chkGaisi[size_t(n)]) : txtGaisi[size_t(n - 1)]);
            return;
        }
    }
    const qsizetype at = m_order.indexOf(from);
    // From the first entry back to the third option. A control not in the list (indexOf gives -1)
    // does not move.
    if (at == 0)
        focusInput(optInp[2]);
    else if (at > 0)
        focusInput(m_order[at - 1]);
}

bool frmSinsei::gaisiKey(int kind, int key, bool pressed)
{
    const bool ticked = chkGaisi[size_t(kind)]->isChecked();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Arrows are swallowed on press and act on release; Enter acts on press. Enter's release is
    // reported handled with no action, and any other key is left to the check box.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The arrows move on their release.
        if (pressed)
            return true;
    } else if (!enter || !pressed) {
        return enter;
    }
    // Up from kind 0 goes to the agent's name, input 42. From any other kind it goes to the
    // previous kind's country box if that kind is ticked, else to its check box.
    if (key == Qt::Key_Up) {
        if (kind == 0)
            focusInput(txtInp[42]);
        else if (chkGaisi[size_t(kind - 1)]->isChecked())
            focusInput(txtGaisi[size_t(kind - 1)]);
        else
            focusInput(chkGaisi[size_t(kind - 1)]);
        return true;
    }
    // Down, or Enter, leads a ticked kind into its own country box and an unticked one to the next
    // check box. From the last kind unticked, only Enter goes on to 申請(2); Down stays.
    if (ticked)
        focusInput(txtGaisi[size_t(kind)]);
    else if (kind < 2)
        focusInput(chkGaisi[size_t(kind + 1)]);
    else if (enter)
        ShowPage(1);
    return true;
}

// ------------------------------------------------------------------------------------ storing

void frmSinsei::SaveSinseiItem(int index)
{
    QLineEdit *b = inputBox(index);
    if (!b || showing())
        return;
    // SaveItem reports whether the record changed, so storing the same text again leaves
    // gDataChanged as it was.
    if (SinseiSheet::SaveItem(gSinseiData, index, b->text()))
        gDataChanged = true;
}

void frmSinsei::txtInp_Validate(int index)
{
    QLineEdit *b = inputBox(index);
    if (!b || showing())
        return;
    ClearHint();
    // CheckedText gives the box's accepted form. The box is rewritten only when it differs, so the
    // cursor stays put while the text is already in that form.
    const QString checked = SinseiSheet::CheckedText(index, b->text());
    if (checked != b->text())
        b->setText(checked);
    SaveSinseiItem(index);
    // The permit code and number are stored with their leading zeros; the box shows that form at
    // once, as it will when the window opens again.
    if (index == 0 || index == 1) {
        const QString stored = SinseiSheet::ItemText(gSinseiData, index);
        if (stored != b->text())
            b->setText(stored);
    }
}

void frmSinsei::SaveComboItem(int index)
{
    if (showing() || (index != 0 && index != 2))
        return;
    // Combo 0 stores into Shinseisaki and combo 2 into ApfTitle, both trimmed.
    const QString text = cboInp[size_t(index)]->currentText().trimmed();
    QString &field = index == 0 ? gSinseiData.Shinseisaki : gSinseiData.ApfTitle;
    if (field != text) {
        field = text;
        gDataChanged = true;
    }
}

void frmSinsei::cboInp_Choose(int index, int item)
{
    if (showing())
        return;
    // The list leaves out destinations without a name: an entry carries its place in the list.
    const int destination = index == 0 && item >= 0 ? cboInp[0]->itemData(item).toInt() : -1;
    // The range check guards against a list filled before gTeiList changed. A chosen destination
    // also fills the addressee, input 11, with its Daihyo before the combo's text is stored.
    if (destination >= 0 && destination < gTeiList.size()) {
        txtInp[11]->setText(gTeiList[destination].Daihyo);
        SaveSinseiItem(11);
    }
    SaveComboItem(index);
}

void frmSinsei::txtGaisi_Store(int index, bool rewrite)
{
    if (showing())
        return;
    QLineEdit *b = txtGaisi[size_t(index)];
    QString text = b->text().trimmed();
    // Ratio boxes 3 and 5 are stored in RatioText's form and the country boxes trimmed.
    if (index == 3 || index == 5)
        text = SinseiSheet::RatioText(text);
    // The box is replaced only on leaving, so while typing it keeps the typed text even though the
    // record holds the formed one.
    if (rewrite && b->text() != text)
        b->setText(text);
    if (gSinseiData.GaishiText[size_t(index)] != text) {
        gSinseiData.GaishiText[size_t(index)] = text;
        gDataChanged = true;
    }
}

void frmSinsei::txtOther_Store(int index)
{
    if (showing())
        return;
    const QString text = txtOther[size_t(index)]->text().trimmed();
    if (gSinseiData.Other[size_t(index)] != text) {
        gSinseiData.Other[size_t(index)] = text;
        gDataChanged = true;
    }
}

void frmSinsei::enableGaisiBox(int n, bool on)
{
    txtGaisi[size_t(n)]->setEnabled(on);
}

void frmSinsei::chkGaisi_Click(int kind)
{
    if (showing())
        return;
    const bool on = chkGaisi[size_t(kind)]->isChecked();
    // The flag is stored as vbTrue or vbFalse; showGaisiBoxes reads any nonzero value as ticked.
    gSinseiData.Gaishi[size_t(kind)] = on ? vbTrue : vbFalse;
    enableGaisiBox(kind, on);
    // Kind 2 also switches boxes 3 to 5. Disabling a box keeps its text and its stored value.
    if (kind == 2)
        for (int n = 3; n <= 5; ++n)
            enableGaisiBox(n, on);
    gDataChanged = true;
}

void frmSinsei::optInp_Click()
{
    if (showing())
        return;
    // All three flags are rewritten from the buttons, so the one unchecked by exclusion is cleared
    // too.
    for (int i = 0; i < 3; ++i)
        gSinseiData.ShinseiKubun[size_t(i)] = optInp[size_t(i)]->isChecked() ? vbTrue : vbFalse;
    gDataChanged = true;
}

// ------------------------------------------------------------------------------------ showing

void frmSinsei::showGaisiBoxes()
{
    for (int k = 0; k < 3; ++k) {
        // Any nonzero flag counts as ticked.
        const bool on = gSinseiData.Gaishi[size_t(k)] != 0;
        chkGaisi[size_t(k)]->setChecked(on);
        enableGaisiBox(k, on);
        if (k == 2)
            for (int n = 3; n <= 5; ++n)
                enableGaisiBox(n, on);
    }
}

void frmSinsei::ShowSinseiData(int kind)
{
    Showing guard(this);
    // kind 1 fills only the 完工高 grid; any other value fills the sheets.
    if (kind == 1) {
        ssKojidaka->setRedraw(false);
        for (int r = 1; r <= SinseiKojidaka::Rows; ++r)
            for (int c = 1; c <= SinseiKojidaka::Cols; ++c)
                ssKojidaka->setText(c, r, SinseiKojidaka::CellText(gSinseiData, c, r));
        ssKojidaka->setRedraw(true);
        return;
    }
    for (int i = 0; i < 3; ++i)
        optInp[size_t(i)]->setChecked(gSinseiData.ShinseiKubun[size_t(i)] != 0);
    // inputBox never gives null here, since n stays inside InputCount.
    for (int n = 0; n < SinseiSheet::InputCount; ++n)
        inputBox(n)->setText(SinseiSheet::ItemText(gSinseiData, n));
    const QDate today = platform::clock::today();
    lblEra[0]->setText(basInputDate::EraOrTodays(gSinseiData.KumiaiDate.Era, today));
    lblEra[1]->setText(basInputDate::EraOrTodays(QString(), today));
    lblEra[2]->setText(basInputDate::EraOrTodays(gSinseiData.ShinseiDate.Era, today));
    // setEditText rather than choosing an item, so a value not in the list still shows.
    cboInp[0]->setEditText(gSinseiData.Shinseisaki);
    cboInp[2]->setEditText(gSinseiData.ApfTitle);
    for (int n = 0; n < 6; ++n)
        txtGaisi[size_t(n)]->setText(gSinseiData.GaishiText[size_t(n)]);
    // Run after the texts are set, so each box's enabled state follows the record's flags.
    showGaisiBoxes();
    for (int n = 0; n < 10; ++n)
        txtOther[size_t(n)]->setText(gSinseiData.Other[size_t(n)]);
}

bool frmSinsei::Change_OtherName()
{
    for (int n = 0; n < 10; ++n)
        lblOther[size_t(n)]->setText(gSinseiData.OtherName[size_t(n)]);
    return true;
}

namespace {

// Refills a combo box's list, item i carrying data[i] when given, and keeps the text it shows: the
// text is a record value, not a choice of the list.
void refill(QComboBox *combo, const QStringList &items, const QList<int> &data = {})
{
    const QString text = combo->currentText();
    combo->setUpdatesEnabled(false);
    combo->clear();
    for (qsizetype i = 0; i < items.size(); ++i)
        combo->addItem(items[i], i < data.size() ? QVariant(data[i]) : QVariant());
    // No item is left selected, so the edit text set next shows the record's value without
    // choosing an entry.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    combo->setUpdatesEnabled(true);
}

}  // namespace

bool frmSinsei::InitComboList()
{
    Showing guard(this);
    // Only the first gSyokuCount titles are used; mid returns fewer when the list is shorter.
    refill(cboInp[2], gSyokuList.mid(0, gSyokuCount));
    return true;
}

bool frmSinsei::InitComboList2()
{
    Showing guard(this);
    // Destinations without a name (the empty places of a new list) would be blank lines.
    QStringList names;
    QList<int> places;
    for (int i = 0; i < gTeiList.size(); ++i) {
        if (gTeiList[i].Kikan.trimmed().isEmpty())
            continue;
        names << gTeiList[i].Kikan;
        // Example: if entries 0 and 2 have names and entry 1 is blank, the combo gets two items
        // carrying 0 and 2. Choosing the second then refers to gTeiList[2].
        places << i;
    }
    refill(cboInp[0], names, places);
    return true;
}

// -------------------------------------------------------------------------------------- pages

void frmSinsei::PageButton(const QString &key)
{
    // Each key maps to a page number; init1 maps to 3, which ShowPage treats as a reset request.
    if (key == QLatin1String("sinsei"))
        ShowPage(0);
    else if (key == QLatin1String("sinsei2"))
        ShowPage(1);
    else if (key == QLatin1String("kanko"))
        ShowPage(2);
    else if (key == QLatin1String("init1"))
        ShowPage(3);
}

void frmSinsei::ShowPage(int page)
{
    // Page 3 shows no page: it asks, resets the items on yes, and leaves the current page and
    // m_page unchanged.
    if (page == 3) {
        const int answer =
            platform::MsgBox(QStringLiteral("工種区分、部局名を国交省様式の項目に初期化します。よろしいですか？　"),
                             platform::vbYesNo + platform::vbExclamation, QStringLiteral("項目の初期化"));
        if (answer == platform::vbYes)
            InitKokkosyoItems();
        return;
    }
    // Any other number outside 0 to 2 is ignored.
    if (page < 0 || page > 2)
        return;
    m_page = page;
    // All page buttons are enabled again, then the shown page's own button is disabled. 国交省 is
    // enabled only on the 完工高 page.
    for (const char *key : {"sinsei", "sinsei2", "kanko"})
        Button(QString::fromLatin1(key))->setEnabled(true);
    // The edit menu's entry is disabled whenever this window shows a page, provided the main
    // window exists.
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->ssActTlb()->setEnabled(QStringLiteral("IDM_MNUEDIT"), false);
    switch (page) {
    case 0:
        ShowPageWidget(picPage[0]);
        Button(QStringLiteral("sinsei"))->setEnabled(false);
        Button(QStringLiteral("init1"))->setEnabled(false);
        break;
    case 1:
        ShowPageWidget(picPage[1]);
        Button(QStringLiteral("sinsei2"))->setEnabled(false);
        Button(QStringLiteral("init1"))->setEnabled(false);
        // On 申請(2) focus starts on the first 'other' line.
        focusInput(txtOther[0]);
        break;
    default:
        ShowPageWidget(ssKojidaka);
        Button(QStringLiteral("kanko"))->setEnabled(false);
        Button(QStringLiteral("init1"))->setEnabled(true);
        // The grid opens on the work-kind column of the first work row and takes focus.
        m_grid->MoveTo(SinseiKojidaka::KosyuCol, SinseiKojidaka::FirstWorkRow);
        ssKojidaka->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// ---------------------------------------------------------------------------------- activation

void frmSinsei::RefreshLists() { InitComboList(); }

void frmSinsei::ReShow()
{
    // Both the sheets and the grid: records change behind a window that is not active (the
    // company profile, the options' captions, an import).
    ShowSinseiData(0);
    ShowSinseiData(1);
}

void frmSinsei::FirstActivate()
{
    // With none of the profile items yet, they are copied in from the profile and shown. Otherwise
    // CompareKihonData offers the profile's values.
    if (!HasKihonItems()) {
        basKihonReferring::ReferKihonToSinsei(false);
        ShowSinseiData(0);
    } else {
        CompareKihonData();
    }
}

bool frmSinsei::HasKihonItems() const { return SinseiSheet::HasKihonItems(gSinseiData); }

void frmSinsei::CompareKihonData()
{
    // The sheet is redrawn only when OfferKihonReference returns true.
    if (OfferKihonReference(basKihonReferring::DocumentSinsei, this))
        ShowSinseiData(0);
}

void frmSinsei::cmdSansho_Click()
{
    // Only OK goes on; any other answer leaves the record as it is.
    if (platform::MsgBox(QStringLiteral("基本情報のデータを参照します。よろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation) != platform::vbOK)
        return;
    basKihonReferring::ReferKihonToSinsei(true);
    ShowSinseiData(0);
}

void frmSinsei::cmdSakuseisya_Click()
{
    if (platform::MsgBox(QStringLiteral("代理・代行申請者情報のデータを参照します。よろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation) != platform::vbOK)
        return;
    basRegDocuMaker::LoadDocuMaker();
    // CopyDocuMaker reports whether the record changed; the sheet is redrawn either way.
    if (SinseiSheet::CopyDocuMaker(gSinseiData, gDocuMakerData))
        gDataChanged = true;
    ShowSinseiData(0);
}
