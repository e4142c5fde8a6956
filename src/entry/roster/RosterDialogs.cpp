#include "entry/roster/RosterDialogs.h"

#include "entry/roster/frmMeiboMasterSingle.h"
#include "entry/roster/frmMeiboSennin.h"
#include "entry/roster/frmMeibomaster.h"
#include "entry/roster/frmSelCode.h"
#include "entry/roster/frmSikakuSel.h"
#include "platform/widgets/Modal.h"

void RosterDialogs::ShowSingleMeibo(frmMeibomaster &owner, int maxSyokus, int selectSyoku)
{
    frmMeiboMasterSingle editor(owner, maxSyokus, selectSyoku);
    platform::execModal(editor);
}

bool RosterDialogs::ShowMeiboSennin(frmMeibomaster &owner, const SenninTarget &target)
{
    frmMeiboSennin dialog(target, &owner);
    platform::execModal(dialog);
    return dialog.Edit();
}

void RosterDialogs::ShowSikakuSel(frmMeibomaster &owner, const QList<int> &ticked)
{
    frmSikakuSel picker(&owner);
    picker.setCallbackTarget(&owner);
    for (int k : ticked)
        picker.SikakuCodeChk(k);
    platform::execModal(picker);
}

void RosterDialogs::ShowSelCode(frmMeibomaster &owner, const QList<int> &ticked)
{
    frmSelCode picker(&owner);
    picker.setCallbackTarget(&owner);
    for (int i : ticked)
        picker.CodeChk(i);
    platform::execModal(picker);
}
