#include "entry/application/ApplicationWindows.h"

#include "entry/application/frm3_5Taisyoku.h"
#include "entry/application/frmGyotaiCompany.h"
#include "entry/application/frmKojiUti.h"
#include "entry/application/frmSikakuSyokuin.h"
#include "entry/application/frmJVTyousyo.h"
#include "entry/application/frmKibou.h"
#include "entry/application/frmSinsei.h"
#include "shell/mdlControlform.h"

namespace ApplicationWindows {

void install()
{
    mdlControlform::registerDocumentWindow(0, [] { return new frmSinsei; });
    mdlControlform::registerDocumentWindow(1, [] { return new frmKojiUti; });
    mdlControlform::registerDocumentWindow(2, [] { return new frmGyotaiCompany; });
    mdlControlform::registerDocumentWindow(3, [] { return new frmSikakuSyokuin; });
    mdlControlform::registerDocumentWindow(5, [] { return new frm3_5Taisyoku; });
    mdlControlform::registerDocumentWindow(4, [] { return new frmKibou; });
    mdlControlform::registerDocumentWindow(7, [] { return new frmJVTyousyo; });
}

}  // namespace ApplicationWindows
