#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting other programs and opening documents. Arguments always go to the program as a list;
// nothing is ever passed through a command shell.
namespace basShell {

// The old shell-open result codes: above 32 is success.
enum ShellResult : int {
    SE_ERR_FNF = 2,
    SE_ERR_PNF = 3,
    SE_ERR_ACCESSDENIED = 5,
    SE_ERR_OOM = 8,
    SE_ERR_NOASSOC = 31,
    ShellOpenSucceeded = 42,
};

// Opens a file with the program the desktop associates with it, or starts it when it is an
// executable program (with parameters, in directory when one is given). 0 when the path does not
// exist (no message even with showError); else the result code, shown through ShowShellError when
// showError is true.
int ShellOpen(const QString &file, const QStringList &parameters = QStringList(),
              const QString &directory = QString(), bool showError = false);

// The message for a failed shell open, in a warning box titled "システム"; nothing for other codes.
void ShowShellError(int code);
// The text of that message; empty for codes without one.
QString ShellErrorText(int code);

// Runs a program in its own folder and waits until it ends. setOwnerEnabled (when given) disables
// the owner window meanwhile and enables it again afterwards. False when the program does not exist
// or cannot be started.
bool RunAndWait(const QString &program, const std::function<void(bool)> &setOwnerEnabled = {});

// Replaces the desktop's document opener (tests).
void SetDocumentOpener(std::function<bool(const QString &path)> opener);

}  // namespace basShell
