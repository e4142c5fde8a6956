#include "entry/company/CompanyCommands.h"

#include "entry/company/frmEigyo.h"
#include "entry/company/frmKihon.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "platform/widgets/Modal.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

void CompanyEntryCommands::ShowKihon()
{
    frmKihon dialog(mdlControlform::gMainForm);
    platform::execModal(dialog);
}

void CompanyEntryCommands::ShowKihonKyokaInfo(bool editAccess)
{
    QWidget *owner = frameCommands::navigator().window();
    frmKihonKyokaInfo dialog(mdlControlform::gMainForm);
    dialog.setOwner(owner);
    dialog.setEditAccess(editAccess);
    dialog.ShowData();
    platform::execModal(dialog);
}

namespace companyCommands {

void install()
{
    static CompanyEntryCommands commands;
    frameCommands::setEntry(&commands);
    mdlControlform::registerDocumentWindow(frmEigyo::DocumentIndex, [] { return new frmEigyo; });
}

}  // namespace companyCommands
