// What a metafile's text costs to draw and what it is priced at. Each case runs in a child process of
// its own (as a picture's drawing does), its text records drawn by drawTextRecord on an A4 page at
// 150 dpi, and prints the processor time the drawing took, the units the budget was charged, and
// whether the picture was drawn or refused, against the allowance of its file's bytes (300,000,000
// units for each started 64 KB).
//
// - Honest pages, which must be drawn within their allowance and 0.3 s: 1,600 different kanji
//   written one record a character (a 32 KB WMF read as an EMF), 5,000 different kanji in rows,
//   a 29 KB WMF form of 640 cells of short Japanese text cut to their boxes, a page in a vertical
//   font in columns, and bold, italic, underlined text.
// - Hostile pages of 64 KB, which must be drawn or refused within 0.3 s: a font of a new size for
//   every glyph, glyphs as large as the page (upright and turned), a new angle for every run, runs of
//   thousands of glyphs reaching far beyond the page, glyphs a skewed world draws out across the
//   page, text in a path bracket, page-size letters drawn
//   over one another, a font stretched across the page and turned, large letters through a clip of
//   thousands of rectangles.
// Its last column, the time over the price, shows how far the prices are from what Qt spends: the
// prices are right where it stays under 1 for every case.
//
// Not a test: run build/tests/platform/picture/ostrel_emftext_bench by hand (with a word, only the
// cases whose names hold it). It exits with 1 when a case is over its target.

#include "platform/picture/EmfText.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileText.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace platform::metafile;
using testsupport::ByteBuilder;

constexpr std::int64_t kAllowancePer64K = 300'000'000;
constexpr double kMostSeconds = 0.3;

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QByteArray utf16Bytes(const QString &text)
{
    QByteArray b;
    for (QChar c : text)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return b;
}

// EXTTEXTOUTW of the text (or EXTTEXTOUTA of bytes) at x, y with the options, rectangle and steps.
QByteArray textRecord(int x, int y, const QByteArray &chars, int count, bool wide, std::uint32_t options = 0,
                      QRect rect = {}, const QList<int> &steps = {}, int mode = 1)
{
    const int stringBytes = (int(chars.size()) + 3) / 4 * 4;
    const int offDx = steps.isEmpty() ? 0 : 76 + stringBytes;
    ByteBuilder r;
    r.i32(wide ? 84 : 83).i32(76 + stringBytes + 4 * int(steps.size()));
    r.i32(0).i32(0).i32(-1).i32(-1).i32(mode).f32(1).f32(1);
    r.i32(x).i32(y).i32(count).i32(76).i32(options);
    r.i32(rect.left()).i32(rect.top()).i32(rect.left() + rect.width()).i32(rect.top() + rect.height()).i32(offDx);
    r.raw(chars).zeros(stringBytes - int(chars.size()));
    for (int s : steps)
        r.i32(s);
    return r.bytes();
}

// POLYTEXTOUTW of the same text strings times, each at x, y.
QByteArray polyTextRecord(int x, int y, const QString &text, int strings)
{
    const QByteArray chars = utf16Bytes(text);
    const int stringBytes = (int(chars.size()) + 3) / 4 * 4;
    const int head = 40 + 40 * strings;
    ByteBuilder r;
    r.i32(97).i32(head + strings * stringBytes);
    r.i32(0).i32(0).i32(-1).i32(-1).i32(1).f32(1).f32(1).i32(strings);
    for (int i = 0; i < strings; ++i)
        r.i32(x).i32(y).i32(int(text.size())).i32(head + i * stringBytes).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    for (int i = 0; i < strings; ++i)
        r.raw(chars).zeros(stringBytes - int(chars.size()));
    return r.bytes();
}

// The i-th of the kanji of Shift-JIS's two levels (rows 16 to 83), as its two bytes.
QByteArray sjisKanji(int i)
{
    const int row = 16 + (i / 94) % 68, cell = i % 94;
    // JIS row and cell to Shift-JIS.
    const int j1 = 0x20 + row, j2 = 0x21 + cell;
    const int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
    const int s2 = j2 + (j1 % 2 ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
    return QByteArray(1, char(s1)) + char(s2);
}

// The same kanji as UTF-16: each a different one the fonts have.
QString kanji(int i)
{
    const QByteArray sjis = sjisKanji(i);
    return QString::fromStdString(decodeText(reinterpret_cast<const unsigned char *>(sjis.constData()), 2, 932));
}

// A drawing: the device context's font and modes set by set(), then the records, each a text record
// unless it changes the font (a function run in its place).
struct Step {
    QByteArray record;
    std::function<void(DcState &)> change;
};

struct Case {
    const char *name;
    bool honest;
    std::int64_t fileBytes;  // what the allowance is of
    std::function<void(DcState &)> set;
    std::function<std::vector<Step>()> steps;
    bool inPath = false;
    bool cold = false;  // the font database not yet read when the clock starts
};

struct Result {
    double seconds = 0;
    std::int64_t charged = 0;
    bool drawn = false;
    long peakKb = 0;
};

Result run(const Case &c)
{
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const std::vector<Step> steps = c.steps();
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.fill(Qt::white);
    DcState dc;
    dc.deviceToTarget = QTransform::fromScale(150.0 / 96, 150.0 / 96);
    dc.font.faceName = QStringLiteral("ＭＳ 明朝");
    dc.font.height = -14;
    dc.backgroundMode = 1;
    if (c.set)
        c.set(dc);
    QPainterPath path;
    if (c.inPath)
        dc.path = &path;
    const std::int64_t allowance = kAllowancePer64K * std::max<std::int64_t>(1, (c.fileBytes + 65535) / 65536);
    DrawBudget budget(allowance);
    if (!c.cold) {
        // The font database read and the family's file opened before the clock starts, so that what is
        // measured is what the case's own text costs (the first case measures that).
        QImage scrap(8, 8, QImage::Format_RGB32);
        QPainter painter(&scrap);
        DcState warm = dc;
        warm.path = nullptr;
        DrawBudget unlimited(kAllowancePer64K);
        const QByteArray first = textRecord(0, 0, utf16Bytes(QStringLiteral("あ")), 1, true);
        const auto *r = reinterpret_cast<const unsigned char *>(first.constData());
        drawTextRecord(painter, warm, le32(r), r, std::size_t(first.size()), unlimited);
    }
    const double start = cpuSeconds();
    bool drawn = true;
    {
        QPainter painter(&page);
        for (const Step &s : steps) {
            if (s.change) {
                s.change(dc);
                continue;
            }
            const auto *r = reinterpret_cast<const unsigned char *>(s.record.constData());
            if (!drawTextRecord(painter, dc, le32(r), r, std::size_t(s.record.size()), budget)) {
                drawn = false;
                break;
            }
        }
    }
    Result result;
    result.seconds = cpuSeconds() - start;
    result.charged = allowance - budget.left();
    result.drawn = drawn;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    result.peakKb = usage.ru_maxrss;
    return result;
}

// Records of the bytes given until they make about size bytes.
std::int64_t bytesOf(const std::vector<Step> &steps)
{
    std::int64_t n = 0;
    for (const Step &s : steps)
        n += s.record.size() + (s.change ? 116 : 0);  // a font made and selected
    return n;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    all.push_back({"first text of a drawing: one kanji", true, 0, {},
                   [] { return std::vector<Step>{{textRecord(40, 60, utf16Bytes(kanji(0)), 1, true), {}}}; }, false, true});
    // 1,600 kanji, a record each, as a WMF's TEXTOUT becomes (EXTTEXTOUTA in Shift-JIS, no steps):
    // 40 across, 40 down, 10.5 point.
    all.push_back({"honest: 1,600 kanji a record each (32 KB WMF)", true, 32 * 1024,
                   [](DcState &dc) { dc.font.charSet = 128; },
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; i < 1600; ++i)
                           s.push_back({textRecord(40 + (i % 40) * 18, 60 + (i / 40) * 26, sjisKanji(i), 2, false), {}});
                       return s;
                   }});
    all.push_back({"honest: 5,000 kanji in 100 rows", true, 0, [](DcState &dc) { dc.font.height = -14; },
                   [] {
                       std::vector<Step> s;
                       for (int row = 0; row < 100; ++row) {
                           QString text;
                           for (int i = 0; i < 50; ++i)
                               text += kanji(row * 50 + i);
                           s.push_back({textRecord(20, 20 + row * 11, utf16Bytes(text), 50, true, 0, {}, QList<int>(50, 15)), {}});
                       }
                       return s;
                   }});
    // A form: 640 cells of four characters of Shift-JIS, each cut to its box and filled behind.
    all.push_back({"honest: WMF form of 640 cells of short text (29 KB)", true, 29 * 1024,
                   [](DcState &dc) {
                       dc.font.charSet = 128;
                       dc.font.height = -12;
                   },
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; i < 640; ++i) {
                           const int x = 20 + (i % 16) * 48, y = 20 + (i / 16) * 27;
                           QByteArray text;
                           for (int k = 0; k < 4; ++k)
                               text += sjisKanji(i * 4 + k);
                           s.push_back({textRecord(x + 2, y + 2, text, 8, false, 0x6, QRect(x, y, 46, 25), QList<int>(8, 6)), {}});
                       }
                       return s;
                   }});
    all.push_back({"honest: 2,000 kanji in a vertical font, in columns", true, 0,
                   [](DcState &dc) {
                       dc.font.faceName = QStringLiteral("@ＭＳ 明朝");
                       dc.font.escapement = dc.font.orientation = 2700;
                   },
                   [] {
                       std::vector<Step> s;
                       for (int col = 0; col < 40; ++col) {
                           QString text = QStringLiteral("「");
                           for (int i = 0; i < 48; ++i)
                               text += kanji(col * 50 + i);
                           text += QStringLiteral("」");
                           s.push_back({textRecord(770 - col * 19, 20, utf16Bytes(text), 50, true), {}});
                       }
                       return s;
                   }});
    all.push_back({"honest: 1,600 kanji bold, italic, underlined, a record each", true, 0,
                   [](DcState &dc) {
                       dc.font.weight = 700;
                       dc.font.italic = dc.font.underline = true;
                   },
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; i < 1600; ++i)
                           s.push_back({textRecord(40 + (i % 40) * 18, 60 + (i / 40) * 26, utf16Bytes(kanji(i)), 1, true), {}});
                       return s;
                   }});

    all.push_back({"honest: a line in each of 12 families", true, 0, {},
                   [] {
                       std::vector<Step> s;
                       const char *faces[] = {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック", "DejaVu Sans", "DejaVu Serif",
                                              "DejaVu Sans Mono", "Liberation Sans", "Liberation Serif", "Liberation Mono",
                                              "C059", "Droid Sans Fallback"};
                       int line = 0;
                       for (const char *face : faces) {
                           const QString name = QString::fromUtf8(face);
                           s.push_back({{}, [name](DcState &dc) { dc.font.faceName = name; }});
                           s.push_back({textRecord(20, 20 + 30 * line++, utf16Bytes(QStringLiteral("Ostrel 図面 1234")), 14, true), {}});
                       }
                       return s;
                   }});

    // Hostile: 64 KB each.
    all.push_back({"hostile: a new size for every glyph", false, 65536, {},
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; bytesOf(s) < 65536; ++i) {
                           const int height = -(20 + i % 40);
                           s.push_back({{}, [height](DcState &dc) { dc.font.height = height; }});
                           s.push_back({textRecord(20 + (i * 37) % 700, 40 + (i * 53) % 1000, utf16Bytes(kanji(i)), 1, true), {}});
                       }
                       return s;
                   }});
    for (const int escapement : {0, 300}) {
        all.push_back({escapement ? "hostile: page-size kanji, turned" : "hostile: page-size kanji", false, 65536,
                       [escapement](DcState &dc) {
                           dc.font.height = -700;
                           dc.font.escapement = escapement;
                       },
                       [] {
                           std::vector<Step> s;
                           for (int i = 0; bytesOf(s) < 65536; ++i) {
                               QString text;
                               for (int k = 0; k < 8; ++k)
                                   text += kanji(i * 8 + k);
                               s.push_back({textRecord(-200 + (i % 3) * 200, 700, utf16Bytes(text), 8, true, 0, {}, QList<int>(8, 90)), {}});
                           }
                           return s;
                       }});
    }
    all.push_back({"hostile: a new angle for every run of kanji of 40 pixels", false, 65536,
                   [](DcState &dc) { dc.font.height = -40; },
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; bytesOf(s) < 65536; ++i) {
                           const int escapement = (i * 37) % 3600;
                           s.push_back({{}, [escapement](DcState &dc) { dc.font.escapement = escapement; }});
                           QString text;
                           for (int k = 0; k < 10; ++k)
                               text += kanji(i * 10 + k);
                           s.push_back({textRecord(400, 560, utf16Bytes(text), 10, true), {}});
                       }
                       return s;
                   }});
    all.push_back({"hostile: runs of thousands of kanji far past the page", false, 65536,
                   [](DcState &dc) { dc.font.height = -30; },
                   [] {
                       std::vector<Step> s;
                       for (int r = 0; bytesOf(s) < 65536; ++r) {
                           QString text;
                           for (int k = 0; k < 2000; ++k)
                               text += kanji(k);
                           s.push_back({textRecord(-30000 + r * 15000, 100 + r * 40, utf16Bytes(text), 2000, true), {}});
                       }
                       return s;
                   }});
    all.push_back({"hostile: kanji of 60 pixels, all different, filling the page", false, 65536,
                   [](DcState &dc) { dc.font.height = -40; },
                   [] {
                       std::vector<Step> s;
                       for (int r = 0; bytesOf(s) < 65536; ++r) {
                           QString text;
                           for (int k = 0; k < 100; ++k)
                               text += kanji(r * 100 + k);
                           s.push_back({textRecord(0, (r * 40) % 1100, utf16Bytes(text), 100, true, 0, {}, QList<int>(100, 8)), {}});
                       }
                       return s;
                   }});
    all.push_back({"hostile: kanji of 120 pixels turned, overlapping", false, 65536,
                   [](DcState &dc) {
                       dc.font.height = -80;
                       dc.font.escapement = 450;
                       dc.font.weight = 700;
                   },
                   [] {
                       std::vector<Step> s;
                       for (int r = 0; bytesOf(s) < 65536; ++r) {
                           QString text;
                           for (int k = 0; k < 10; ++k)
                               text += kanji(r * 10 + k);
                           s.push_back({textRecord(100 + (r * 97) % 600, 200 + (r * 61) % 900, utf16Bytes(text), 10, true, 0, {}, QList<int>(10, 3)), {}});
                       }
                       return s;
                   }});
    // A skewed world transform that draws each glyph 900 pixels across and half a pixel down: filled as
    // outlines, not from Qt's glyph cache.
    all.push_back({"hostile: kanji drawn out across the page by a skewed world", false, 65536,
                   [](DcState &dc) { dc.world = QTransform(40, 0, 10, 1.0 / 40, 0, 0); },
                   [] {
                       std::vector<Step> s;
                       for (int r = 0; bytesOf(s) < 65536; ++r) {
                           QString text;
                           for (int k = 0; k < 10; ++k)
                               text += kanji(r * 10 + k);
                           // Where the run starts on the page, in logical units through the world.
                           const int y = int((r * 53) % 1700 / 1.5625 * 40), x = int(((r * 37) % 600 / 1.5625 - 10.0 * y) / 40);
                           s.push_back({textRecord(x, y, utf16Bytes(text), 10, true, 0, {}, {}, 2), {}});
                       }
                       return s;
                   }});
    all.push_back({"hostile: page-size kanji into a path", false, 65536,
                   [](DcState &dc) { dc.font.height = -700; },
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; bytesOf(s) < 65536; ++i) {
                           QString text;
                           for (int k = 0; k < 8; ++k)
                               text += kanji(i * 8 + k);
                           s.push_back({textRecord(0, 700, utf16Bytes(text), 8, true, 0, {}, QList<int>(8, 90)), {}});
                       }
                       return s;
                   },
                   true});
    all.push_back({"hostile: page-size letters over one another, 20 strings a record", false, 65536,
                   [](DcState &dc) {
                       dc.font.faceName = QStringLiteral("Arial");
                       dc.font.height = -400;
                   },
                   [] {
                       std::vector<Step> s;
                       while (bytesOf(s) < 65536)
                           s.push_back({polyTextRecord(0, 0, QStringLiteral("WW"), 20), {}});
                       return s;
                   }});
    all.push_back({"hostile: a font stretched to the page's width, turned", false, 65536,
                   [](DcState &dc) {
                       dc.font.height = -12;
                       dc.font.width = std::numeric_limits<std::int32_t>::max();
                       dc.font.escapement = 450;
                   },
                   [] {
                       std::vector<Step> s;
                       while (bytesOf(s) < 65536)
                           s.push_back({textRecord(0, 500, utf16Bytes(QStringLiteral("WWWWWWWW")), 8, true), {}});
                       return s;
                   }});
    // The clip's 3,900 rectangles take most of the file's bytes.
    all.push_back({"hostile: page-size letters through a clip of 3,900 squares", false, 65536,
                   [](DcState &dc) {
                       dc.font.height = -2000;
                       QList<QRect> squares;
                       for (int i = 0; i < 3900; ++i)
                           squares.append(QRect(i % 100 * 12, i / 100 * 12, 6, 6));
                       QRegion grid;
                       grid.setRects(squares.constData(), int(squares.size()));
                       dc.clip = grid;
                   },
                   [] {
                       std::vector<Step> s;
                       while (bytesOf(s) < 65536 - 16 * 3900)
                           s.push_back({textRecord(0, 0, utf16Bytes(QStringLiteral("WWWW")), 4, true), {}});
                       return s;
                   }});
    all.push_back({"hostile: opaque rectangles as large as the page", false, 65536, {},
                   [] {
                       std::vector<Step> s;
                       for (int i = 0; bytesOf(s) < 65536; ++i)
                           s.push_back({textRecord(0, 0, {}, 0, true, 0x2, QRect(-100, -100, 1000, 1300)), {}});
                       return s;
                   }});
    return all;
}

}  // namespace

int main(int argc, char **argv)
{
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    bool over = false;
    std::printf("%-62s %9s %8s %14s %8s %9s %6s\n", "case", "bytes", "ms", "units", "drawn", "peak MB", "ns/u");
    for (const Case &c : cases()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        int fds[2];
        if (pipe(fds) != 0)
            return 2;
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const Result r = run(c);
            const ssize_t written = write(fds[1], &r, sizeof r);
            _exit(written == sizeof r ? 0 : 3);
        }
        close(fds[1]);
        Result r;
        const bool read = ::read(fds[0], &r, sizeof r) == sizeof r;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read) {
            std::printf("%-62s failed\n", c.name);
            over = true;
            continue;
        }
        const std::int64_t bytes = c.fileBytes ? c.fileBytes : bytesOf(c.steps());
        const bool bad = r.seconds > kMostSeconds || (c.honest && !r.drawn);
        over = over || bad;
        std::printf("%-62s %9lld %8.1f %14lld %8s %9.1f %6.2f%s\n", c.name, static_cast<long long>(bytes), r.seconds * 1000,
                    static_cast<long long>(r.charged), r.drawn ? "drawn" : "refused", double(r.peakKb) / 1024,
                    r.charged ? r.seconds * 1e9 / double(r.charged) : 0.0, bad ? "  OVER" : "");
    }
    return over ? 1 : 0;
}
