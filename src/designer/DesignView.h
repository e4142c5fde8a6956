#pragma once

#include "designer/CHandle.h"
#include "designer/DesignerState.h"
#include "layout/CDesignSheet.h"
#include "layout/CPoint.h"
#include "print/wrappers/dwRECT.h"

#include <QString>
#include <memory>

// What a design window decides, without the window: the sheet and page it shows at its zoom, the
// handles of that page, the selection and its rectangle, and the editing commands on them. The
// window maps its events to these calls and shows what they return.
//
// Lengths are page twips unless a name says "screen": screen twips are page twips × zoom.
class DesignView {
public:
    explicit DesignView(const QString &sheetName, double zoom = 1.0);

    // The sheet shown (its key in gDesignSheets), the zoom factor (percent / 100) and the page in
    // view: a design page of a multi-page sheet, or the data page browsed on a one-page sheet.
    QString Tag;
    double msngZoom = 1.0;
    int mintCurPage = 1;

    CHandles mHandles;
    // The object last clicked, inserted, pasted or duplicated; null after a click on empty space.
    std::shared_ptr<CHandle> mCurHandle;
    // The smallest rectangle holding the selected objects; (0, 0, 10, 10) when nothing is selected.
    dwRECT SelCtrlRgn{0, 0, 10, 10};
    // The last mouse-down point: also where a paste puts the block.
    CPoint mDownPoint;
    // The square the last grab hit test found.
    int mintGrabNo = 0;

    std::shared_ptr<CDesignSheet> sheet() const;
    // The design page shown: 1 for a one-page sheet, else the page in view.
    int CurrentPage() const;
    int DtCurrentPage() const { return mintCurPage; }
    // The pages the window pages through: the design pages of a multi-page sheet, the data pages of a
    // one-page sheet; at least 1.
    int PageCount() const;
    std::shared_ptr<CDesignPage> page() const;
    // The paper in page twips (0 × 0 without a sheet) and the page surface in screen twips.
    int32_t paperWidth() const;
    int32_t paperHeight() const;
    double Movexmax() const { return paperWidth() * msngZoom; }
    double Moveymax() const { return paperHeight() * msngZoom; }

    // Handles and selection.
    void MakeHandles();
    std::shared_ptr<CHandle> AddHandle(const DesignObject &object, bool front);
    void ClearHandles();
    std::shared_ptr<CHandle> GetFirstSelHandle() const;
    // The first handle with a grab square under (x, y), screen twips; its square goes to mintGrabNo.
    std::shared_ptr<CHandle> HitGrab(double x, double y);
    // The first handle whose object lies under (x, y), page twips, on a screen of twipsPerPixel.
    std::shared_ptr<CHandle> HitControl(double x, double y, double twipsPerPixel) const;
    bool CalcSelCtrlRgn();
    void ResetSelRgn() { SelCtrlRgn = dwRECT(0, 0, 10, 10); }
    // Recomputes the grab squares of the selected objects at the window's zoom.
    void SetGrabPos();
    int selectedCount() const;
    // Selects the objects lying wholly inside rect (the whole page and 1000 twips around it when rect
    // is a point), replacing the selection unless add. The first one becomes the current handle and
    // the reference object.
    DesignOutcome SelectInRect(dwRECT rect, bool add);
    DesignOutcome SelectAll();
    // Enables the editing, alignment, order, paste and page tools by the selection.
    QList<ToolState> SetMenuStatus() const;

    // Moves every selected object by (xMove, yMove) screen twips, or none: the keyboard rule tests
    // only the edge leading in direction lDirect (1 left, 2 up, 3 right, 4 down), the mouse rule all
    // four edges, against the 90-twip margin of a surface of xMovemax × yMovemax screen twips.
    bool MoveControl(const dwRECT &cRgn, double xMove, double yMove, double xMovemax, double yMovemax, bool KybdFlg,
                     int lDirect);
    // Whether MoveControl with these arguments would move (it tests, nothing more).
    bool MoveAllowed(const dwRECT &cRgn, double xMove, double yMove, double xMovemax, double yMovemax, bool KybdFlg,
                     int lDirect) const;

    // Undo, clipboard, duplicate and deletion.
    DesignOutcome SaveUndo();
    DesignOutcome fncUndo();
    DesignOutcome fncCopy();
    DesignOutcome fncCut();
    DesignOutcome fncPaste();
    DesignOutcome fncFukusha(double dx, double dy);
    // Removes the selected objects of the page shown and rebuilds the handles.
    void DeleteSelectControl();
    // The Delete key: a snapshot and the deletion, when something is selected.
    DesignOutcome DeleteSelection();

    // Alignment and order.
    DesignOutcome fncAlignLeft();
    DesignOutcome fncAlignRight();
    DesignOutcome fncAlignTop();
    DesignOutcome fncAlignBottom();
    DesignOutcome fncAlignHeight();
    DesignOutcome fncAlignWidth();
    // 0 brings the current object to the front of the hit-test order, any other value sends it back.
    void ChangeZOrder(int iZO);

private:
    enum class Edge { Left, Right, Top, Bottom };
    DesignOutcome alignEdge(Edge edge);
    DesignOutcome alignSize(bool height);
    // Paste and duplicate: copies of the clipboard at (X0, Y0) where the move rule allows.
    DesignOutcome placeCopies(bool fromMouse, double dx, double dy);
    // After an undo: selects again what was selected when the snapshot was taken, when the snapshot
    // is of the page shown, and makes its reference (or the first of them) the reference object.
    void reselectAfterUndo();
};
