#pragma once

#include "sheets/SpreadFileDialog.h"

class QPushButton;

// 都道府県特殊入力データの保存: the name to save the sheet under in the sheet folder, with the folder's
// sheet files beside it. The caller reads BtnType and SaveFileName (always ending in ".spr") after it
// closed.
class frmSpreadSaveDlg : public SpreadFileDialog {
    Q_OBJECT
public:
    enum Button : qint16 { Cancel = 0, Save = 1, Browse = 3 };

    explicit frmSpreadSaveDlg(QWidget *parent = nullptr);

    qint16 BtnType() const { return m_btnType; }
    QString SaveFileName() const { return m_saveFileName; }

    QLabel *lblMessage;
    QLabel *lblFileName;
    QLineEdit *txtFileName;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QPushButton *cmdBrowse;

    void cmdSave_Click();

private:
    qint16 m_btnType = Cancel;
    QString m_saveFileName;
};
