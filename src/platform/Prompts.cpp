/*
 * Keeps the one installed PromptService in a slot whose fallback logs the text and returns the
 * dismissed answer, so a prompt with no service installed never waits. MsgBox fills in the default
 * title when none is given and passes the request to whatever prompts() returns.
 */
#include "platform/Prompts.h"

#include <QtGlobal>

namespace platform {

namespace {

class UnattendedPrompts : public PromptService {
public:
    int show(const PromptRequest &request) override
    {
        qWarning("prompt with no service installed: %s", qPrintable(request.text));
        return dismissAnswer(request.style);
    }
};

ServiceSlot<PromptService> &slot()
{
    static UnattendedPrompts fallback;
    static ServiceSlot<PromptService> slot(fallback);
    return slot;
}

QString &titleStore()
{
    static QString title = QStringLiteral("Ostrel");
    return title;
}

}  // namespace

PromptService &prompts()
{
    return slot().get();
}

void setPromptService(PromptService *service)
{
    slot().set(service);
}

QString defaultPromptTitle()
{
    return titleStore();
}

void setDefaultPromptTitle(const QString &title)
{
    titleStore() = title;
}

int MsgBox(const QString &text, int style, const QString &title)
{
    PromptRequest request{text, style, title.isEmpty() ? defaultPromptTitle() : title};
    return prompts().show(request);
}

int dismissAnswer(int style)
{
    // Only the low four bits, the button set, decide: vbYesNo + vbQuestion = 36, and 36 & 0x0F = 4
    // gives vbNo. vbOKOnly and unknown sets give vbOK.
    switch (style & 0x0F) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbYesNo:
        return vbNo;
    case vbAbortRetryIgnore:
        return vbIgnore;
    default:
        return vbOK;
    }
}

int ScriptedPrompts::show(const PromptRequest &request)
{
    // The request is recorded even when no answer is queued; a missing answer goes to onUnscripted
    // and gets the dismissed answer.
    return m_answers.take(request, onUnscripted, dismissAnswer(request.style));
}

}  // namespace platform
