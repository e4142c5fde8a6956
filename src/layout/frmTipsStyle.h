#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The one-time notice after a layout file was opened: the data file remembers the layout once it is
// saved.
class frmTipsStyle : public QDialog {
    Q_OBJECT
public:
    explicit frmTipsStyle(QWidget *parent = nullptr);

    // 1 when "今後、このメッセージを表示しない" is checked, else 0.
    int InvisibleMessage() const;

    QLabel *imgInfo;
    QLabel *lblMessage;
    QCheckBox *chkInvisibleMessage;
    QPushButton *cmdOK;
};
