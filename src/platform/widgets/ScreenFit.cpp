#include "platform/widgets/ScreenFit.h"

#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void centreOnScreen(QWidget &window)
{
    // A window not sized yet takes its size when it is shown; it is placed for the size it would
    // take now, and only the showing holds that size to the screen.
    const bool sized = window.testAttribute(Qt::WA_Resized) || window.isVisible();
    const QSize natural = window.sizeHint().isValid() ? window.sizeHint() : window.size();
    const QMargins frame = frameMargins(window);
    const QSize outer = (sized ? window.size() : natural).grownBy(frame);
    const QRect placed = placement::CentreIn(outer, availableArea(window));
    if (sized)
        place(window, placed, frame);
    else
        window.move(placed.topLeft());
}

}  // namespace platform
