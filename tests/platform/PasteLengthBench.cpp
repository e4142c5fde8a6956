// How long a paste of one run of letters with no break takes: into a multi-line box with no limit of
// its own, and into boxes and grid cells held to the most a String of a file holds (a multi-line box
// as the designer's label box, a one-line box, a multi-line grid cell at rest and in its editor, none
// of the cells with a length of their own). Qt lays a line of a multi-line box out in time that grows
// with the square of its length (the rows without a limit show it), so a box held to its limit pays
// for that many letters at most, however long the paste.
// Target: a paste of 1,000,000 letters, or of a run of combining marks (below), into a held box or
// cell takes at most twice as long as one of the limit's own length, plus half a second for reading
// the paste.
//
// And a paste of a megabyte into a short box or cell (free text of 40 characters, of a data file, of a
// file of every character and committed by an input method, a value of 6 digits, a part of a phone
// number, the joined boxes of a phone number, a text cell of 40 at rest and in its editor): kana
// written with their voiced marks apart, which each read as one character of the file, or letters with
// one character no file holds at their end. What a short input takes of it is cut before its
// characters are read one by one. And runs of combining marks of two classes by turns, which Qt puts
// in order in time that grows with the square of a run: a letter with 32,000 of them, one with 64 KB
// of them, and letters with as many as a text carries (30) each. A run longer than that ends free text
// before anything puts it in order. Target: at most a tenth of a second each.
//
// Not a test: run build/tests/platform/ostrel_paste_length_bench by hand. It exits with 1 when a case
// is over its target.

#include "entry/common/PhoneNumberBoxes.h"
#include "platform/BinaryCodec.h"
#include "platform/grid/CellFormat.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

double secondsFor(const std::function<void()> &paste)
{
    QElapsedTimer timer;
    timer.start();
    paste();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

// One paste of a text into a fresh box, shown so that Qt lays it out. limit 0: the box has the rules
// of every box but no limit.
template <class Box>
double pasteIntoBox(const QString &text, int limit)
{
    Box box;
    box.resize(400, 120);
    box.show();
    platform::setAcceptedCharacters(&box, [](QChar) { return true; });
    if (limit > 0)
        platform::setTypingLimit(&box, limit);
    return secondsFor([&] { platform::pasteText(&box, text); });
}

// One paste of a text into a text cell of the format: at rest, or into its open editor.
double pasteIntoGridCell(const std::function<void(platform::grid::CellFormat &)> &format, const QString &text,
                         bool editor)
{
    platform::SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.changeFormat({1, 1, 1, 1}, [&](platform::grid::CellFormat &f) {
        f.kind = platform::grid::CellKind::Text;
        format(f);
    });
    grid.resize(600, 300);
    grid.show();
    grid.setActiveCell(1, 1);
    if (!editor)
        return secondsFor([&] { grid.pasteIntoCell(1, 1, text); });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &f2);
    if (auto *area = qobject_cast<QPlainTextEdit *>(grid.editor()))
        return secondsFor([&] { platform::pasteText(area, text); });
    if (auto *line = qobject_cast<QLineEdit *>(grid.editor()))
        return secondsFor([&] { platform::pasteText(line, text); });
    return -1;
}

// One paste into a multi-line text cell with no length of its own: at rest, or into its open editor.
double pasteIntoCell(const QString &text, bool editor)
{
    return pasteIntoGridCell(
        [](platform::grid::CellFormat &f) {
            f.multiLine = true;
            f.wrap = true;
        },
        text, editor);
}

// The megabytes pasted into short inputs.
struct Megabyte {
    const char *name;
    QString text;
};

// Runs of combining marks: a letter with more than any text carries, and a megabyte of letters with
// as many as it carries.
std::vector<Megabyte> marksRuns()
{
    const int units = 1000000;
    // A letter and marks of two classes by turns (an acute accent above, a grave one below).
    const auto marked = [](int marks) {
        QString letter(1, u'a');
        letter.reserve(marks + 1);
        for (int i = 0; i < marks; ++i)
            letter += QChar(i % 2 ? 0x0316 : 0x0301);
        return letter;
    };
    QString mostMarks;
    mostMarks.reserve(units);
    const QString most = marked(platform::intake::MostMarks);
    while (mostMarks.size() < units)
        mostMarks += most;
    return {{"a letter, 32,000 marks", marked(32000)},
            {"a letter, 64 KB of marks", marked(32768)},
            {"letters of 30 marks each", mostMarks}};
}

std::vector<Megabyte> megabytes()
{
    const int units = 1000000;
    QString kana;
    kana.reserve(units);
    while (kana.size() < units)
        kana += QStringLiteral("カ\u3099");
    std::vector<Megabyte> texts = {
        {"kana, voiced marks apart", kana},
        {"letters, one no file holds", QString(units - 2, u'a') + QStringLiteral("\U00020BB7")},
        {"digits", QString(units, u'1')}};
    for (Megabyte &m : marksRuns())
        texts.push_back(std::move(m));
    return texts;
}

enum class Short { Text, EveryCharacter, Committed, Value, Phone };

double pasteIntoShortBox(Short kind, const QString &text)
{
    QLineEdit box;
    box.resize(400, 30);
    box.show();
    if (kind == Short::Text || kind == Short::EveryCharacter || kind == Short::Committed) {
        platform::setAcceptedCharacters(&box, [](QChar) { return true; });
        platform::setTypingLimit(&box, 40);
        if (kind == Short::EveryCharacter)
            platform::takeEveryCodePage(&box);
    } else {
        platform::setAcceptedCharacters(&box, [](QChar c) { return c >= u'0' && c <= u'9'; });
        platform::setTypingLimit(&box, 6);
        if (kind == Short::Phone)
            platform::setValueKind(&box, platform::intake::Kind::Phone);
    }
    if (kind == Short::Committed) {
        return secondsFor([&] {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            platform::sendInputMethodEvent(&box, &commit);
        });
    }
    return secondsFor([&] { platform::pasteText(&box, text); });
}

// The three joined boxes of a phone number, pasted into the first.
double pasteIntoPhoneNumber(const QString &text)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QLineEdit *parts[3];
    for (QLineEdit *&part : parts) {
        part = new QLineEdit(&window);
        platform::setAcceptedCharacters(part, [](QChar c) { return c >= u'0' && c <= u'9'; });
        platform::setTypingLimit(part, 5);
        layout->addWidget(part);
    }
    PhoneNumberBoxes::Join(parts[0], parts[1], parts[2]);
    window.show();
    return secondsFor([&] { platform::pasteText(parts[0], text); });
}

// A one-line text cell of 40 characters: at rest, or into its open editor.
double pasteIntoShortCell(const QString &text, bool editor)
{
    return pasteIntoGridCell([](platform::grid::CellFormat &f) { f.maxLength = 40; }, text, editor);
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
        row("multi-line box, no limit", 0, letters, pasteIntoBox<QPlainTextEdit>(QString(letters, u'a'), 0));
    const struct {
        const char *name;
        std::function<double(const QString &)> paste;
    } held[] = {
        {"multi-line box", [&](const QString &t) { return pasteIntoBox<QPlainTextEdit>(t, limit); }},
        {"one-line box", [&](const QString &t) { return pasteIntoBox<QLineEdit>(t, limit); }},
        {"multi-line cell at rest", [](const QString &t) { return pasteIntoCell(t, false); }},
        {"multi-line cell's editor", [](const QString &t) { return pasteIntoCell(t, true); }},
    };
    for (const auto &h : held) {
        const double own = h.paste(QString(limit, u'a'));
        row(h.name, limit, limit, own);
        const double million = h.paste(QString(1000000, u'a'));
        row(h.name, limit, 1000000, million);
        if (own < 0 || million > 2 * own + 0.5) {
            std::printf("  over the target\n");
            over = true;
        }
        for (const Megabyte &m : marksRuns()) {
            const double seconds = h.paste(m.text);
            std::printf("%-28s %8d %-21s %10.3f\n", h.name, limit, m.name, seconds);
            std::fflush(stdout);
            if (seconds < 0 || seconds > 2 * own + 0.5) {
                std::printf("  over the target\n");
                over = true;
            }
        }
    }
    std::printf("\n%-28s %-28s %10s\n", "into a short", "a megabyte of", "seconds");
    const struct {
        const char *name;
        std::function<double(const QString &)> paste;
    } shorts[] = {
        {"box of free text", [](const QString &t) { return pasteIntoShortBox(Short::Text, t); }},
        {"box of every character", [](const QString &t) { return pasteIntoShortBox(Short::EveryCharacter, t); }},
        {"box of free text, committed", [](const QString &t) { return pasteIntoShortBox(Short::Committed, t); }},
        {"box of a value", [](const QString &t) { return pasteIntoShortBox(Short::Value, t); }},
        {"box of a phone number part", [](const QString &t) { return pasteIntoShortBox(Short::Phone, t); }},
        {"joined phone number boxes", [](const QString &t) { return pasteIntoPhoneNumber(t); }},
        {"text cell at rest", [](const QString &t) { return pasteIntoShortCell(t, false); }},
        {"text cell's editor", [](const QString &t) { return pasteIntoShortCell(t, true); }},
    };
    for (const auto &s : shorts) {
        for (const Megabyte &m : megabytes()) {
            const double seconds = s.paste(m.text);
            std::printf("%-28s %-28s %10.3f\n", s.name, m.name, seconds);
            std::fflush(stdout);
            if (seconds < 0 || seconds > 0.1) {
                std::printf("  over the target\n");
                over = true;
            }
        }
    }
    return over ? 1 : 0;
}
