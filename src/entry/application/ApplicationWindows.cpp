#include "entry/application/ApplicationWindows.h"

#include "entry/application/frmJVTyousyo.h"
#include "entry/application/frmKibou.h"
#include "entry/application/frmSinsei.h"
#include "shell/mdlControlform.h"

namespace ApplicationWindows {

void install()
{
    mdlControlform::registerDocumentWindow(0, [] { return new frmSinsei; });
    mdlControlform::registerDocumentWindow(4, [] { return new frmKibou; });
    mdlControlform::registerDocumentWindow(7, [] { return new frmJVTyousyo; });
}

}  // namespace ApplicationWindows
