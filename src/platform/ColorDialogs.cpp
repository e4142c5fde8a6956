#include "platform/ColorDialogs.h"

#include <QtGlobal>

namespace platform {

namespace {

class UnattendedColorDialogs : public ColorDialogService {
public:
    ColorDialogResult choose(const ColorDialogRequest &request) override
    {
        qWarning("colour dialog with no service installed: %s", qPrintable(request.title));
        return {};
    }
};

ColorDialogService &fallbackService()
{
    static UnattendedColorDialogs fallback;
    return fallback;
}

ColorDialogService *&current()
{
    static ColorDialogService *service = &fallbackService();
    return service;
}

}  // namespace

ColorDialogService &colorDialogs() { return *current(); }

void setColorDialogService(ColorDialogService *service) { current() = service ? service : &fallbackService(); }

ColorDialogResult chooseColor(const ColorDialogRequest &request) { return colorDialogs().choose(request); }

ColorDialogResult ScriptedColorDialogs::choose(const ColorDialogRequest &request)
{
    m_shown.append(request);
    if (m_answers.isEmpty()) {
        if (onUnscripted)
            onUnscripted(request);
        return {};
    }
    return m_answers.takeFirst();
}

ScopedColorDialogService::ScopedColorDialogService(ColorDialogService *service) : m_previous(&colorDialogs())
{
    setColorDialogService(service);
}

ScopedColorDialogService::~ScopedColorDialogService() { setColorDialogService(m_previous); }

}  // namespace platform
