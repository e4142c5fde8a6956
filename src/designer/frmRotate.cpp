#include "designer/frmRotate.h"

#include "designer/DesignValues.h"
#include "designer/DesignerUi.h"
#include "designer/frmDesign.h"
#include "designer/mdlBackPicture.h"
#include "platform/widgets/TypingRules.h"
#include "resources/StringTable.h"
#include "shell/Hourglass.h"
#include "shell/mdlControlform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The preview box: 2100 × 2100√2 twips, lying for an image wider than tall.
constexpr int kPreviewShort = 140;
constexpr int kPreviewLong = 198;

QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

QGroupBox *rotationFrame(QWidget *parent, QRadioButton *angles[3])
{
    auto *frame = new QGroupBox(QStringLiteral("回転"), parent);
    auto *box = new QVBoxLayout(frame);
    const char *captions[] = {"90度(&9)", "180度(&1)", "270度(&2)"};
    for (int i = 0; i < 3; ++i) {
        angles[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        angles[i]->setObjectName(QStringLiteral("optAn%1").arg(i));
        box->addWidget(angles[i]);
    }
    return frame;
}

// The angle of a choice: the number before "度" × 100 hundredths of a degree, here in degrees.
int angleOf(int index) { return (index + 1) * 90; }

QPushButton *okCancel(QDialog *dialog, QHBoxLayout *row, QPushButton **cancel)
{
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    *cancel = new QPushButton(QStringLiteral("キャンセル"), dialog);
    (*cancel)->setObjectName(QStringLiteral("cmdCancel"));
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(*cancel);
    return ok;
}

}  // namespace

ScanPreview::ScanPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picBack"));
    setMinimumSize(kPreviewLong + 8, kPreviewLong + 8);
}

void ScanPreview::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ScanPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_image.isNull())
        return;
    const bool lying = m_image.width() > m_image.height();
    const QSize box = lying ? QSize(kPreviewLong, kPreviewShort) : QSize(kPreviewShort, kPreviewLong);
    const QRect target(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    p.fillRect(target, Qt::white);
    p.drawImage(target, m_image);
}

// --- The scan settings dialogs ------------------------------------------------------------------------

ScanSettingsDialog::ScanSettingsDialog(frmDesign *design, const QString &objectName, const QString &text,
                                       QWidget *parent)
    : QDialog(parent), m_design(design), m_text(text)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("スキャナーから取り込んだ画像の設定"));
}

void ScanSettingsDialog::build(QLayout *own)
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(m_text, this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(rotationFrame(this, m_angles));
    for (int i = 0; i < 3; ++i)
        connect(m_angles[i], &QRadioButton::clicked, this, [this, i] { rotate(angleOf(i)); });
    left->addLayout(own);
    body->addLayout(left);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("プレビュー"), this));
    m_preview = new ScanPreview(this);
    right->addWidget(m_preview, 1);
    body->addLayout(right, 1);
    layout->addLayout(body);
    auto *buttons = new QHBoxLayout;
    QPushButton *cancel = nullptr;
    QPushButton *ok = okCancel(this, buttons, &cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ScanSettingsDialog::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &ScanSettingsDialog::cmdCancel_Click);
    if (m_design)
        m_preview->setImage(m_design->heldImage);
    mdlControlform::CenterForm(this);
}

QRadioButton *ScanSettingsDialog::optAn(int index) const { return m_angles[std::clamp(index, 0, 2)]; }

void ScanSettingsDialog::rotate(int degrees)
{
    m_total = (m_total + degrees) % 360;
    if (m_design) {
        m_design->heldImage = mdlBackPicture::RotateClockwise(m_design->heldImage, degrees);
        if (m_preview)
            m_preview->setImage(m_design->heldImage);
    }
}

void ScanSettingsDialog::cmdOK_Click()
{
    m_cancel = false;
    accept();
}

void ScanSettingsDialog::cmdCancel_Click()
{
    m_cancel = true;
    reject();
}

frmRotate::frmRotate(frmDesign *design, QWidget *parent)
    : ScanSettingsDialog(design, QStringLiteral("frmRotate"),
                         QStringLiteral("スキャナーから画像が取り込まれました。回転・倍率・余白を設定し、[OK]をクリックして"
                                        "ください。設定する必要がなければそのまま[OK]をクリックしてください。"),
                         parent)
{
    Hourglass wait;
    auto *own = new QVBoxLayout;
    auto *zoomFrame = new QGroupBox(QStringLiteral("倍率"), this);
    auto *zoomGrid = new QGridLayout(zoomFrame);
    m_zoomOptions[0] = new QRadioButton(QStringLiteral("自動(&U)"), zoomFrame);
    m_zoomOptions[1] = new QRadioButton(QStringLiteral("手動(&M)"), zoomFrame);
    m_zoomOptions[0]->setObjectName(QStringLiteral("opt0"));
    m_zoomOptions[1]->setObjectName(QStringLiteral("opt1"));
    m_zoomOptions[0]->setChecked(true);
    m_zoomLabel = new QLabel(QStringLiteral("拡大率(&Z) :"), zoomFrame);
    m_zoomBox = new QLineEdit(QStringLiteral("100"), zoomFrame);
    m_zoomBox->setObjectName(QStringLiteral("txtZoom"));
    m_zoomBox->setMaxLength(5);
    m_zoomBox->setToolTip(QStringLiteral("1% ～ 200%"));
    m_zoomBox->setAlignment(Qt::AlignRight);
    m_zoomLabel->setBuddy(m_zoomBox);
    zoomGrid->addWidget(m_zoomOptions[0], 0, 0, 1, 3);
    zoomGrid->addWidget(m_zoomOptions[1], 1, 0, 1, 3);
    zoomGrid->addWidget(m_zoomLabel, 2, 0);
    zoomGrid->addWidget(m_zoomBox, 2, 1);
    zoomGrid->addWidget(new QLabel(QStringLiteral("%"), zoomFrame), 2, 2);
    own->addWidget(zoomFrame);
    connect(m_zoomOptions[0], &QRadioButton::toggled, this, [this](bool on) { applyAuto(on); });

    auto *marginFrame = new QGroupBox(QStringLiteral("余白(ミリ)"), this);
    auto *marginGrid = new QGridLayout(marginFrame);
    const char *captions[] = {"左(&L) :", "上(&T) :"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), marginFrame);
        m_margins[i] = new QLineEdit(QStringLiteral("0.0"), marginFrame);
        m_margins[i]->setObjectName(QStringLiteral("txtMargin%1").arg(i));
        m_margins[i]->setMaxLength(5);
        m_margins[i]->setAlignment(Qt::AlignRight);
        m_margins[i]->setToolTip(QStringLiteral("-99.9mm～99.9mm"));
        label->setBuddy(m_margins[i]);
        marginGrid->addWidget(label, i, 0);
        marginGrid->addWidget(m_margins[i], i, 1);
        marginGrid->addWidget(new QLabel(QStringLiteral("mm"), marginFrame), i, 2);
        QLineEdit *box = m_margins[i];
        designerUi::setBoxRules(box, {QString(), true, nullptr, [box] {
                                          box->setText(oneDecimal(mdlBackPicture::ClampMargin(designValues::Val(box->text()))));
                                          return true;
                                      }});
    }
    designerUi::setBoxRules(m_zoomBox, {QString(), true, nullptr, [this] {
                                            m_zoomBox->setText(
                                                oneDecimal(mdlBackPicture::ClampZoom(designValues::Val(m_zoomBox->text()))));
                                            return true;
                                        }});
    // Typing is not filtered here; a paste is a number or nothing, wide digits read as narrow ones.
    platform::setAcceptedCharacters(m_zoomBox, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
    for (QLineEdit *box : m_margins)
        platform::setAcceptedCharacters(box, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; });
    own->addWidget(marginFrame);
    build(own);
    applyAuto(true);
}

QRadioButton *frmRotate::opt(int index) const { return m_zoomOptions[std::clamp(index, 0, 1)]; }
QLineEdit *frmRotate::txtMargin(int index) const { return m_margins[std::clamp(index, 0, 1)]; }

void frmRotate::applyAuto(bool automatic)
{
    m_auto = automatic;
    m_zoomBox->setEnabled(!automatic);
    m_zoomLabel->setEnabled(!automatic);
    // While automatic, the box's text is not to be read.
    QPalette pal = m_zoomBox->palette();
    const QColor face = palette().color(QPalette::Button);
    pal.setColor(QPalette::Base, automatic ? face : palette().color(QPalette::Base));
    pal.setColor(QPalette::Text, automatic ? face : palette().color(QPalette::Text));
    m_zoomBox->setPalette(pal);
}

void frmRotate::done(int result)
{
    m_zoom = float(designValues::Val(m_zoomBox->text()));
    m_marginX = designValues::CRound(designValues::Val(m_margins[0]->text()) * designValues::kTwipsPerMm).value_or(0);
    m_marginY = designValues::CRound(designValues::Val(m_margins[1]->text()) * designValues::kTwipsPerMm).value_or(0);
    QDialog::done(result);
}

frmRotate2::frmRotate2(frmDesign *design, QWidget *parent)
    : ScanSettingsDialog(design, QStringLiteral("frmRotate2"),
                         QStringLiteral("スキャナーから画像が取り込まれました。回転・縮尺を設定し、[OK]をクリックしてください。"
                                        "設定する必要がなければそのまま[OK]をクリックしてください。"),
                         parent)
{
    Hourglass wait;
    auto *own = new QVBoxLayout;
    auto *zoomLabel = new QLabel(QStringLiteral("縮尺設定(&Z):"), this);
    m_zoomList = new QComboBox(this);
    m_zoomList->setObjectName(QStringLiteral("cboZoom"));
    for (int i = 0; i < 3; ++i)
        m_zoomList->addItem(LoadResString(4150 + i));
    m_zoomList->setCurrentIndex(0);
    zoomLabel->setBuddy(m_zoomList);
    connect(m_zoomList, &QComboBox::currentIndexChanged, this, [this](int index) { m_picZoom = index; });
    own->addWidget(zoomLabel);
    own->addWidget(m_zoomList);
    own->addStretch(1);
    build(own);
}

void frmRotate2::done(int result)
{
    m_picZoom = std::max(0, m_zoomList->currentIndex());
    QDialog::done(result);
}

// --- frmSelLoadWay -----------------------------------------------------------------------------------

frmSelLoadWay::frmSelLoadWay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelLoadWay"));
    setWindowTitle(QStringLiteral("読込方法の選択"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("以下の方法のうち、どちらかを選択してください"), this);
    auto *box = new QVBoxLayout(frame);
    m_file = new QRadioButton(QStringLiteral("ファイルから読み込む(&F)"), frame);
    m_file->setObjectName(QStringLiteral("optFile"));
    m_scanner = new QRadioButton(QStringLiteral("スキャナーを起動して読み込む(&S)"), frame);
    m_scanner->setObjectName(QStringLiteral("optScanner"));
    m_file->setChecked(true);
    box->addWidget(m_file);
    box->addWidget(m_scanner);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    QPushButton *cancel = nullptr;
    QPushButton *ok = okCancel(this, buttons, &cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmSelLoadWay::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlControlform::CenterForm(this);
}

void frmSelLoadWay::cmdOK_Click()
{
    m_cancel = false;
    m_fromFile = m_file->isChecked();
    accept();
}
