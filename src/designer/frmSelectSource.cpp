#include "designer/frmSelectSource.h"

#include "platform/Scanner.h"
#include "shell/Hourglass.h"
#include "shell/mdlControlform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectSource::frmSelectSource(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectSource"));
    setWindowTitle(QStringLiteral("スキャナの選択"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("使用するスキャナを選択してください"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstSource"));
    m_list->setMinimumSize(320, 120);
    layout->addWidget(m_list);
    m_none = new QLabel(QStringLiteral("スキャナーが見つかりません"), this);
    m_none->setObjectName(QStringLiteral("lblNone"));
    layout->addWidget(m_none);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &frmSelectSource::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });

    Hourglass wait;
    const QString selected = platform::selectedScannerDevice();
    for (const platform::ScannerDevice &d : platform::scanner().devices()) {
        auto *item = new QListWidgetItem(d.caption(), m_list);
        item->setData(Qt::UserRole, d.name);
        if (d.name == selected)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_none->setVisible(m_list->count() == 0);
    m_ok->setEnabled(m_list->count() > 0);
    mdlControlform::CenterForm(this);
}

void frmSelectSource::cmdOK_Click()
{
    if (!m_list->currentItem())
        return;
    m_chosen = m_list->currentItem()->data(Qt::UserRole).toString();
    accept();
}
