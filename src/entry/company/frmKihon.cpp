/*
 * Runs the 会社情報 dialog. The constructor builds the name boxes and the numbered boxes (through
 * addBox, which files each one in txtKihon under its number), lays them out in two columns, and
 * sets the tab order and the DialogInputs rules that run when the focus leaves a box. Then
 * InitComboList fills the combos and ShowKihonData fills the inputs. ShowKihonData reads the
 * records into m_kept and shows its fields. values() starts from m_kept and takes each shown field
 * back from the inputs, so fields with no input still travel with it. SaveKihonData writes those
 * values inside a DataChangeScope. Sub-dialogs either write straight into the boxes or update only
 * m_kept, which is stored on OK.
 */
#include "entry/company/frmKihon.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "data/frmYakushoku.h"
#include "data/mdlMaster.h"
#include "entry/company/DialogInputs.h"
#include "entry/company/frmAddrFurigana.h"
#include "entry/company/frmCustomerCompanyOther.h"
#include "entry/company/frmCustomerRegisteredAddress.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "entry/company/frmSelectAddress.h"
#include "entry/company/mdlKihonText.h"
#include "entry/common/PhoneNumberBoxes.h"
#include "entry/common/PostalCodeBoxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "platform/widgets/TypingRules.h"
#include "shell/Hourglass.h"
#include "shell/ToolIcons.h"
#include "shell/frmInputDate.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using mdlIMEMode::ImeAlpha;
using mdlIMEMode::ImeDisable;
using mdlIMEMode::ImeHiragana;
using mdlIMEMode::ImeKatakanaHalf;
using mdlIMEMode::ImeOff;

// Window title of the dialog.
const QString kCaption = QStringLiteral("会社情報");

// 11685 × 8385 twips on a 96-dpi screen.
constexpr int kWidth = 11685 / 15;
// A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips: 11685 / 15 = 779 and 8385 / 15 = 559
// pixels. These are only lower bounds; the constructor takes the larger of each and the layout's
// size hint.
constexpr int kHeight = 8385 / 15;

// The three parts of a telephone number, "－" between them.
QHBoxLayout *partsRow(QWidget *parent, std::initializer_list<QLineEdit *> boxes, const QString &separator)
{
    // The row has no parent; it is owned once the caller adds it to a layout.
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    // The separator goes only between boxes: three boxes give box, "－", box, "－", box.
    bool first = true;
    for (QLineEdit *box : boxes) {
        if (!first)
            row->addWidget(new QLabel(separator, parent));
        row->addWidget(box);
        first = false;
    }
    return row;
}

}  // namespace

// The order of the steps matters. Every txtKihon box must exist before the Join calls, the layout,
// the tab order and the rules look it up by number. InitComboList runs before ShowKihonData so
// that setCombo on cboInp1 can find the stored title among the items.
frmKihon::frmKihon(QWidget *parent) : QDialog(parent), m_inputs(new DialogInputs(this))
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmKihon"));
    setWindowTitle(kCaption);
    setWindowIcon(ToolIcons::icon(QStringLiteral("IDM_MNUTOOLKIHON")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(CompanyDialogs::Font(QStringLiteral("ＭＳ Ｐゴシック"), 9.75));

    // The inputs, in the order Enter and Tab visit them.
    txtCorpName = new ReadingLineEdit(this);
    txtCorpName->setObjectName(QStringLiteral("txtCorpName"));
    mdlIMEMode::SetIMEMode(txtCorpName, ImeHiragana);
    // addBox returns the new box, so its tooltip can be chained on. The 100 is the typing limit
    // that watch() reads back later.
    addBox(12, 100, ImeKatakanaHalf)->setToolTip(QStringLiteral("フリガナにカブシキガイシャ、ユウゲンガイシャなど法人格は不要です"));
    cboInp1 = CompanyDialogs::TypedCombo(this);
    cboInp1->setObjectName(QStringLiteral("cboInp1"));
    cboInp1->setMinimumContentsLength(9);
    mdlIMEMode::SetIMEMode(cboInp1, ImeHiragana);
    txtApfName = new ReadingLineEdit(this);
    txtApfName->setObjectName(QStringLiteral("txtApfName"));
    mdlIMEMode::SetIMEMode(txtApfName, ImeHiragana);
    addBox(41, 50, ImeKatakanaHalf)->setToolTip(QStringLiteral("姓名の間にスペースを入れてください。"));
    addBox(8, 3, ImeDisable);  // a longer entry goes on into the second box
    addBox(9, 4, ImeDisable);
    cboInp0 = CompanyDialogs::TypedCombo(this);
    cboInp0->setObjectName(QStringLiteral("cboInp0"));
    cboInp0->setMinimumContentsLength(5);
    mdlIMEMode::SetIMEMode(cboInp0, ImeHiragana);
    addBox(10, 40, ImeHiragana);
    addBox(11, 40, ImeHiragana);
    addBox(14, 5, ImeDisable);
    addBox(15, 40, ImeHiragana)->setToolTip(QStringLiteral("市区町村より後の住所を入力してください。一部の申請書類を除く"));
    // Boxes 16-18 are the three telephone parts and 19-21 the fax parts, each with a typing limit
    // of 6.
    for (int i = 16; i <= 21; ++i)
        addBox(i, 6, ImeDisable);
    addBox(28, 30, ImeHiragana);
    txtChName = new ReadingLineEdit(this);
    txtChName->setObjectName(QStringLiteral("txtChName"));
    mdlIMEMode::SetIMEMode(txtChName, ImeHiragana);
    addBox(29, 50, ImeKatakanaHalf);
    for (int i = 31; i <= 36; ++i)
        addBox(i, 6, ImeDisable);
    // The E-Mail box turns the input method off, unlike the disabled mode of the number boxes.
    addBox(37, 39, ImeOff);
    for (int i = 38; i <= 40; ++i)
        addBox(i, 100, ImeHiragana);
    // 申請日 is made last but placed by hand in the layout and the tab order. It is centred and
    // limited to 12 characters.
    addBox(4, 12, ImeDisable)->setAlignment(Qt::AlignCenter);

    // Box 8 is paired with 9. Each first number n in the list joins n, n+1 and n+2: 16-18 and
    // 19-21 for the company, 31-33 and 34-36 for the person in charge.
    PostalCodeBoxes::Join(txtKihon[8], txtKihon[9]);
    for (int first : {16, 19, 31, 34})
        PhoneNumberBoxes::Join(txtKihon[first], txtKihon[first + 1], txtKihon[first + 2]);
    // Each name box is linked to its フリガナ box: company name to 12, representative to 41, person in
    // charge to 29.
    txtCorpName->appendReadingsTo(txtKihon[12]);
    txtApfName->appendReadingsTo(txtKihon[41]);
    txtChName->appendReadingsTo(txtKihon[29]);

    lblCityName = new QLabel(this);
    lblCityName->setObjectName(QStringLiteral("lblCityName"));
    // The palette is copied from the label itself, so only WindowText changes, to the Highlight
    // colour; every other role stays as it was.
    QPalette highlight = lblCityName->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    lblCityName->setPalette(highlight);

    // Buttons.
    auto button = [this](const char *name, const QString &caption, const QString &tip = QString()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("OK"));
    cmdCancel = button("cmdCancel", QStringLiteral("キャンセル"));
    // Both the registered-address button and the furigana button show this same tip.
    const QString registeredTip = QStringLiteral("登記上の所在地は、事実上の所在地と異なる場合に入力してください。");
    cmdShowKyokaInfoDlg = button("cmdShowKyokaInfoDlg", QStringLiteral("申請先・許可業種(&K)..."));
    cmdShoMst = button("cmdShoMst", QStringLiteral("職名リスト編集(&P)..."), QStringLiteral("職名マスタ（入力候補）を編集します"));
    cmdSearchAddress = button("cmdSearchAddress", QStringLiteral("郵便番号から所在地を記入(&S)"));
    cmdInputRegisteredAddress = button("cmdInputRegisteredAddress", QStringLiteral("登記上の所在地の入力(&T)..."), registeredTip);
    cmdFurigana = button("cmdFurigana", QStringLiteral("所在地のフリガナ入力(&K)..."), registeredTip);
    cmdSelectAddress = button("cmdSelectAddress", QStringLiteral("コード選択(&S)..."));
    cmdCopyTELNo = button("cmdCopyTELNo", QStringLiteral(" 代表番号から コピー(&C)"));
    cmdOther = button("cmdOther", QStringLiteral("その他４以降の入力(&E)..."));

    // Widths: number boxes for their digits, the rest stretch.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const auto &[index, box] : txtKihon) {
        if (index == 8 || index == 9 || index == 14 || (index >= 16 && index <= 21) || (index >= 31 && index <= 36))
            box->setFixedWidth(digit * (index == 14 ? 7 : 6) + 6);
    }
    // The 申請日 box is sized to the widest sample date plus 16, so any shown date fits.
    txtKihon[4]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("令和00年00月00日")) + 16);

    // The company, its representative and its address, on the left.
    auto *left = new QGridLayout;
    left->setVerticalSpacing(8);
    int row = 0;
    auto label = [this](const QString &text) { return new QLabel(text, this); };
    auto line = [&](const QString &caption, QLayout *content) {
        left->addWidget(label(caption), row, 0, Qt::AlignRight);
        left->addLayout(content, row, 1);
        ++row;
    };
    // With stretch set, a trailing stretch keeps the widgets at their natural width, pushed left.
    auto hbox = [](std::initializer_list<QWidget *> widgets, bool stretch = false) {
        auto *b = new QHBoxLayout;
        for (QWidget *w : widgets)
            b->addWidget(w);
        if (stretch)
            b->addStretch();
        return b;
    };
    line(QStringLiteral("会　社　名："), hbox({txtCorpName}));
    // The two hints stand under their boxes, so that no font or text size can make them cover the text.
    line(QStringLiteral("（フリガナ）"), hbox({txtKihon[12]}));
    // Hint rows use only column 1 and advance the row counter themselves with row++.
    left->addWidget(CompanyDialogs::Hint(this, QStringLiteral("フリガナに法人格は不要です。")), row++, 1);
    line(QStringLiteral("代表者役職："), hbox({cboInp1, cmdShoMst}, true));
    line(QStringLiteral("代表者氏名："), hbox({txtApfName}));
    left->addWidget(CompanyDialogs::Hint(this, QStringLiteral("姓名の間にスペースを入れてください。")), row++, 1);
    line(QStringLiteral("（フリガナ）"), hbox({txtKihon[41]}));
    QLabel *hyphenHint = CompanyDialogs::Hint(this, QStringLiteral("↓番地はハイフン\"－\"で区切ります  例：1-2-3"));
    left->addWidget(hyphenHint, row++, 1);
    {
        QHBoxLayout *zip = partsRow(this, {txtKihon[8], txtKihon[9]}, QStringLiteral("－"));
        zip->addSpacing(8);
        zip->addWidget(cmdSearchAddress);
        zip->addStretch();
        line(QStringLiteral("郵便番号："), zip);
    }
    {
        auto *address = hbox({cboInp0, txtKihon[10]});
        address->setStretch(1, 1);
        line(QStringLiteral("所在地１："), address);
    }
    line(QStringLiteral("所在地２："), hbox({txtKihon[11]}));
    left->addLayout(hbox({cmdInputRegisteredAddress, cmdFurigana}, true), row++, 1);
    {
        auto *city = new QHBoxLayout;
        city->addWidget(label(QStringLiteral("主たる営業所の所在地市区町村コード：")));
        city->addWidget(txtKihon[14]);
        city->addWidget(cmdSelectAddress);
        city->addStretch();
        // The municipality line spans both columns, so its long caption does not widen the caption
        // column.
        left->addLayout(city, row++, 0, 1, 2);
        left->addWidget(lblCityName, row++, 1);
        auto *office = new QHBoxLayout;
        office->addWidget(label(QStringLiteral("主たる営業所の所在地：")));
        office->addWidget(txtKihon[15], 1);
        left->addLayout(office, row++, 0, 1, 2);
    }
    {
        QHBoxLayout *tel = partsRow(this, {txtKihon[16], txtKihon[17], txtKihon[18]}, QStringLiteral("－"));
        tel->addStretch();
        line(QStringLiteral("電話番号："), tel);
        QHBoxLayout *fax = partsRow(this, {txtKihon[19], txtKihon[20], txtKihon[21]}, QStringLiteral("－"));
        fax->addStretch();
        line(QStringLiteral("FAX番号："), fax);
    }
    // The stretch on the row after the last one keeps the lines packed at the top when the dialog
    // is taller than needed.
    left->setRowStretch(row, 1);

    // The person in charge and the other items, on the right.
    auto *right = new QGridLayout;
    right->setVerticalSpacing(8);
    row = 0;
    // Both line() and rline() capture row by reference, which is why row is reset to 0 before the
    // right column is filled.
    auto rline = [&](const QString &caption, QLayout *content) {
        right->addWidget(label(caption), row, 0, Qt::AlignRight);
        right->addLayout(content, row, 1);
        ++row;
    };
    right->addLayout(hbox({cmdShowKyokaInfoDlg}, true), row++, 0, 1, 2);
    {
        auto *heading = new QHBoxLayout;
        heading->addWidget(CompanyDialogs::Heading(this, QStringLiteral("申請事務担当者")), 1);
        heading->addWidget(cmdCopyTELNo);
        right->addLayout(heading, row++, 0, 1, 2);
    }
    rline(QStringLiteral("部課名："), hbox({txtKihon[28]}));
    rline(QStringLiteral("担当者名："), hbox({txtChName}));
    rline(QStringLiteral("（フリガナ）"), hbox({txtKihon[29]}));
    {
        QHBoxLayout *tel = partsRow(this, {txtKihon[31], txtKihon[32], txtKihon[33]}, QStringLiteral("－"));
        tel->addStretch();
        rline(QStringLiteral("電話番号："), tel);
        QHBoxLayout *fax = partsRow(this, {txtKihon[34], txtKihon[35], txtKihon[36]}, QStringLiteral("－"));
        fax->addStretch();
        rline(QStringLiteral("FAX番号："), fax);
    }
    rline(QStringLiteral("E-Mail："), hbox({txtKihon[37]}));
    right->addWidget(CompanyDialogs::Heading(this, QStringLiteral("その他の項目")), row++, 0, 1, 2);
    rline(QStringLiteral("その他１："), hbox({txtKihon[38]}));
    rline(QStringLiteral("その他２："), hbox({txtKihon[39]}));
    rline(QStringLiteral("その他３："), hbox({txtKihon[40]}));
    {
        auto *last = new QHBoxLayout;
        last->addWidget(cmdOther);
        last->addStretch();
        last->addWidget(label(QStringLiteral("申請日：")));
        last->addWidget(txtKihon[4]);
        right->addLayout(last, row++, 0, 1, 2);
    }
    right->setRowStretch(row, 1);

    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(12, 10, 12, 12);
    columns->setSpacing(18);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The band with OK and キャンセル sits on top; the two columns take the rest of the height.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CompanyDialogs::Band(this, QStringLiteral("会社情報（基準決算）"), {cmdOK, cmdCancel}));
    layout->addLayout(columns, 1);

    // Tab order: the inputs as the table lists them, then the buttons.
    QList<QWidget *> order{txtCorpName, txtKihon[12], cboInp1, txtApfName, txtKihon[41], txtKihon[8], txtKihon[9],
                           cboInp0, txtKihon[10], txtKihon[11], txtKihon[14], txtKihon[15]};
    for (int i = 16; i <= 21; ++i)
        order << txtKihon[i];
    order << txtKihon[28] << txtChName << txtKihon[29];
    for (int i = 31; i <= 40; ++i)
        order << txtKihon[i];
    order << txtKihon[4] << cmdShowKyokaInfoDlg << cmdShoMst << cmdSearchAddress << cmdInputRegisteredAddress
          << cmdFurigana << cmdSelectAddress << cmdCopyTELNo << cmdOther << cmdOK << cmdCancel;
    CompanyDialogs::SetTabOrder(order);

    // The rules applied when the focus leaves an input.
    auto watch = [this](QLineEdit *box, DialogInputs::Filter filter = DialogInputs::AnyText,
                        DialogInputs::LeaveRule rule = {}) {
        m_inputs->addText(box, filter, std::move(rule), box->property("typingLimit").toInt());
    };
    auto numberRule = [&](int i) {
        QLineEdit *box = txtKihon[i];
        // While typing, a number box takes digits only. On leaving, NumberOnly of the text is
        // handed to settle for that box.
        watch(box, DialogInputs::Digits, [this, box] { m_inputs->settle(box, KihonProfile::NumberOnly(box->text())); });
    };
    for (int i : {8, 9, 16, 17, 18, 19, 20, 21, 31, 32, 33, 34, 35, 36})
        numberRule(i);
    // The two 所在地 boxes and 主たる営業所の所在地 have their text normalised when the focus leaves.
    for (int i : {10, 11, 15}) {
        QLineEdit *box = txtKihon[i];
        watch(box, DialogInputs::AnyText,
                          [box] { box->setText(mdlKihonText::NormalizeAddressText(box->text())); });
    }
    // The reading of the company name has the corporate status cut off when the focus leaves.
    watch(txtKihon[12], DialogInputs::AnyText,
                      [this] { txtKihon[12]->setText(mdlKihonText::CutKanaCorpStatus(txtKihon[12]->text())); });
    // The company name is normalised first and then has its corporate status expanded, in that
    // order.
    watch(txtCorpName, DialogInputs::AnyText, [this] {
        txtCorpName->setText(mdlKihonText::ExpandCorpStatus(mdlKihonText::NormalizeAddressText(txtCorpName->text())));
    });
    // The label is refreshed after settle, so lblCityName always follows what the box keeps.
    watch(txtKihon[14], DialogInputs::Digits, [this] {
        m_inputs->settle(txtKihon[14], KihonProfile::CityCodeText(txtKihon[14]->text()));
        refreshCityName();
    });
    watch(txtKihon[4], DialogInputs::AnyText,
          [this] { m_inputs->settle(txtKihon[4], KihonProfile::ApplicationDateText(txtKihon[4]->text())); });
    // A paste brings a date or nothing, and a municipality code that leaving the box keeps; typing is
    // held to the rules of leaving.
    platform::setValueKind(txtKihon[4], platform::intake::Kind::Value);
    platform::setStoreRule(txtKihon[4],
                           [](const QString &text) { return KihonProfile::ApplicationDateText(text).has_value(); });
    // A text is stored only if CityCodeText gives a value, and that value is empty only when the
    // text itself was empty. A non-empty text that maps to an empty code is refused.
    platform::setStoreRule(txtKihon[14], [](const QString &text) {
        const std::optional<QString> code = KihonProfile::CityCodeText(text);
        return code && (text.isEmpty() || !code->isEmpty());
    });
    // The casts give the initializer list one element type; ReadingLineEdit and QLineEdit pointers
    // together would not deduce one.
    for (QLineEdit *box : {static_cast<QLineEdit *>(txtApfName), static_cast<QLineEdit *>(txtChName), txtKihon[41],
                           txtKihon[28], txtKihon[29], txtKihon[37], txtKihon[38], txtKihon[39], txtKihon[40]})
        watch(box);
    m_inputs->addCombo(cboInp0);
    m_inputs->addCombo(cboInp1);
    // The filter catches double-clicks on 申請日 to open the date dialog.
    txtKihon[4]->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmKihon::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdShowKyokaInfoDlg, &QPushButton::clicked, this, &frmKihon::cmdShowKyokaInfoDlg_Click);
    connect(cmdShoMst, &QPushButton::clicked, this, &frmKihon::cmdShoMst_Click);
    connect(cmdSearchAddress, &QPushButton::clicked, this, &frmKihon::cmdSearchAddress_Click);
    connect(cmdInputRegisteredAddress, &QPushButton::clicked, this, &frmKihon::cmdInputRegisteredAddress_Click);
    connect(cmdFurigana, &QPushButton::clicked, this, &frmKihon::cmdFurigana_Click);
    connect(cmdSelectAddress, &QPushButton::clicked, this, &frmKihon::cmdSelectAddress_Click);
    connect(cmdCopyTELNo, &QPushButton::clicked, this, &frmKihon::cmdCopyTELNo_Click);
    connect(cmdOther, &QPushButton::clicked, this, &frmKihon::cmdOther_Click);

    m_inputs->addButtons();

    InitComboList();
    ShowKihonData();
    // Taking the larger of each dimension and the size hint keeps every line visible at large
    // fonts, while the twip size sets the smallest dialog.
    setFixedSize(std::max(kWidth, sizeHint().width()), std::max(kHeight, sizeHint().height()));
    mdlControlform::CenterForm(this);
}

// A box added again under an existing number replaces the earlier pointer in the map. The typing
// limit is kept as a property for watch().
QLineEdit *frmKihon::addBox(int index, int typingLimit, int imeMode)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtKihon%1").arg(index));
    mdlIMEMode::SetIMEMode(box, imeMode);
    box->setProperty("typingLimit", typingLimit);
    txtKihon[index] = box;
    return box;
}

// The title shown before the refill is read first and restored afterwards by setCombo, so
// refilling after the job-title list is edited keeps the entry. Items are added while fewer than
// both gSyokuCount and the list size. The function always returns true.
bool frmKihon::InitComboList()
{
    CompanyDialogs::FillPrefectures(cboInp0);
    const QString title = cboInp1->currentText();
    cboInp1->hide();
    cboInp1->clear();
    for (qint32 i = 0; i < gSyokuCount && i < gSyokuList.size(); ++i)
        cboInp1->addItem(gSyokuList[i]);
    setCombo(cboInp1, title);
    cboInp1->show();
    return true;
}

// findText gives -1 for a text not in the list, which clears the selection. setEditText then still
// shows the text, so a title not in the list keeps its typed form.
void frmKihon::setCombo(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
}

void frmKihon::ShowKihonData()
{
    // All the values are kept, so fields shown nowhere here reach values() unchanged.
    m_kept = KihonProfile::FromRecords(gRecordSet);
    const KihonProfile::Values &v = m_kept;
    txtKihon[4]->setText(v.applicationDate);
    txtKihon[8]->setText(v.zipUe);
    txtKihon[9]->setText(v.zipSita);
    // An empty stored prefecture leaves the combo as FillPrefectures left it.
    if (!v.prefecture.isEmpty())
        setCombo(cboInp0, v.prefecture);
    txtKihon[10]->setText(v.address1);
    txtKihon[11]->setText(v.address2);
    txtKihon[12]->setText(v.corpKana);
    txtKihon[14]->setText(v.cityCode);
    setCombo(cboInp1, v.apfTitle);
    txtKihon[41]->setText(v.apfKana);
    txtCorpName->setText(v.corpName);
    txtKihon[15]->setText(v.mainOfficeAddress);
    txtApfName->setText(v.apfName);
    refreshCityName();
    // Index i fills the i-th part of each three-part value; for example i = 2 sets boxes 18, 21,
    // 33, 36 and 40.
    for (int i = 0; i < 3; ++i) {
        txtKihon[16 + i]->setText(v.tel[size_t(i)]);
        txtKihon[19 + i]->setText(v.fax[size_t(i)]);
        txtKihon[31 + i]->setText(v.chTel[size_t(i)]);
        txtKihon[34 + i]->setText(v.chFax[size_t(i)]);
        txtKihon[38 + i]->setText(v.other[size_t(i)]);
    }
    txtKihon[28]->setText(v.chSection);
    txtKihon[29]->setText(v.chKana);
    txtChName->setText(v.chName);
    txtKihon[37]->setText(v.mail);
    // Every line edit shows the start of its text rather than its end.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->setCursorPosition(0);
}

KihonProfile::Values frmKihon::values() const
{
    // Starting from m_kept carries along the values the dialog keeps without showing: the readings
    // and その他４-１０ as updated by their sub-dialogs.
    KihonProfile::Values v = m_kept;
    auto text = [this](int i) { return txtKihon.at(i)->text(); };
    v.applicationDate = text(4);
    v.zipUe = text(8);
    v.zipSita = text(9);
    v.prefecture = cboInp0->currentText();
    v.address1 = text(10);
    v.address2 = text(11);
    v.corpKana = text(12);
    v.cityCode = text(14);
    v.apfTitle = cboInp1->currentText();
    v.apfKana = text(41);
    v.corpName = txtCorpName->text();
    v.mainOfficeAddress = text(15);
    v.apfName = txtApfName->text();
    for (int i = 0; i < 3; ++i) {
        v.tel[size_t(i)] = text(16 + i);
        v.fax[size_t(i)] = text(19 + i);
        v.chTel[size_t(i)] = text(31 + i);
        v.chFax[size_t(i)] = text(34 + i);
        v.other[size_t(i)] = text(38 + i);
    }
    v.chSection = text(28);
    v.chKana = text(29);
    v.chName = txtChName->text();
    v.mail = text(37);
    return v;
}

void frmKihon::SaveKihonData()
{
    DataChangeScope changes;
    // The records are written while the change scope is alive.
    KihonProfile::ToRecords(values(), gRecordSet);
}

void frmKihon::refreshCityName()
{
    lblCityName->setText(KihonProfile::CityNameLabel(txtKihon[14]->text()));
}

void frmKihon::cmdOK_Click()
{
    // The focused box gets its leave rule first, so a value typed but not yet left is stored in
    // its settled form.
    m_inputs->leaveFocused();
    SaveKihonData();
    accept();
}

void frmKihon::cmdShowKyokaInfoDlg_Click()
{
    // The permit dialog reads and stores the records itself; nothing here changes when it closes.
    frmKihonKyokaInfo dialog(this);
    dialog.setOwner(this);
    dialog.ShowData();
    platform::execModal(dialog);
}

void frmKihon::cmdShoMst_Click()
{
    // The combo is refilled only when the job-title dialog returns true.
    if (ShowSyokuMasterDialog(this)) {
        Hourglass wait;
        InitComboList();
    }
}

void frmKihon::cmdSearchAddress_Click()
{
    CompanyDialogs::FillAddressFromPostalCode(txtKihon[8], txtKihon[9], cboInp0, txtKihon[10], txtKihon[11]);
}

void frmKihon::cmdInputRegisteredAddress_Click()
{
    // The registered-address dialog copies the head-office address from the record: what is typed here
    // goes there first, and stays even when this dialog is then cancelled.
    m_inputs->leaveFocused();
    SaveKihonData();
    // The keyboard goes back where it was (this button, or the box a mnemonic was pressed in), as it
    // does after every other dialog opened from here: the next key must not land elsewhere.
    const QPointer<QWidget> back = focusWidget();
    {
        frmCustomerRegisteredAddress dialog(this);
        platform::execModal(dialog);
    }
    // The QPointer is null if the widget was destroyed while the dialog was open, and then the
    // focus is left alone.
    if (back)
        back->setFocus(Qt::ActiveWindowFocusReason);
}

void frmKihon::cmdFurigana_Click()
{
    frmAddrFurigana dialog(this);
    // The shown address is the prefecture and 所在地１ joined without a space.
    dialog.setSyozai(cboInp0->currentText() + txtKihon[10]->text());
    dialog.setKana1(m_kept.addressKana[0]);
    dialog.setKana2(m_kept.addressKana[1]);
    platform::execModal(dialog);
    // The readings go only into m_kept; they reach the records through values() on OK or the
    // registered-address button.
    m_kept.addressKana = {dialog.Kana1(), dialog.Kana2()};
}

void frmKihon::cmdSelectAddress_Click()
{
    // No choice leaves the code and the label as they were. A choice sets the code, refreshes the
    // label, and moves on to the office address.
    const auto choice = frmSelectAddress::ChooseCityCode(this, txtKihon[14]->text());
    if (!choice)
        return;
    txtKihon[14]->setText(choice->code);
    refreshCityName();
    txtKihon[15]->setFocus();
}

void frmKihon::cmdCopyTELNo_Click()
{
    // Boxes 16-21 are copied to 31-36: the telephone parts 16-18 to 31-33 and the fax parts 19-21
    // to 34-36.
    for (int i = 0; i < 6; ++i)
        txtKihon[31 + i]->setText(txtKihon[16 + i]->text());
    txtKihon[37]->setFocus();
}

void frmKihon::cmdOther_Click()
{
    frmCustomerCompanyOther dialog(this);
    // Other items 1-3 come from boxes 38-40 and items 4-10 from m_kept.laterOther; i + 4 runs from
    // 4 to 10.
    for (int i = 0; i < 3; ++i)
        dialog.setOther(i + 1, txtKihon[38 + i]->text());
    for (int i = 0; i < 7; ++i)
        dialog.setOther(i + 4, m_kept.laterOther[size_t(i)]);
    platform::execModal(dialog);
    // The results are taken back after the dialog closes, into the boxes for 1-3 and into m_kept
    // for 4-10.
    for (int i = 0; i < 3; ++i)
        txtKihon[38 + i]->setText(dialog.Other(i + 1));
    for (int i = 0; i < 7; ++i)
        m_kept.laterOther[size_t(i)] = dialog.Other(i + 4);
}

void frmKihon::txtKihon4_DblClick()
{
    QLineEdit *box = txtKihon[4];
    // A box that cannot be edited does not open the date dialog.
    if (!box->isEnabled() || box->isHidden() || box->isReadOnly())
        return;
    const QString chosen = basInputDate::InputDateText(box->text(), 0, this);
    // Only a text that IsDate accepts is applied, in the ShownDate form; anything else leaves the
    // box unchanged.
    if (basInputDate::IsDate(chosen))
        box->setText(KihonProfile::ShownDate(chosen));
}

bool frmKihon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKihon[4] && event->type() == QEvent::MouseButtonDblClick) {
        txtKihon4_DblClick();
        // Returning true consumes the double-click, so the line edit does not also select a word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmKihon::ChangeSize()
{
    CompanyDialogs::ScaleDialog(this);
    return true;
}
