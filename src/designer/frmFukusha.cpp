#include "designer/frmFukusha.h"

#include "designer/DesignValues.h"
#include "designer/DesignerUi.h"
#include "designer/frmDesign.h"
#include "layout/CDesignSheets.h"
#include "platform/widgets/ToolWindow.h"
#include "shell/Hourglass.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString twoDecimals(double v) { return QString::number(v, 'f', 2); }
constexpr double kSquare = 300.0;

}  // namespace

frmFukusha::frmFukusha(frmDesign *target, QWidget *parent) : QDialog(parent), m_target(target)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmFukusha"));
    setWindowTitle(QStringLiteral("複写"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *frame = new QGroupBox(QStringLiteral("複写先"), this);
    auto *grid = new QGridLayout(frame);
    const char *captions[] = {"X方向(&X):", "Y方向(&Y):"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), frame);
        m_boxes[i] = new QLineEdit(QStringLiteral("0.00"), frame);
        m_boxes[i]->setObjectName(QStringLiteral("txt%1").arg(i));
        m_boxes[i]->setMaxLength(5);
        m_boxes[i]->setAlignment(Qt::AlignRight);
        m_boxes[i]->setFixedWidth(64);
        label->setBuddy(m_boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_boxes[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
        QLineEdit *box = m_boxes[i];
        // After Enter the offset shown is selected, so that the next digits replace it.
        designerUi::setBoxRules(box, {QStringLiteral("0123456789-."), true,
                                      [this, box, i] {
                                          ApplyOffsetBox(i);
                                          box->selectAll();
                                      },
                                      [this, box, i] {
                                          // An empty box keeps the focus.
                                          if (box->text().trimmed().isEmpty())
                                              return false;
                                          ApplyOffsetBox(i);
                                          return true;
                                      }});
    }
    left->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    auto *action = new QPushButton(QStringLiteral("実行(&A)"), this);
    action->setObjectName(QStringLiteral("cmdAction"));
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    action->setAutoDefault(false);
    cancel->setAutoDefault(false);
    platform::pressWithReturn(action);
    platform::pressWithReturn(cancel);
    buttons->addWidget(action);
    buttons->addWidget(cancel);
    left->addLayout(buttons);
    left->addStretch(1);
    layout->addLayout(left);
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("picBack"));
    m_preview->setFixedSize(150, 150);
    m_preview->installEventFilter(this);
    layout->addWidget(m_preview);
    connect(action, &QPushButton::clicked, this, &frmFukusha::cmdAction_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlControlform::CenterForm(this);
}

void frmFukusha::ApplyOffsetBox(int index)
{
    QLineEdit *box = txt(index);
    bool ok = false;
    const double typed = box->text().trimmed().toDouble(&ok);
    if (ok)
        m_offset[index] = float(std::clamp(typed, -90.0, 90.0) * designValues::kTwipsPerMm);
    box->setText(twoDecimals(m_offset[index] / designValues::kTwipsPerMm));
    m_preview->update();
}

void frmFukusha::cmdAction_Click()
{
    const double x = designValues::Val(m_boxes[0]->text()) * designValues::kTwipsPerMm;
    const double y = designValues::Val(m_boxes[1]->text()) * designValues::kTwipsPerMm;
    if (!m_target)
        return;
    DesignView &view = m_target->view();
    DesignOutcome out = view.fncCopy();
    out.add(view.fncFukusha(x, y));
    m_target->showOutcome(out);
    m_target->Refresh();
}

QRectF frmFukusha::previewSheet() const
{
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    const double cx = sheet && sheet->SIZE ? sheet->SIZE->cx : 11907;
    const double cy = sheet && sheet->SIZE ? sheet->SIZE->cy : 16840;
    const double usable = m_preview->height() * 0.9;
    const double e = std::max(cx, cy) / usable;
    const QSizeF size(cx / e, cy / e);
    return QRectF(QPointF((m_preview->width() - size.width()) / 2, (m_preview->height() - size.height()) / 2), size);
}

QRectF frmFukusha::previewAfterMove() const
{
    const QRectF sheet = previewSheet();
    const auto s = gDesignSheets().Item(gCurrentSheetName);
    const double cy = s && s->SIZE ? std::max(s->SIZE->cx, s->SIZE->cy) : 16840;
    const double e = cy / (m_preview->height() * 0.9);
    const QSizeF square(kSquare / e * 10, kSquare / e * 10);
    const QPointF centre(sheet.center().x() - square.width() / 2, sheet.center().y() - square.height() / 2);
    return QRectF(centre + QPointF(m_offset[0] / e, m_offset[1] / e), square);
}

bool frmFukusha::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_preview && event->type() == QEvent::Paint) {
        QPainter p(m_preview);
        p.fillRect(m_preview->rect(), QColor(0x80, 0x80, 0x80));
        const QRectF sheet = previewSheet();
        p.fillRect(sheet, Qt::white);
        const QRectF moved = previewAfterMove();
        QRectF centre = moved;
        centre.moveCenter(sheet.center());
        p.fillRect(centre, QColor(0xC0, 0xC0, 0xC0));
        p.setPen(Qt::blue);
        p.drawRect(moved);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
