#include "platform/FileDialogs.h"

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
