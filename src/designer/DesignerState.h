#pragma once

#include "designer/DesignObject.h"
#include "print/wrappers/dwRECT.h"

#include <QString>
#include <vector>

// A tool of the main frame to enable (true) or disable (false); tools a result does not name keep
// their state.
struct ToolState {
    QString id;
    bool enabled = false;
    bool operator==(const ToolState &) const = default;
};

// A message a designer command asks its window to show: an exclamation box unless stop is set,
// titled with title or, when that is empty, the program's title.
struct DesignNotice {
    QString text;
    QString title;
    bool stop = false;
    bool operator==(const DesignNotice &) const = default;
};

// What a designer command did, for the window to show: the messages in order, the tools to switch,
// and what to refresh. The command has already changed the model and set gDesignChanged.
struct DesignOutcome {
    QList<DesignNotice> notices;
    QList<ToolState> tools;
    bool changed = false;          // the layout was changed (gDesignChanged is set)
    bool repaint = false;          // the window must repaint
    bool refreshProperty = false;  // the property window is rebuilt when shown
    bool pagesChanged = false;     // the page count may differ: the window re-reads its page status
    bool sizeChanged = false;      // the paper changed: the window resizes its surface

    void notice(const QString &text, const QString &title = QString(), bool stop = false)
    {
        notices.append({text, title, stop});
    }
    void tool(const QString &id, bool enabled) { tools.append({id, enabled}); }
    void add(const DesignOutcome &other);
    // The state of a tool the outcome switches, or -1 when it leaves it.
    int toolState(const QString &id) const;
};

// The designer's process-wide state, shared by every design window.
class DesignerState {
public:
    // Insert tool: 0 the pointer, 1 … 8 the PrintStyleKind a drag from empty space draws.
    int gInsertTool = 0;
    // The next drag builds an easy table.
    bool gEasyTableMode = false;
    // Objects cannot be moved by dragging (a press only selects).
    bool gLockControl = true;
    // The easy table's options: cells referring to the special-input sheet, fixed row and column sizes.
    bool gEasyTableUseData = false;
    bool gEasyTableFixSize = false;

    // The reference object of the selection, the one the property window shows, and its kind.
    DesignObject gSelSource;
    int gSelKind = 0;

    // The clipboard: the copied objects themselves (a paste copies them as they are then) and the
    // selection rectangle they were copied from.
    std::vector<DesignObject> gCopyControls;
    dwRECT gCopyRect;

    // Whether the undo command is offered (a snapshot was taken and not yet restored).
    bool undoOffered = false;
    // The selection when the snapshot was taken, to select again what the undo brings back: the
    // sheet and design page, and positions in that page's objectsOf order (the reference -1 when it
    // was not on the page).
    struct UndoSelection {
        QString sheet;
        int page = 0;
        std::vector<int> selected;
        int reference = -1;
    };
    UndoSelection undoSelection;

    // Forgets the selection reference and the clipboard (a new layout was loaded, for tests).
    void reset();
};

DesignerState &gDesigner();

// How many objects of one kind a page may hold: the layout file counts them in 16 bits.
constexpr int kMaxObjectsPerKind = 32767;
