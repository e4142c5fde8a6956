#pragma once

#include "platform/picture/PictureLoader.h"

#include <QDialog>

class QPushButton;

// Waiting for a picture's conversion as the user sees it: a busy pointer at once and, when the
// conversion takes longer than a moment, a small window that says so, with a button (and Esc) to
// give up; it closes by itself when the picture has come. Conversions of page backgrounds that run
// beside the program show the busy pointer while they last.
namespace platform {

class frmPictureWait : public QDialog {
    Q_OBJECT
public:
    explicit frmPictureWait(QWidget *parent = nullptr);
    QPushButton *cmdCancel() const { return m_cancel; }

private:
    QPushButton *m_cancel;
};

class WidgetPictureWait : public pictures::PictureWait {
public:
    // quietMilliseconds: how long the pointer alone says that the program is busy.
    explicit WidgetPictureWait(int quietMilliseconds = 1000) : m_quiet(quietMilliseconds) {}
    bool wait(pictures::Conversion &conversion) override;

private:
    int m_quiet;
};

// Installs the widget wait and the busy pointer of background conversions.
void installPictureWait();

}  // namespace platform
