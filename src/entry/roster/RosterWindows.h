#pragma once

// The change notices' and the staff roster's part of the frame: their document windows (DocumentIndex 8,
// 9 and 10) and the roster's editors and code pickers.
namespace RosterWindows {

void install();

}  // namespace RosterWindows
