#include "platform/widgets/ToolWindow.h"

#include "platform/WindowPlacement.h"
#include "platform/widgets/ScreenFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMainWindow>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>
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

void showWithKeyboard(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

QRect firstToolPlace(const QSize &outer, const QRect &anchor, const QRect &workspace, const QRect &screen,
                     const QList<QRect> &taken)
{
    QRect area = workspace.intersected(screen);
    if (area.isEmpty())
        area = screen;
    const QRect within = anchor.intersected(area);
    const QRect beside = within.isEmpty() ? area : within;
    int x = beside.right() + 1;                // right of the anchor, when there is room
    if (x + outer.width() - 1 > area.right())
        x = beside.left() - outer.width();     // else left of it
    if (x < area.left())
        x = beside.right() + 1 - outer.width();  // else over its right edge
    return placement::ClearOf(QRect(QPoint(x, beside.top()), outer), taken, area);
}

QList<QRect> openToolPlaces(const QWidget *owner, const QWidget *except)
{
    QList<QRect> places;
    if (!owner)
        return places;
    for (const QWidget *w : owner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != except && w->isWindow() && w->windowType() == Qt::Tool && w->isVisible())
            places << w->frameGeometry();
    return places;
}

void placeBeside(QWidget &window, const QWidget *anchor, const QWidget *frame)
{
    QRect workspace;
    if (const auto *main = qobject_cast<const QMainWindow *>(frame); main && main->centralWidget()) {
        const QWidget *area = main->centralWidget();
        workspace = QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }
    const QRect screen = frame ? availableArea(*frame) : availableArea(window);
    const QRect near = anchor ? QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()) : workspace;
    const QSize inner = window.size().isValid() && window.testAttribute(Qt::WA_Resized) ? window.size()
                                                                                         : window.sizeHint();
    const QRect place =
        firstToolPlace(inner.grownBy(toolFrameGuess), near, workspace, screen, openToolPlaces(frame, &window));
    window.move(place.topLeft());
}

void returnFocus(QWidget *control)
{
    if (!control || !control->isVisible())
        return;
    control->window()->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

namespace {

class ReturnPresser : public QObject {
public:
    explicit ReturnPresser(QAbstractButton *button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton *m_button;
};

}  // namespace

void pressWithReturn(QAbstractButton *button)
{
    button->installEventFilter(new ReturnPresser(button));
}

void pressEveryButtonWithReturn(QWidget *window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        pressWithReturn(button);
}

namespace {

// Remembers the frame's control that last had the keyboard, and gives the keyboard back to it when the
// frame, active again, would hand it to its menu bar, or when the menu bar lets the keyboard go and
// keeps it: the bar gives it back to the control it took it from, and keeps it where that control has
// gone since (a cell's editor closed while a menu was open). Arrows and typing then reach nothing, and
// Tab leaves the window. The control's nearest container still there takes it instead.
class MenuBarKeyboardGuard : public QObject {
public:
    // Its name, by which the frame's guard is found (it declares no class of its own to Qt).
    static constexpr const char *kName = "MenuBarKeyboardGuard";

    MenuBarKeyboardGuard(QMainWindow &frame, QWidget &bar) : QObject(&frame), m_frame(&frame), m_bar(&bar)
    {
        setObjectName(QLatin1String(kName));
        bar.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now || now->window() != m_frame || qobject_cast<QMenuBar *>(now))
                return;
            m_last.clear();
            for (QWidget *w = now; w && w != m_frame; w = w->parentWidget())
                m_last.append(w);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            // Seen once the bar has dealt with the key (Escape, Alt released).
            QTimer::singleShot(0, this, [this] {
                auto *bar = qobject_cast<QMenuBar *>(m_bar.data());
                if (bar && bar->hasFocus() && !bar->activeAction() && !QApplication::activePopupWidget())
                    giveBack(Qt::MenuBarFocusReason);
            });
            return false;
        }
        if (event->type() != QEvent::FocusIn ||
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
            return false;
        // The same reason as the window's own return: the control is as it was left.
        return giveBack(Qt::ActiveWindowFocusReason);
    }

public:
    // The control the keyboard goes back to: the last one, or its nearest container still there.
    QWidget *returnsTo() const
    {
        for (const QPointer<QWidget> &w : m_last) {
            if (!w)
                continue;
            if (w->window() != m_frame)
                return nullptr;
            if (!w->isVisible() || !w->isEnabled() || (w->focusPolicy() == Qt::NoFocus && w != m_last.front()))
                continue;
            return w;
        }
        return nullptr;
    }

private:
    bool giveBack(Qt::FocusReason reason)
    {
        QWidget *w = returnsTo();
        if (w)
            w->setFocus(reason);
        return w;
    }

    QMainWindow *m_frame;
    QPointer<QWidget> m_bar;
    // The control and the containers it sits in, the control first.
    QList<QPointer<QWidget>> m_last;
};

}  // namespace

void keepKeyboardOffMenuBar(QMainWindow &frame)
{
    if (QWidget *bar = frame.menuWidget())
        new MenuBarKeyboardGuard(frame, *bar);
}

QWidget *keyboardAfterMenuBar(QMainWindow &frame)
{
    QObject *guard = frame.findChild<QObject *>(QLatin1String(MenuBarKeyboardGuard::kName), Qt::FindDirectChildrenOnly);
    return guard ? static_cast<const MenuBarKeyboardGuard *>(guard)->returnsTo() : nullptr;
}

namespace {

// The application's style, with the menu bar's current title drawn pressed while the bar has the
// keyboard.
class MenuBarMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem marked = *item;
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void markMenuBarKeyboard(QMainWindow &frame)
{
    QWidget *bar = frame.menuWidget();
    if (!bar)
        return;
    auto *style = new MenuBarMarkStyle(QStyleFactory::create(bar->style()->name()));
    style->setParent(bar);
    bar->setStyle(style);
}

}  // namespace platform
