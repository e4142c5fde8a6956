#include "data/frmFileOpen.h"

#include "data/DataFileListing.h"
#include "data/mdlDataFileIOBasic.h"
#include "shell/Hourglass.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QFileInfo>
#include <QTimer>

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
                     true, parent),
      m_check(new QTimer(this))
{
    setObjectName(QStringLiteral("frmFileOpen"));
    m_check->setSingleShot(true);
    m_check->setInterval(0);
    connect(m_check, &QTimer::timeout, this, &frmFileOpen::CheckNextFile);
    resize(760, 560);
    ListFiles();
    mdlControlform::CenterForm(this);
}

void frmFileOpen::ListFiles()
{
    setFolder(DataDialogFolder());
    FillDataFileList(*lvFile, Folder());
    Filled();
    m_unchecked = lvFile->names();
    m_check->start();
}

bool frmFileOpen::Checking() const { return m_check->isActive(); }

void frmFileOpen::CheckNextFile()
{
    // The list shows what the first records say; a file the open would refuse as damaged is no
    // document to offer, whatever they say.
    if (m_unchecked.isEmpty())
        return;
    const QString name = m_unchecked.takeFirst();
    const QString local = basFileExist::LocalPath(Folder() + name);
    const auto version = mdlDataFileIOBasic::GetDataFileVersion(local, true);
    if (version != mdlDataFileIOBasic::dfvUnknown && DataFileListing::IsDamaged(local, version)) {
        const QList<QTreeWidgetItem *> rows = lvFile->findItems(name, Qt::MatchExactly, 0);
        const bool selected = !rows.isEmpty() && rows.first() == lvFile->selectedRow();
        qDeleteAll(rows);
        if (selected || lvFile->topLevelItemCount() == 0)
            Filled();
    }
    if (!m_unchecked.isEmpty())
        m_check->start();
}
