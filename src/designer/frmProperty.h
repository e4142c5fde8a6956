#pragma once

#include "designer/PropertyModel.h"

#include <QWidget>

class QPushButton;
namespace platform {
class FlexGrid;
}

// The property window: a tool window owned by the main frame that lists the properties of what the
// active design window has selected (or of its sheet) in a grid of key, caption and value, and lets
// the user edit them: a second click on a value, or a key, opens its editor; a refused value keeps
// the editor open. Its place is kept in the settings section "Property".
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

    // Where the window goes for a stored place (twips), kept on the screen area given (pixels).
    static QRect PlaceOnScreen(const QRect &storedTwips, const QRect &screen);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void CheckReadOnly();
    void placeLoadButton();
    void setImeForRow();

    PropertyModel m_model;
    platform::FlexGrid *m_grid;
    QPushButton *m_load;
    QString mstrOldValue;
    bool mboolEdited = false;
    int m_lastRow = -1;
    int m_lastCol = -1;
    bool m_rebuilding = false;
};
