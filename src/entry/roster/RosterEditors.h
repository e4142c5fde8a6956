#pragma once

#include <QList>
#include <QString>
#include <array>

class frmMeibomaster;

// The staff roster's editors and code pickers: the single-person editor, the dedicated-engineer
// editor and the qualification and work-type pickers. The roster opens them through this one object;
// until the editors are installed each opening does nothing.
//
// The pickers store through the roster's callbacks (SetSikakuCode, DelSikakuCode, SetGyoshuCode,
// DelGyosyuCode on the main frame's active child window) while they show; the editors call back the
// roster's DisPlayData and AddRow.
class RosterEditors {
public:
    virtual ~RosterEditors() = default;

    // The single-person editor, modal, on display position selectSyoku (1-based) of maxSyokus.
    virtual void ShowSingleMeibo(frmMeibomaster &owner, int maxSyokus, int selectSyoku) {}

    // What the dedicated-engineer editor is opened on.
    struct SenninTarget {
        int SelectSyoku = 0;  // the record index
        QString SyokuNo;
        QString SyokuName;    // family and given name joined
        QString SyokuAdd;     // address
        std::array<qint32, 10> SikakuCode{};
    };
    // The dedicated-engineer editor, modal; true when it stored the record's data (its Edit).
    virtual bool ShowMeiboSennin(frmMeibomaster &owner, const SenninTarget &target) { return false; }

    // The qualification picker in list mode, the entries of the code table at these indexes ticked.
    virtual void ShowSikakuSel(frmMeibomaster &owner, const QList<int> &ticked) {}
    // The work-type picker, the work types at these indexes (0-27) ticked.
    virtual void ShowSelCode(frmMeibomaster &owner, const QList<int> &ticked) {}
};

RosterEditors &rosterEditors();
// Installs the editors (nullptr puts the do-nothing ones back); the caller keeps ownership.
void setRosterEditors(RosterEditors *editors);
