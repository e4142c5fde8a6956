#include "data/FileSaveDialog.h"

#include "data/FileNameRules.h"
#include "platform/widgets/TypingRules.h"
#include "shell/Hourglass.h"
#include "shell/ToolIcons.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FileSaveDialog::FileSaveDialog(const Texts &texts, const QList<FileListView::Column> &columns,
                               const StoredValue &widthSetting, bool &viewSetting, QString &folderSetting,
                               const QString &extension, QWidget *parent)
    : FileListDialog(columns, widthSetting, viewSetting, extension, parent), m_extension(extension)
{
    setWindowTitle(texts.caption);
    setWindowIcon(ToolIcons::icon(texts.icon));
    Label3->setText(texts.instruction);
    lblFolder->setText(QStringLiteral("保存場所："));
    const QString folderTip = QStringLiteral("既定のフォルダは右の「...」ボタンをクリックするかオプションで設定します");
    lblFolder->setToolTip(folderTip);
    imgFolder = new QLabel(this);
    imgFolder->setPixmap(ToolIcons::icon(QStringLiteral("IDM_MNUFILEOPEN")).pixmap(16, 16));
    imgFolder->setToolTip(folderTip);
    cmdChange->setToolTip(QStringLiteral("データの場所を変更します"));

    Label4 = new QLabel(QStringLiteral("ファイル名(&N)："), this);
    txtFileTitle = new QLineEdit(this);
    txtFileTitle->setObjectName(QStringLiteral("txtFileTitle"));
    txtFileTitle->setMaxLength(255);
    // A file's name goes into no data file: any character the file system takes may be typed.
    platform::takeAnyCharacters(txtFileTitle);
    Label4->setBuddy(txtFileTitle);
    cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("ファイルを保存します"));
    cmdSave->setDefault(true);
    cmdSelectFile = new QPushButton(QStringLiteral("参照(&R)..."), this);
    cmdSelectFile->setObjectName(QStringLiteral("cmdSelectFile"));
    cmdSelectFile->setToolTip(QStringLiteral("別のフォルダを指定してファイルを保存します"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(imgFolder);
    folderRow->addWidget(lblFolder);
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdChange);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label4);
    nameRow->addWidget(txtFileTitle, 1);
    nameRow->addWidget(cmdSave);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkView);
    bottom->addStretch();
    bottom->addWidget(cmdSelectFile);
    bottom->addWidget(cmdCancel);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(Label3);
    m_layout->addLayout(folderRow);
    m_layout->addWidget(lvFile, 1);
    m_layout->addLayout(nameRow);
    m_layout->addLayout(bottom);

    setTabOrder(cmdChange, lvFile);
    setTabOrder(lvFile, txtFileTitle);
    setTabOrder(txtFileTitle, cmdSave);
    setTabOrder(cmdSave, cmdSelectFile);
    setTabOrder(cmdSelectFile, cmdCancel);
    setTabOrder(cmdCancel, chkView);

    connect(cmdSave, &QPushButton::clicked, this, &FileSaveDialog::Save);
    connect(cmdSelectFile, &QPushButton::clicked, this, [this] { Confirm(-1, QString()); });
    connect(cmdChange, &QPushButton::clicked, this, [this, &folderSetting] {
        ChangeFolder(QStringLiteral("保存場所（フォルダ）を選択してください"), folderSetting);
    });
    connect(lvFile, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            txtFileTitle->setText(item->text(0));
    });
}

void FileSaveDialog::showEvent(QShowEvent *event)
{
    Hourglass::SetMousePointer(Hourglass::Default);
    FileListDialog::showEvent(event);
}

void FileSaveDialog::addBelowName(QWidget *widget)
{
    m_layout->insertWidget(m_layout->count() - 1, widget);
}

void FileSaveDialog::proposeName(const QString &name)
{
    txtFileTitle->setText(name);
    mdlControlform::CenterForm(this);
    txtFileTitle->setFocus();
}

void FileSaveDialog::Save()
{
    const QString path = FileNameRules::CheckSaveName(txtFileTitle->text(), Folder(), m_extension);
    if (!path.isEmpty())
        Confirm(-1, path);
}
