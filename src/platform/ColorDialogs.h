#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <functional>

// The colour chooser goes through one service, like the file choosers, so tests can script it.
namespace platform {

struct ColorDialogRequest {
    QString title;
    QRgb initial = 0xFFFFFFFF;
};

struct ColorDialogResult {
    bool accepted = false;  // false: the user cancelled
    QRgb color = 0xFFFFFFFF;
};

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    virtual ColorDialogResult choose(const ColorDialogRequest &request) = 0;
};

ColorDialogService &colorDialogs();
void setColorDialogService(ColorDialogService *service);

ColorDialogResult chooseColor(const ColorDialogRequest &request);

// Test double: queued results, recorded requests; an unscripted request is reported and cancelled.
class ScriptedColorDialogs : public ColorDialogService {
public:
    ColorDialogResult choose(const ColorDialogRequest &request) override;

    void answer(QRgb color) { m_answers.add({true, color}); }
    void cancel() { m_answers.add({false, 0xFFFFFFFF}); }
    const QList<ColorDialogRequest> &shown() const { return m_answers.shown(); }

    std::function<void(const ColorDialogRequest &)> onUnscripted;

private:
    ScriptedAnswers<ColorDialogRequest, ColorDialogResult> m_answers;
};

using ScopedColorDialogService = ScopedService<ColorDialogService, &colorDialogs, &setColorDialogService>;

}  // namespace platform
