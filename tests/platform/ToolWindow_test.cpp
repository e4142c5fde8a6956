#include "designer/frmEasySprDialog.h"
#include "designer/frmFukusha.h"
#include "designer/frmMoveBar.h"
#include "designer/frmRotate.h"
#include "designer/frmSelectSource.h"
#include "designer/frmTip.h"
#include "entry/application/frmNaiyouCode.h"
#include "entry/company/frmAreaCode.h"
#include "entry/company/frmSelectAddress.h"
#include "entry/roster/frmSelCode.h"
#include "entry/roster/frmSikakuSel.h"
#include "platform/Scanner.h"
#include "shell/frmInputDate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every picker and tool window closes on Escape, whichever of its controls has the focus: without a
// window manager they have no close box, and the keyboard is the only way out of them.
TEST(ToolWindows, EveryPickerAndToolWindowClosesOnEscape)
{
    struct Case {
        const char *window;
        std::function<QWidget *()> make;
    };
    const Case cases[] = {
        {"frmNaiyouCode", [] { return new frmNaiyouCode(nullptr, nullptr); }},
        {"frmSelCode", [] { return new frmSelCode; }},
        {"frmSikakuSel", [] { return new frmSikakuSel; }},
        {"frmAreaCode", [] { return new frmAreaCode; }},
        {"frmSelectAddress", [] { return new frmSelectAddress; }},
        {"frmInputDate", [] { return new frmInputDate; }},
        {"frmMoveBar", [] { return new frmMoveBar(nullptr); }},
        {"frmTip", [] { return new frmTip; }},
        {"frmFukusha", [] { return new frmFukusha(nullptr); }},
        {"frmEasySpr", [] { return new frmEasySpr::Dialog; }},
        {"frmSelectSource", [] { return new frmSelectSource; }},
        {"frmSelLoadWay", [] { return new frmSelLoadWay; }},
    };
    // The scanner choice lists the devices of a scanner of the test's own, not the machine's.
    platform::ScriptedScanner scanner;
    platform::ScopedScanner scopedScanner(&scanner);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = c.make();
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        QWidget *target = QApplication::focusWidget() && QApplication::focusWidget()->window() == w
                              ? QApplication::focusWidget()
                              : w.data();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        EXPECT_FALSE(w && w->isVisible());
        delete w.data();
    }
}

}  // namespace
