#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace VKPrintDlg {
class PrintDlg;
}

// The print dialog of the print-dialog component: the printer, the pages to print, the number of
// copies and whether copies print as whole sets. OK writes the choice back into the component.
// PD_PAGENUMS in the flags starts on the page range; PD_NOPAGENUMS offers none (every page prints).
class frmPrintDlg : public QDialog {
    Q_OBJECT
public:
    frmPrintDlg(VKPrintDlg::PrintDlg &component, int flags, QWidget *parent = nullptr);

    // True unless the dialog was closed with OK.
    bool Cancel() const { return m_cancel; }

    QComboBox *cboPrinter;
    QLabel *lblPaper;
    QRadioButton *optAll;
    QRadioButton *optPages;
    QSpinBox *txtFrom;
    QSpinBox *txtTo;
    QSpinBox *txtCopies;
    QCheckBox *chkCollate;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void OK();

private:
    void printerChanged();
    void rangeChanged();
    VKPrintDlg::PrintDlg &m_component;
    bool m_cancel = true;
};
