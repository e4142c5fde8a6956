#include "shell/frmAbout.h"

#include "platform/Prompts.h"
#include "platform/widgets/LineBreakLabel.h"
#include "resources/StringTable.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(gAppTitle + QStringLiteral("のバージョン情報"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    // 6540 × 4065 twips.
    setFixedSize(436, 271);

    lblTitle = new QLabel(gAppTitle, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(VersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblLegal = new QLabel(QStringLiteral("Copyright © Velk Corporation. All rights reserved."), this);
    lblLegal->setObjectName(QStringLiteral("lblLegal"));
    lblDisclaimer = new platform::LineBreakLabel(LoadResString(2000), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("システム情報(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    auto *text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addWidget(lblLegal);
    text->addStretch();
    text->addWidget(lblDisclaimer);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);

    mdlControlform::CenterForm(this);
}

QString frmAbout::VersionText()
{
    return QStringLiteral("バージョン　%1.%2").arg(OSTREL_VERSION_MAJOR).arg(OSTREL_VERSION_MINOR);
}

void frmAbout::StartSysInfo()
{
    // There is no system-information program to start here.
    platform::MsgBox(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), platform::vbOKOnly);
}
