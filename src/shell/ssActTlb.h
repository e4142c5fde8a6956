#pragma once

#include "shell/mdlTools.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

// The main frame's toolbar control: every tool of mdlTools exists once and is shown in the menu bar,
// on the toolbars and in the pop-up menus; a tool shares its state wherever it appears. A click on any
// of them is reported as toolClick with the tool's id.
class ssActTlb : public QObject {
    Q_OBJECT
public:
    // Category of the window-list entries at the end of the Window menu.
    static QString windowListCategory();

    explicit ssActTlb(QMainWindow *frame);

    bool exists(const QString &id) const;
    QStringList ids() const;

    QAction *action(const QString &id) const;
    QMenu *menu(const QString &id) const;
    QComboBox *combo(const QString &id) const;
    QLineEdit *edit(const QString &id) const;

    bool isEnabled(const QString &id) const;
    void setEnabled(const QString &id, bool enabled);
    // 0 or 1 for state buttons; pressing a tool of a group releases the others of its group.
    int state(const QString &id) const;
    void setState(const QString &id, int state);
    QString caption(const QString &id) const;
    void setCaption(const QString &id, const QString &caption);
    void setStatusText(const QString &id, const QString &text);
    QString category(const QString &id) const;
    // The tool's tag: its ToolModeMask (mdlTools::NoMask when it has none).
    int tag(const QString &id) const;
    void setTag(const QString &id, int tag);
    // Shows the alternate picture of a tool that has one (the text-zoom tool's shrinking face).
    void setAlternatePicture(const QString &id, bool alternate);

    QList<QToolBar *> toolbars() const { return m_toolbars; }
    QToolBar *toolbar(const QString &name) const;
    void removeFromToolbar(const QString &toolbarName, const QString &id);

    // A state button with the window's caption at the end of the Window menu, below a separator.
    void addWindowListItem(const QString &caption);
    // Ticks the entry of the window with this caption (the active one) and no other.
    void tickWindowListItem(const QString &caption);
    // Removes a tool made at run time (a window-list entry); a missing id is ignored.
    void removeTool(const QString &id);

    // Opens a pop-up menu (IDM_MNUPOPUP1 … 3) at a screen position.
    void showPopup(const QString &id, const QPoint &globalPos);

    // Captions shown beside the pictures (IDM_MNUVIEWTLBC) or pictures only. Once the setting has been
    // used, the standard toolbar keeps its captions either way.
    void setCaptionsShown(bool shown);
    bool captionsShown() const { return m_captionsShown; }
    void setStandardCaptions(bool shown);
    bool standardCaptions() const { return m_standardCaptions; }

    // The toolbar layout file: positions, visibility, caption display. A file that cannot be read
    // leaves the toolbars as they are.
    bool saveLayout(const QString &path) const;
    bool restoreLayout(const QString &path);

signals:
    void toolClick(const QString &id);

private:
    struct Tool {
        mdlTools::ToolDef def;
        QAction *action = nullptr;
        QMenu *menu = nullptr;
        QWidget *widget = nullptr;
        int tag = mdlTools::NoMask;
        bool alternate = false;
    };

    Tool *tool(const QString &id);
    const Tool *tool(const QString &id) const;
    void buildActions();
    void buildMenus();
    void buildToolbars();
    void fillMenu(QMenu *menu, const QString &menuId);
    void applyCaption(Tool &t);

    QMainWindow *m_frame;
    QHash<QString, Tool> m_tools;
    QStringList m_order;
    QList<QToolBar *> m_toolbars;
    bool m_captionsShown = false;
    bool m_standardCaptions = false;
};
