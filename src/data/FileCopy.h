#pragma once

#include "shell/MdlErrTrap.h"

#include <QString>

// Copying and deleting the user's files from the program's file dialogs.
namespace FileCopy {

// Copies from to to through a complete new file that replaces an existing one only once it is
// written, so a failed copy leaves the target as it was. The error of the failure (none on success).
MdlErrTrap::ErrorInfo Copy(const QString &from, const QString &to);

// Deletes the file; the error when it is still there.
MdlErrTrap::ErrorInfo Remove(const QString &path);

}  // namespace FileCopy
