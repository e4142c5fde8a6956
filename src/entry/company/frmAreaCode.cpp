#include "entry/company/frmAreaCode.h"

#include "entry/company/EigyoSheets.h"
#include "platform/Prompts.h"
#include "shell/mdlControlform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// 4980 × 4290 twips on a 96-dpi screen; the columns 1200 and 4000 twips.
constexpr int kWidth = 4980 / 15;
constexpr int kHeight = 4290 / 15;

}  // namespace

frmAreaCode::frmAreaCode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAreaCode"));
    setWindowTitle(QStringLiteral("営業区域コード選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    lvArea = new QTreeWidget(this);
    lvArea->setObjectName(QStringLiteral("lvArea"));
    lvArea->setRootIsDecorated(false);
    lvArea->setUniformRowHeights(true);
    lvArea->setAllColumnsShowFocus(true);
    lvArea->setHeaderLabels({QStringLiteral("コード"), QStringLiteral("都道府県")});
    lvArea->header()->setSectionsMovable(false);
    // The second column (4000 twips) takes what the list leaves.
    lvArea->setColumnWidth(0, 1200 / 15);
    lvArea->header()->setStretchLastSection(true);
    lvArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < EigyoSheets::AreaCount; ++i) {
        auto *item = new QTreeWidgetItem(lvArea, {EigyoSheets::AreaCode(i), EigyoSheets::AreaName(i)});
        item->setData(0, Qt::UserRole, QStringLiteral("k%1").arg(i));
    }
    lvArea->setCurrentItem(nullptr);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvArea, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAreaCode::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAreaCode::cmdCancel_Click);
    connect(lvArea, &QTreeWidget::itemDoubleClicked, this, &frmAreaCode::cmdOK_Click);

    setFixedSize(kWidth, kHeight);
    mdlControlform::CenterForm(this);
}

void frmAreaCode::cmdOK_Click()
{
    const QTreeWidgetItem *item = lvArea->currentItem();
    if (!item || !item->isSelected() || item->text(0).isEmpty()) {
        platform::MsgBox(QStringLiteral("営業地域を選択してください。"), platform::vbExclamation,
                         QStringLiteral("営業区域が選択されていません。"));
        return;
    }
    m_code = item->text(0);
    accept();
}

void frmAreaCode::cmdCancel_Click()
{
    reject();
}

void frmAreaCode::reject()
{
    m_code.clear();
    QDialog::reject();
}
