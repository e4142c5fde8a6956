#pragma once

#include <QWidget>

namespace platform {

// Whether the keyboard is in editor (or a widget inside it) as far as its window goes: the window's
// own focus widget, which it keeps while another window is active. A cell editor hidden while it
// has it would hand it to the next field of the window, so a grid takes it back first.
inline bool holdsKeyboard(const QWidget *editor)
{
    const QWidget *focus = editor ? editor->window()->focusWidget() : nullptr;
    return focus && editor->isAncestorOf(focus);
}

}  // namespace platform
