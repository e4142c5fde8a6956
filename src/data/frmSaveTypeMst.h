#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// 保存形式の選択: how the staff-list export writes names, split into family and given name (the
// default) or joined with a blank.
class frmSaveTypeMst : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveTypeMst(QWidget *parent = nullptr);

    // True once OK was pressed.
    bool OKClick() const { return m_okClick; }
    // The split form was chosen (read after OK).
    bool SepName() const { return m_sepName; }

    QLabel *lblMessage;
    QRadioButton *optSep;
    QRadioButton *optJoin;
    QLabel *lblNote;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void OK();

    bool m_okClick = false;
    bool m_sepName = true;
};
