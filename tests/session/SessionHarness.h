#pragma once

#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The scripted user of the session test. Each step says what it expects to be asked, in order, and
// how the user answers: every answer is tied to the question (message text, dialog class, chooser
// title) it is meant for. A question that is not the one expected next is a failure and gets the
// answer of a box closed without a choice; an answer still queued when its step ends is a failure
// too, and is dropped there, so that it can never answer a question of a later step.
namespace sessionHarness {

// The answers queued for one kind of question (kind: "question", "dialog", ...), in order, in the
// step under way.
template <class Request, class Answer>
class ExpectedAnswers {
public:
    ExpectedAnswers(const QString &step, const char *kind) : m_step(step), m_kind(kind) {}

    // End of a step: each answer left is a failure, and is dropped.
    void expectAllUsed();
    bool pending() const { return !m_queued.isEmpty(); }

protected:
    // what: the text, class or title the answer is for (also shown in failures).
    void add(QString what, std::function<bool(const Request &)> matches, Answer answer)
    {
        m_queued.append({std::move(what), std::move(matches), std::move(answer)});
    }
    // The answer for the request, when it is the one expected next; otherwise a failure (asked is
    // the request as the user sees it) and nothing.
    std::optional<Answer> take(const Request &request, const QString &asked);

private:
    struct Entry {
        QString what;
        std::function<bool(const Request &)> matches;
        Answer answer;
    };
    const QString &m_step;
    const char *m_kind;
    QList<Entry> m_queued;
};

// Message boxes: the answer is for the next box whose text holds the given text.
class Prompts : public platform::PromptService, public ExpectedAnswers<platform::PromptRequest, int> {
public:
    explicit Prompts(const QString &step) : ExpectedAnswers(step, "question") {}
    void expect(const QString &text, int button);
    int show(const platform::PromptRequest &request) override;

    // Every box shown, in order.
    QList<platform::PromptRequest> shown;
};

// Modal dialogs: the script is for the next dialog of the given class.
class Modals : public platform::ModalRunner, public ExpectedAnswers<QString, platform::ModalScript> {
public:
    explicit Modals(const QString &step) : ExpectedAnswers(step, "dialog") {}
    void on(const char *className, platform::ModalScript script);
    int run(QDialog &dialog) override;

    // The class names of the dialogs shown, in order.
    QStringList shown;
};

// File choosers: the path is chosen in the next chooser whose title holds the given text.
class Files : public platform::FileDialogService, public ExpectedAnswers<platform::FileDialogRequest, QString> {
public:
    explicit Files(const QString &step) : ExpectedAnswers(step, "file chooser") {}
    void answer(const QString &title, const QString &path);
    // The next chooser whose title holds the given text is closed with キャンセル.
    void cancel(const QString &title) { answer(title, QString()); }
    platform::FileDialogResult choose(const platform::FileDialogRequest &request) override;

    QList<platform::FileDialogRequest> shown;
    // Looks at the screen as each chooser opens, before it is answered.
    std::function<void(const platform::FileDialogRequest &)> onShown;
};

// The three services and the step they are in, installed for the harness's lifetime.
class Harness {
    QString m_step;  // first: the services below keep a reference to it

public:
    // Ends the step under way (see endStep) and starts the named one.
    void step(const QString &name);
    // Every answer queued in the step under way has been used; those left fail and are dropped.
    void endStep();

    Prompts prompts{m_step};
    Modals modals{m_step};
    Files files{m_step};

private:
    platform::ScopedPromptService m_installPrompts{&prompts};
    platform::ScopedModalRunner m_installModals{&modals};
    platform::ScopedFileDialogService m_installFiles{&files};
};

}  // namespace sessionHarness
