#pragma once

#include "shell/DocumentFormMembers.h"

#include <QString>

// The named members of a design window that the main frame, the property window and the tools call.
// The design window offers the document members above as well; a member it does not override keeps
// its default and the caller ignores the command.
class DesignFormMembers : public DocumentFormMembers {
public:
    // The page shown (1 for a one-page sheet).
    virtual int CurrentPage() const { return 1; }
    virtual void setCurrentPage(int page) {}
    // Zoom in percent (75 … 500).
    virtual void ViewZoom(int percent) {}
    virtual void Refresh() {}
    virtual void SheetMnuSts() {}
    virtual void SaveUndo() {}

    // Labels editable in place.
    virtual bool mbLabelEdit() const { return false; }
    virtual void setMbLabelEdit(bool on) {}
    // The window toolbar's buttons "picview" and "labeledit" mirror the main tools.
    virtual void setToolbarButton(const QString &key, bool pressed) {}

    // True while the window itself fills the font tools; the font relays then do nothing.
    virtual bool mboolDisp() const { return false; }
    virtual void SetTlbFont() {}
    virtual void SetTlbXYWidthHeight() {}
    virtual void ChangePropertyDt(const QString &id, const QString &value) {}

    virtual void fncAlignTop() {}
    virtual void fncAlignBottom() {}
    virtual void fncAlignLeft() {}
    virtual void fncAlignRight() {}
    virtual void fncAlignHeight() {}
    virtual void fncAlignWidth() {}
    // 0 front, any other value back.
    virtual void ChangeZOrder(int order) {}
};
