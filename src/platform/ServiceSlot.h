#pragma once

#include <QList>
#include <functional>

// The replaceable services of the platform layer (prompts, file and colour choosers, modal dialogs,
// the scanner, the printer list) each keep the one installed in a slot, so that tests can put a
// scripted double in its place.
namespace platform {

// The service installed, or the built-in fallback while none is.
template <class Service>
class ServiceSlot {
public:
    explicit ServiceSlot(Service &fallback) : m_fallback(&fallback), m_current(&fallback) {}
    ServiceSlot(const ServiceSlot &) = delete;
    ServiceSlot &operator=(const ServiceSlot &) = delete;

    Service &get() const { return *m_current; }
    // nullptr puts the fallback back.
    void set(Service *service) { m_current = service ? service : m_fallback; }

private:
    Service *m_fallback;
    Service *m_current;
};

// Installs a service for the lifetime of a scope and puts the previous one back.
template <class Service, Service &(*Get)(), void (*Set)(Service *)>
class ScopedService {
public:
    explicit ScopedService(Service *service) : m_previous(&Get()) { Set(service); }
    ~ScopedService() { Set(m_previous); }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

private:
    Service *m_previous;
};

// The answers of a scripted test double: queued in advance and handed out in order, with every
// request recorded. A request with no answer queued is reported through onUnscripted (a test
// framework hooks its failure in there) and gets the given answer, so nothing ever waits.
template <class Request, class Answer>
class ScriptedAnswers {
public:
    void add(Answer answer) { m_answers.append(std::move(answer)); }
    Answer take(const Request &request, const std::function<void(const Request &)> &onUnscripted,
                Answer unanswered)
    {
        m_shown.append(request);
        if (m_answers.isEmpty()) {
            if (onUnscripted)
                onUnscripted(request);
            return unanswered;
        }
        return m_answers.takeFirst();
    }

    const QList<Request> &shown() const { return m_shown; }
    qsizetype pending() const { return m_answers.size(); }
    void clear()
    {
        m_answers.clear();
        m_shown.clear();
    }

private:
    QList<Answer> m_answers;
    QList<Request> m_shown;
};

}  // namespace platform
