#include "shell/VKSHBF.h"

#include "platform/FileDialogs.h"

namespace VKSHBF {

QString CSHBF::Show(QWidget *owner) const
{
    Q_UNUSED(owner);
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Folder;
    request.title = Title;
    QString start = Path;
    start.replace(QLatin1Char('\\'), QLatin1Char('/'));
    request.folder = start;
    const platform::FileDialogResult result = platform::chooseFile(request);
    return result.accepted ? result.path : QString();
}

}  // namespace VKSHBF
