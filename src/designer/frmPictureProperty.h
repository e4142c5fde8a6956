#pragma once

#include <QDialog>

class QLineEdit;
class frmDesign;

// The background's settings for the page of the active design window: zoom and margins, and the
// removal of the background.
class frmPictureProperty : public QDialog {
    Q_OBJECT
public:
    explicit frmPictureProperty(frmDesign *design, QWidget *parent = nullptr);

    QLineEdit *txtZoom() const { return m_zoom; }
    QLineEdit *txtMargin(int index) const { return m_margins[index == 0 ? 0 : 1]; }
    // Leaving the boxes: zoom 1 … 200, margins −99.9 … 99.9, shown with one decimal.
    void txtZoom_LostFocus();
    void txtMargin_LostFocus(int index);
    void cmdOK_Click();
    void cmdDelete_Click();

private:
    frmDesign *m_design;
    QLineEdit *m_zoom;
    QLineEdit *m_margins[2];
};
