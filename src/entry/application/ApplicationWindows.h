#pragma once

// The entry windows of the application forms: registers each with the document-window table.
namespace ApplicationWindows {

void install();

}  // namespace ApplicationWindows
