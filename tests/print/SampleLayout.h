#pragma once

#include "print/PrintTestSupport.h"

#include <QImage>

namespace printtest {

// A two-page sheet with every kind of object and every text option, and the data its fields print.
void buildSpecimen(SheetFixture &f);
// A sheet of one design page repeated over many pages, with 300 objects.
void buildDenseSheet(SheetFixture &f);
// A picture to place: a gradient with a frame and a cross, 240 × 120 pixels at 96 dots per inch.
QImage specimenImage();

}  // namespace printtest
