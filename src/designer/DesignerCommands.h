#pragma once

// Installs the designer's commands of the main frame: opening design windows, the format toolbar's
// relays, alignment and order, backgrounds, and the property window, move bar and tool dialogs.
namespace designerCommands {

void install();

}  // namespace designerCommands
