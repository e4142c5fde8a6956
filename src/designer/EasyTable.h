#pragma once

#include "designer/DesignerState.h"
#include "layout/mdlInitializeDesign.h"
#include "print/wrappers/dwRECT.h"

#include <QString>

class DesignView;

// The easy-table dialog's checks: what OK accepts and what it hands to the table.
namespace frmEasySpr {

// The dialog's boxes and options as the user left them.
struct Input {
    QString rows = QStringLiteral("1");
    QString cols = QStringLiteral("1");
    bool useData = false;  // cells refer to the special-input sheet from a top-left cell
    QString reference = QStringLiteral("A1");
    bool fixSize = false;  // row height and column width given in centimetres
    QString rowHeight = QStringLiteral("0.00");
    QString colWidth = QStringLiteral("0.00");
};

// What the table is built from (read after the dialog closed).
struct Result {
    bool pbCancel = true;
    int plngSprRow = 0;
    int plngSprCol = 0;
    float psngSprRowH = 0;  // centimetres, 0 without the fixed-size option
    float psngSprColW = 0;
    bool useData = false;
    QString pstrDtAlpha;  // column letters of the reference cell
    int plngDtRow = 0;
    QString pstrDtPitch;  // "" or "P" and the row step per page
};

// OK: the result, or a refusal that keeps the dialog open. A reference must name a cell (the
// grammar printing reads), and the table must not run past column ZZ.
struct OkOutcome {
    bool accepted = false;
    DesignNotice refusal;
    Result result;
};
OkOutcome Ok(const Input &input);

// Splits a cell name ("B3", "AB12P20"; letters of either case) into the result's letters, row and
// step; false for anything that does not name a cell, the empty text among them.
bool ParseCellRef(const QString &text, Result &result);

}  // namespace frmEasySpr

namespace EasyTable {

// The dragged band (screen twips of the page surface) in page twips, pulled 90 page twips inside
// the paper at every zoom.
dwRECT BandOnPage(const DesignView &view, double left, double top, double right, double bottom);

// Builds the table in band (page twips): a ruled grid of lines and one data field per cell, column
// by column, every new object selected and at the front of the hit-test order. Ends the easy-table
// mode and the insert tool whatever happens; a band under 100 twips, a cancelled dialog or a fixed
// size that does not fit makes nothing.
DesignOutcome MakeEasyTable(DesignView &view, const dwRECT &band, const frmEasySpr::Result &result,
                            const mdlInitializeDesign::ToolbarFont &toolbar);

}  // namespace EasyTable
