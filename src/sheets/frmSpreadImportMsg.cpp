#include "sheets/frmSpreadImportMsg.h"

#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "sheets/SheetFiles.h"
#include "sheets/frmSpreadFileInput.h"
#include "shell/Hourglass.h"
#include "shell/ToolIcons.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSpreadImportMsg::frmSpreadImportMsg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpreadImportMsg"));
    setWindowTitle(QStringLiteral("都道府県特殊入力データの読み込み"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    fraInfo = new QGroupBox(QStringLiteral("ファイル情報"), this);
    fraInfo->setObjectName(QStringLiteral("fraInfo"));
    const QPixmap icon = ToolIcons::icon(QStringLiteral("hyou")).pixmap(24, 24);
    auto label = [this](const char *name) {
        auto *l = new QLabel(fraInfo);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblTarget = new QLabel(QStringLiteral("保存先のファイル"), fraInfo);
    imgTarget = label("imgTarget");
    imgTarget->setPixmap(icon);
    lblTargetSize = label("lblTargetSize");
    lblTargetDate = label("lblTargetDate");
    lblSource = new QLabel(QStringLiteral("コピーするファイル"), fraInfo);
    imgSource = label("imgSource");
    imgSource->setPixmap(icon);
    lblSourceSize = label("lblSourceSize");
    lblSourceDate = label("lblSourceDate");
    auto *info = new QGridLayout(fraInfo);
    info->addWidget(lblTarget, 0, 0, 1, 2);
    info->addWidget(imgTarget, 1, 0, 2, 1, Qt::AlignTop);
    info->addWidget(lblTargetSize, 1, 1);
    info->addWidget(lblTargetDate, 2, 1);
    info->addWidget(lblSource, 3, 0, 1, 2);
    info->addWidget(imgSource, 4, 0, 2, 1, Qt::AlignTop);
    info->addWidget(lblSourceSize, 4, 1);
    info->addWidget(lblSourceDate, 5, 1);
    info->setColumnStretch(1, 1);

    lblHow = new QLabel(QStringLiteral("取り込み方法をボタンをクリックして選択してください。"), this);
    lblRename = new QLabel(QStringLiteral("･[別名で保存]：取り込むファイルに別の名前を付けて保存します。"), this);
    lblOverwrite = new QLabel(QStringLiteral("･[上書き保存]：取り込むファイルを保存先のファイルに上書き保存します。"), this);
    cmdRename = new QPushButton(QStringLiteral("別名で保存(&A)..."), this);
    cmdRename->setObjectName(QStringLiteral("cmdRename"));
    cmdOverwrite = new QPushButton(QStringLiteral("上書き保存(&S)"), this);
    cmdOverwrite->setObjectName(QStringLiteral("cmdOverwrite"));
    cmdSkip = new QPushButton(QStringLiteral("取り込まない(&C)"), this);
    cmdSkip->setObjectName(QStringLiteral("cmdSkip"));
    connect(cmdRename, &QPushButton::clicked, this, &frmSpreadImportMsg::cmdRename_Click);
    connect(cmdOverwrite, &QPushButton::clicked, this, &frmSpreadImportMsg::cmdOverwrite_Click);
    // Esc and the close box skip the file, as the button does.
    connect(cmdSkip, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRename);
    buttons->addWidget(cmdOverwrite);
    buttons->addWidget(cmdSkip);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(fraInfo);
    layout->addWidget(lblHow);
    auto *notes = new QVBoxLayout;
    notes->setContentsMargins(12, 0, 0, 0);
    notes->addWidget(lblRename);
    notes->addWidget(lblOverwrite);
    layout->addLayout(notes);
    layout->addLayout(buttons);

    setTabOrder(cmdRename, cmdOverwrite);
    setTabOrder(cmdOverwrite, cmdSkip);
    resize(500, 330);
    mdlControlform::CenterForm(this);
}

void frmSpreadImportMsg::setSrcFileName(const QString &path)
{
    m_src = path;
    mstrFileName = basFileExist::GetFileName(path);
    showFiles();
}

void frmSpreadImportMsg::setSaveFilePath(const QString &folder)
{
    m_savePath = basFileExist::AddBackslash(folder);
    showFiles();
}

void frmSpreadImportMsg::showFiles()
{
    lblMessage->setText(QStringLiteral("ファイル名 \"") + mstrFileName + QStringLiteral("\" は保存先に既に存在します。"));
    const QString target = m_savePath + mstrFileName;
    lblTargetSize->setText(SheetFiles::SizeText(target));
    lblTargetDate->setText(SheetFiles::DateText(target));
    lblSourceSize->setText(SheetFiles::SizeText(m_src));
    lblSourceDate->setText(SheetFiles::DateText(m_src));
}

void frmSpreadImportMsg::refuseOverwrite()
{
    platform::MsgBox(QStringLiteral("上書き保存できませんでした。「別名で保存」ボタンをクリックして別のファイル名で保存してみてください。"),
                     platform::vbExclamation, QStringLiteral("ファイルの読み込み"));
    cmdOverwrite->setEnabled(false);
}

void frmSpreadImportMsg::cmdOverwrite_Click()
{
    const QString backup = SheetFiles::BackupPath(m_savePath, mstrFileName);
    if (backup.isEmpty()) {
        refuseOverwrite();
        return;
    }
    bool replaced = false;
    {
        Hourglass wait;
        replaced = SheetFiles::ReplaceKeepingBackup(m_src, m_savePath + mstrFileName, backup);
    }
    if (!replaced) {
        refuseOverwrite();
        return;
    }
    m_outcome = Copied;
    accept();
}

void frmSpreadImportMsg::cmdRename_Click()
{
    QString name;
    {
        frmSpreadFileInput input(this);
        input.setFileName(mstrFileName);
        input.setFilePath(m_savePath);
        if (platform::execModal(input) == QDialog::Accepted)
            name = input.FileName();
    }
    if (name.isEmpty())
        return;
    mstrFileName = name;
    {
        Hourglass wait;
        m_outcome = QFile::copy(basFileExist::LocalPath(m_src), basFileExist::LocalPath(m_savePath + name)) ? Copied
                                                                                                            : CopyFailed;
    }
    accept();
}
