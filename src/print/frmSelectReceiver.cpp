#include "print/frmSelectReceiver.h"

#include "platform/Prompts.h"
#include "shell/FrameCommands.h"
#include "shell/mdlControlform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSelectReceiver::frmSelectReceiver(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectReceiver"));
    setWindowTitle(QStringLiteral("印刷する提出先の選択"));
    lblSheetName = new QLabel(this);
    QFont bold = lblSheetName->font();
    bold.setBold(true);
    lblSheetName->setFont(bold);
    auto *lblBatch = new QLabel(QStringLiteral("この用紙は提出先リストを使用しての一括印刷が可能です ⇒"), this);
    cmdTeiList = new QPushButton(QStringLiteral("提出先リストの設定"), this);
    auto *lblChoose = new QLabel(QStringLiteral("印刷方法を選択して下さい。"), this);
    optMulti = new QRadioButton(QStringLiteral("提出先リストを使用して一括印刷を行う(&Y)"), this);
    optSingle = new QRadioButton(QStringLiteral("現在入力してある提出先をそのまま印刷する(&N)"), this);
    lblConfirm = new QLabel(QStringLiteral("<a href=\"#\">※ご確認下さい</a>"), this);
    lblConfirm->setObjectName(QStringLiteral("lblConfirm"));
    lblConfirm->setTextFormat(Qt::RichText);
    lblConfirm->setCursor(Qt::PointingHandCursor);
    auto *lblMultiNote = new QLabel(QStringLiteral("→ 提出先リストで設定した複数の提出先への一括印刷を行う場合はこちら"), this);
    auto *lblSingleNote = new QLabel(QStringLiteral("→ 個別に書類を印刷する場合などはこちら"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    connect(cmdTeiList, &QPushButton::clicked, this, [] { frameCommands::print().ShowTeiList(); });
    connect(lblConfirm, &QLabel::linkActivated, this, &frmSelectReceiver::ShowConfirmNote);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *batchRow = new QHBoxLayout;
    batchRow->addWidget(lblBatch);
    batchRow->addWidget(cmdTeiList);
    batchRow->addStretch();
    auto *options = new QGridLayout;
    options->setColumnMinimumWidth(0, 24);
    options->addWidget(optMulti, 0, 0, 1, 3);
    options->addWidget(lblConfirm, 1, 1);
    options->addWidget(lblMultiNote, 1, 2);
    options->addWidget(optSingle, 2, 0, 1, 3);
    options->addWidget(lblSingleNote, 3, 1, 1, 2);
    options->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSheetName);
    layout->addLayout(batchRow);
    layout->addSpacing(8);
    layout->addWidget(lblChoose);
    layout->addLayout(options);
    layout->addLayout(buttons);

    setTabOrder(cmdTeiList, optMulti);
    setTabOrder(optMulti, optSingle);
    setTabOrder(optSingle, cmdOK);

    optMulti->setChecked(true);
    setMinimumWidth(sizeHint().width() + 24);
    mdlControlform::CenterForm(this);
}

void frmSelectReceiver::setSheetName(const QString &name) { lblSheetName->setText(name); }

bool frmSelectReceiver::MultiPrt() const { return optMulti->isChecked(); }

void frmSelectReceiver::ShowConfirmNote()
{
    platform::MsgBox(QStringLiteral("この機能をご使用いただく場合は、印刷する用紙の書式デザインでシートのプロパティのページデザインを  ")
                         + QStringLiteral("\r\n")
                         + QStringLiteral("「0 - １ページ」に設定して頂く必要がございます。（最新の書式ファイルはこの設定に対応しております）　")
                         + QStringLiteral("\r\n") + QStringLiteral("詳しくは弊社サポートセンターまでお問合せ下さい。"),
                     platform::vbExclamation, QStringLiteral("ご確認下さい"));
}
