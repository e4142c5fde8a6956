#include "platform/FileDialogs.h"

#include "platform/Prompts.h"

#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace platform {

namespace {

class UnattendedFileDialogs : public FileDialogService {
public:
    FileDialogResult choose(const FileDialogRequest &request) override
    {
        qWarning("file dialog with no service installed: %s", qPrintable(request.title));
        return {};
    }
};

ServiceSlot<FileDialogService> &slot()
{
    static UnattendedFileDialogs fallback;
    static ServiceSlot<FileDialogService> slot(fallback);
    return slot;
}

}  // namespace

FileDialogService &fileDialogs()
{
    return slot().get();
}

void setFileDialogService(FileDialogService *service)
{
    slot().set(service);
}

FileDialogResult chooseFile(const FileDialogRequest &request)
{
    return fileDialogs().choose(request);
}

QString chooseSavePath(FileDialogRequest request, const std::function<QString(const QString &)> &complete,
                       const std::function<QString(const QString &)> &question, const QString &questionTitle)
{
    request.kind = FileDialogRequest::SaveFile;
    request.overwritePrompt = false;
    for (;;) {
        const FileDialogResult chosen = chooseFile(request);
        if (!chosen.accepted || chosen.path.isEmpty())
            return QString();
        const QString path = complete(chosen.path);
        if (!QFileInfo::exists(path))
            return path;
        if (MsgBox(question(path), vbYesNo + vbExclamation + vbDefaultButton2, questionTitle) == vbYes)
            return path;
        const QFileInfo info(path);
        request.folder = info.absolutePath();
        request.fileName = info.fileName();
    }
}

QString filterFromPipes(const QString &pipes)
{
    const QStringList parts = pipes.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        if (description.endsWith(u'(' + patterns + u')'))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

FileDialogResult ScriptedFileDialogs::choose(const FileDialogRequest &request)
{
    return m_answers.take(request, onUnscripted, {});
}

}  // namespace platform
