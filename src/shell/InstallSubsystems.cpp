#include "shell/FrameCommands.h"
#include "shell/ShellWindows.h"

#include "data/MasterCommands.h"
#include "entry/company/CompanyCommands.h"
#include "import/ImportCommands.h"

#include "entry/application/ApplicationWindows.h"

#include "print/mdlPrintCommands.h"

#include "data/DataFileCommandSet.h"
#include "layout/LayoutFileCommandSet.h"
#include "entry/roster/RosterWindows.h"
#include "designer/DesignerCommands.h"
#include "sheets/SpreadCommands.h"

namespace frameCommands {

// Each subsystem with windows adds its installer here: it sets its command set and registers its
// document windows with mdlControlform. Tests that need the real windows call this too.
void installSubsystems()
{
    masterCommands::install();
    ShellWindows::install();
    printCommands::install();
    ApplicationWindows::install();
    importCommands::install();
    installDataFileCommands();
    installLayoutFileCommands();
    companyCommands::install();
    RosterWindows::install();
    designerCommands::install();
    spreadCommands::install();
}

}  // namespace frameCommands
