#pragma once

#include "shell/OptionSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "オプション": the settings record, each sheet's print offset and two-up printing, the default
// layout file (copied into the program folder on request) and the captions of user-named items, on
// six pages. Values change in memory only (the settings are written at shutdown), except
// Options\CompareKihon, written at once.
class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(QWidget *parent = nullptr);

    // OK and Apply: copies every page into the settings, the layout and the records.
    bool ApplyOptions();
    // Leaving a box (or Enter in it).
    void ApplyMoveStep(int index);
    void ApplySheetMargin(int index);
    void ApplySecondPageOffset(int index);
    // The sheet chosen in cboSheetName is shown.
    void SelectSheet(int index);
    // A click on chkPrtMode.
    void PrtModeClicked();
    void ChangeName();
    void ChooseDefaultLayout();
    // 0: the data folder, 1: the layout-file folder.
    void ChooseFolder(int index);
    void DrawOffsetPreview();
    void Help();

    // The working copies.
    const OptionSettings::WorkingCopy &working() const { return m_working; }

    QTabWidget *tabOpt;
    QWidget *fraTabPage[6];
    // 全般
    QCheckBox *chkEasySpr;
    QCheckBox *chkDblClick;
    QCheckBox *chkStartUp;
    QCheckBox *chkNashiMode;
    QCheckBox *chkSaveMsg;
    QCheckBox *chkShowSelEachPrintDlg;
    QCheckBox *chkKihonSansyoCheck;
    // 印刷種類
    QGroupBox *fraPrtType;
    QRadioButton *optPrtType[4];
    QCheckBox *chkAutoZoom;
    QCheckBox *chkPrtBack;
    // 印刷位置
    QLabel *lblSheetName;
    QComboBox *cboSheetName;
    QGroupBox *fraMargin;
    QLineEdit *txtMargin[2];
    QFrame *picBack;
    QFrame *picSheet;
    QFrame *shCenter;
    QFrame *shAfterMove;
    QCheckBox *chkPrtMode;
    QGroupBox *fraPrtPosi;
    QLineEdit *txtPrtPosi[2];
    // デザイン
    QGroupBox *fraCtrlMove;
    QLineEdit *txtCtrlMove[3];
    // データの場所
    QLabel *lblDefault[2];
    QLabel *lblDefaultStyle;
    QPushButton *cmdChange[3];
    QCheckBox *chkOpenDlg;
    QCheckBox *chkSaveDlg;
    QCheckBox *chkOpenDlgStyle;
    QCheckBox *chkSaveDlgStyle;
    QCheckBox *chkUseDefStyle;
    // 編集
    QComboBox *cboKoumoku[4];
    QLineEdit *txtKoumoku[4];
    QPushButton *cmdChangeName;

    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdApply;
    QPushButton *cmdHelp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPages();
    void FillOptionControls();
    void ArrangeOptionPages();
    void PageChanged(int index);
    // The next (1) or the previous (-1) page, with the keyboard in it.
    void TurnPage(int step);
    // The box being edited keeps its typed value when OK or Apply comes before it is left.
    void CommitFocusedBox();
    OptionSettings::SheetPrint *selectedSheet();

    OptionSettings::WorkingCopy m_working;
    int m_page = 0;
};
