#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QString>
#include <functional>

// Every message box of the program goes through one service, so that tests can script the answers.
namespace platform {

// Buttons, icon and default button, combined by addition as in the old message-box style word.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct PromptRequest {
    QString text;
    int style = vbOKOnly;
    QString title;

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    int defaultButtonIndex() const { return (style & 0xF00) >> 8; }
};

class PromptService {
public:
    virtual ~PromptService() = default;
    // Shows the request and returns the MsgBoxResult of the button pressed.
    virtual int show(const PromptRequest &request) = 0;
};

// The installed service; until one is installed, prompts answer as UnscriptedPrompts does.
PromptService &prompts();
void setPromptService(PromptService *service);

// The title used when a prompt gives none (the product title).
QString defaultPromptTitle();
void setDefaultPromptTitle(const QString &title);

int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

// The answer a box gives when closed without a choice: Cancel where there is one, else the last
// button (No, Ignore) or OK.
int dismissAnswer(int style);

// A test double: answers are queued in advance; every request is recorded. A request with no answer
// queued is reported through onUnscripted (a test framework hooks its failure in there) and answered
// as a dismissed box, so nothing ever waits.
class ScriptedPrompts : public PromptService {
public:
    int show(const PromptRequest &request) override;

    void answer(int result) { m_answers.add(result); }
    const QList<PromptRequest> &shown() const { return m_answers.shown(); }
    qsizetype pendingAnswers() const { return m_answers.pending(); }
    void clear() { m_answers.clear(); }

    std::function<void(const PromptRequest &)> onUnscripted;

private:
    ScriptedAnswers<PromptRequest, int> m_answers;
};

// Installs a service for the lifetime of a scope and puts the previous one back.
using ScopedPromptService = ScopedService<PromptService, &prompts, &setPromptService>;

}  // namespace platform
