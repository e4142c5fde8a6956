#include "shell/FrameCommands.h"

#include "data/MasterCommands.h"
#include "sheets/SpreadCommands.h"

namespace frameCommands {

// Each subsystem with windows adds its installer here: it sets its command set and registers its
// document windows with mdlControlform. Tests that need the real windows call this too.
void installSubsystems()
{
    masterCommands::install();
    spreadCommands::install();
}

}  // namespace frameCommands
