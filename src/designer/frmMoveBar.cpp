#include "designer/frmMoveBar.h"

#include "data/RecordSet.h"
#include "designer/DesignerUi.h"
#include "designer/FormatToolbar.h"
#include "designer/frmDesign.h"
#include "platform/widgets/ToolWindow.h"
#include "shell/MdlMainStartup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

frmMoveBar::frmMoveBar(frmDesign *target, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), m_target(target)
{
    setObjectName(QStringLiteral("frmMoveBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    platform::closeOnEscape(this);
    setWindowTitle(QStringLiteral("移動ﾂｰﾙﾊﾞｰ"));
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(QStringLiteral("移動距離(&M)"), this);
    m_distance = new QLineEdit(QStringLiteral("10.00"), this);
    m_distance->setObjectName(QStringLiteral("txt"));
    m_distance->setMaxLength(5);
    m_distance->setAlignment(Qt::AlignRight);
    m_distance->setFixedWidth(56);
    label->setBuddy(m_distance);
    designerUi::setBoxRules(m_distance, {QStringLiteral("0123456789."), true, nullptr, nullptr});
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(m_distance, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 1, 2);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown, QStyle::SP_ArrowLeft,
                                            QStyle::SP_ArrowRight};
    const char *names[] = {"up", "dn", "lt", "rt"};
    const QPoint cells[] = {{1, 2}, {1, 4}, {0, 3}, {2, 3}};
    for (int i = 0; i < 4; ++i) {
        m_arrows[i] = new QToolButton(this);
        m_arrows[i]->setObjectName(QStringLiteral("imgMove%1").arg(i));
        m_arrows[i]->setIcon(style()->standardIcon(icons[i]));
        m_arrows[i]->setAccessibleName(QString::fromLatin1(names[i]));
        m_arrows[i]->setAutoRaise(true);
        grid->addWidget(m_arrows[i], cells[i].y(), cells[i].x());
        platform::pressWithReturn(m_arrows[i]);
        connect(m_arrows[i], &QToolButton::clicked, this, [this, i] { imgMove_Click(i); });
    }
    gMoveBarShow = true;
}

frmMoveBar::~frmMoveBar() { gMoveBarShow = false; }

void frmMoveBar::imgMove_Click(int index)
{
    const double d = mdlMoveBar::Distance(m_distance->text());
    m_distance->setText(mdlMoveBar::DistanceText(d));
    m_distance->selectAll();
    gDesignChanged = true;
    if (!m_target)
        return;
    const DesignOutcome out = mdlMoveBar::Step(m_target->view(), index, d);
    m_target->showOutcome(out);
    m_target->Refresh();
    designerUi::refreshProperty();
}
