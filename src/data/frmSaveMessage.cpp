#include "data/frmSaveMessage.h"

#include "platform/widgets/Modal.h"
#include "shell/Hourglass.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QLabel>

frmSaveMessage::frmSaveMessage(QWidget *parent)
    : NoticeDialog(QStringLiteral("保存完了"), QStringLiteral("都道府県特殊入力ファイルの保存が完了しました"),
                   QStringLiteral("次回からこのメッセージを表示しない"), parent)
{
    setObjectName(QStringLiteral("frmSaveMessage"));
    chkHide->setObjectName(QStringLiteral("chkHide"));
    lblMessage->setAlignment(Qt::AlignCenter);
    // The box switches the notice off when the window is left by OK.
    connect(this, &QDialog::accepted, this, [this] {
        if (chkHide->isChecked())
            gAppOptions.SaveMessage = false;
    });
    setFixedSize(QSize(420, sizeHint().height()));
    mdlControlform::CenterForm(this);
}

void frmSaveMessage::setLabelCaption(const QString &text) { lblMessage->setText(text); }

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
