#include "sheets/frmSpreadSaveDlg.h"

#include "data/FileNameRules.h"
#include "platform/Prompts.h"
#include "platform/widgets/TypingRules.h"
#include "sheets/basSpread.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSpreadSaveDlg::frmSpreadSaveDlg(QWidget *parent) : SpreadFileDialog(QStringLiteral("保存するフォルダ："), parent)
{
    setObjectName(QStringLiteral("frmSpreadSaveDlg"));
    setWindowTitle(QStringLiteral("都道府県特殊入力データの保存"));

    lblMessage = new QLabel(QStringLiteral("ファイル名を入力し、［保存］をクリックしてください。"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblFileName = new QLabel(QStringLiteral("ファイル名(&N)："), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // A file's name goes into no data file: any character the file system takes may be typed.
    platform::takeAnyCharacters(txtFileName);
    lblFileName->setBuddy(txtFileName);
    cmdSave = new QPushButton(QStringLiteral("保存(&A)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("このダイアログを閉じます"));
    cmdBrowse = new QPushButton(QStringLiteral("参照(&C)..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("別のフォルダを指定してファイルを保存します"));
    cmdFolder->setToolTip(QStringLiteral("保存するフォルダを変更します"));

    connect(cmdSave, &QPushButton::clicked, this, &frmSpreadSaveDlg::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        m_btnType = Browse;
        accept();
    });
    connect(lvwFile, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { txtFileName->setText(item->text(0)); });

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(imgFolder);
    folderRow->addWidget(lblFolder);
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdFolder);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(lblFileName);
    nameRow->addWidget(txtFileName, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(16);
    buttons->addWidget(cmdBrowse);
    buttons->addWidget(cmdSort);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(lvwFile, 1);
    left->addLayout(nameRow);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(folderRow);
    layout->addLayout(body, 1);

    setTabOrder(txtFileName, cmdSave);
    setTabOrder(cmdSave, cmdCancel);
    setTabOrder(cmdCancel, cmdBrowse);
    setTabOrder(cmdBrowse, cmdSort);
    setTabOrder(cmdSort, lvwFile);
    setTabOrder(lvwFile, cmdFolder);

    resize(640, 420);
    mdlControlform::CenterForm(this);
    txtFileName->setText(basFileExist::GetFileName(gSpreadFileName));
    FillFileList();
    txtFileName->setFocus();
}

void frmSpreadSaveDlg::cmdSave_Click()
{
    QString name = txtFileName->text();
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("ファイル名を入力してください。"), platform::vbExclamation,
                         QStringLiteral("ファイル保存"));
        return;
    }
    if (const QChar refused = FileNameRules::ForbiddenCharacter(name); !refused.isNull()) {
        platform::MsgBox(FileNameRules::ForbiddenCharacterMessage(refused), platform::vbCritical);
        return;
    }
    name = SheetFiles::WithSprExtension(name);
    m_saveFileName = name;
    const QString path = gSpreadFolder + name;
    if (basFileExist::PathExists(path)) {
        const int answer =
            platform::MsgBox(FileNameRules::OverwriteQuestion(path), platform::vbYesNo + platform::vbExclamation,
                             QStringLiteral("名前を付けて計算データファイルの保存"));
        if (answer != platform::vbYes)
            return;
    }
    m_btnType = Save;
    accept();
}
