#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// 都道府県特殊入力の書式設定: the sheet's rows and columns and the direction Enter moves in. The values
// apply to the current sheet at once and are kept as the size of every new sheet. gDialogResult tells
// the caller: -1 nothing applied, 1 applied, 2 applied with OK.
class frmSpreadOption : public QDialog {
    Q_OBJECT
public:
    explicit frmSpreadOption(QWidget *parent = nullptr);

    QTabWidget *tabOpt;
    QWidget *fraTabPage0;
    QGroupBox *fraSize;
    QLabel *lblRows;
    QLabel *lblCols;
    QLineEdit *txtRowCol[2];  // 0 rows, 1 columns
    QLabel *lblEnter;
    QRadioButton *optEnter[2];  // 0 right, 1 down
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdApply;

    // The boxes and options from gSpreadSize.
    void ShowValues();
    // A size box's number held to 1..32767 rows or 1..256 columns, written back as a number.
    void NormalizeSizeBox(int index);
    // The values applied to the sheet and kept in the settings; false when the user kept the sheet
    // as it was or a box holds no number.
    bool ApplyValues();

    void cmdOK_Click();
    void cmdApply_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
