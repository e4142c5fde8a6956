#include "import/frmQdtDtSel.h"

#include "import/ImportCommands.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "shell/Hourglass.h"
#include "shell/MdlErrTrap.h"
#include "shell/basDeviceBits.h"
#include "shell/mdlControlform.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int KeyRole = Qt::UserRole;
const QString Title = QStringLiteral("Brambelデータの読込");

// The pictures of the tree: "folders" (the root: a stack of folders), "folder" (a closed folder) and
// "folder2" (an open one, for the selected node). With fewer than 9 bits per pixel the plain colours
// of the low-colour list are used.
QIcon folderIcon(const QString &name, bool richColours)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, richColours);
    const QColor body = richColours ? QColor(0xF2, 0xC7, 0x4E) : QColor(Qt::yellow);
    const QColor dark = richColours ? QColor(0xB0, 0x84, 0x1C) : QColor(Qt::darkYellow);
    const QColor front = richColours ? QColor(0xFB, 0xE3, 0x8E) : QColor(Qt::yellow);
    auto closed = [&](QPointF at) {
        QPainterPath tab;
        tab.addRect(QRectF(at.x(), at.y(), 5, 2));
        p.fillPath(tab, dark);
        p.setPen(dark);
        p.setBrush(body);
        p.drawRect(QRectF(at.x(), at.y() + 2, 11, 7));
    };
    if (name == QLatin1String("folders")) {
        closed({4, 2});
        closed({1, 6});
    } else if (name == QLatin1String("folder2")) {
        closed({1, 3});
        QPolygonF open;
        open << QPointF(3, 7) << QPointF(15, 7) << QPointF(12.5, 13) << QPointF(1, 13);
        p.setPen(dark);
        p.setBrush(front);
        p.drawPolygon(open);
    } else {
        closed({2, 4});
    }
    return QIcon(pixmap);
}

}  // namespace

frmQdtDtSel::frmQdtDtSel(QWidget *parent) : QDialog(parent)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmQdtDtSel"));
    setWindowTitle(Title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(586, 400);  // 8790 x 6000 twips

    lblGuide = new QLabel(
        QStringLiteral("データを読み込む入力画面を左のツリーから選択して、読み込む項目にチェックをつけてください"), this);
    lblGuide->setWordWrap(true);
    lblTree = new QLabel(QStringLiteral("データの読込先（書類）"), this);
    ssTrv = new QTreeWidget(this);
    ssTrv->setObjectName(QStringLiteral("ssTrv"));
    ssTrv->setHeaderHidden(true);
    ssTrv->setRootIsDecorated(true);
    lblTree->setBuddy(ssTrv);
    lblList = new QLabel(QStringLiteral("読み込む項目"), this);
    lstV = new QListWidget(this);
    lstV->setObjectName(QStringLiteral("lstV"));
    lblList->setBuddy(lstV);

    cmdAllSel = new QPushButton(QStringLiteral("すべて選択"), this);
    cmdAllSel->setObjectName(QStringLiteral("cmdAllSel"));
    cmdAllCancel = new QPushButton(QStringLiteral("すべて解除"), this);
    cmdAllCancel->setObjectName(QStringLiteral("cmdAllCancel"));
    fraMeibo = new QGroupBox(QStringLiteral("名簿のデータ参照先"), this);
    optMeibo[1] = new QRadioButton(QStringLiteral("職員名簿(&M)"), fraMeibo);
    optMeibo[1]->setObjectName(QStringLiteral("optMeibo1"));
    optMeibo[0] = new QRadioButton(QStringLiteral("技術職員名簿(&G)"), fraMeibo);
    optMeibo[0]->setObjectName(QStringLiteral("optMeibo0"));
    auto *meiboGroup = new QButtonGroup(this);
    meiboGroup->addButton(optMeibo[1]);
    meiboGroup->addButton(optMeibo[0]);
    auto *meiboLayout = new QVBoxLayout(fraMeibo);
    meiboLayout->addWidget(optMeibo[1]);
    meiboLayout->addWidget(optMeibo[0]);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *left = new QVBoxLayout;
    left->addWidget(lblTree);
    left->addWidget(ssTrv, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdAllSel);
    listButtons->addWidget(cmdAllCancel);
    listButtons->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(lblList);
    right->addWidget(lstV, 1);
    right->addLayout(listButtons);
    auto *panes = new QHBoxLayout;
    panes->addLayout(left, 2);
    panes->addLayout(right, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraMeibo);
    bottom->addStretch();
    bottom->addWidget(cmdOK, 0, Qt::AlignBottom);
    bottom->addWidget(cmdCancel, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblGuide);
    layout->addLayout(panes, 1);
    layout->addLayout(bottom);

    setTabOrder(ssTrv, lstV);
    setTabOrder(lstV, cmdAllSel);
    setTabOrder(cmdAllSel, cmdAllCancel);
    setTabOrder(cmdAllCancel, optMeibo[1]);
    setTabOrder(optMeibo[1], optMeibo[0]);
    setTabOrder(optMeibo[0], cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(ssTrv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { NodeClick(node); });
    connect(ssTrv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node)
            NodeClick(node);
    });
    connect(cmdAllSel, &QPushButton::clicked, this, [this] { setAllChecks(true); });
    connect(cmdAllCancel, &QPushButton::clicked, this, [this] { setAllChecks(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmQdtDtSel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    mdlControlform::CenterForm(this);
    m_state.Load(gQdtImportSelection);
    optMeibo[gQdtImportSelection.MeiboSel != 0 ? 1 : 0]->setChecked(true);
    InitTree();
}

void frmQdtDtSel::InitTree()
{
    const bool richColours = basDeviceBits::GetColorBits() > 8;
    ssTrv->hide();
    const QSignalBlocker block(ssTrv);
    ssTrv->clear();
    auto *root = new QTreeWidgetItem(ssTrv, QStringList{QStringLiteral("データ")});
    root->setData(0, KeyRole, QStringLiteral("Data"));
    root->setIcon(0, folderIcon(QStringLiteral("folders"), richColours));
    QFont bold = ssTrv->font();
    bold.setBold(true);
    bold.setPointSize(12);
    root->setFont(0, bold);
    root->setForeground(0, palette().color(QPalette::Highlight));
    QIcon folder = folderIcon(QStringLiteral("folder"), richColours);
    folder.addPixmap(folderIcon(QStringLiteral("folder2"), richColours).pixmap(16, 16), QIcon::Selected);
    for (int d = 1; d <= 6; ++d) {
        auto *node = new QTreeWidgetItem(root, QStringList{LoadResString(16000 + d - 1)});
        node->setData(0, KeyRole, QStringLiteral("Data%1").arg(d));
        node->setIcon(0, folder);
    }
    root->setExpanded(true);
    QTreeWidgetItem *first = root->child(0);
    ssTrv->setCurrentItem(first);
    NodeClick(first);
    ssTrv->show();
}

void frmQdtDtSel::NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    GetListChecks(m_state.mintCheck[99]);
    bool isNumber = false;
    const int document = node->data(0, KeyRole).toString().mid(4).toInt(&isNumber);
    if (isNumber)
        m_state.mintCheck[99] = qint16(document);
    Init_Lsv(m_state.mintCheck[99]);
}

void frmQdtDtSel::Init_Lsv(int document)
{
    lstV->clear();
    for (int k = 0; k < mdlQdtCopy::SelectionState::ItemCount(document); ++k) {
        auto *entry = new QListWidgetItem(LoadResString(mdlQdtCopy::SelectionState::ItemTextId(document, k)), lstV);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const int element = mdlQdtCopy::SelectionState::Element(document, k);
        entry->setCheckState(m_state.mintCheck[size_t(element)] == vbTrue ? Qt::Checked : Qt::Unchecked);
    }
}

void frmQdtDtSel::GetListChecks(int document)
{
    if (m_state.mintCheck[99] <= 0)
        return;
    for (int k = 0; k < lstV->count(); ++k) {
        const int element = mdlQdtCopy::SelectionState::Element(document, k);
        if (element < 0)
            continue;
        m_state.mintCheck[size_t(element)] = lstV->item(k)->checkState() == Qt::Checked ? vbTrue : vbFalse;
    }
}

void frmQdtDtSel::SaveSelection()
{
    m_state.Save(gQdtImportSelection, !optMeibo[0]->isChecked());
}

void frmQdtDtSel::setAllChecks(bool checked)
{
    for (int k = 0; k < lstV->count(); ++k)
        lstV->item(k)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void frmQdtDtSel::cmdOK_Click()
{
    mdlQdtCopy::ImportOutcome outcome;
    {
        Hourglass wait;
        GetListChecks(m_state.mintCheck[99]);
        SaveSelection();
        outcome = mdlQdtCopy::ApplySelection(gQdtImportSelection);
    }
    m_imported = true;
    // What the calculation ran into, in the order it met it.
    importCommands::ShowHyotenLoadResult(outcome.calc.tables);
    if (outcome.calc.yError)
        MdlErrTrap::ShowError(*outcome.calc.yError);
    platform::MsgBox(outcome.message, platform::vbExclamation, Title);
    accept();
}
