#pragma once

// The staff roster's part of the frame: its document window (DocumentIndex 10).
namespace RosterWindows {

void install();

}  // namespace RosterWindows
