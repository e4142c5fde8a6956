#pragma once

#include <QDialog>

#include <array>

class DialogInputs;
class QLineEdit;
class QPushButton;

// "フリガナ入力": the readings of the head-office address. The caller sets the address shown and the
// two readings, shows the dialog and reads the readings back; there is no cancel, and the close box
// ends it like "閉じる(&C)".
class frmAddrFurigana : public QDialog {
    Q_OBJECT
public:
    explicit frmAddrFurigana(QWidget *parent = nullptr);

    void setSyozai(const QString &address);
    // Read back without leading and trailing half-width spaces.
    QString Kana1() const;
    QString Kana2() const;
    void setKana1(const QString &text);
    void setKana2(const QString &text);

    QLineEdit *txtSyozaiti;
    std::array<QLineEdit *, 2> txtKana;
    QPushButton *cmdOK;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    DialogInputs *m_inputs;
};
