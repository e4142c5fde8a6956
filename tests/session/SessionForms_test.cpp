#include "SessionFixture.h"
#include "entry/application/frmKojiUti.h"
#include <QMenuBar>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text = QString(), bool autorep = false, ushort count = 1);
QT_END_NAMESPACE

using namespace sessionTest;

namespace {

void sysKey(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QObject *to = target ? static_cast<QObject *>(target) : static_cast<QObject *>(QApplication::activeWindow());
    static ulong ts = 0;
    ts += 100;
    if (!qt_sendShortcutOverrideEvent(to, ts, k, mods, text)) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(to, &press);
    } else
        fprintf(stderr, "shortcut took it\n");
    QWidget *now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(now ? now : to, &release);
}

void where(const char *what)
{
    QWidget *f = QApplication::focusWidget();
    fprintf(stderr, "%s: focus %s %s popup %s active %s\n", what, f ? f->metaObject()->className() : "-",
            f ? qPrintable(f->objectName()) : "", QApplication::activePopupWidget() ? "yes" : "no",
            QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "-");
}

void state(const char *what)
{
    where(what);
    fprintf(stderr, "   hint '%s' edit %d copy %d\n", qPrintable(mdlControlform::gMainForm->stBarMain()->currentMessage()),
            mdlControlform::MainTools()->isEnabled(QStringLiteral("IDM_MNUEDIT")),
            mdlControlform::MainTools()->isEnabled(QStringLiteral("IDM_MNUEDITCOPY")));
}

TEST_F(Session, Debug5)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    modals.shown.clear();
    step("k");
    openDocument(1);
    auto *w = static_cast<frmKojiUti *>(document(1));
    activate(w->ssKoji);
    w->ssKoji->setFocus(Qt::TabFocusReason);
    pump();
    w->ssKoji->setActiveCell(15, 31);
    key(QApplication::focusWidget(), Qt::Key_Up);
    key(QApplication::focusWidget(), Qt::Key_Down);
    state("last");
    key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    state("ret nopump");
    pump();
    state("ret");
}

TEST_F(Session, Debug4)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    modals.shown.clear();
    step("k");
    openDocument(1);
    auto *w = static_cast<frmKojiUti *>(document(1));
    activate(w->ssKoji);
    w->ssKoji->setFocus(Qt::TabFocusReason);
    pump();
    key(QApplication::focusWidget(), Qt::Key_Down);
    key(QApplication::focusWidget(), Qt::Key_5, QStringLiteral("5"));
    state("typed");
    sysKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    state("alt f nopump");
    pump();
    state("alt f");
    sysKey(Qt::Key_Escape);
    pump();
    state("esc");
    sysKey(Qt::Key_Escape);
    pump();
    state("esc2");
}

TEST_F(Session, Debug3)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    modals.shown.clear();
    step("k");
    openDocument(1);
    auto *w = static_cast<frmKojiUti *>(document(1));
    activate(w->ssKoji);
    w->ssKoji->setFocus(Qt::TabFocusReason);
    pump();
    state("start");
    auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
    QTreeWidget *tree = menu->ssTrv[0];
    windowinput::systemClick(tree->viewport(), QPoint(20, tree->viewport()->height() - 5));
    pump();
    state("nav clicked");
    windowinput::systemClick(w->ssKoji->viewport(), w->ssKoji->cellRect(2, 3).center());
    pump();
    state("grid clicked");
    key(QApplication::focusWidget(), Qt::Key_Tab, QString(), Qt::NoModifier);
    pump();
    state("tab");
    sysKey(Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    pump();
    state("alt r");
}

TEST_F(Session, Debug2)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    modals.shown.clear();
    step("k");
    openDocument(1);
    auto *w = static_cast<frmKojiUti *>(document(1));
    activate(w->ssKoji);
    w->ssKoji->setFocus(Qt::TabFocusReason);
    pump();
    state("start");
    QMenuBar *bar = frame->menuBar();
    QAction *winMenu = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUWINDOW"))->menuAction();
    windowinput::systemClick(bar, bar->actionGeometry(winMenu).center());
    pump();
    state("menu open");
    QMenu *m = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUWINDOW"));
    for (QAction *a : m->actions()) fprintf(stderr, "  item %s\n", qPrintable(a->text()));
    QAction *nav = m->actions().at(4);
    windowinput::systemClick(m, m->actionGeometry(nav).center());
    pump();
    state("after navigator chosen");
}

TEST_F(Session, Debug)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    modals.shown.clear();
    step("k");
    openDocument(1);
    auto *w = static_cast<frmKojiUti *>(document(1));
    activate(w->ssKoji);
    w->ssKoji->setFocus(Qt::TabFocusReason);
    pump();
    where("start");
    sysKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    pump();
    where("after alt f");
    sysKey(Qt::Key_Down);
    pump();
    where("after down");
    sysKey(Qt::Key_Escape);
    sysKey(Qt::Key_Escape);
    pump();
    where("after esc");
    step("s");
    openDocument(0);
    auto *s = static_cast<frmSinsei *>(document(0));
    activate(s->txtInp[1]);
    s->txtInp[1]->setFocus(Qt::TabFocusReason);
    pump();
    where("sinsei");
    sysKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    where("after alt f nopump");
    pump();
    where("after alt f");
}

}  // namespace
