#include "entry/application/ApplicationWindows.h"

#include "entry/application/frmSinsei.h"
#include "shell/mdlControlform.h"

namespace ApplicationWindows {

void install()
{
    mdlControlform::registerDocumentWindow(0, [] { return new frmSinsei; });
}

}  // namespace ApplicationWindows
