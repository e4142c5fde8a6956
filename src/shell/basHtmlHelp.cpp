#include "shell/basHtmlHelp.h"

#include "shell/MdlMainHelpers.h"
#include "shell/basFileExist.h"
#include "shell/basShell.h"

namespace basHtmlHelp {

QString HelpPage(int contextId)
{
    const QString name = contextId <= 0 ? QStringLiteral("mokuji.htm") : QString::number(contextId) + QStringLiteral(".htm");
    return MdlMain::GetAppPath() + QStringLiteral("help/") + name;
}

void ShowHelpContents(const QString &)
{
    const QString page = HelpPage(0);
    if (basFileExist::FileExists(page))
        basShell::ShellOpen(page);
}

void ShowHelpTopic(int contextId, const QString &helpFile)
{
    if (contextId <= 0) {
        ShowHelpContents(helpFile);
        return;
    }
    const QString page = HelpPage(contextId);
    if (basFileExist::FileExists(page))
        basShell::ShellOpen(page);
}

}  // namespace basHtmlHelp
