#pragma once

#include "data/NoticeDialog.h"

// The notice that a file was saved, with a box that switches it off for good.
class frmSaveMessage : public NoticeDialog {
    Q_OBJECT
public:
    explicit frmSaveMessage(QWidget *parent = nullptr);

    // The notice text; without one the window speaks of the special-input sheet.
    void setLabelCaption(const QString &text);

    // Shows the notice modally with text, unless the setting SaveMessage has switched it off. The
    // data-file, layout-file and special-input sheet commands call this after a save.
    static void ShowNotice(const QString &text);

    QCheckBox *&chkHide = chkBox;
};
