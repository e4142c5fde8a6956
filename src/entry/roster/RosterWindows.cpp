#include "entry/roster/RosterWindows.h"

#include "entry/roster/RosterDialogs.h"
#include "entry/roster/frmBetu.h"
#include "entry/roster/frmHenkou.h"
#include "entry/roster/frmMeibomaster.h"
#include "shell/mdlControlform.h"

namespace RosterWindows {

void install()
{
    static RosterDialogs dialogs;
    setRosterEditors(&dialogs);
    mdlControlform::registerDocumentWindow(8, [] { return new frmHenkou; });
    mdlControlform::registerDocumentWindow(9, [] { return new frmBetu; });
    mdlControlform::registerDocumentWindow(10, [] { return new frmMeibomaster; });
}

}  // namespace RosterWindows
