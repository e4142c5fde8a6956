#include "data/frmSort.h"

#include "platform/widgets/Modal.h"
#include "shell/DocumentFormMembers.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

DocumentFormMembers *activeDocument()
{
    if (!mdlControlform::gMainForm)
        return nullptr;
    return dynamic_cast<DocumentFormMembers *>(mdlControlform::gMainForm->ActiveForm());
}

}  // namespace

frmSort::frmSort(DocumentFormMembers *target, QWidget *parent) : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("frmSort"));
    setWindowTitle(QStringLiteral("並べ替え"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblPrompt = new QLabel(QStringLiteral("並べ替えを行うキー項目を選択してください。"), this);
    auto *grid = new QGridLayout;
    const QString rowNames[3] = {QStringLiteral("優先順位１"), QStringLiteral("優先順位２"), QStringLiteral("優先順位３")};
    for (int row = 0; row < 3; ++row) {
        lblKey[row] = new QLabel(rowNames[row], this);
        cboKey[row] = new QComboBox(this);
        cboKey[row]->setObjectName(QStringLiteral("cboKey%1").arg(row));
        cboKey[row]->setMinimumWidth(240);
        cboKey[row]->setMaxVisibleItems(20);
        lblKey[row]->setBuddy(cboKey[row]);
        optAsc[row] = new QRadioButton(QStringLiteral("昇順"), this);
        optAsc[row]->setObjectName(QStringLiteral("optAsc%1").arg(row));
        optAsc[row]->setChecked(true);
        optDesc[row] = new QRadioButton(QStringLiteral("降順"), this);
        optDesc[row]->setObjectName(QStringLiteral("optDesc%1").arg(row));
        auto *order = new QButtonGroup(this);
        order->addButton(optAsc[row]);
        order->addButton(optDesc[row]);
        grid->addWidget(lblKey[row], row, 0);
        grid->addWidget(cboKey[row], row, 1);
        grid->addWidget(optAsc[row], row, 2);
        grid->addWidget(optDesc[row], row, 3);
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmSort::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    QWidget *previous = nullptr;
    for (int row = 0; row < 3; ++row) {
        for (QWidget *w : {static_cast<QWidget *>(cboKey[row]), static_cast<QWidget *>(optAsc[row]),
                           static_cast<QWidget *>(optDesc[row])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    setFixedSize(sizeHint());
    mdlControlform::CenterForm(this);
}

void frmSort::setKeyItems(const QStringList &captions, const QList<int> &columnMap)
{
    m_columnMap = columnMap;
    for (QComboBox *list : cboKey) {
        list->clear();
        list->addItem(QString());
        list->addItems(captions);
        list->setCurrentIndex(0);
    }
}

void frmSort::OK()
{
    std::array<int, 3> positions{};
    std::array<bool, 3> descending{};
    for (int row = 0; row < 3; ++row) {
        positions[row] = cboKey[row]->currentIndex();
        descending[row] = optDesc[row]->isChecked();
    }
    m_keys = SortKeysFromRows(positions, descending, m_columnMap);
    if (m_keys.any()) {
        if (DocumentFormMembers *target = m_target ? m_target : activeDocument())
            target->fncSort(m_keys.key[0], m_keys.key[1], m_keys.key[2], m_keys.order[0], m_keys.order[1],
                            m_keys.order[2]);
    }
    accept();
}

SortKeys ShowSortDialog(const QStringList &captions, DocumentFormMembers *target, QWidget *owner,
                        const QList<int> &columnMap)
{
    frmSort dialog(target, owner);
    dialog.setKeyItems(captions, columnMap);
    platform::execModal(dialog);
    return dialog.keys();
}
