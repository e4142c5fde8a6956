#include "data/frmFileOpen.h"

#include "data/DataFileListing.h"
#include "data/mdlDataFileIOBasic.h"
#include "shell/Hourglass.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QFileInfo>

namespace {

QIcon familyIcon(DataFileListing::Family family)
{
    switch (family) {
    case DataFileListing::Family::V98:
        return ToolIcons::icon(QStringLiteral("QNS98"));
    case DataFileListing::Family::V2000:
        return ToolIcons::icon(QStringLiteral("QNS2000"));
    case DataFileListing::Family::V2002:
        return ToolIcons::icon(QStringLiteral("QNS2002"));
    case DataFileListing::Family::V2007:
        return ToolIcons::icon(QStringLiteral("QNS2007"));
    case DataFileListing::Family::None:
        break;
    }
    return QIcon();
}

}  // namespace

QList<FileListView::Column> DataFileColumns()
{
    return {{QStringLiteral("ファイル名"), 2000},   {QStringLiteral("ファイル種類"), 1500},
            {QStringLiteral("ファイル更新日"), 1900}, {QStringLiteral("会社名"), 2500},
            {QStringLiteral("フリガナ"), 1100},     {QStringLiteral("決算期"), 800},
            {QStringLiteral("決算期日"), 1500}};
}

QString DataDialogFolder()
{
    const QString folder = mdlDataFileIOBasic::DataFolder();
    if (!QFileInfo(basFileExist::LocalPath(gAppOptions.DataPath)).isDir())
        gAppOptions.DataPath = folder;
    return folder;
}

void FillDataFileList(FileListView &list, const QString &folder)
{
    Hourglass wait;
    list.clear();
    for (const DataFileListing::Row &r : DataFileListing::ListDataFiles(folder))
        list.addRow({r.name, r.label, r.modified, r.company, r.kana, r.period, r.endDate}, familyIcon(r.family));
    list.SortByFirstColumn();
}

DamagedFileCheck::DamagedFileCheck(FileListView &list, std::function<void(bool)> removed, QObject *parent)
    : QObject(parent), m_list(list), m_removed(std::move(removed))
{
}

DamagedFileCheck::~DamagedFileCheck() { stop(); }

void DamagedFileCheck::stop()
{
    if (!m_watcher)
        return;
    QFuture<int> future = m_watcher->future();
    future.cancel();
    // Deleting the watcher drops the results it has not delivered yet.
    m_watcher.reset();
    future.waitForFinished();
    m_running = false;
}

void DamagedFileCheck::Start(const QString &folder)
{
    stop();
    const QStringList names = m_list.names();
    QStringList paths;
    for (const QString &name : names)
        paths << basFileExist::LocalPath(folder + name);
    m_watcher = std::make_unique<QFutureWatcher<int>>();
    QFutureWatcher<int> *watcher = m_watcher.get();
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this, [this, watcher, names](int begin, int end) {
        bool selectedGone = false;
        for (int i = begin; i < end; ++i) {
            const QList<QTreeWidgetItem *> rows =
                m_list.findItems(names.value(watcher->resultAt(i)), Qt::MatchExactly, 0);
            selectedGone = selectedGone || (!rows.isEmpty() && rows.first() == m_list.selectedRow());
            qDeleteAll(rows);
        }
        m_removed(selectedGone);
    });
    // Posted after every result, so the rows are gone by then.
    connect(watcher, &QFutureWatcherBase::finished, this, [this] { m_running = false; });
    m_running = true;
    watcher->setFuture(DataFileListing::FindDamagedFiles(paths));
}

frmFileOpen::frmFileOpen(QWidget *parent)
    : FileOpenDialog({QStringLiteral("Ostrelデータファイルを開く"), QStringLiteral("データの場所："),
                      QStringLiteral("データの場所（フォルダ）を選択してください"), QStringLiteral("選択されたファイルの情報"),
                      QStringLiteral("IDM_MNUFILEOPEN")},
                     DataFileColumns(), SettingValues::ColWidthOpen, gAppOptions.OpenDlg, gAppOptions.DataPath,
                     QStringLiteral(".qns"),
                     {{QStringLiteral("会社名："), 3},
                      {QStringLiteral("決算期："), 5},
                      {QStringLiteral("決算期日："), 6},
                      {QStringLiteral("ファイル名："), 0},
                      {QStringLiteral("ファイル種類："), 1},
                      {QStringLiteral("ファイル更新日："), 2},
                      {QStringLiteral("会社名フリガナ："), 4, false}},
                     true, parent)
{
    setObjectName(QStringLiteral("frmFileOpen"));
    // A file the open would refuse as damaged is no document to offer, whatever its first records say.
    m_check = new DamagedFileCheck(*lvFile, [this](bool selectedGone) {
        if (selectedGone || lvFile->topLevelItemCount() == 0)
            Filled();
    }, this);
    resize(760, 560);
    ListFiles();
    mdlControlform::CenterForm(this);
}

void frmFileOpen::ListFiles()
{
    setFolder(DataDialogFolder());
    FillDataFileList(*lvFile, Folder());
    Filled();
    m_check->Start(Folder());
}
