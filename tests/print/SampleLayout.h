#pragma once

#include "print/PrintTestSupport.h"

#include <QImage>

struct RecordSet;

namespace printtest {

// A two-page sheet with every kind of object and every text option, and the data its fields print.
void buildSpecimen(SheetFixture &f);
// A sheet of one design page repeated over many pages, with 300 objects.
void buildDenseSheet(SheetFixture &f);
// A staff-roster sheet over the whole roster (MainShNo 2): A4 landscape, a title, a header row and
// rowsPerPage rows of 19 roster items each, ruled, with the page number.
void buildRosterSheet(CDesignSheet &sheet, int rowsPerPage = 10);
// count staff members with every item the roster sheet prints filled, shown in reverse order.
void fillRoster(RecordSet &records, int count);
// A picture to place: a gradient with a frame and a cross, 240 × 120 pixels at 96 dots per inch.
QImage specimenImage();

}  // namespace printtest
