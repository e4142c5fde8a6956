#pragma once

#include "sheets/SpreadFileDialog.h"

class QPushButton;

// 都道府県特殊入力データファイルを開く: the sheet files of the sheet folder, with buttons for a new sheet,
// deleting a file, another folder, the common chooser and the import from a disk. The caller reads
// BtnType and SelFileName after it closed.
class frmSpreadOpenDlg : public SpreadFileDialog {
    Q_OBJECT
public:
    enum Button : qint16 { Cancel = 0, Open = 1, New = 2, Browse = 3 };

    explicit frmSpreadOpenDlg(QWidget *parent = nullptr);

    qint16 BtnType() const { return m_btnType; }
    // The chosen file's name, without its folder.
    QString SelFileName() const { return m_selFileName; }

    QLabel *lblMessage;
    QPushButton *cmdOpen;
    QPushButton *cmdCancel;
    QPushButton *cmdNew;
    QPushButton *cmdDelete;
    QPushButton *cmdBrowse;
    QPushButton *cmdImport;

    void cmdOpen_Click();
    void cmdDelete_Click();
    void cmdImport_Click();

protected:
    void listChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(Button button);

    qint16 m_btnType = Cancel;
    QString m_selFileName;
};
