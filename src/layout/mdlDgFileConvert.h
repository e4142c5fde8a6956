#pragma once

#include <cstdint>

// Renumbering of the data and check references of layouts written by earlier editions, whose groups
// and items were numbered differently. Readers of older layout files pass every reference through
// here, so the model only ever holds current numbers.
namespace mdlDgFileConvert {

// Source codes.
enum : int {
    FromVersion40 = 1,
    FromVersion50 = 2,
    FromVersion80Check = 3,  // check references of 8.0 and later: unchanged
    FromVersion80 = 4,
    Current = 5,  // data references of 8.1: unchanged
};

// A data field's or frame's (group, item). A reference that has no place in the new numbering
// becomes group 23 (a cell of the special-input sheet), item 0. Files of 4.0 and 5.0 are brought all
// the way to the current numbering, through the 8.0 numbering.
void ConvertDataRef(int32_t &shNo, int32_t &DtNo, int code);

// A check mark's (group, item); unmappable references become group 0, item 0.
void ConvertCheckRef(int32_t &shNo, int32_t &DtNo, int code);

}  // namespace mdlDgFileConvert
