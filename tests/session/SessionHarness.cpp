/*
 * Implements the three scripted services of the session harness. Each one records what the program
 * shows, then hands out the next queued answer only if that entry's matcher accepts the request;
 * otherwise it reports a non-fatal gtest failure and answers as if the box were closed. Prompts
 * match by text containment, modals by exact class name and file choosers by title containment.
 * Harness::step empties every queue before it switches the step name that failure messages quote.
 */
#include "SessionHarness.h"

#include "support/WindowActivation.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace sessionHarness {

namespace {

// An empty step name adds nothing, so a failure outside any step reads like "unexpected question:
// ...".
std::string inStep(const QString &step)
{
    return step.isEmpty() ? std::string() : " in step \"" + step.toStdString() + "\"";
}

}  // namespace

template <class Request, class Answer>
std::optional<Answer> ExpectedAnswers<Request, Answer>::take(const Request &request, const QString &asked)
{
    // Only the head of the queue is tried, so a later entry never answers out of order, and a
    // mismatch leaves the head queued, to fail again at step end.
    if (!m_queued.isEmpty() && m_queued.first().matches(request))
        return m_queued.takeFirst().answer;
    ADD_FAILURE() << "unexpected " << m_kind << inStep(m_step) << ": " << asked.toStdString()
                  << (m_queued.isEmpty() ? std::string(" (nothing was expected)")
                                         : "; the next answer is for: " + m_queued.first().what.toStdString());
    return std::nullopt;
}

template <class Request, class Answer>
void ExpectedAnswers<Request, Answer>::expectAllUsed()
{
    for (const Entry &left : m_queued)
        ADD_FAILURE() << "answer left over" << inStep(m_step) << " for the " << m_kind << ": "
                      << left.what.toStdString();
    m_queued.clear();
}

void Prompts::expect(const QString &text, int button)
{
    // The text is captured by value so the matcher outlives the caller's string; "保存しますか" matches
    // "変更を保存しますか？".
    add(text, [text](const platform::PromptRequest &r) { return r.text.contains(text); }, button);
}

int Prompts::show(const platform::PromptRequest &request)
{
    shown << request;
    // The box is a window of its own, as the program's message service shows it: while it is open it
    // has the keyboard, and when it closes the window active before it gets the keyboard back as the
    // service gives it back. A box the program moves the keyboard to after the answer meets it so.
    platform::ActiveWindowKept kept(platform::dialogOwner());
    QDialog box(platform::dialogOwner());
    box.setWindowTitle(request.title);
    box.show();
    testsupport::activateWindow(&box);
    // Without a matching entry the box gets its style's dismiss answer; for a Yes/No box the tests
    // expect vbNo.
    const int answer = take(request, request.text).value_or(platform::dismissAnswer(request.style));
    box.hide();
    return answer;
}

void Modals::on(const char *className, platform::ModalScript script)
{
    const QString name = QString::fromLatin1(className);
    add(name, [name](const QString &shownClass) { return shownClass == name; }, std::move(script));
}

int Modals::run(QDialog &dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    shown << name;
    if (std::optional<platform::ModalScript> script = take(name, name))
        return (*script)(dialog);
    // An unscripted dialog is rejected without running any script, so the caller sees Rejected.
    dialog.reject();
    return int(QDialog::Rejected);
}

void Files::answer(const QString &title, const QString &path)
{
    add(title, [title](const platform::FileDialogRequest &r) { return r.title.contains(title); }, path);
}

platform::FileDialogResult Files::choose(const platform::FileDialogRequest &request)
{
    shown << request;
    if (onShown)
        onShown(request);
    // A null path, as queued by cancel, uses up its entry but returns the default, unaccepted
    // result.
    if (std::optional<QString> path = take(request, request.title); path && !path->isNull())
        return {true, *path, request.filterIndex};
    return {};
}

void Harness::step(const QString &name)
{
    // Checking before m_step changes makes leftovers fail under the name of the step they were
    // queued in.
    endStep();
    m_step = name;
}

void Harness::endStep()
{
    prompts.expectAllUsed();
    modals.expectAllUsed();
    files.expectAllUsed();
}

// The template members are defined in this file, so each use in the harness needs an explicit
// instantiation here.
template class ExpectedAnswers<platform::PromptRequest, int>;
template class ExpectedAnswers<QString, platform::ModalScript>;
template class ExpectedAnswers<platform::FileDialogRequest, QString>;

}  // namespace sessionHarness
