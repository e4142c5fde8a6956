#pragma once

#include "designer/EasyTable.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace frmEasySpr {

// The easy-table dialog: rows and columns, cells referring to the special-input sheet from a
// top-left cell, and fixed row height and column width. OK keeps it open with a message while a value
// is refused.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr);

    QLineEdit *txt(int index) const { return m_counts[index == 0 ? 0 : 1]; }
    QCheckBox *chk(int index) const { return m_options[index == 0 ? 0 : 1]; }
    QLineEdit *txtSansho() const { return m_reference; }
    QLineEdit *txtRow() const { return m_rowHeight; }
    QLineEdit *txtCol() const { return m_colWidth; }
    void cmdOK_Click();
    // The answer, read after the dialog closed.
    Result result() const { return m_result; }

private:
    void showOption(int index, bool on);

    QLineEdit *m_counts[2];
    QCheckBox *m_options[2];
    QLabel *m_referenceLabel;
    QLabel *m_referenceHint;
    QLineEdit *m_reference;
    QLabel *m_sizeLabels[4];
    QLineEdit *m_rowHeight;
    QLineEdit *m_colWidth;
    Result m_result;
};

}  // namespace frmEasySpr
