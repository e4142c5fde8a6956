#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

// The one table of the main frame's tools. Every menu item, toolbar button, box and pop-up entry is a
// tool named by its id; the menus, the toolbars and the pop-up menus are all built from this table, and
// the dispatcher and the menu modes look tools up by the same id.
namespace mdlTools {

enum class ToolKind { Button, StateButton, ComboBox, EditBox, Menu };

// No mode mask: the tool is enabled only by the window that owns it.
constexpr int NoMask = -1;

struct ToolDef {
    QString id;
    QString caption;
    QString statusText;  // status-bar description
    int mask = NoMask;   // ToolModeMask
    ToolKind kind = ToolKind::Button;
    QString category;
    QStringList list;  // entries of a combo box
    QString text;      // initial text of a box
    QString tip;       // tool-tip; empty: the caption without its accelerator
    QString icon;      // picture name; empty: the tool has none
    QString group;     // state buttons of one group: pressing one releases the others
    QKeySequence shortcut;
};

// Every tool, menus and submenu heads included, in table order.
const QList<ToolDef> &tools();
// nullptr when no tool has the id.
const ToolDef *find(const QString &id);

// The items of a menu, submenu or pop-up, in order; "-" marks a separator.
QStringList menuItems(const QString &menuId);
// The menus of the menu bar, left to right.
QStringList menuBar();
// The three pop-up menus.
QStringList popupMenus();

struct ToolbarDef {
    QString name;
    QStringList items;  // tool ids, "-" for a separator
};
// The seven toolbars in the order of their items IDM_MNUTLB0 … IDM_MNUTLB6.
const QList<ToolbarDef> &toolbars();

// The caption without its accelerator mark and trailing dots: "開く(&O)..." → "開く".
QString plainCaption(const QString &caption);

}  // namespace mdlTools
