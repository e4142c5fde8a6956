#pragma once

#include <QDialog>

#include <array>

class DialogInputs;
class QLineEdit;
class QPushButton;

// "その他項目": the ten free items of the company profile. The caller puts the texts in, shows the
// dialog and reads them back; there is no cancel, and the close box ends it like "閉じる(&C)".
class frmCustomerCompanyOther : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomerCompanyOther(QWidget *parent = nullptr);

    // n from 1 to 10: the text of その他n, read back without leading and trailing half-width spaces.
    QString Other(int n) const;
    void setOther(int n, const QString &text);

    std::array<QLineEdit *, 10> txtOther;
    QPushButton *cmdOK;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    DialogInputs *m_inputs;
};
