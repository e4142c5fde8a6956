#include "data/frmFileSave.h"

#include "data/frmFileOpen.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

frmFileSave::frmFileSave(QWidget *parent)
    : FileSaveDialog({QStringLiteral("Ostrelデータをファイルに保存"),
                      QStringLiteral("Ostrelデータを保存するには、ファイル名を入力し、［保存］をクリックしてください。"),
                      QStringLiteral("IDM_MNUFILEOVWRITE")},
                     DataFileColumns(), SettingValues::ColWidthSave, gAppOptions.SaveDlg, gAppOptions.DataPath,
                     QStringLiteral(".qns"), parent)
{
    setObjectName(QStringLiteral("frmFileSave"));
    // The format choice exists but is never offered: files are saved in the newest format.
    fraVersion = new QGroupBox(QStringLiteral("保存形式"), this);
    optVersion98 = new QRadioButton(QStringLiteral("98形式"), fraVersion);
    optVersion2000 = new QRadioButton(QStringLiteral("2000形式"), fraVersion);
    optVersion2002 = new QRadioButton(QStringLiteral("2002形式"), fraVersion);
    optVersion2007 = new QRadioButton(QStringLiteral("2007形式"), fraVersion);
    optVersion2007->setChecked(true);
    auto *versions = new QHBoxLayout(fraVersion);
    for (QRadioButton *o : {optVersion98, optVersion2000, optVersion2002, optVersion2007})
        versions->addWidget(o);
    addBelowName(fraVersion);
    fraVersion->hide();

    // A damaged file is left out here as in the open dialog: its first records alone would list it as
    // a sound file of the company they name.
    m_check = new DamagedFileCheck(*lvFile, [](bool) {}, this);
    resize(760, 480);
    ListFiles();
    proposeName(basFileExist::GetFileName(gCurrentDataFile));
}

void frmFileSave::ListFiles()
{
    setFolder(DataDialogFolder());
    FillDataFileList(*lvFile, Folder());
    m_check->Start(Folder());
}

bool frmFileSave::Checking() const { return m_check->Running(); }

int frmFileSave::SaveVersion() const
{
    if (optVersion98->isChecked())
        return 1;
    if (optVersion2000->isChecked())
        return 3;
    if (optVersion2002->isChecked())
        return 4;
    return 7;
}
