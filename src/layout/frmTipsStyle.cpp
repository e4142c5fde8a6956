#include "layout/frmTipsStyle.h"

#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QLabel>

frmTipsStyle::frmTipsStyle(QWidget *parent)
    : NoticeDialog(QStringLiteral("書式の変更"),
                   QStringLiteral("データを上書き保存すると、次回同じデータファイルを開いた時にも") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("今回選択した書式ファイルが自動で開くようになります。") + QStringLiteral("\r\n"),
                   QStringLiteral("今後、このメッセージを表示しない(&I)"), parent)
{
    setObjectName(QStringLiteral("frmTipsStyle"));
    chkInvisibleMessage->setObjectName(QStringLiteral("chkInvisibleMessage"));
    lblMessage->setWordWrap(false);
    setFixedSize(sizeHint());
    mdlControlform::CenterForm(this);
}

int frmTipsStyle::InvisibleMessage() const { return chkInvisibleMessage->isChecked() ? 1 : 0; }
