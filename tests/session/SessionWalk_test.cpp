/*
 * Replays a key sequence named in environment variables against one document window of a freshly
 * started new file, and prints after each key where the keyboard is; it checks no expectations.
 * WALKDOC picks the document and WALKKEYS the keys. WALKPAGE, WALKFOCUS with WALKCELL, and
 * WALKCHAIN can first turn a page, place the keyboard and list the Tab chain. where() renders the
 * focus state on each printed line, and walk() sends each key through the system input path,
 * settling after it.
 */
#include "SessionFixture.h"
#include <QMenu>
#include <QStatusBar>
#include "entry/common/DocumentForm.h"
using namespace sessionTest;
using windowinput::systemKey;
namespace {
// Describes the keyboard's place in one line: the focus widget's name, or its class when it has
// none followed by '<' and the parent's name. Then come the nearest enclosing SpreadGrid's name,
// active column, row and edit mode, then any popup, active window and modal. '-' means no widget
// has focus.
QString where()
{
    QWidget *f = QApplication::focusWidget();
    QString s = f ? (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName()) : QStringLiteral("-");
    if (f && !f->objectName().isEmpty() == false && f->parentWidget()) s += QStringLiteral("<") + f->parentWidget()->objectName();
    for (QWidget *w = f; w; w = w->parentWidget())
        if (auto *g = qobject_cast<platform::SpreadGrid *>(w)) { s += QStringLiteral(" [%1 %2,%3%4]").arg(g->objectName()).arg(g->activeCol()).arg(g->activeRow()).arg(g->editMode() ? " edit" : ""); break; }
    if (QApplication::activePopupWidget()) s += QStringLiteral(" POPUP ") + QApplication::activePopupWidget()->metaObject()->className();
    if (QApplication::activeWindow()) s += QStringLiteral(" win=") + QApplication::activeWindow()->objectName();
    if (QApplication::activeModalWidget()) s += QStringLiteral(" MODAL=") + QApplication::activeModalWidget()->metaObject()->className();
    return s;
}
struct K { int key; Qt::KeyboardModifiers mods; const char *text; const char *name; };
class Walk : public Session {
protected:
    // Each walk starts from the first start on a new file, with the questions and dialogs that
    // start showed cleared.
    void SetUp() override { Session::SetUp(); firstStartOnANewFile(); prompts.shown.clear(); modals.shown.clear(); }
    void walk(int doc, std::vector<K> ks)
    {
        openDocument(doc);
        // WALKPAGE is passed to the document's toolbar handler as a button name; a document that
        // is not a DocumentForm skips it.
        if (!qEnvironmentVariable("WALKPAGE").isEmpty()) {
            if (auto *dm = dynamic_cast<DocumentForm *>(document(doc))) dm->tlb_ButtonClick(qEnvironmentVariable("WALKPAGE"));
            pump();
        }
        if (!qEnvironmentVariable("WALKFOCUS").isEmpty()) {
            QWidget *w = document(doc)->findChild<QWidget *>(qEnvironmentVariable("WALKFOCUS"));
            if (w) { activate(w); w->setFocus(Qt::TabFocusReason); }
            // WALKCELL is 'col,row' and applies only when the named child is a SpreadGrid and the
            // value has exactly two parts; WALKCELL=2,3 makes column 2, row 3 active.
            const QStringList cell = qEnvironmentVariable("WALKCELL").split(',');
            if (auto *g = qobject_cast<platform::SpreadGrid *>(w); g && cell.size() == 2) g->setActiveCell(cell[0].toInt(), cell[1].toInt());
            pump();
        }
        fprintf(stderr, "==== doc %d: %s\n", doc, qPrintable(where()));
        if (qEnvironmentVariableIsSet("WALKCHAIN")) {
            QWidget *f = document(doc);
            // Follows nextInFocusChain from the document until it comes back round to it, listing
            // only widgets whose focus policy includes Tab focus.
            for (QWidget *w = f->nextInFocusChain(); w && w != f; w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus) fprintf(stderr, "   chain %s %s\n", w->metaObject()->className(), qPrintable(w->objectName()));
        }
        for (const K &k : ks) {
            // Each key is settled before the state is printed, so the line shows where that key
            // left the keyboard and the status bar's message.
            systemKey(k.key, QString::fromUtf8(k.text), k.mods);
            settle();
            fprintf(stderr, "  %-10s -> %s | %s\n", k.name, qPrintable(where()), qPrintable(frame->stBarMain()->currentMessage()));
        }
        // A popup still open is closed so it does not outlive the walk.
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        pump();
    }
};
const Qt::KeyboardModifiers N = Qt::NoModifier, S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier;
#define TAB {Qt::Key_Tab, N, "", "Tab"}
#define BTAB {Qt::Key_Backtab, S, "", "S-Tab"}
#define RET {Qt::Key_Return, N, "\r", "Ret"}
#define ESC {Qt::Key_Escape, N, "", "Esc"}
#define DOWN {Qt::Key_Down, N, "", "Down"}
#define UP {Qt::Key_Up, N, "", "Up"}
#define LEFT {Qt::Key_Left, N, "", "Left"}
#define RIGHT {Qt::Key_Right, N, "", "Right"}
#define F4 {Qt::Key_F4, N, "", "F4"}
#define SPACE {Qt::Key_Space, N, " ", "Space"}
#define ONE {Qt::Key_1, N, "1", "1"}
#define LA {Qt::Key_A, N, "a", "a"}
TEST_F(Walk, W)
{
    // An unset WALKDOC gives 0, the first document.
    int doc = qEnvironmentVariableIntValue("WALKDOC");
    std::vector<K> ks;
    QString seq = qEnvironmentVariable("WALKKEYS");
    // Tokens are separated by spaces; a token not matched below is dropped without notice.
    for (const QString &t : seq.split(' ', Qt::SkipEmptyParts)) {
        if (t == "Tab") ks.push_back(TAB); else if (t == "STab") ks.push_back(BTAB); else if (t == "Ret") ks.push_back(RET);
        else if (t == "Esc") ks.push_back(ESC); else if (t == "Down") ks.push_back(DOWN); else if (t == "Up") ks.push_back(UP);
        else if (t == "Left") ks.push_back(LEFT); else if (t == "Right") ks.push_back(RIGHT); else if (t == "F4") ks.push_back(F4);
        else if (t == "Space") ks.push_back(SPACE); else if (t == "1") ks.push_back(ONE); else if (t == "a") ks.push_back(LA);
        else if (t == "CF4") ks.push_back({Qt::Key_F4, C, "", "C-F4"}); else if (t == "CW") ks.push_back({Qt::Key_W, C, "w", "C-W"});
        else if (t.startsWith("A")) { static std::vector<QByteArray> keep; keep.push_back(t.mid(1).toLower().toLatin1()); ks.push_back({Qt::Key_A + (t.at(1).unicode() - 'A'), A, keep.back().constData(), "Alt"}); }
        else if (t == "CTab") ks.push_back({Qt::Key_Tab, C, "", "C-Tab"});
        else if (t == "Home") ks.push_back({Qt::Key_Home, N, "", "Home"}); else if (t == "End") ks.push_back({Qt::Key_End, N, "", "End"});
    }
    walk(doc, ks);
}
}
