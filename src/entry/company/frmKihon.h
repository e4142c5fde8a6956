#pragma once

#include "entry/company/KihonProfile.h"
#include "shell/DocumentFormMembers.h"

#include <QDialog>

#include <map>

class DialogInputs;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReadingLineEdit;

// "会社情報": the applicant company's basic information, entered once for every document. The dialog
// edits copies and stores them on OK (the registered-address button stores them at once, since that
// dialog can copy the address typed here); キャンセル and the close box store nothing more. From it the
// permit, registered-address, address-reading, other-items, municipality and job-title dialogs open.
class frmKihon : public QDialog, public DocumentFormMembers {
    Q_OBJECT
public:
    explicit frmKihon(QWidget *parent = nullptr);

    // The prefecture list and the job titles; each combo keeps its text.
    bool InitComboList() override;
    // Records → inputs.
    void ShowKihonData();
    // Inputs → records; marks the data changed when a value differs from the stored one.
    void SaveKihonData();
    bool ChangeSize() override;

    // The inputs as values, the working copies and the kept fields included.
    KihonProfile::Values values() const;

    void cmdOK_Click();
    void cmdShowKyokaInfoDlg_Click();
    void cmdShoMst_Click();
    void cmdSearchAddress_Click();
    void cmdInputRegisteredAddress_Click();
    void cmdFurigana_Click();
    void cmdSelectAddress_Click();
    void cmdCopyTELNo_Click();
    void cmdOther_Click();
    // The date dialog on the 申請日 box.
    void txtKihon4_DblClick();

    ReadingLineEdit *txtCorpName;
    ReadingLineEdit *txtApfName;
    ReadingLineEdit *txtChName;
    // The text boxes by their numbers: 4 申請日, 8-9 郵便番号, 10-11 所在地, 12 会社名のフリガナ, 14 市区町村
    // コード, 15 主たる営業所の所在地, 16-21 電話・FAX, 28 部課名, 29 担当者のフリガナ, 31-36 担当者の電話・FAX,
    // 37 E-Mail, 38-40 その他１-３, 41 代表者のフリガナ.
    std::map<int, QLineEdit *> txtKihon;
    QComboBox *cboInp0;  // prefecture
    QComboBox *cboInp1;  // representative's title
    QLabel *lblCityName;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdShowKyokaInfoDlg;
    QPushButton *cmdShoMst;
    QPushButton *cmdSearchAddress;
    QPushButton *cmdInputRegisteredAddress;
    QPushButton *cmdFurigana;
    QPushButton *cmdSelectAddress;
    QPushButton *cmdCopyTELNo;
    QPushButton *cmdOther;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addBox(int index, int typingLimit, int imeMode);
    void refreshCityName();
    void setCombo(QComboBox *combo, const QString &text);

    DialogInputs *m_inputs;
    // What the dialog keeps without showing: the second representative, the permit date, and the
    // working copies of the readings and その他４-１０.
    KihonProfile::Values m_kept;
};
