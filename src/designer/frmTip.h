#pragma once

#include <QDialog>

class QCheckBox;

// The hint shown before an easy table is drawn; its check box decides whether it shows again.
class frmTip : public QDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget *parent = nullptr);
    QCheckBox *chkTips() const { return m_show; }
    // OK: the check box into gAppOptions.EasySprflg.
    void cmdOK_Click();

private:
    QCheckBox *m_show;
};
