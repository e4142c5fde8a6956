#include "shell/frmUpdateInterval.h"

#include "platform/widgets/LineBreakLabel.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ScreenFit.h"
#include "shell/mdlCheckUpdate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmUpdateInterval::frmUpdateInterval(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateInterval"));
    setWindowTitle(QStringLiteral("アップデートの確認"));

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblDiscliption = new platform::LineBreakLabel(
        QStringLiteral("今後も最新のアップデートファイルが公開されているか定期的に確認しますか？"), this);
    lblDiscliption->setObjectName(QStringLiteral("lblDiscliption"));
    lblDiscliption->setPreferredTextWidth(TextWidth);
    lblInterval = new QLabel(QStringLiteral("アップデートファイルの公開を確認する間隔(&S):"), this);
    cboInterval = new QComboBox(this);
    cboInterval->setObjectName(QStringLiteral("cboInterval"));
    lblInterval->setBuddy(cboInterval);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmUpdateInterval::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    for (const mdlCheckUpdate::IntervalChoice &choice : mdlCheckUpdate::IntervalChoices())
        cboInterval->addItem(choice.text, choice.days);
    cboInterval->setCurrentIndex(mdlCheckUpdate::CurrentChoiceIndex());

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(lblDiscliption, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblInterval);
    layout->addWidget(cboInterval);
    layout->addLayout(buttons);
    FitSize();
}

void frmUpdateInterval::setDiscliption(const QString &text)
{
    lblDiscliption->setText(text);
    FitSize();
}

void frmUpdateInterval::FitSize()
{
    setFixedSize(sizeHint().expandedTo(QSize(MinWidth, 0)));
    // Centred on the screen for the size it has now: a longer text makes it taller.
    platform::centreOnScreen(*this);
}

void frmUpdateInterval::OK()
{
    m_cancel = false;
    mdlCheckUpdate::StoreChoice(cboInterval->currentIndex());
    accept();
}

void ShowUpdateIntervalDialog()
{
    frmUpdateInterval dialog;
    platform::execModal(dialog);
}
