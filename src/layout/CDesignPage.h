#pragma once

#include "layout/KeyedCollection.h"
#include "layout/PrintStyles.h"
#include "layout/StdPicture.h"

#include <QString>
#include <cstdint>
#include <memory>

// One design page of a sheet: a background picture for the designer and the eight object collections.
class CDesignPage {
public:
    std::shared_ptr<StdPicture> BackPicture;  // shown in the designer only; never stored in layout files
    int32_t PicFileOffY = 0;
    int32_t PicFileOffX = 0;
    float PicFileZoom = 100.0f;  // percent
    QString PicFilePath;
    int32_t PicNum = 0;
    // Counters the layout files carry along; nothing else reads them.
    int32_t WakuNum = 0;
    int32_t SquNum = 0;
    int32_t LinNum = 0;
    int32_t DtNum = 0;
    int32_t ChkNum = 0;
    int32_t lblNum = 0;

    std::shared_ptr<CPicPrintStyles> Pics = std::make_shared<CPicPrintStyles>();
    std::shared_ptr<CWakuPrintStyles> Wakus = std::make_shared<CWakuPrintStyles>();
    std::shared_ptr<CSquarePrintStyles> Squares = std::make_shared<CSquarePrintStyles>();
    std::shared_ptr<CLinePrintStyles> Lines = std::make_shared<CLinePrintStyles>();
    std::shared_ptr<CDataPrintStyles> Datas = std::make_shared<CDataPrintStyles>();
    std::shared_ptr<CLabelPrintStyles> Labels = std::make_shared<CLabelPrintStyles>();
    std::shared_ptr<CChkPrintStyles> Checks = std::make_shared<CChkPrintStyles>();
    std::shared_ptr<CCirPrintStyles> Cirs = std::make_shared<CCirPrintStyles>();
};

// The pages of a sheet, unkeyed: position 1 is the first design page.
class CDesignPages : public layout::KeyedCollection<CDesignPage> {};
