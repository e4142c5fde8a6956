#pragma once

#include <QString>
#include <QStringList>

// The program folder: the per-user folder that holds what the program keeps beside itself (layout
// files, masters, the undo snapshot, the toolbar layout). OSTREL_PROGRAM_DIR overrides it.
namespace platform::programFolder {

// With a trailing "/"; created when missing.
QString path();
// A file inside the program folder.
QString file(const QString &name);
// Tests point the folder elsewhere; an empty text goes back to the normal rule.
void setOverride(const QString &folder);

// The read-only folder of files the program ships (OSTREL_RESOURCE_DIR overrides it): the installed
// share/ostrel/program beside the program, else the build tree's collection of them.
QString installedResources();
// Copies every shipped file that the program folder lacks; existing files are never replaced.
// Returns the names copied.
QStringList seed();

// A helper program installed beside this one (the metafile drawing program); "" when none is there. The
// program never looks anywhere else: whatever another folder held would run in its name. Test
// programs, which the build writes elsewhere, name the folder where the build wrote the helpers.
QString companionProgram(const QString &name);
void setCompanionFolderForTests(const QString &folder);

}  // namespace platform::programFolder
