#include "entry/roster/RosterWindows.h"

#include "entry/roster/frmMeibomaster.h"
#include "shell/mdlControlform.h"

namespace RosterWindows {

void install()
{
    mdlControlform::registerDocumentWindow(10, [] { return new frmMeibomaster; });
}

}  // namespace RosterWindows
