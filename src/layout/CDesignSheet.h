#pragma once

#include "layout/CDesignPage.h"
#include "layout/CPoint.h"
#include "layout/CSize.h"

#include <QString>
#include <cstdint>
#include <memory>

// One printable form: paper, page design, print mode and its design pages. A new sheet is A4
// portrait with one empty page.
class CDesignSheet {
public:
    CDesignSheet();

    int32_t Orientation = 0;  // 0 portrait, anything else landscape
    int32_t PrtPosiX = 0;     // offset of the second page on the paper when PrtMode is 1
    int32_t PrtPosiY = 0;
    int32_t PrtMode = 0;  // 0 normal, 1 two design pages on one sheet of paper
    std::shared_ptr<CDesignPages> DPages;
    std::shared_ptr<CPoint> Margin;  // print offset of the whole sheet
    int32_t MaxPage = 1;
    int32_t MainShNo = 0;  // MainSheetKind: whose data sets the page count
    int32_t ShType = 1;    // 0 one design page for every data page, 1 several fixed design pages
    std::shared_ptr<CSize> SIZE;  // paper size as laid out in the current orientation
    int32_t SizeNo = 9;           // Windows paper-size code
    QString Name;                 // also the sheet's key in gDesignSheets
};
