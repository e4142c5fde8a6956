#include "layout/frmStyleOpen.h"

#include "layout/mdlDesignFileIOBasic.h"
#include "layout/mdlStyleFiles.h"
#include "shell/Hourglass.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/mdlControlform.h"

#include <QLabel>

namespace {

QIcon kindIcon(int code)
{
    switch (code) {
    case mdlDesignFileIOBasic::DesignFormat40:
        return ToolIcons::icon(QStringLiteral("STN2000"));
    case mdlDesignFileIOBasic::DesignFormat50:
        return ToolIcons::icon(QStringLiteral("STN2002"));
    default:
        return ToolIcons::icon(QStringLiteral("STN2007"));
    }
}

}  // namespace

QList<FileListView::Column> StyleFileColumns()
{
    return {{QStringLiteral("ファイル名"), 3000},
            {QStringLiteral("ファイル種類"), 2500},
            {QStringLiteral("ファイル更新日"), 1900}};
}

void FillStyleFileList(FileListView &list, const QString &folder)
{
    Hourglass wait;
    list.clear();
    for (const mdlStyleFiles::Row &r : mdlStyleFiles::ListStyleFiles(folder))
        list.addRow({r.name, r.kind, r.modified}, kindIcon(r.code));
    list.SortByFirstColumn();
}

frmStyleOpen::frmStyleOpen(QWidget *parent)
    : FileOpenDialog({QStringLiteral("Ostrelの書式ファイルを開く"), QStringLiteral("書式ファイルの場所："),
                      QStringLiteral("書式ファイルの場所（フォルダ）を選択してください"),
                      QStringLiteral("選択された書式ファイルの情報"), QStringLiteral("IDM_MNUSTYOPEN")},
                     StyleFileColumns(), SettingValues::ColWidthOpenStyle, gAppOptions.OpenDlgStyle,
                     gAppOptions.StylePath, QStringLiteral(".stn"),
                     {{QStringLiteral("書式ファイル名："), 0},
                      {QStringLiteral("ファイル種　類："), 1},
                      {QStringLiteral("ファイル更新日："), 2}},
                     false, parent)
{
    setObjectName(QStringLiteral("frmStyleOpen"));
    lblFolder->setToolTip(QStringLiteral("既定のフォルダは右の「...」ボタンをクリックするかオプションで設定します"));
    // A fixed dialog.
    setFixedSize(640, 480);
    ListFiles();
    mdlControlform::CenterForm(this);
}

void frmStyleOpen::ListFiles()
{
    setFolder(mdlStyleFiles::StyleFolder());
    FillStyleFileList(*lvFile, Folder());
    Filled();
}
