#pragma once

#include <QString>
#include <QtGlobal>

// The named members that the shell calls on a child window. A window implements the ones it offers;
// each member's default answers false ("not offered"), and the caller then ignores the command.
class DocumentFormMembers {
public:
    virtual ~DocumentFormMembers() = default;

    // true: place the window beside the navigator at its next activation.
    virtual bool setMenuSide(bool beside) { return false; }
    // Text zoom: rescale fonts, grids and frames by gTextZoomFactor. The frame also calls it when the
    // window joins the frame while the text is enlarged.
    virtual bool ChangeSize() { return false; }
    // Re-read the user-named captions.
    virtual bool Change_OtherName() { return false; }
    // Stores what the focused input or grid cell still holds, as closing the window would: the
    // questions asked before windows close must see every edit.
    virtual bool CommitInput() { return false; }

    virtual bool fncCut() { return false; }
    virtual bool fncCopy() { return false; }
    virtual bool fncPaste() { return false; }
    virtual bool SelectAll() { return false; }
    virtual bool DeleteRow() { return false; }
    virtual bool DeleteCol() { return false; }
    virtual bool InsertRow() { return false; }
    virtual bool AddRow() { return false; }
    virtual bool InsertCol() { return false; }
    virtual bool AddCol() { return false; }
    virtual bool fncUndo() { return false; }
    virtual bool DeletePage() { return false; }
    virtual bool InsertPage() { return false; }
    virtual bool AddPage() { return false; }
    // 0 first, 1 previous, 2 next, 3 last page.
    virtual bool ChangePage(int n) { return false; }
    virtual bool ShowSortForm() { return false; }
    // 0 ascending, 1 descending.
    virtual bool SortAZ(int order) { return false; }
    // Sorts by up to three columns in priority order (0: no key), each 1 ascending or 2 descending
    // (0: no key); called by the sort dialog.
    virtual bool fncSort(qint16 key1, qint16 key2, qint16 key3, qint16 order1, qint16 order2, qint16 order3)
    {
        return false;
    }
    virtual bool SikakuShow() { return false; }
    virtual bool CodeShow() { return false; }
    // The code pickers store through these on the active row while they show: a qualification code
    // into slot n (0-9), a work-type code into slot n (0-1); 1 when stored, 0 when not. The Del
    // members empty slot n and every later one.
    virtual int SetSikakuCode(qint16 n, const QString &code) { return 0; }
    virtual bool DelSikakuCode(qint16 n) { return false; }
    virtual int SetGyoshuCode(qint32 n, qint32 code) { return 0; }
    virtual bool DelGyosyuCode(qint32 n) { return false; }
    virtual bool mnuFileSelectSource_Click() { return false; }
    virtual bool mnuFileAquire_Click() { return false; }
    // The application window: refill the 申請先 list from the submission destinations.
    virtual bool InitComboList2() { return false; }
    // Windows with a 役職 list (the application, the change notice): refill it from the job titles,
    // keeping the title shown.
    virtual bool InitComboList() { return false; }
};
