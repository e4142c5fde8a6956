#include "layout/frmStyleSave.h"

#include "layout/frmStyleOpen.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "layout/mdlStyleFiles.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"

frmStyleSave::frmStyleSave(QWidget *parent)
    : FileSaveDialog({QStringLiteral("Ostrelの書式をファイルに保存"),
                      QStringLiteral("Ostrelの書式を保存するには、ファイル名を入力し、［保存］をクリックしてください。"),
                      QStringLiteral("IDM_MNUSTYSAVE")},
                     StyleFileColumns(), SettingValues::ColWidthSaveStyle, gAppOptions.SaveDlgStyle,
                     gAppOptions.StylePath, QStringLiteral(".stn"), parent)
{
    setObjectName(QStringLiteral("frmStyleSave"));
    // A fixed dialog.
    setFixedSize(640, 420);
    ListFiles();
    proposeName(basFileExist::GetFileName(mdlDesignFileIOBasic::GetStyleFileName()));
}

void frmStyleSave::ListFiles()
{
    setFolder(mdlStyleFiles::StyleFolder());
    FillStyleFileList(*lvFile, Folder());
}
