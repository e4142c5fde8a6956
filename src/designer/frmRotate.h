#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLayout;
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

// What both scan settings dialogs have: the text, the rotation frame whose choices add up (each turns
// the design window's held image clockwise in place), the preview and OK and キャンセル. The body
// between the rotation frame and the preview is the dialog's own.
class ScanSettingsDialog : public QDialog {
    Q_OBJECT
public:
    bool pbCancel() const { return m_cancel; }
    // The rotation chosen so far, in degrees clockwise (0 … 270).
    int totalRotation() const { return m_total; }
    QRadioButton *optAn(int index) const;
    void rotate(int degrees);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    ScanSettingsDialog(frmDesign *design, const QString &objectName, const QString &text, QWidget *parent);
    // Lays out the dialog with the dialog's own controls under the rotation frame.
    void build(QLayout *body);

    frmDesign *m_design;
    bool m_cancel = true;

private:
    QString m_text;
    ScanPreview *m_preview = nullptr;
    QRadioButton *m_angles[3] = {nullptr, nullptr, nullptr};
    int m_total = 0;
};

// The settings of a scan placed as a page background: rotation, automatic or typed zoom, and margins.
class frmRotate : public ScanSettingsDialog {
    Q_OBJECT
public:
    frmRotate(frmDesign *design, QWidget *parent = nullptr);

    bool pbAutoZoom() const { return m_auto; }
    float psngZoom() const { return m_zoom; }
    int plngMarginX() const { return m_marginX; }
    int plngMarginY() const { return m_marginY; }
    QRadioButton *opt(int index) const;
    QLineEdit *txtZoom() const { return m_zoomBox; }
    QLineEdit *txtMargin(int index) const;

protected:
    void done(int result) override;

private:
    void applyAuto(bool automatic);

    QRadioButton *m_zoomOptions[2];
    QLabel *m_zoomLabel;
    QLineEdit *m_zoomBox;
    QLineEdit *m_margins[2];
    bool m_auto = true;
    float m_zoom = 100;
    int m_marginX = 0, m_marginY = 0;
};

// The settings of a scan placed into picture objects: rotation and the picture's scaling.
class frmRotate2 : public ScanSettingsDialog {
    Q_OBJECT
public:
    frmRotate2(frmDesign *design, QWidget *parent = nullptr);
    int plngPicZoom() const { return m_picZoom; }
    QComboBox *cboZoom() const { return m_zoomList; }

protected:
    void done(int result) override;

private:
    QComboBox *m_zoomList;
    int m_picZoom = 0;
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
