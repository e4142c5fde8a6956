#pragma once

#include "data/RecordSet.h"

class SpreadCellTable;

// A sample company with distinctive data for every form of the standard layouts: texts that occur
// once, and lists long enough to run onto a second page (two 様式２ pages, 12 offices, 25 staff,
// three permit dates, three checked destinations), parents, subsidiaries, joint-venture members,
// changes, annex rows, a tax request and a filled special-input sheet for 様式３-５.
namespace samplecompany {

// Fills the records (reset to a new document first) and the special-input sheet.
void fill(RecordSet &records, SpreadCellTable &cells);

constexpr int kOffices = 12;
constexpr int kStaff = 25;
constexpr int kKojiUtiPages = 2;
constexpr int kPermitDates = 3;
constexpr int kCheckedDestinations = 3;
// Staff marked 技術者, and rows of the special-input sheet's 様式３-５ table.
constexpr int kEngineers = 17;
constexpr int kRetirees = 13;

}  // namespace samplecompany
