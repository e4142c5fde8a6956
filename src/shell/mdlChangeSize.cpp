#include "shell/mdlChangeSize.h"

#include "shell/DesignFormMembers.h"
#include "shell/DocumentFormMembers.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QGuiApplication>
#include <QScreen>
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
    const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

bool isNormal(const QWidget *form)
{
    return !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

}  // namespace

void ApplyTextZoom()
{
    gTextZoomFactor = gTextZoomState == 1 ? ZoomStep : gTextZoomState == 2 ? 1.0 / ZoomStep : 1.0;
    QList<QWidget *> forms = mdlControlform::LoadedForms();
    if (QWidget *menu = mdlControlform::MenuForm(); menu && !forms.contains(menu))
        forms.prepend(menu);
    for (QWidget *form : forms) {
        if (dynamic_cast<DesignFormMembers *>(form))
            continue;
        if (auto *members = dynamic_cast<DocumentFormMembers *>(form))
            members->ChangeSize();
    }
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
    const QRect area = screenArea(form);
    QPoint pos = form->pos();
    if (pos.x() < 0)
        pos.setX(0);
    else if (pos.x() + form->width() > area.width())
        pos.setX(area.width() - form->width());
    if (pos.y() < 0)
        pos.setY(0);
    else if (pos.y() + form->height() > area.height())
        pos.setY(area.height() - form->height());
    form->move(pos);
    form->resize(qMin(form->width(), area.width()), qMin(form->height(), area.height()));
}

}  // namespace mdlChangeSize
