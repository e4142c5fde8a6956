#include "designer/frmPictureProperty.h"

#include "designer/DesignValues.h"
#include "designer/DesignerUi.h"
#include "designer/frmDesign.h"
#include "designer/mdlBackPicture.h"
#include "platform/Prompts.h"
#include "platform/widgets/ToolWindow.h"
#include "shell/mdlControlform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

}  // namespace

frmPictureProperty::frmPictureProperty(frmDesign *design, QWidget *parent) : QDialog(parent), m_design(design)
{
    setObjectName(QStringLiteral("frmPictureProperty"));
    setWindowTitle(QStringLiteral("背景図の書式設定"));
    auto *layout = new QVBoxLayout(this);
    auto *zoomRow = new QHBoxLayout;
    auto *zoomLabel = new QLabel(QStringLiteral("拡大率(&Z) :"), this);
    m_zoom = new QLineEdit(this);
    m_zoom->setObjectName(QStringLiteral("txtZoom"));
    m_zoom->setMaxLength(5);
    m_zoom->setAlignment(Qt::AlignRight);
    m_zoom->setToolTip(QStringLiteral("1% ～ 200%"));
    m_zoom->setFixedWidth(60);
    zoomLabel->setBuddy(m_zoom);
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(m_zoom);
    zoomRow->addWidget(new QLabel(QStringLiteral("%  [ 1 ～ 200 %]"), this));
    zoomRow->addStretch(1);
    layout->addLayout(zoomRow);

    auto *frame = new QGroupBox(QStringLiteral("余白(ミリ) [ -99.9 ～ 99.9 mm ]"), this);
    auto *grid = new QGridLayout(frame);
    const char *captions[] = {"左(&L) :", "上(&T) :"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), frame);
        m_margins[i] = new QLineEdit(frame);
        m_margins[i]->setObjectName(QStringLiteral("txtMargin%1").arg(i));
        m_margins[i]->setMaxLength(5);
        m_margins[i]->setAlignment(Qt::AlignRight);
        m_margins[i]->setToolTip(QStringLiteral("-99.9mm～99.9mm"));
        m_margins[i]->setFixedWidth(60);
        label->setBuddy(m_margins[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_margins[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
        designerUi::setBoxRules(m_margins[i], {QStringLiteral("0123456789.-"), true, nullptr, [this, i] {
                                                   txtMargin_LostFocus(i);
                                                   return true;
                                               }});
    }
    designerUi::setBoxRules(m_zoom, {QStringLiteral("0123456789."), true, nullptr, [this] {
                                         txtZoom_LostFocus();
                                         return true;
                                     }});
    layout->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *remove = new QPushButton(QStringLiteral("図を削除(&D)..."), this);
    remove->setObjectName(QStringLiteral("cmdDelete"));
    remove->setAutoDefault(false);
    platform::pressWithReturn(remove);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmPictureProperty::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &frmPictureProperty::cmdDelete_Click);

    const auto page = m_design ? mdlBackPicture::TargetPage(m_design->view()) : nullptr;
    m_zoom->setText(oneDecimal(page ? page->PicFileZoom : 100.0));
    m_margins[0]->setText(oneDecimal(page ? page->PicFileOffX / designValues::kTwipsPerMm : 0.0));
    m_margins[1]->setText(oneDecimal(page ? page->PicFileOffY / designValues::kTwipsPerMm : 0.0));
    mdlControlform::CenterForm(this);
}

void frmPictureProperty::txtZoom_LostFocus()
{
    m_zoom->setText(oneDecimal(mdlBackPicture::ClampZoom(designValues::Val(m_zoom->text()))));
}

void frmPictureProperty::txtMargin_LostFocus(int index)
{
    QLineEdit *box = txtMargin(index);
    box->setText(oneDecimal(mdlBackPicture::ClampMargin(designValues::Val(box->text()))));
}

void frmPictureProperty::cmdOK_Click()
{
    if (m_design)
        m_design->showOutcome(mdlBackPicture::ApplySettings(m_design->view(), designValues::Val(m_zoom->text()),
                                                            designValues::Val(m_margins[0]->text()),
                                                            designValues::Val(m_margins[1]->text())));
    accept();
}

void frmPictureProperty::cmdDelete_Click()
{
    if (platform::MsgBox(QStringLiteral("現在の図を、背景から削除します。よろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation) != platform::vbOK)
        return;
    if (m_design)
        m_design->showOutcome(mdlBackPicture::DeleteBackPicture(m_design->view()));
    accept();
}
