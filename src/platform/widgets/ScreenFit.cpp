#include "platform/widgets/ScreenFit.h"

#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace platform {

namespace {

// The size the window opens with: what it was given, else what showing it would give it.
void settleSize(QWidget &window)
{
    if (!window.testAttribute(Qt::WA_Resized) && !window.isVisible())
        window.adjustSize();
}

// The desktop's frame around the window (title bar, borders), known once the window is shown.
QMargins frameMargins(const QWidget &window)
{
    if (!window.isVisible())
        return {};
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void place(QWidget &window, const QRect &outer, const QMargins &frame)
{
    const QRect inner = outer.marginsRemoved(frame);
    if (inner != window.geometry())
        window.setGeometry(inner);
}

// Where the menu bar of the main window that owns a window ends, on the screen; the lowest int when
// the window has no such owner.
int belowOwnersMenuBar(const QWidget &window)
{
    const QWidget *parent = window.parentWidget();
    const auto *owner = parent ? qobject_cast<const QMainWindow *>(parent->window()) : nullptr;
    const auto *bar = owner ? qobject_cast<const QMenuBar *>(owner->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible())
        return std::numeric_limits<int>::min();
    return bar->mapToGlobal(QPoint(0, bar->height())).y();
}

}  // namespace

QRect availableArea(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen && window.parentWidget())
        screen = window.parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

void fitToScreen(QWidget &window)
{
    settleSize(window);
    const QMargins frame = frameMargins(window);
    const QRect outer = window.geometry().marginsAdded(frame);
    const QRect fitted = placement::FitInto(outer, availableArea(window));
    // A window not moved yet is placed by the system (a dialog over its owner); only its size is held.
    if (!window.testAttribute(Qt::WA_Moved) && !window.isVisible()) {
        if (fitted.size() != outer.size())
            window.resize(fitted.marginsRemoved(frame).size());
        return;
    }
    if (fitted != outer)
        place(window, fitted, frame);
}

void keepOffMenuBar(QWidget &window)
{
    if (window.testAttribute(Qt::WA_Moved) || window.isVisible())
        return;
    const int below = belowOwnersMenuBar(window);
    if (below == std::numeric_limits<int>::min())
        return;
    settleSize(window);
    const QWidget *owner = window.parentWidget()->window();
    // The dialog's frame is not known before it is shown; the desktop draws its owner's alike.
    QRect outer(QPoint(), window.size().grownBy(frameMargins(*owner)));
    outer.moveCenter(owner->frameGeometry().center());
    if (outer.top() >= below)
        return;
    QRect area = availableArea(window);
    area.setTop(std::max(area.top(), below));
    if (outer.height() > area.height())
        return;
    outer.moveTop(below);
    window.move(placement::FitInto(outer, area).topLeft());
}

void centreOnScreen(QWidget &window)
{
    // A window not sized yet takes its size when it is shown; it is placed for the size it would
    // take now, and only the showing holds that size to the screen.
    const bool sized = window.testAttribute(Qt::WA_Resized) || window.isVisible();
    const QSize natural = window.sizeHint().isValid() ? window.sizeHint() : window.size();
    const QMargins frame = frameMargins(window);
    const QSize outer = (sized ? window.size() : natural).grownBy(frame);
    // Below the menu bar of the main window, where the window fits there.
    QRect area = availableArea(window);
    if (const int below = belowOwnersMenuBar(window); below > area.top() && area.bottom() + 1 - below >= outer.height())
        area.setTop(below);
    const QRect placed = placement::CentreIn(outer, area);
    if (sized)
        place(window, placed, frame);
    else
        window.move(placed.topLeft());
}

}  // namespace platform
