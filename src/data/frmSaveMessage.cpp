#include "data/frmSaveMessage.h"

#include "platform/widgets/Modal.h"
#include "shell/Hourglass.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmSaveMessage::frmSaveMessage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveMessage"));
    setWindowTitle(QStringLiteral("保存完了"));
    imgInfo = new QLabel(this);
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblMessage = new QLabel(QStringLiteral("都道府県特殊入力ファイルの保存が完了しました"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    chkHide = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない"), this);
    chkHide->setObjectName(QStringLiteral("chkHide"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmSaveMessage::OK);

    auto *top = new QHBoxLayout;
    top->addWidget(imgInfo, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkHide);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    setFixedSize(QSize(420, sizeHint().height()));
    setTabOrder(cmdOK, chkHide);
    mdlControlform::CenterForm(this);
}

void frmSaveMessage::setLabelCaption(const QString &text) { lblMessage->setText(text); }

void frmSaveMessage::OK()
{
    if (chkHide->isChecked())
        gAppOptions.SaveMessage = false;
    accept();
}

void frmSaveMessage::ShowNotice(const QString &text)
{
    if (!gAppOptions.SaveMessage)
        return;
    const int pointer = Hourglass::MousePointer();
    Hourglass::SetMousePointer(Hourglass::Default);
    frmSaveMessage notice;
    notice.setLabelCaption(text);
    platform::execModal(notice);
    Hourglass::SetMousePointer(pointer);
}
