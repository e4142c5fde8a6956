#include "shell/mdlChangeSize.h"

#include "platform/WindowPlacement.h"
#include "platform/widgets/ScreenFit.h"
#include "shell/DesignFormMembers.h"
#include "shell/DocumentFormMembers.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cmath>

long gTextZoomState = 0;
double gTextZoomFactor = 1.0;

namespace mdlChangeSize {
namespace {

QRect screenArea(const QWidget *form)
{
    // A child window of the main frame stays within the frame's client area.
    if (!form->isWindow() && form->parentWidget())
        return form->parentWidget()->rect();
    return platform::availableArea(*form);
}

bool isNormal(const QWidget *form)
{
    return !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

}  // namespace

void ApplyTextZoom()
{
    gTextZoomFactor = gTextZoomState == 1 ? ZoomStep : gTextZoomState == 2 ? 1.0 / ZoomStep : 1.0;
    // The windows lay their pages out again hidden, and hiding takes the keyboard from the box the user
    // was typing in; it goes back there afterwards.
    const QPointer<QWidget> typing = QApplication::focusWidget();
    QList<QWidget *> forms = mdlControlform::LoadedForms();
    if (QWidget *menu = mdlControlform::MenuForm(); menu && !forms.contains(menu))
        forms.prepend(menu);
    for (QWidget *form : forms) {
        if (dynamic_cast<DesignFormMembers *>(form))
            continue;
        if (auto *members = dynamic_cast<DocumentFormMembers *>(form))
            members->ChangeSize();
    }
    if (typing && typing->isVisible() && typing->isEnabled() && QApplication::focusWidget() != typing)
        typing->setFocus(Qt::OtherFocusReason);
}

void ScaleForm(QWidget *form)
{
    if (!form)
        return;
    QFont f = form->font();
    const qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
    f.setPointSizeF(size * gTextZoomFactor);
    form->setFont(f);
    QWidget *frame = form->parentWidget() && form->parentWidget()->inherits("QMdiSubWindow") ? form->parentWidget()
                                                                                             : form;
    if (isNormal(frame)) {
        frame->resize(int(std::lround(frame->width() * gTextZoomFactor)),
                      int(std::lround(frame->height() * gTextZoomFactor)));
    }
    const QRect area = screenArea(frame);
    frame->resize(qMin(frame->width(), area.width()), qMin(frame->height(), area.height()));
}

void KeepFormOnScreen(QWidget *form)
{
    if (!form || !isNormal(form))
        return;
    if (form->isWindow())
        platform::fitToScreen(*form);
    else
        form->setGeometry(platform::placement::FitInto(form->geometry(), screenArea(form)));
}

}  // namespace mdlChangeSize
