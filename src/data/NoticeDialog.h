#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// A notice with the information picture, its text, a box that switches it off for good, and OK
// (default button; Esc and the close box do the same).
class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    NoticeDialog(const QString &caption, const QString &text, const QString &boxText, QWidget *parent);

    QLabel *imgInfo;
    QLabel *lblMessage;
    QCheckBox *chkBox;
    QPushButton *cmdOK;
};
