#include "entry/company/frmCustomerCompanyOther.h"

#include "entry/company/DialogInputs.h"
#include "entry/company/KihonProfile.h"
#include "shell/mdlControlform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The most characters a user types into an item; a longer text from the caller stays whole.
constexpr int kTypedLength = 100;

// 10950 twips wide on a 96-dpi screen.
constexpr int kWidth = 10950 / 15;

}  // namespace

frmCustomerCompanyOther::frmCustomerCompanyOther(QWidget *parent) : QDialog(parent), m_inputs(new DialogInputs(this))
{
    setObjectName(QStringLiteral("frmCustomerCompanyOther"));
    setWindowTitle(QStringLiteral("その他項目"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    static const char16_t *const captions[10] = {u"その他１：", u"その他２：", u"その他３：", u"その他４：",
                                                 u"その他５：", u"その他６：", u"その他７：", u"その他８：",
                                                 u"その他９：", u"その他１０："};
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 10; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtOther%1").arg(i));
        txtOther[size_t(i)] = box;
        m_inputs->addText(box, DialogInputs::AnyText, {}, kTypedLength);
        auto *label = new QLabel(QString::fromUtf16(captions[i]), this);
        label->setBuddy(box);
        grid->addWidget(label, i, 0, Qt::AlignRight);
        grid->addWidget(box, i, 1);
    }
    cmdOK = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CompanyDialogs::Heading(this, QStringLiteral("その他の項目")));
    layout->addLayout(grid);
    layout->addLayout(buttons);

    m_inputs->addButtons();
    for (int i = 0; i + 1 < 10; ++i)
        setTabOrder(txtOther[size_t(i)], txtOther[size_t(i + 1)]);
    setTabOrder(txtOther[9], cmdOK);
    setFixedSize(kWidth, sizeHint().height());
    mdlControlform::CenterForm(this);
}

QString frmCustomerCompanyOther::Other(int n) const
{
    if (n < 1 || n > 10)
        return QString();
    return KihonProfile::TrimHalfWidthSpaces(txtOther[size_t(n - 1)]->text());
}

void frmCustomerCompanyOther::setOther(int n, const QString &text)
{
    if (n >= 1 && n <= 10)
        txtOther[size_t(n - 1)]->setText(text);
}

void frmCustomerCompanyOther::closeEvent(QCloseEvent *event)
{
    // The close box keeps the texts, as "閉じる(&C)" does.
    event->ignore();
    accept();
}

void frmCustomerCompanyOther::reject()
{
    accept();
}
