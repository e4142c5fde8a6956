#include "platform/widgets/ToolWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Watches the window for an Escape that none of its controls took.
class EscapeCloser : public QObject {
public:
    explicit EscapeCloser(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const bool hadKeyboard = m_window->isActiveWindow();
        QPointer<QWidget> owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
        m_window->close();
        if (hadKeyboard && owner && owner->isVisible())
            owner->activateWindow();
        return true;
    }

private:
    QWidget *m_window;
};

}  // namespace

void closeOnEscape(QWidget *window)
{
    if (window)
        new EscapeCloser(window);
}

void returnFocus(QWidget *control)
{
    if (!control || !control->isVisible())
        return;
    control->window()->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
