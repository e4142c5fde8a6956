#pragma once

#include "layout/PrintStyles.h"

#include <QString>
#include <cstdint>

// The default layout and the defaults of objects the designer inserts.
namespace mdlInitializeDesign {

// The rectangle the user dragged, twips of the page.
struct RECT {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The font settings of the main frame's toolbar as the designer reads them: the texts of the font-name
// and font-size boxes and the pressed state of the bold, italic and underline buttons.
struct ToolbarFont {
    QString name;
    QString sizeText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Radius of the circle being dragged in the design window; the designer keeps it up to date.
extern int32_t gCircleRadius;

// Replaces the whole of gDesignSheets by the five default sheets (string-table texts 10 to 14).
void InitDesignSheets();

void InitLabelStyle(CLabelPrintStyle &label, int32_t n, const RECT &rect, const ToolbarFont &toolbar);
void InitDataStyle(CDataPrintStyle &data, const RECT &rect, const ToolbarFont &toolbar);
void InitLineStyle(CLinePrintStyle &line, const RECT &rect);
void InitSquareStyle(CSquarePrintStyle &square, const RECT &rect);
void InitWakuStyle(CWakuPrintStyle &waku, const RECT &rect, const ToolbarFont &toolbar);
void InitChkStyle(CChkPrintStyle &chk, const RECT &rect, const ToolbarFont &toolbar);
void InitPicStyle(CPicPrintStyle &pic, const RECT &rect);
void InitCirStyle(CCirPrintStyle &cir, const RECT &rect);

}  // namespace mdlInitializeDesign
