#include "data/frmInputName.h"

#include "platform/Prompts.h"
#include "platform/widgets/TypingRules.h"
#include "shell/mdlControlform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmInputName::frmInputName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputName"));
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setMaxLength(255);
    // A file's name goes into no data file: any character the file system takes may be typed.
    platform::takeAnyCharacters(txtFileName);
    txtFileName->installEventFilter(this);
    lblName->setBuddy(txtFileName);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmInputName::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(txtFileName);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    setFixedHeight(sizeHint().height());
    setTabOrder(txtFileName, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

void frmInputName::setLabelCaption(const QString &text) { lblName->setText(text); }

void frmInputName::setFileName(const QString &name)
{
    txtFileName->setText(name);
    txtFileName->selectAll();
}

bool frmInputName::IsBlankName(const QString &trimmed)
{
    static const QStringList bare = {QStringLiteral(".qns"), QStringLiteral(".qdt"), QStringLiteral(".qkd"),
                                     QStringLiteral(".qdk")};
    return trimmed.isEmpty() || bare.contains(trimmed);
}

void frmInputName::OK()
{
    const QString name = txtFileName->text().trimmed();
    if (IsBlankName(name)) {
        platform::MsgBox(QStringLiteral("ファイル名を入力して下さい　"), platform::vbOKOnly, QStringLiteral("エラー"));
        txtFileName->setFocus();
        return;
    }
    m_fileName = name;
    m_canceled = false;
    accept();
}

void frmInputName::done(int result)
{
    // キャンセル and the close box cancel whatever an earlier showing accepted.
    if (result != QDialog::Accepted)
        m_canceled = true;
    QDialog::done(result);
}

void frmInputName::showEvent(QShowEvent *event)
{
    mdlControlform::CenterForm(this);
    txtFileName->setFocus();
    QDialog::showEvent(event);
}

bool frmInputName::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFileName && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFileName, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
