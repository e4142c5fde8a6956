#include "layout/frmTipsStyle.h"

#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmTipsStyle::frmTipsStyle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTipsStyle"));
    setWindowTitle(QStringLiteral("書式の変更"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    imgInfo = new QLabel(this);
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblMessage = new QLabel(QStringLiteral("データを上書き保存すると、次回同じデータファイルを開いた時にも") +
                                QStringLiteral("\r\n\r\n") +
                                QStringLiteral("今回選択した書式ファイルが自動で開くようになります。") + QStringLiteral("\r\n"),
                            this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    chkInvisibleMessage = new QCheckBox(QStringLiteral("今後、このメッセージを表示しない(&I)"), this);
    chkInvisibleMessage->setObjectName(QStringLiteral("chkInvisibleMessage"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(imgInfo, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkInvisibleMessage);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setFixedSize(sizeHint());
    setTabOrder(cmdOK, chkInvisibleMessage);
    mdlControlform::CenterForm(this);
}

int frmTipsStyle::InvisibleMessage() const { return chkInvisibleMessage->isChecked() ? 1 : 0; }
