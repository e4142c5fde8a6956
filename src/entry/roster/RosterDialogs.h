#pragma once

#include "entry/roster/RosterEditors.h"

// The roster's editors and pickers as dialogs: the single-person editor, the dedicated-engineer
// editor and the two code pickers in list mode, each shown modally over the roster.
class RosterDialogs : public RosterEditors {
public:
    void ShowSingleMeibo(frmMeibomaster &owner, int maxSyokus, int selectSyoku) override;
    bool ShowMeiboSennin(frmMeibomaster &owner, const SenninTarget &target) override;
    void ShowSikakuSel(frmMeibomaster &owner, const QList<int> &ticked) override;
    void ShowSelCode(frmMeibomaster &owner, const QList<int> &ticked) override;
};
