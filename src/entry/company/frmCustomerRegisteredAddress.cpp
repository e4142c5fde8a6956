#include "entry/company/frmCustomerRegisteredAddress.h"

#include "data/RecordSet.h"
#include "entry/company/DialogInputs.h"
#include "entry/company/mdlKihonText.h"
#include "entry/common/PostalCodeBoxes.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// 6645 twips wide on a 96-dpi screen.
constexpr int kWidth = 6645 / 15;

QLineEdit *zipBox(QWidget *parent, int index, int digits)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtZipCode%1").arg(index));
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + 3));
    mdlIMEMode::SetIMEMode(box, mdlIMEMode::ImeDisable);
    return box;
}

}  // namespace

frmCustomerRegisteredAddress::frmCustomerRegisteredAddress(QWidget *parent)
    : QDialog(parent), m_inputs(new DialogInputs(this))
{
    setObjectName(QStringLiteral("frmCustomerRegisteredAddress"));
    setWindowTitle(QStringLiteral("登記上の所在地"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    auto *explanation = new QLabel(QStringLiteral("登記上の所在地が、事実上の所在地と異なる場合には、以下に登記上の"
                                                  "所在地を入力して「OK」をクリックしてください。"),
                                   this);
    explanation->setWordWrap(true);
    cmdCopy = new QPushButton(QStringLiteral("所在地をコピーしてくる(&C)"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));

    txtZipCode = {zipBox(this, 0, 3), zipBox(this, 1, 4)};
    cmdSearchAddress = new QPushButton(QStringLiteral("郵便番号から所在地を記入(&S)"), this);
    cmdSearchAddress->setObjectName(QStringLiteral("cmdSearchAddress"));
    cboPrefecture = CompanyDialogs::TypedCombo(this);
    cboPrefecture->setObjectName(QStringLiteral("cboPrefecture"));
    cboPrefecture->setMinimumContentsLength(5);
    CompanyDialogs::FillPrefectures(cboPrefecture);
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtAddress%1").arg(i));
        mdlIMEMode::SetIMEMode(box, mdlIMEMode::ImeHiragana);
        txtAddress[size_t(i)] = box;
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdCopy, cmdSearchAddress, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(explanation, 1);
    top->addWidget(cmdCopy, 0, Qt::AlignTop);

    auto *zipRow = new QHBoxLayout;
    zipRow->addWidget(txtZipCode[0]);
    zipRow->addWidget(new QLabel(QStringLiteral("－"), this));
    zipRow->addWidget(txtZipCode[1]);
    zipRow->addSpacing(8);
    zipRow->addWidget(cmdSearchAddress);
    zipRow->addStretch();
    auto *line1 = new QHBoxLayout;
    line1->addWidget(cboPrefecture);
    line1->addWidget(txtAddress[0], 1);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("郵便番号："), this), 0, 0, Qt::AlignRight);
    grid->addLayout(zipRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("所在地１："), this), 1, 0, Qt::AlignRight);
    grid->addLayout(line1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("所在地２："), this), 2, 0, Qt::AlignRight);
    grid->addWidget(txtAddress[1], 2, 1);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(rule);
    layout->addLayout(buttons);

    // Typing limits, not lengths: a stored code of another length shows and is stored whole.
    m_inputs->addText(txtZipCode[0], DialogInputs::Digits, {}, 3);
    m_inputs->addText(txtZipCode[1], DialogInputs::Digits, {}, 4);
    PostalCodeBoxes::Join(txtZipCode[0], txtZipCode[1]);
    m_inputs->addCombo(cboPrefecture);
    static constexpr int typedLength[2] = {30, 39};
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = txtAddress[size_t(i)];
        m_inputs->addText(
            box, DialogInputs::AnyText,
            [box] { box->setText(mdlKihonText::NormalizeRegisteredAddress(box->text())); }, typedLength[i]);
    }
    CompanyDialogs::SetTabOrder({cmdCopy, txtZipCode[0], txtZipCode[1], cmdSearchAddress, cboPrefecture, txtAddress[0],
                          txtAddress[1], cmdOK, cmdCancel});

    m_inputs->addButtons();

    connect(cmdCopy, &QPushButton::clicked, this, &frmCustomerRegisteredAddress::cmdCopy_Click);
    connect(cmdSearchAddress, &QPushButton::clicked, this, &frmCustomerRegisteredAddress::cmdSearchAddress_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCustomerRegisteredAddress::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    ShowData();
    setFixedSize(kWidth, std::max(3495 / 15, sizeHint().height()));
    mdlControlform::CenterForm(this);
    // The keyboard starts in the first input: on the copy button, first in line, Space would copy the
    // head-office address over the fields.
    txtZipCode[0]->setFocus(Qt::OtherFocusReason);
}

void frmCustomerRegisteredAddress::ShowData()
{
    showAddress(gRegisteredAddressData.Zip, gRegisteredAddressData.Address);
}

void frmCustomerRegisteredAddress::cmdCopy_Click()
{
    showAddress(gKihonData.Zip, gKihonData.Address);
}

void frmCustomerRegisteredAddress::showAddress(const ZipNo &zip, const std::array<QString, 3> &address)
{
    txtZipCode[0]->setText(zip.Ue);
    txtZipCode[1]->setText(zip.Sita);
    cboPrefecture->setCurrentIndex(cboPrefecture->findText(address[0]));
    cboPrefecture->setEditText(address[0]);
    txtAddress[0]->setText(address[1]);
    txtAddress[1]->setText(address[2]);
}

void frmCustomerRegisteredAddress::cmdSearchAddress_Click()
{
    CompanyDialogs::FillAddressFromPostalCode(txtZipCode[0], txtZipCode[1], cboPrefecture, txtAddress[0],
                                              txtAddress[1]);
}

void frmCustomerRegisteredAddress::cmdOK_Click()
{
    m_inputs->leaveFocused();
    RegisteredAddressData &r = gRegisteredAddressData;
    r.Zip.Ue = txtZipCode[0]->text();
    r.Zip.Sita = txtZipCode[1]->text();
    r.Address = {cboPrefecture->currentText(), txtAddress[0]->text(), txtAddress[1]->text()};
    accept();
}
