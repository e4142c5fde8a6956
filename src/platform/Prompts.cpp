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

PromptService &fallbackService()
{
    static UnattendedPrompts fallback;
    return fallback;
}

PromptService *&current()
{
    static PromptService *service = &fallbackService();
    return service;
}

QString &titleStore()
{
    static QString title = QStringLiteral("Ostrel");
    return title;
}

}  // namespace

PromptService &prompts()
{
    return *current();
}

void setPromptService(PromptService *service)
{
    current() = service ? service : &fallbackService();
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
    m_shown.append(request);
    if (m_answers.isEmpty()) {
        if (onUnscripted)
            onUnscripted(request);
        return dismissAnswer(request.style);
    }
    return m_answers.takeFirst();
}

ScopedPromptService::ScopedPromptService(PromptService *service) : m_previous(&prompts())
{
    setPromptService(service);
}

ScopedPromptService::~ScopedPromptService()
{
    setPromptService(m_previous);
}

}  // namespace platform
