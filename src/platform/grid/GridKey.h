#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>
#include <Qt>

namespace platform {

// A key a grid reports before it acts on it; a handler that consumes it stops the grid's own handling.
struct GridKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;  // keyPress: the typed text; a handler may replace it
    bool consumed = false;
    bool endedEdit = false;  // the key ended an edit in the cell editor and comes on to the grid
};

// Delete and Ctrl+X, C, V, A: the editing keys a grid answers itself (and reports to its window), ahead
// of the main frame's menu commands bound to the same keys.
inline bool isGridEditingKey(const QKeyEvent &e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() == Qt::Key_Delete)
        return mods == Qt::NoModifier;
    return mods == Qt::ControlModifier &&
           (e.key() == Qt::Key_X || e.key() == Qt::Key_C || e.key() == Qt::Key_V || e.key() == Qt::Key_A);
}

// The platform's paste key (Ctrl+V, and Shift+Insert where the platform has it) as a grid reports it.
inline bool isPasteKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key)));
    return QKeySequence::keyBindings(QKeySequence::Paste).contains(pressed);
}

// A grid's event(): takes the shortcut override of an editing key, so that the key comes to the grid
// as a key press instead of to the menu command; true when it did.
inline bool claimGridEditingKey(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !isGridEditingKey(*static_cast<QKeyEvent *>(event)))
        return false;
    event->accept();
    return true;
}

}  // namespace platform
