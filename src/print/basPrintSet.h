#pragma once

class QWidget;

// The print dialog as the print commands show it.
namespace basPrintSet {

// Shows the print dialog for pages 1 … maxPage, starting with fromPage … toPage and one copy. On a
// nonzero result gPrintRange holds the chosen range and copies (at least 1); PageCount is the
// caller's. A dialog that cannot be shown counts as cancelled (0).
int ShowPrintDialog(QWidget *owner, int flags, int fromPage, int toPage, int maxPage);

// Flags of the print dialog for one sheet and for several sheets. Several sheets print every page
// of each, so their dialog offers no page range.
constexpr int kOneSheetFlags = 0x140004;
constexpr int kSeveralSheetsFlags = 0x14000C;

}  // namespace basPrintSet
