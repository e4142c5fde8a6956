#include "shell/FrameCommands.h"
#include "shell/ShellWindows.h"

#include "data/MasterCommands.h"

#include "print/mdlPrintCommands.h"

namespace frameCommands {

// Each subsystem with windows adds its installer here: it sets its command set and registers its
// document windows with mdlControlform. Tests that need the real windows call this too.
void installSubsystems()
{
    masterCommands::install();
    ShellWindows::install();
    printCommands::install();
}

}  // namespace frameCommands
