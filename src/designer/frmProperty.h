#pragma once

#include "designer/PropertyModel.h"

#include <QWidget>

class QPushButton;
namespace platform {
class FlexGrid;
struct GridKey;
}

// The property window: a tool window owned by the main frame that lists the properties of what the
// active design window has selected (or of its sheet) in a grid of key, caption and value, and lets
// the user edit them: a second click on a value, a character typed on a row or F4 opens its editor;
// Return stores the value and leaves the keyboard on the row; leaving the editor any other way (Tab, a
// click on the page, a menu, another window, closing the window) stores it too, before what left it
// acts. A refused value keeps the editor open after its message; left again, it is given up. Tab and
// Shift+Tab go from row to row, the picture row's "..." button standing between its row and the next;
// past the last row or before the first they go on to the window's other fields.
// It floats with a title bar of its own, first beside the design window below the main frame's menus
// and toolbars, then where the user left it (kept in the settings section "Property"); Escape closes
// it and gives the keyboard back to the page.
class frmProperty : public QWidget {
    Q_OBJECT
public:
    explicit frmProperty(QWidget *owner = nullptr);
    ~frmProperty() override;

    // Rebuilds the rows for the selection of the active design window.
    void ShowProperty();
    // Writes a toolbar change into the row keyed id (font name and size and positions as given,
    // bold, italic and underline as "n - caption").
    void ChangePropertyDt(const QString &id, const QString &value);
    // The picture row's "..." button: a picture from a file or the scanner for the selected
    // picture objects.
    void cmdLoad_Click();

    platform::FlexGrid *faProperty() const { return m_grid; }
    QPushButton *cmdLoad() const { return m_load; }
    PropertyModel &model() { return m_model; }
    // The row of a key, -1 when it is not shown.
    int rowOf(const QString &key) const;

    // Places the window as it opens: where the settings keep it, else beside the active design
    // window. Called once, after the first rebuild and before the window is shown.
    void placeOnOpen();

    // Places in screen pixels, the window frame included (outer rectangles). The first place: at the
    // right of the design window (design, its inside without its title bar), inside the workspace
    // (the main frame's area below its menu bar and toolbars) and the screen. Either place is kept
    // clear of the tool windows already open (taken) where there is room.
    static QRect FirstPlace(const QSize &outer, const QRect &design, const QRect &workspace, const QRect &screen,
                            const QList<QRect> &taken = {});
    // A stored place held to the screen and kept off the band of the main frame's menu bar and
    // toolbars (an empty band holds nothing).
    static QRect RestoredPlace(const QRect &stored, const QRect &menuBand, const QRect &screen,
                               const QList<QRect> &taken = {});
    // The width the value column needs for the widest line of these values, in pixels.
    static int ValueColumnWidth(const QFontMetrics &metrics, const QStringList &values);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Shift+Tab from the rows or their "..." button.
    bool focusNextPrevChild(bool next) override;

private:
    // A click: the first on a row selects it, the next opens its editor.
    void CheckReadOnly();
    // A character typed on the grid: the current row's editor opens with it.
    void editOnKey(platform::GridKey *key);
    void rememberCell();
    // Opens the current value cell's editor, or says that the row is read-only; true when open.
    bool openValueEditor();
    void placeLoadButton();
    // The row whose value the "..." button stands in, -1 while it is hidden.
    int loadButtonRow() const;
    // Tab (back: Shift+Tab) from the current row, or from the "..." button, to the next row's value,
    // with the button between its row and the next; false past the last row or before the first.
    bool tabAmongRows(bool back);
    void enterRow(int row, bool back, bool onButton = false);
    void setImeForRow();
    // Caption column as wide as its widest caption, value column as wide as its widest value and at
    // least the rest of the grid.
    void fitColumns();
    // The keyboard goes back to the design window (the window closed).
    void returnKeyboard();

    PropertyModel m_model;
    platform::FlexGrid *m_grid;
    QPushButton *m_load;
    QString mstrOldValue;
    bool mboolEdited = false;
    int m_lastRow = -1;
    int m_lastCol = -1;
    bool m_rebuilding = false;
    int m_valueWidth = 0;
};
