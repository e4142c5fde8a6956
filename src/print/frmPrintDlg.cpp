#include "print/frmPrintDlg.h"

#include "platform/Prompts.h"
#include "print/PaperCodes.h"
#include "print/VKPrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using VKPrintDlg::PrintDlg;

frmPrintDlg::frmPrintDlg(PrintDlg &component, int flags, QWidget *parent) : QDialog(parent), m_component(component)
{
    setObjectName(QStringLiteral("frmPrintDlg"));
    setWindowTitle(QStringLiteral("印刷"));

    auto *printerBox = new QGroupBox(QStringLiteral("プリンタ"), this);
    cboPrinter = new QComboBox(printerBox);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->addItems(component.Printers());
    auto *lblPrinter = new QLabel(QStringLiteral("プリンタ名(&N):"), printerBox);
    lblPrinter->setBuddy(cboPrinter);
    lblPaper = new QLabel(printerBox);
    auto *printerGrid = new QGridLayout(printerBox);
    printerGrid->addWidget(lblPrinter, 0, 0);
    printerGrid->addWidget(cboPrinter, 0, 1);
    printerGrid->addWidget(new QLabel(QStringLiteral("用紙:"), printerBox), 1, 0);
    printerGrid->addWidget(lblPaper, 1, 1);
    printerGrid->setColumnStretch(1, 1);

    auto *rangeBox = new QGroupBox(QStringLiteral("印刷範囲"), this);
    optAll = new QRadioButton(QStringLiteral("すべて(&A)"), rangeBox);
    optPages = new QRadioButton(QStringLiteral("ページ指定(&G)"), rangeBox);
    txtFrom = new QSpinBox(rangeBox);
    txtTo = new QSpinBox(rangeBox);
    const int low = std::max(component.PageMin, 1);
    const int high = std::max(component.PageMax, low);
    for (QSpinBox *box : {txtFrom, txtTo})
        box->setRange(low, high);
    txtFrom->setValue(std::clamp(component.PageFrom, low, high));
    txtTo->setValue(std::clamp(component.PageTo, low, high));
    auto *lblFrom = new QLabel(QStringLiteral("開始(&F):"), rangeBox);
    lblFrom->setBuddy(txtFrom);
    auto *lblTo = new QLabel(QStringLiteral("終了(&T):"), rangeBox);
    lblTo->setBuddy(txtTo);
    auto *rangeGrid = new QGridLayout(rangeBox);
    rangeGrid->addWidget(optAll, 0, 0, 1, 5);
    rangeGrid->addWidget(optPages, 1, 0);
    rangeGrid->addWidget(lblFrom, 1, 1);
    rangeGrid->addWidget(txtFrom, 1, 2);
    rangeGrid->addWidget(lblTo, 1, 3);
    rangeGrid->addWidget(txtTo, 1, 4);
    const bool rangeOffered = !(flags & VKPrintDlg::PD_NOPAGENUMS);
    for (QWidget *w : std::initializer_list<QWidget *>{optPages, lblFrom, lblTo})
        w->setEnabled(rangeOffered);
    (rangeOffered && (flags & VKPrintDlg::PD_PAGENUMS) ? optPages : optAll)->setChecked(true);

    auto *copiesBox = new QGroupBox(QStringLiteral("印刷部数"), this);
    txtCopies = new QSpinBox(copiesBox);
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    txtCopies->setRange(1, 9999);
    txtCopies->setValue(std::max(component.Settings.Copies, 1));
    auto *lblCopies = new QLabel(QStringLiteral("部数(&C):"), copiesBox);
    lblCopies->setBuddy(txtCopies);
    chkCollate = new QCheckBox(QStringLiteral("部単位で印刷(&O)"), copiesBox);
    chkCollate->setChecked(component.Settings.Collate != 0);
    auto *copiesGrid = new QGridLayout(copiesBox);
    copiesGrid->addWidget(lblCopies, 0, 0);
    copiesGrid->addWidget(txtCopies, 0, 1);
    copiesGrid->addWidget(chkCollate, 1, 0, 1, 2);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintDlg::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *lower = new QHBoxLayout;
    lower->addWidget(rangeBox, 3);
    lower->addWidget(copiesBox, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    setTabOrder(cboPrinter, optAll);
    setTabOrder(optAll, optPages);
    setTabOrder(optPages, txtFrom);
    setTabOrder(txtFrom, txtTo);
    setTabOrder(txtTo, txtCopies);
    setTabOrder(txtCopies, chkCollate);
    setTabOrder(chkCollate, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    cboPrinter->setCurrentIndex(std::max<int>(0, int(component.Printers().indexOf(component.Settings.DeviceName))));
    connect(cboPrinter, &QComboBox::currentIndexChanged, this, &frmPrintDlg::printerChanged);
    connect(optAll, &QRadioButton::toggled, this, &frmPrintDlg::rangeChanged);
    printerChanged();
    rangeChanged();
    setMinimumWidth(480);
}

void frmPrintDlg::printerChanged()
{
    m_component.SelectPrinter(cboPrinter->currentText());
    const auto &s = m_component.Settings;
    QString paper = paperCodes::PaperName(s.PaperSize);
    for (const auto &item : s.Papers) {
        if (item.Number == s.PaperSize)
            paper = item.Name;
    }
    if (s.PaperSize == paperCodes::kUserSize)
        paper = QStringLiteral("ユーザー定義 %1 × %2 mm").arg(s.PaperWidth / 10.0).arg(s.PaperLength / 10.0);
    lblPaper->setText(paper + (s.Orientation == 2 ? QStringLiteral("（横）") : QStringLiteral("（縦）")));
}

void frmPrintDlg::rangeChanged()
{
    const bool pages = optPages->isChecked();
    txtFrom->setEnabled(pages);
    txtTo->setEnabled(pages);
}

void frmPrintDlg::OK()
{
    if (optPages->isChecked() && txtFrom->value() > txtTo->value()) {
        platform::MsgBox(QStringLiteral("開始ページには終了ページ以下の番号を指定してください。"), platform::vbExclamation);
        txtFrom->setFocus();
        return;
    }
    if (optPages->isChecked()) {
        m_component.PageFrom = txtFrom->value();
        m_component.PageTo = txtTo->value();
    } else {
        m_component.PageFrom = std::max(m_component.PageMin, 1);
        m_component.PageTo = std::max(m_component.PageMax, m_component.PageFrom);
    }
    m_component.Settings.Copies = txtCopies->value();
    m_component.Settings.Collate = chkCollate->isChecked() ? 1 : 0;
    m_cancel = false;
    accept();
}
