#pragma once

// The shell's own windows beside the frame: the document navigator and the options dialog. Installs
// their command sets (frameCommands::navigator(), frameCommands::shell()).
namespace ShellWindows {

void install();

}  // namespace ShellWindows
