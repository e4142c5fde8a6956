/*
 * Builds the work-type picker. It shows one check box per GyosyuCodeTable entry, in table order,
 * so list row i stands for code i + 1, with OK, キャンセル and ヘルプ buttons. Callers tick entries with
 * CodeChk before showing the dialog and read them back through GyosyuCode or Ticks. In list mode,
 * OK hands the whole tick list to GyosyuPicks::StoreListMode for the target that PickerTarget
 * resolves. In single mode, OK only accepts. Every way out except OK leaves m_cancel true, which
 * pbCancel reports.
 */
#include "entry/roster/frmSelCode.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/company/CodeTables.h"
#include "entry/roster/CodeCheckList.h"
#include "entry/roster/SikakuCodeTable.h"
#include "shell/DocumentFormMembers.h"
#include "shell/Hourglass.h"
#include "shell/basHtmlHelp.h"
#include "shell/mdlControlform.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpTopic = 3000;

}  // namespace

frmSelCode::frmSelCode(QWidget *parent) : QDialog(parent)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmSelCode"));
    setWindowTitle(QStringLiteral("実務経験者担当業種コード選択"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblInfo = new QLabel(QStringLiteral("記入する業種にチェックをつけて下さい"), this);
    lstCode = new CodeCheckList(this);
    lstCode->setObjectName(QStringLiteral("lstCode"));
    lstCode->hide();
    for (int i = 0; i < GyosyuCodeTable::Count; ++i)
        lstCode->addEntry(GyosyuPicks::EntryText(i));
    lstCode->show();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button. Cancel and Help have auto-default turned off, so pressing Enter
    // while one of them has focus still triggers OK rather than the focused button.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton *b : {cmdCancel, cmdHelp})
        b->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(lstCode, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addLayout(body, 1);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelCode::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelCode::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSelCode::cmdHelp_Click);
    resize(420, 520);
    mdlControlform::CenterForm(this);
}

void frmSelCode::CodeChk(int i) { lstCode->setTicked(i, true); }

bool frmSelCode::GyosyuCode(int i) const { return lstCode->isTicked(i); }

QList<bool> frmSelCode::Ticks() const
{
    QList<bool> ticks;
    for (int i = 0; i < GyosyuCodeTable::Count; ++i)
        ticks << GyosyuCode(i);
    return ticks;
}

void frmSelCode::cmdOK_Click()
{
    if (!m_singleForm) {
        Hourglass wait;
        // The store runs while this DataChangeScope object lives, that is, until the end of the
        // branch. When no target is resolved, nothing is stored, but the dialog still accepts.
        DataChangeScope changes;
        if (DocumentFormMembers *members = PickerTarget(m_target))
            GyosyuPicks::StoreListMode(*members, Ticks());
    }
    m_cancel = false;
    accept();
}

void frmSelCode::cmdCancel_Click()
{
    m_cancel = true;
    // The base reject is called directly because reject() is overridden to come here, and calling
    // it would loop.
    QDialog::reject();
}

void frmSelCode::reject() { cmdCancel_Click(); }

void frmSelCode::closeEvent(QCloseEvent *event)
{
    // Leaving by the close box counts as a cancel.
    m_cancel = true;
    QDialog::closeEvent(event);
}

void frmSelCode::cmdHelp_Click() { basHtmlHelp::ShowHelpTopic(HelpTopic); }
