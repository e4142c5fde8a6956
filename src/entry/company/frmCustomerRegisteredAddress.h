#pragma once

#include <QDialog>

#include <array>

struct ZipNo;
class DialogInputs;
class QComboBox;
class QLineEdit;
class QPushButton;

// "登記上の所在地": the company's registered head-office address, where it differs from the actual
// one. Reads gRegisteredAddressData when made; OK writes it back (the company profile that opens it
// has marked the data changed already); キャンセル, Esc and the close box store nothing.
class frmCustomerRegisteredAddress : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomerRegisteredAddress(QWidget *parent = nullptr);

    // The inputs from the record.
    void ShowData();
    // Takes the actual address of the company profile into the inputs (stored only by OK).
    void cmdCopy_Click();
    void cmdSearchAddress_Click();
    void cmdOK_Click();

    std::array<QLineEdit *, 2> txtZipCode;
    QComboBox *cboPrefecture;
    std::array<QLineEdit *, 2> txtAddress;
    QPushButton *cmdCopy;
    QPushButton *cmdSearchAddress;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void showAddress(const ZipNo &zip, const std::array<QString, 3> &address);

    DialogInputs *m_inputs;
};
