#include "designer/frmTip.h"

#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTip::frmTip(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("表簡易作成機能について"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setPixmap(ToolIcons::icon(QStringLiteral("IDM_MNUFMTEASYSPR")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
    auto *text = new QLabel(
        QStringLiteral("　任意の位置にマウスでクリックして、表を作成する範囲にマウスをクリックしたまま動かします"), this);
    text->setWordWrap(true);
    text->setMinimumWidth(300);
    row->addWidget(text, 1);
    layout->addLayout(row);
    m_show = new QCheckBox(QStringLiteral("表簡易作成時に毎回表示する(&S)"), this);
    m_show->setObjectName(QStringLiteral("chkTips"));
    m_show->setChecked(true);
    layout->addWidget(m_show);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    mdlControlform::CenterForm(this);
}

void frmTip::cmdOK_Click()
{
    gAppOptions.EasySprflg = m_show->isChecked();
    accept();
}
