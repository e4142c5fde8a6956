#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// How often to look for a newer version: a list of intervals, OK and Cancel.
class frmUpdateInterval : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdateInterval(QWidget *parent = nullptr);

    // Replaces the explanatory text above the list.
    void setDiscliption(const QString &text);
    // True unless OK was pressed.
    bool CancelFlag() const { return m_cancel; }

    QLabel *lblDiscliption;
    QLabel *lblInterval;
    QComboBox *cboInterval;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void OK();
    bool m_cancel = true;
};

// The dialog shown modally with its design text (start-up, after the check question was cancelled).
void ShowUpdateIntervalDialog();
