#include "entry/company/frmAddrFurigana.h"

#include "entry/company/DialogInputs.h"
#include "entry/company/KihonProfile.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// 8070 twips wide on a 96-dpi screen.
constexpr int kWidth = 8070 / 15;

}  // namespace

frmAddrFurigana::frmAddrFurigana(QWidget *parent) : QDialog(parent), m_inputs(new DialogInputs(this))
{
    setObjectName(QStringLiteral("frmAddrFurigana"));
    setWindowTitle(QStringLiteral("フリガナ入力"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    auto *notice = new QLabel(QStringLiteral("申請書の表紙等で所在地のフリガナを記入する必要がある場合のみ入力して下さい。"), this);
    notice->setWordWrap(true);
    QPalette red = notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    notice->setPalette(red);

    txtSyozaiti = new QLineEdit(this);
    txtSyozaiti->setObjectName(QStringLiteral("txtSyozaiti"));
    txtSyozaiti->setReadOnly(true);
    txtSyozaiti->setFocusPolicy(Qt::NoFocus);
    QPalette face = txtSyozaiti->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtSyozaiti->setPalette(face);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("所在地："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(txtSyozaiti, 0, 1);
    static const char16_t *const captions[2] = {u"フリガナ１：", u"フリガナ２："};
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtKana%1").arg(i));
        mdlIMEMode::SetIMEMode(box, mdlIMEMode::ImeKatakanaHalf);
        m_inputs->addText(box);
        txtKana[size_t(i)] = box;
        auto *label = new QLabel(QString::fromUtf16(captions[i]), this);
        label->setBuddy(box);
        grid->addWidget(label, i + 1, 0, Qt::AlignRight);
        grid->addWidget(box, i + 1, 1);
    }

    auto *notes = new QLabel(QStringLiteral("※所在地のフリガナをフリガナ１に入力します。（通常はフリガナ１のみ使用）\n"
                                            "フリガナ１とは別のフリガナも使用したい場合はフリガナ２に入力します。"),
                             this);
    notes->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addLayout(grid);
    layout->addWidget(notes);
    layout->addLayout(bottom);

    m_inputs->addButtons();
    setTabOrder(txtKana[0], txtKana[1]);
    setTabOrder(txtKana[1], cmdOK);
    setFixedSize(kWidth, heightForWidth(kWidth) > 0 ? heightForWidth(kWidth) : sizeHint().height());
    mdlControlform::CenterForm(this);
}

void frmAddrFurigana::setSyozai(const QString &address)
{
    txtSyozaiti->setText(address);
    txtSyozaiti->setCursorPosition(0);
}

QString frmAddrFurigana::Kana1() const
{
    return KihonProfile::TrimHalfWidthSpaces(txtKana[0]->text());
}

QString frmAddrFurigana::Kana2() const
{
    return KihonProfile::TrimHalfWidthSpaces(txtKana[1]->text());
}

void frmAddrFurigana::setKana1(const QString &text)
{
    txtKana[0]->setText(text);
}

void frmAddrFurigana::setKana2(const QString &text)
{
    txtKana[1]->setText(text);
}

void frmAddrFurigana::closeEvent(QCloseEvent *event)
{
    // The close box keeps the texts, as "閉じる(&C)" does.
    event->ignore();
    accept();
}

void frmAddrFurigana::reject()
{
    accept();
}
