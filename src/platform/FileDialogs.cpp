#include "platform/FileDialogs.h"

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
