#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// "印刷する提出先の選択": a sheet that prints the addressee prints once per checked submission
// destination, or once with the addressee as entered.
class frmSelectReceiver : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectReceiver(QWidget *parent = nullptr);

    void setSheetName(const QString &name);
    // True for the batch over the destination list (the default).
    bool MultiPrt() const;

    QLabel *lblSheetName;
    QPushButton *cmdTeiList;
    QRadioButton *optMulti;
    QRadioButton *optSingle;
    QLabel *lblConfirm;
    QPushButton *cmdOK;

    // The "※ご確認下さい" note.
    void ShowConfirmNote();

    // There is no cancel: Esc and the close box choose as OK does.
    void reject() override { accept(); }
};
