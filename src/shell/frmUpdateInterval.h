#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class LineBreakLabel;
}

// How often to look for a newer version: a list of intervals, OK and Cancel.
class frmUpdateInterval : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdateInterval(QWidget *parent = nullptr);

    // Replaces the explanatory text above the list.
    void setDiscliption(const QString &text);
    // True unless OK was pressed.
    bool CancelFlag() const { return m_cancel; }

    platform::LineBreakLabel *lblDiscliption;
    QLabel *lblInterval;
    QComboBox *cboInterval;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void OK();
    // The dialog's size for its text: at least MinWidth wide, the text in lines of TextWidth.
    void FitSize();
    static constexpr int MinWidth = 380;
    static constexpr int TextWidth = 320;
    bool m_cancel = true;
};

// The dialog shown modally with its design text (start-up, after the check question was cancelled).
void ShowUpdateIntervalDialog();
