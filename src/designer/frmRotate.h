#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class frmDesign;

// The preview of a scanned image in the scan settings dialogs.
class ScanPreview : public QWidget {
public:
    explicit ScanPreview(QWidget *parent = nullptr);
    void setImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// The settings of a scan placed as a page background: rotation (choices add up, clockwise), automatic
// or typed zoom, and margins. Rotations turn the design window's held image in place.
class frmRotate : public QDialog {
    Q_OBJECT
public:
    frmRotate(frmDesign *design, QWidget *parent = nullptr);

    bool pbCancel() const { return m_cancel; }
    bool pbAutoZoom() const { return m_auto; }
    float psngZoom() const { return m_zoom; }
    int plngMarginX() const { return m_marginX; }
    int plngMarginY() const { return m_marginY; }
    // The rotation chosen so far, in degrees clockwise (0 … 270).
    int totalRotation() const { return m_total; }

    QRadioButton *optAn(int index) const;
    QRadioButton *opt(int index) const;
    QLineEdit *txtZoom() const { return m_zoomBox; }
    QLineEdit *txtMargin(int index) const;
    void cmdOK_Click();
    void cmdCancel_Click();
    void rotate(int degrees);

protected:
    void done(int result) override;

private:
    void applyAuto(bool automatic);

    frmDesign *m_design;
    ScanPreview *m_preview;
    QRadioButton *m_angles[3];
    QRadioButton *m_zoomOptions[2];
    QLabel *m_zoomLabel;
    QLineEdit *m_zoomBox;
    QLineEdit *m_margins[2];
    bool m_cancel = true;
    bool m_auto = true;
    float m_zoom = 100;
    int m_marginX = 0, m_marginY = 0;
    int m_total = 0;
};

// The settings of a scan placed into picture objects: rotation and the picture's scaling.
class frmRotate2 : public QDialog {
    Q_OBJECT
public:
    frmRotate2(frmDesign *design, QWidget *parent = nullptr);

    bool pbCancel() const { return m_cancel; }
    int plngPicZoom() const { return m_picZoom; }
    int totalRotation() const { return m_total; }
    QRadioButton *optAn(int index) const;
    QComboBox *cboZoom() const { return m_zoomList; }
    void cmdOK_Click();
    void rotate(int degrees);

protected:
    void done(int result) override;

private:
    frmDesign *m_design;
    ScanPreview *m_preview;
    QRadioButton *m_angles[3];
    QComboBox *m_zoomList;
    bool m_cancel = true;
    int m_picZoom = 0;
    int m_total = 0;
};

// How a picture object gets its picture: from a file or from the scanner.
class frmSelLoadWay : public QDialog {
    Q_OBJECT
public:
    explicit frmSelLoadWay(QWidget *parent = nullptr);
    bool pbCancel() const { return m_cancel; }
    bool pbSelLoad() const { return m_fromFile; }
    QRadioButton *optFile() const { return m_file; }
    QRadioButton *optScanner() const { return m_scanner; }
    void cmdOK_Click();

private:
    QRadioButton *m_file;
    QRadioButton *m_scanner;
    bool m_cancel = true;
    bool m_fromFile = true;
};
