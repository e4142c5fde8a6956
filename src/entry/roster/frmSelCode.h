#pragma once

#include <QDialog>

class CodeCheckList;
class DocumentFormMembers;
class QLabel;
class QPushButton;

// 実務経験者担当業種コード選択: the work-type picker, the 28 construction work types as check boxes.
// In list mode (the staff roster) OK stores up to two ticked types into the roster's active row, in
// code order, and clears the slots left; in single mode (the single-person editor) OK only hides the
// dialog and the caller reads the ticks.
class frmSelCode : public QDialog {
    Q_OBJECT
public:
    explicit frmSelCode(QWidget *parent = nullptr);

    void setSingleForm(bool single) { m_singleForm = single; }
    bool SingleForm() const { return m_singleForm; }
    bool pbCancel() const { return m_cancel; }
    // Ticks work type i (0-27, code i + 1).
    void CodeChk(int i);
    bool GyosyuCode(int i) const;
    QList<bool> Ticks() const;
    void setCallbackTarget(DocumentFormMembers *target) { m_target = target; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QLabel *lblInfo;
    CodeCheckList *lstCode;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_singleForm = false;
    bool m_cancel = false;
    DocumentFormMembers *m_target = nullptr;
};
