#pragma once

#include "data/NoticeDialog.h"

// The one-time notice after a layout file was opened: the data file remembers the layout once it is
// saved.
class frmTipsStyle : public NoticeDialog {
    Q_OBJECT
public:
    explicit frmTipsStyle(QWidget *parent = nullptr);

    // 1 when "今後、このメッセージを表示しない" is checked, else 0.
    int InvisibleMessage() const;

    QCheckBox *&chkInvisibleMessage = chkBox;
};
