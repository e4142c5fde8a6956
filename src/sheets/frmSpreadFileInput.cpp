#include "sheets/frmSpreadFileInput.h"

#include "data/FileNameRules.h"
#include "platform/Prompts.h"
#include "platform/widgets/TypingRules.h"
#include "sheets/SheetFiles.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSpreadFileInput::frmSpreadFileInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpreadFileInput"));
    setWindowTitle(QStringLiteral("ファイル名の入力"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblMessage = new QLabel(QStringLiteral("新しいファイル名を入力してください。"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // A file's name goes into no data file: any character the file system takes may be typed.
    platform::takeAnyCharacters(txtFileName);
    txtFileName->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmSpreadFileInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpreadFileInput::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(txtFileName);
    layout->addLayout(buttons);

    setTabOrder(txtFileName, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    resize(360, sizeHint().height());
    mdlControlform::CenterForm(this);
    txtFileName->setFocus();
}

void frmSpreadFileInput::setFileName(const QString &name)
{
    m_fileName = name;
    txtFileName->setText(name);
}

void frmSpreadFileInput::setFilePath(const QString &folder) { m_filePath = basFileExist::AddBackslash(folder); }

bool frmSpreadFileInput::eventFilter(QObject *watched, QEvent *event)
{
    // The whole name is selected whenever the box gets the focus.
    if (watched == txtFileName && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFileName, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmSpreadFileInput::cmdOK_Click()
{
    QString name = txtFileName->text();
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("ファイル名を入力してください。"), platform::vbExclamation,
                         QStringLiteral("ファイル名の入力"));
        txtFileName->setText(m_fileName);
        return;
    }
    if (const QChar refused = FileNameRules::ForbiddenCharacter(name); !refused.isNull()) {
        platform::MsgBox(FileNameRules::ForbiddenCharacterMessage(refused), platform::vbCritical);
        return;
    }
    name = SheetFiles::WithSprExtension(name);
    if (basFileExist::PathExists(m_filePath + name)) {
        platform::MsgBox(name + QStringLiteral(" ファイルは既に存在します。ファイル名を変更してください。"),
                         platform::vbExclamation, QStringLiteral("ファイルの読み込み"));
        return;
    }
    m_fileName = name;
    accept();
}

void frmSpreadFileInput::reject()
{
    m_fileName.clear();
    QDialog::reject();
}

