#include "print/frmPrintMultiSel.h"

#include "platform/Prompts.h"
#include "shell/mdlControlform.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmPrintMultiSel::frmPrintMultiSel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintMultiSel"));
    setWindowTitle(QStringLiteral("印刷書類の選択"));
    optSingle = new QRadioButton(QStringLiteral("現在選択中の書類のみ印刷する　（ページ指定できます）"), this);
    optMulti = new QRadioButton(QStringLiteral("複数の書類を一度に印刷する　（ページ指定はできません）"), this);
    lstSheet = new QListWidget(this);
    lstSheet->setObjectName(QStringLiteral("lstSheet"));
    lstSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cmdSelectAll = new QPushButton(QStringLiteral("全て選択"), this);
    cmdClearAll = new QPushButton(QStringLiteral("全て解除"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(optSingle, &QRadioButton::toggled, this, &frmPrintMultiSel::modeChanged);
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintMultiSel::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(cmdSelectAll);
    listButtons->addWidget(cmdClearAll);
    listButtons->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addSpacing(20);
    listRow->addWidget(lstSheet, 1);
    listRow->addLayout(listButtons);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(optSingle);
    layout->addWidget(optMulti);
    layout->addLayout(listRow, 1);
    layout->addLayout(buttons);

    setTabOrder(optSingle, optMulti);
    setTabOrder(optMulti, lstSheet);
    setTabOrder(lstSheet, cmdSelectAll);
    setTabOrder(cmdSelectAll, cmdClearAll);
    setTabOrder(cmdClearAll, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    optSingle->setChecked(true);
    modeChanged();
    resize(520, 380);
    mdlControlform::CenterForm(this);
}

void frmPrintMultiSel::SetSheetNameList(const QStringList &names)
{
    lstSheet->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, lstSheet);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (lstSheet->count() > 0)
        lstSheet->setCurrentRow(0);
}

void frmPrintMultiSel::SetSelectSheetNameList(const QStringList &names)
{
    for (int i = 0; i < lstSheet->count(); ++i) {
        if (names.contains(lstSheet->item(i)->text()))
            lstSheet->item(i)->setCheckState(Qt::Checked);
    }
}

bool frmPrintMultiSel::IsMultiPrint() const { return optMulti->isChecked(); }

void frmPrintMultiSel::setIsMultiPrint(bool multi)
{
    (multi ? optMulti : optSingle)->setChecked(true);
    modeChanged();
}

int frmPrintMultiSel::GetSelectSheetNameList(QStringList &names) const
{
    names.clear();
    for (int i = 0; i < lstSheet->count(); ++i) {
        if (lstSheet->item(i)->checkState() == Qt::Checked)
            names << lstSheet->item(i)->text();
    }
    return int(names.size());
}

void frmPrintMultiSel::modeChanged()
{
    const bool multi = optMulti->isChecked();
    lstSheet->setEnabled(multi);
    cmdSelectAll->setEnabled(multi);
    cmdClearAll->setEnabled(multi);
}

void frmPrintMultiSel::checkAll(bool checked)
{
    for (int i = 0; i < lstSheet->count(); ++i)
        lstSheet->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    lstSheet->setCurrentRow(-1);
}

void frmPrintMultiSel::OK()
{
    QStringList names;
    if (IsMultiPrint() && GetSelectSheetNameList(names) == 0) {
        platform::MsgBox(QStringLiteral("印刷する書類を選択してください。"), platform::vbExclamation);
        return;
    }
    m_cancel = false;
    accept();
}
