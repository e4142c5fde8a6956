#include "data/frmSaveTypeMst.h"

#include "shell/mdlControlform.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSaveTypeMst::frmSaveTypeMst(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveTypeMst"));
    setWindowTitle(QStringLiteral("保存形式の選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblMessage = new QLabel(
        QStringLiteral("職員名簿に登録されている職員の一覧を、テキストファイル(カンマ区切り形式)に出力します。\n"
                       "出力したファイルは他のソフト(テキストエディタ、Microsoft Excelなど)で確認することができます。　\n\n"
                       "氏名の姓と名の出力の方法を選択して、「OK」ボタンをクリックしてください。"),
        this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    optSep = new QRadioButton(QStringLiteral("氏名の姓と名を分けて保存する"), this);
    optSep->setObjectName(QStringLiteral("optSep"));
    optSep->setChecked(true);
    optJoin = new QRadioButton(QStringLiteral("氏名の姓と名の間にスペースを入れて保存する"), this);
    optJoin->setObjectName(QStringLiteral("optJoin"));
    lblNote = new QLabel(QStringLiteral("（この形式で保存したファイルは、再びシステムに読み直すことができなくなります）"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    auto *group = new QButtonGroup(this);
    group->addButton(optSep);
    group->addButton(optJoin);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmSaveTypeMst::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *options = new QVBoxLayout;
    options->setContentsMargins(24, 8, 0, 8);
    options->addWidget(optSep);
    options->addWidget(optJoin);
    auto *note = new QHBoxLayout;
    note->setContentsMargins(24, 0, 0, 0);
    note->addWidget(lblNote);
    options->addLayout(note);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(options);
    layout->addLayout(buttons);

    setTabOrder(optSep, optJoin);
    setTabOrder(optJoin, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setFixedSize(sizeHint());
    mdlControlform::CenterForm(this);
}

void frmSaveTypeMst::OK()
{
    m_sepName = optSep->isChecked();
    m_okClick = true;
    accept();
}
