#include "layout/CDesignSheet.h"

#include "layout/mdlGetPaperSize.h"

CDesignSheet::CDesignSheet()
{
    SIZE = std::make_shared<CSize>();
    mdlGetPaperSize::GetPaperSize(*SIZE, int16_t(SizeNo), int16_t(Orientation));
    Margin = std::make_shared<CPoint>();
    DPages = std::make_shared<CDesignPages>();
    DPages->Add(1);
}
