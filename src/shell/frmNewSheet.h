#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "ｼｰﾄの作成": a name for a new sheet, then 挿入 (before the navigator's selected sheet) or 追加 (at
// the end). gDialogResult tells the caller what happened: 0 cancelled, 1 inserted, 2 added.
class frmNewSheet : public QDialog {
    Q_OBJECT
public:
    explicit frmNewSheet(QWidget *parent = nullptr);

    // Where 挿入 puts the new sheet: before this 1-based position.
    int insertPosition = 1;

    QLabel *lblMsg;
    QLabel *lblName;
    QLineEdit *txt;
    QPushButton *cmdAdd;
    QPushButton *cmdInsert;
    QPushButton *cmdCancel;

    // The step of 挿入 (insert true) and 追加: the sheet is made, or a message says why not and the
    // dialog stays open.
    void Commit(bool insert);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
