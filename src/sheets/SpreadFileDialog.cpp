#include "sheets/SpreadFileDialog.h"

#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/VKSHBF.h"
#include "shell/basFileExist.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

SpreadFileDialog::SpreadFileDialog(const QString &folderCaption, QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ToolIcons::icon(QStringLiteral("menu")));
    const QString folderHint = QStringLiteral("既定のフォルダはオプションで設定します");

    imgFolder = new QLabel(this);
    imgFolder->setObjectName(QStringLiteral("imgFolder"));
    imgFolder->setPixmap(ToolIcons::icon(QStringLiteral("openfolder")).pixmap(20, 20));
    imgFolder->setToolTip(folderHint);
    lblFolder = new QLabel(folderCaption, this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    lblFolder->setToolTip(folderHint);
    txtFolder = new QLineEdit(this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    txtFolder->setReadOnly(true);
    cmdFolder = new QPushButton(QStringLiteral("フォルダの変更(&F)..."), this);
    cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
    connect(cmdFolder, &QPushButton::clicked, this, &SpreadFileDialog::ChangeFolder);

    lvwFile = new QTreeWidget(this);
    lvwFile->setObjectName(QStringLiteral("lvwFile"));
    lvwFile->setRootIsDecorated(false);
    lvwFile->setUniformRowHeights(true);
    lvwFile->setSortingEnabled(false);
    lvwFile->setHeaderLabels({QStringLiteral("都道府県特殊入力ファイル名"), QStringLiteral("更新日")});
    lvwFile->setColumnWidth(0, 250);  // 3750 twips
    lvwFile->setColumnWidth(1, 100);  // 1500 twips
    lvwFile->header()->setSectionsClickable(true);
    lvwFile->header()->setStretchLastSection(true);
    lvwFile->setMinimumSize(380, 200);
    connect(lvwFile->header(), &QHeaderView::sectionClicked, this, &SpreadFileDialog::SortFileList);

    cmdSort = new QPushButton(QStringLiteral("並べ替え(&S)"), this);
    cmdSort->setObjectName(QStringLiteral("cmdSort"));
    mnuSort = new QMenu(this);
    mnuSort->setObjectName(QStringLiteral("IDM_MNUPOPUP3"));
    mnuSortName = mnuSort->addAction(QStringLiteral("ファイル名"));
    mnuSortName->setObjectName(QStringLiteral("IDM_SORTFNAME"));
    mnuSortDate = mnuSort->addAction(QStringLiteral("更新日"));
    mnuSortDate->setObjectName(QStringLiteral("IDM_SORTUPDATE"));
    connect(mnuSortName, &QAction::triggered, this, [this] { SortFileList(0); });
    connect(mnuSortDate, &QAction::triggered, this, [this] { SortFileList(1); });
    connect(cmdSort, &QPushButton::clicked, this,
            [this] { mnuSort->popup(cmdSort->mapToGlobal(QPoint(0, cmdSort->height()))); });
}

void SpreadFileDialog::FillFileList()
{
    gSpreadFolder = SheetFiles::UsableFolder(gSpreadFolder);
    txtFolder->setText(gSpreadFolder);
    m_entries = SheetFiles::ListFolder(gSpreadFolder);
    m_ascending = true;
    showEntries();
    if (lvwFile->topLevelItemCount() > 0)
        lvwFile->setCurrentItem(lvwFile->topLevelItem(0));
    listChanged();
}

void SpreadFileDialog::showEntries()
{
    const QString current = selectedName();
    const QIcon icon = ToolIcons::icon(QStringLiteral("hyou"));
    lvwFile->clear();
    for (const SheetFiles::Entry &e : std::as_const(m_entries)) {
        auto *item = new QTreeWidgetItem(lvwFile, {e.name, e.date});
        item->setIcon(0, icon);
        if (e.name == current)
            lvwFile->setCurrentItem(item);
    }
}

void SpreadFileDialog::SortFileList(int column)
{
    m_ascending = !m_ascending;
    SheetFiles::Sort(m_entries, column, m_ascending);
    showEntries();
}

void SpreadFileDialog::ChangeFolder()
{
    VKSHBF::CSHBF browser;
    browser.Title = SheetFiles::BrowseTitle;
    browser.Path = txtFolder->text().chopped(txtFolder->text().isEmpty() ? 0 : 1);
    const QString chosen = browser.Show(this);
    if (chosen.isEmpty())
        return;
    gSpreadFolder = basFileExist::AddBackslash(chosen);
    FillFileList();
}

QString SpreadFileDialog::selectedName() const
{
    const QTreeWidgetItem *item = lvwFile->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

void SpreadFileDialog::removeEntry(const QString &name)
{
    m_entries.removeIf([&](const SheetFiles::Entry &e) { return e.name == name; });
    const QList<QTreeWidgetItem *> found = lvwFile->findItems(name, Qt::MatchExactly, 0);
    if (found.isEmpty())
        return;
    const int row = lvwFile->indexOfTopLevelItem(found.first());
    qDeleteAll(found);
    if (lvwFile->topLevelItemCount() > 0)
        lvwFile->setCurrentItem(lvwFile->topLevelItem(std::min(row, lvwFile->topLevelItemCount() - 1)));
    listChanged();
}
