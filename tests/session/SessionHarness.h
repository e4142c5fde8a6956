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

// The answers queued for one kind of question, in order.
template <class Request, class Answer>
class ExpectedAnswers {
public:
    // what: the text, class or title the answer is for (also shown in failures).
    void add(QString what, std::function<bool(const Request &)> matches, Answer answer)
    {
        m_queued.append({std::move(what), std::move(matches), std::move(answer)});
    }
    // The answer for the request, when it is the one expected next; otherwise a failure (kind
    // names the sort of question, asked the request as the user sees it) and nothing.
    std::optional<Answer> take(const Request &request, const char *kind, const QString &asked, const QString &step);
    // End of a step: each answer left is a failure, and is dropped.
    void expectAllUsed(const char *kind, const QString &step);
    bool isEmpty() const { return m_queued.isEmpty(); }

private:
    struct Entry {
        QString what;
        std::function<bool(const Request &)> matches;
        Answer answer;
    };
    QList<Entry> m_queued;
};

// Message boxes: the answer is for the next box whose text holds the given text.
class Prompts : public platform::PromptService {
public:
    explicit Prompts(const QString &step) : m_step(step) {}
    void expect(const QString &text, int button);
    int show(const platform::PromptRequest &request) override;
    void expectAllUsed() { m_answers.expectAllUsed("question", m_step); }
    bool pending() const { return !m_answers.isEmpty(); }

    // Every box shown, in order.
    QList<platform::PromptRequest> shown;

private:
    const QString &m_step;
    ExpectedAnswers<platform::PromptRequest, int> m_answers;
};

// Modal dialogs: the script is for the next dialog of the given class.
class Modals : public platform::ModalRunner {
public:
    explicit Modals(const QString &step) : m_step(step) {}
    void on(const char *className, platform::ModalScript script);
    int run(QDialog &dialog) override;
    void expectAllUsed() { m_scripts.expectAllUsed("dialog", m_step); }
    bool pending() const { return !m_scripts.isEmpty(); }

    // The class names of the dialogs shown, in order.
    QStringList shown;

private:
    const QString &m_step;
    ExpectedAnswers<QString, platform::ModalScript> m_scripts;
};

// File choosers: the path is chosen in the next chooser whose title holds the given text.
class Files : public platform::FileDialogService {
public:
    explicit Files(const QString &step) : m_step(step) {}
    void answer(const QString &title, const QString &path);
    platform::FileDialogResult choose(const platform::FileDialogRequest &request) override;
    void expectAllUsed() { m_answers.expectAllUsed("file chooser", m_step); }
    bool pending() const { return !m_answers.isEmpty(); }

    QList<platform::FileDialogRequest> shown;

private:
    const QString &m_step;
    ExpectedAnswers<platform::FileDialogRequest, QString> m_answers;
};

// The three services and the step they are in, installed for the harness's lifetime.
class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    // Ends the step under way (see endStep) and starts the named one.
    void step(const QString &name);
    // Every answer queued in the step under way has been used.
    void endStep();
    const QString &currentStep() const { return m_step; }

private:
    QString m_step;

public:
    Prompts prompts{m_step};
    Modals modals{m_step};
    Files files{m_step};

private:
    platform::ScopedPromptService m_installPrompts{&prompts};
    platform::ScopedModalRunner m_installModals{&modals};
    platform::ScopedFileDialogService m_installFiles{&files};
};

}  // namespace sessionHarness
