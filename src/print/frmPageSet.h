#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Page setup ("ページ設定"): the paper size, the paper source and the orientation of the print
// dialog component's settings. OK writes them back and sets Edit.
class frmPageSet : public QDialog {
    Q_OBJECT
public:
    explicit frmPageSet(QWidget *parent = nullptr);

    // True when the dialog was closed with OK.
    bool Edit() const { return m_edit; }

    // Fills the lists from the component's settings.
    void FillPaperLists();

    QTabWidget *tabSet;
    QComboBox *cboPapar;
    QComboBox *cboBin;
    QRadioButton *optPortrait;
    QRadioButton *optLandscape;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void OK();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_edit = false;
};
