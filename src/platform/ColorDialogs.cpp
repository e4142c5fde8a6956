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

ServiceSlot<ColorDialogService> &slot()
{
    static UnattendedColorDialogs fallback;
    static ServiceSlot<ColorDialogService> slot(fallback);
    return slot;
}

}  // namespace

ColorDialogService &colorDialogs() { return slot().get(); }

void setColorDialogService(ColorDialogService *service) { slot().set(service); }

ColorDialogResult chooseColor(const ColorDialogRequest &request) { return colorDialogs().choose(request); }

ColorDialogResult ScriptedColorDialogs::choose(const ColorDialogRequest &request)
{
    return m_answers.take(request, onUnscripted, {});
}

}  // namespace platform
