#include "data/FileOpenDialog.h"

#include "shell/ToolIcons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

}  // namespace

FileOpenDialog::FileOpenDialog(const Texts &texts, const QList<FileListView::Column> &columns,
                               const StoredValue &widthSetting, bool &viewSetting, QString &folderSetting,
                               const QString &extension, const QList<InfoLine> &info, bool withNew, QWidget *parent)
    : FileListDialog(columns, widthSetting, viewSetting, extension, parent), m_info(info)
{
    setWindowTitle(texts.caption);
    setWindowIcon(ToolIcons::icon(texts.icon));
    Label3->setText(QStringLiteral("ファイルを選択し、［開く］をクリックしてください。"));
    lblFolder->setText(texts.folderLabel);
    cmdChange->setToolTip(QStringLiteral("データの場所を変更します"));
    cmdOpen = button(QStringLiteral("cmdOpen"), QStringLiteral("開く(&O)"), QStringLiteral("選択しているファイルを開きます"), this);
    cmdOpen->setDefault(true);
    if (withNew)
        cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("新規(&N)"), QStringLiteral("新規ファイルを作成します"), this);
    cmdCopy = button(QStringLiteral("cmdCopy"), QStringLiteral("コピー(&C)..."), QStringLiteral("選択したファイルの複製を作成します"), this);
    cmdDel = button(QStringLiteral("cmdDel"), QStringLiteral("削除(&D)"), QStringLiteral("選択しているファイルを削除します"), this);
    cmdSelectFile = button(QStringLiteral("cmdSelectFile"), QStringLiteral("参照(&R)..."),
                           QStringLiteral("別の場所にあるファイルを直接選択して開きます"), this);

    fraInfo = new QGroupBox(texts.infoFrame, this);
    fraInfo->setObjectName(QStringLiteral("fraInfo"));
    auto *grid = new QGridLayout(fraInfo);
    for (int i = 0; i < m_info.size(); ++i) {
        auto *caption = new QLabel(m_info[i].caption, fraInfo);
        auto *value = new QLabel(fraInfo);
        value->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, i, 0, Qt::AlignRight);
        grid->addWidget(value, i, 1);
        caption->setVisible(m_info[i].visible);
        value->setVisible(m_info[i].visible);
        lblInfoCaption << caption;
        lblInfo << value;
    }
    grid->setColumnStretch(1, 1);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(lblFolder);
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdChange);

    QList<QPushButton *> order{cmdOpen};
    if (cmdNew)
        order << cmdNew;
    order << cmdCopy << cmdDel << cmdSelectFile << cmdCancel;
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : order) {
        if (b == cmdCancel)
            buttons->addStretch();
        buttons->addWidget(b);
    }

    auto *lower = new QHBoxLayout;
    lower->addWidget(fraInfo, 1);
    lower->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(folderRow);
    layout->addWidget(lvFile, 1);
    layout->addLayout(lower);
    layout->addWidget(chkView);

    QWidget *previous = cmdChange;
    for (QWidget *w : QList<QWidget *>{lvFile} + QList<QWidget *>(order.begin(), order.end()) + QList<QWidget *>{chkView}) {
        setTabOrder(previous, w);
        previous = w;
    }
    // The keyboard starts in the list, so arrows choose a file and Return opens it.
    lvFile->setFocus();

    connect(cmdOpen, &QPushButton::clicked, this, &FileOpenDialog::OpenSelected);
    if (cmdNew)
        connect(cmdNew, &QPushButton::clicked, this, [this] { Confirm(1, QString()); });
    connect(cmdSelectFile, &QPushButton::clicked, this, [this] { Confirm(2, QString()); });
    connect(cmdCopy, &QPushButton::clicked, this, &FileOpenDialog::CopySelected);
    connect(cmdDel, &QPushButton::clicked, this, &FileOpenDialog::DeleteSelected);
    connect(cmdChange, &QPushButton::clicked, this,
            [this, title = texts.folderTitle, &folderSetting] { ChangeFolder(title, folderSetting); });
    connect(lvFile, &FileListView::rowDoubleClicked, this, &FileOpenDialog::OpenSelected);
    connect(lvFile, &FileListView::deletePressed, this, [this] {
        if (cmdDel->isEnabled())
            DeleteSelected();
    });
    connect(lvFile, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { ShowFileInfo(item); });
    ShowFileInfo(nullptr);
}

void FileOpenDialog::ShowFileInfo(QTreeWidgetItem *item)
{
    for (int i = 0; i < lblInfo.size(); ++i)
        lblInfo[i]->setText(item ? item->text(m_info[i].column) : QString());
}
