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

FileDialogService &fallbackService()
{
    static UnattendedFileDialogs fallback;
    return fallback;
}

FileDialogService *&current()
{
    static FileDialogService *service = &fallbackService();
    return service;
}

}  // namespace

FileDialogService &fileDialogs()
{
    return *current();
}

void setFileDialogService(FileDialogService *service)
{
    current() = service ? service : &fallbackService();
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
    m_shown.append(request);
    if (m_answers.isEmpty()) {
        if (onUnscripted)
            onUnscripted(request);
        return {};
    }
    return m_answers.takeFirst();
}

ScopedFileDialogService::ScopedFileDialogService(FileDialogService *service) : m_previous(&fileDialogs())
{
    setFileDialogService(service);
}

ScopedFileDialogService::~ScopedFileDialogService()
{
    setFileDialogService(m_previous);
}

}  // namespace platform
