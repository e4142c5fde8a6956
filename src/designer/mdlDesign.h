#pragma once

#include "designer/DesignObject.h"
#include "designer/DesignerState.h"
#include "layout/mdlInitializeDesign.h"

#include <QString>
#include <cstdint>

class DesignView;

// Designer helpers shared by the windows: the kind of the reference object, new objects with their
// defaults, member-by-member copies, and the column letters of special-input cells.
namespace mdlDesign {

// gSelKind from gSelSource (kept when there is none); enables cut, copy and delete when it is not 0.
QList<ToolState> SetSelectKind();

// A new object of the kind gInsertTool on design page page of the window's sheet (1 on a one-page
// sheet) with its defaults; none when gInsertTool is 0, or when the page already holds the most
// objects of that kind a file can count (refusal then says why).
DesignObject AddNewControl(DesignView &view, const mdlInitializeDesign::RECT &rect, int page,
                           const mdlInitializeDesign::ToolbarFont &toolbar, QString *refusal = nullptr);

// The lock tool pressed or released: while locked, a press on an object selects it without arming a
// move (resizing, nudges and the commands still work). The active design window then repaints.
void mnuFormatLockControl_Click(bool pressed);

// Back to the pointer tool; true when an insert tool was chosen (the window then presses
// IDM_MNUINSCTRL0).
bool ResetInsertTool();

// Copies every stored member from source into destination (the font into destination's own font;
// a picture object refers to the same picture).
void CopyLabelStyle(CLabelPrintStyle &dest, const CLabelPrintStyle &src);
void CopyDataStyle(CDataPrintStyle &dest, const CDataPrintStyle &src);
void CopyLineStyle(CLinePrintStyle &dest, const CLinePrintStyle &src);
void CopySquareStyle(CSquarePrintStyle &dest, const CSquarePrintStyle &src);
void CopyWakuStyle(CWakuPrintStyle &dest, const CWakuPrintStyle &src);
void CopyChkStyle(CChkPrintStyle &dest, const CChkPrintStyle &src);
void CopyPicStyle(CPicPrintStyle &dest, const CPicPrintStyle &src);
void CopyCirStyle(CCirPrintStyle &dest, const CCirPrintStyle &src);
void CopyFontStyle(CFont &dest, const CFont &src);

// Appends a copy of object to the end of its kind's collection on page; none for none.
DesignObject AppendCopy(CDesignPage &page, const DesignObject &object);

// Column letters and numbers of cell names: A = 1 … Z = 26, AA = 27 … ZZ = 702. CellColToNum gives
// 0 for an empty text; CellNumToCol gives "" outside 1 … 702.
int32_t CellColToNum(const QString &letters);
QString CellNumToCol(int32_t n);
constexpr int32_t kLastCellColumn = 702;

}  // namespace mdlDesign

// Clearing the selection of a page.
namespace mdlSelectControl {

// Clears Selected on every object of that page of the sheet (page 1 on a one-page sheet).
void ClearSelectControl(const QString &sheetName, int page);

}  // namespace mdlSelectControl
