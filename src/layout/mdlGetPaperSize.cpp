#include "layout/mdlGetPaperSize.h"

#include <utility>

namespace mdlGetPaperSize {

namespace {

struct Paper {
    int16_t code;
    int32_t shorter;
    int32_t longer;
};

// Inches at 1440 twips, millimetres at 56.7 twips rounded half up.
constexpr Paper kPapers[] = {
    {1, 12240, 15840},  // Letter
    {2, 12240, 15840},  // Letter Small
    {3, 15840, 24480},  // Tabloid
    {4, 15840, 24480},  // Ledger
    {5, 12240, 20160},  // Legal
    {6, 7920, 12240},   // Statement
    {7, 10800, 15120},  // Executive
    {8, 16840, 23814},  // A3
    {9, 11907, 16840},  // A4
    {10, 11907, 16840}, // A4 Small
    {11, 8392, 11907},  // A5
    {12, 14572, 20639}, // B4 (JIS)
    {13, 10319, 14572}, // B5 (JIS)
    {14, 12240, 18720}, // Folio
    {15, 12191, 15593}, // Quarto
    {16, 14400, 20160}, // 10 x 14 in
    {17, 15840, 24480}, // 11 x 17 in
    {18, 12240, 15840}, // Note
    {19, 5580, 12780},  // Envelope #9
    {20, 5940, 13680},  // Envelope #10
    {21, 6480, 14940},  // Envelope #11
    {22, 6480, 15840},  // Envelope #12
    {23, 7200, 16560},  // Envelope #14
    {27, 6237, 12474},  // Envelope DL
    {28, 9185, 12984},  // Envelope C5
    {29, 18371, 25969}, // Envelope C3
    {30, 12984, 18371}, // Envelope C4
    {31, 6464, 9185},   // Envelope C6
    {32, 6464, 12984},  // Envelope C65
    {33, 14175, 20015}, // Envelope B4
    {34, 9979, 14175},  // Envelope B5
    {35, 7088, 9979},   // Envelope B6
    {36, 6237, 13041},  // Envelope Italy
    {37, 5580, 10800},  // Envelope Monarch
    {38, 5220, 9360},   // Envelope 6 3/4
    {39, 15840, 21420}, // US Std Fanfold
    {40, 12240, 17280}, // German Std Fanfold
    {41, 12240, 18720}, // German Legal Fanfold
};

}  // namespace

void GetPaperSize(CSize &SIZE, int16_t SizeNo, int16_t Orientation)
{
    int32_t shorter = 0;
    int32_t longer = 0;
    for (const Paper &p : kPapers) {
        if (p.code == SizeNo) {
            shorter = p.shorter;
            longer = p.longer;
            break;
        }
    }
    if (Orientation != 0) {
        SIZE.cx = longer;
        SIZE.cy = shorter;
    } else {
        SIZE.cx = shorter;
        SIZE.cy = longer;
    }
}

}  // namespace mdlGetPaperSize
