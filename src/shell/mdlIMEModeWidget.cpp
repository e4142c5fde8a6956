#include "shell/mdlIMEModeWidget.h"

#include "shell/mdlIMEMode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace mdlIMEMode {

void SetIMEMode(QWidget *field, int mode)
{
    const std::optional<ImeSetting> setting = SettingFor(mode);
    if (!field || !setting)
        return;
    field->setAttribute(Qt::WA_InputMethodEnabled, setting->enabled);
    if (setting->setsHints)
        field->setInputMethodHints(setting->hints);
    // A focused field tells the input method at once, not at its next focus change.
    if (field->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

}  // namespace mdlIMEMode
