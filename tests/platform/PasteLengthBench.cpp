// How long a paste of one run of letters with no break takes: into a multi-line box with no limit of
// its own, and into boxes and grid cells held to the most a String of a file holds (a multi-line box
// as the designer's label box, a one-line box, a multi-line grid cell at rest and in its editor, none
// of the cells with a length of their own). Qt lays a line of a multi-line box out in time that grows
// with the square of its length (the rows without a limit show it), so a box held to its limit pays
// for that many letters at most, however long the paste.
// Target: a paste of 1,000,000 letters into a held box or cell takes at most twice as long as one of
// the limit's own length, plus half a second for reading the paste.
//
// Not a test: run build/tests/platform/ostrel_paste_length_bench by hand. It exits with 1 when a case
// is over its target.

#include "platform/BinaryCodec.h"
#include "platform/grid/CellFormat.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdio>
#include <functional>

namespace {

double secondsFor(const std::function<void()> &paste)
{
    QElapsedTimer timer;
    timer.start();
    paste();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

// One paste of the letters into a fresh box, shown so that Qt lays it out. limit 0: the box has the
// rules of every box but no limit.
template <class Box>
double pasteIntoBox(int letters, int limit)
{
    Box box;
    box.resize(400, 120);
    box.show();
    platform::setAcceptedCharacters(&box, [](QChar) { return true; });
    if (limit > 0)
        platform::setTypingLimit(&box, limit);
    const QString text(letters, u'a');
    return secondsFor([&] { platform::pasteText(&box, text); });
}

// One paste into a multi-line text cell with no length of its own: at rest, or into its open editor.
double pasteIntoCell(int letters, bool editor)
{
    platform::SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.changeFormat({1, 1, 1, 1}, [](platform::grid::CellFormat &f) {
        f.kind = platform::grid::CellKind::Text;
        f.multiLine = true;
        f.wrap = true;
    });
    grid.resize(600, 300);
    grid.show();
    grid.setActiveCell(1, 1);
    const QString text(letters, u'a');
    if (!editor)
        return secondsFor([&] { grid.pasteIntoCell(1, 1, text); });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &f2);
    auto *box = qobject_cast<QPlainTextEdit *>(grid.editor());
    if (!box)
        return -1;
    return secondsFor([&] { platform::pasteText(box, text); });
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installTypingRules();
    const int limit = platform::StringCharacters;
    bool over = false;
    std::printf("%-28s %8s %10s %10s\n", "into", "limit", "letters", "seconds");
    const auto row = [](const char *into, int held, int letters, double seconds) {
        std::printf("%-28s %8d %10d %10.3f\n", into, held, letters, seconds);
        std::fflush(stdout);
    };
    for (int letters : {10000, 20000, 40000})
        row("multi-line box, no limit", 0, letters, pasteIntoBox<QPlainTextEdit>(letters, 0));
    const struct {
        const char *name;
        std::function<double(int)> paste;
    } held[] = {
        {"multi-line box", [&](int n) { return pasteIntoBox<QPlainTextEdit>(n, limit); }},
        {"one-line box", [&](int n) { return pasteIntoBox<QLineEdit>(n, limit); }},
        {"multi-line cell at rest", [](int n) { return pasteIntoCell(n, false); }},
        {"multi-line cell's editor", [](int n) { return pasteIntoCell(n, true); }},
    };
    for (const auto &h : held) {
        const double own = h.paste(limit);
        row(h.name, limit, limit, own);
        const double million = h.paste(1000000);
        row(h.name, limit, 1000000, million);
        if (own < 0 || million > 2 * own + 0.5) {
            std::printf("  over the target\n");
            over = true;
        }
    }
    return over ? 1 : 0;
}
