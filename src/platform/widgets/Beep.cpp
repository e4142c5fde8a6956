#include "platform/widgets/Beep.h"

#include <QApplication>

namespace platform {

namespace {
quint64 gBeeps = 0;
}  // namespace

void beep()
{
    ++gBeeps;
    QApplication::beep();
}

quint64 beepsSounded() { return gBeeps; }

}  // namespace platform
