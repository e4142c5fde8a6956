// Figures for the largest special-input sheet, 32,767 rows by 256 columns: what the empty sheet costs
// in memory, and with 100,000 texts the time to save it, load it and insert ten rows through the sheet
// window; then the time to read a sheet file of 320,000 spans (each checked against the spans read
// before it) and to open and draw it in the window, and to read files of 320,000 spans crowded in
// several ways. Prints times and memory; judges nothing (targets: save and load under 500 ms each, ten
// rows under 50 ms, the empty sheet under 20 MB, the spans read and opened well under a second, crowded
// or not).
//
//   QT_QPA_PLATFORM=offscreen ./build/tests/sheets/ostrel_sheet_bench

#include "platform/ProgramFolder.h"
#include "platform/grid/GridFile.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/basSpread.h"
#include "sheets/frmSpread.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "support/ResidentMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using testsupport::residentMegabytes;

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

void putLong(QByteArray &b, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

// A sheet file of the largest shape holding `count` spans, the i-th made by span(i), from the file's
// documented layout.
QByteArray spansFile(int count, const std::function<platform::grid::Span(int)> &span)
{
    QByteArray shape;
    for (qint32 v : {256, 32767, 0, 0, 960, 225})
        putLong(shape, v);
    QByteArray spans;
    putLong(spans, count);
    for (int i = 0; i < count; ++i) {
        const platform::grid::Span s = span(i);
        for (qint32 v : {s.col, s.row, s.cols, s.rows})
            putLong(spans, v);
    }
    QByteArray file("OSTRLGRD\x01\x00", 10);
    putLong(file, 2);
    for (const auto &[tag, body] : {std::pair{"SHAP", shape}, std::pair{"SPAN", spans}}) {
        file.append(tag, 4);
        putLong(file, qint32(body.size()));
        file.append(body);
    }
    return file;
}

// Spans of two cells side by side, row by row (or, with wholeSheet, each over the whole sheet, so
// that each takes the place of the one before).
QByteArray manySpans(int count, bool wholeSheet = false)
{
    return spansFile(count, [wholeSheet](int i) {
        return wholeSheet ? platform::grid::Span{1, 1, 256, 32767}
                          : platform::grid::Span{1 + 2 * (i % 128), 1 + i / 128, 2, 1};
    });
}

// Crowded sheets: spans that meet many others, or pass many others by, one after another. The first
// 200,000 (or the first part) set the crowd, the rest come among it.
struct Crowd {
    const char *name;
    std::function<platform::grid::Span(int)> span;
};

const Crowd kCrowds[] = {
    {"long narrow spans moved again and again beside small ones",
     [](int i) {
         return i < 200000 ? platform::grid::Span{2 + 2 * (i % 127), 1 + i / 127, 2, 1}
                           : platform::grid::Span{1, 1 + i % 2, 1, 4095};
     }},
    {"wide flat spans over one another",
     [](int i) {
         return platform::grid::Span{1 + (i * 37) % 255, 1 + (i * 13) % 30000, 2 + (i * 53) % 254, 1};
     }},
    {"spans over half the sheet moved again and again beside small ones",
     [](int i) {
         return i < 160000 ? platform::grid::Span{1 + 2 * (i % 128), 16384 + i / 128, 2, 1}
                           : platform::grid::Span{1, 1 + i % 2, 256, 16000};
     }},
    {"small spans below long spans that stand apart",
     [](int i) {
         if (i < 1792)
             return platform::grid::Span{1 + i % 256, 1 + 4112 * (i / 256), 1, 4112};
         return platform::grid::Span{1 + 2 * ((i - 1792) % 128), 28785 + ((i - 1792) / 128) % 3983, 2, 1};
     }},
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    gSpreadWorkFile = scratch.filePath(QStringLiteral("editsp.fxn"));
    MdlRegistory::Write(SettingValues::SpreadRows, QStringLiteral("32767"));
    MdlRegistory::Write(SettingValues::SpreadCols, QStringLiteral("256"));

    // Qt's own start-up settles before the sheet is measured.
    {
        frmSpread warmUp;
        warmUp.resize(1200, 800);
        warmUp.Form_Load();
        warmUp.Timer1_Timer();
        warmUp.show();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    basSpread::LoadSpreadSettings();
    gSpreadCells.reset(1, 1);
    const double before = residentMegabytes();
    auto window = std::make_unique<frmSpread>();
    window->resize(1200, 800);
    window->Form_Load();
    window->Timer1_Timer();
    window->show();
    QCoreApplication::processEvents();
    const double empty = residentMegabytes() - before;
    std::printf("empty sheet of %d x %d: %.1f MB\n", gSpreadSize.Rows, gSpreadSize.Cols, empty);

    QRandomGenerator random(28);
    int texts = 0;
    while (texts < 100000) {
        const int col = int(random.bounded(1, 257));
        const int row = int(random.bounded(1, 32768));
        if (gSpreadCells.hasText(col, row))
            continue;
        gSpreadCells.setText(col, row, QStringLiteral("特殊入力%1").arg(texts));
        ++texts;
    }
    window->ssGrid->changeFormat({5, 5, 9, 900}, [](platform::grid::CellFormat &f) { f.backColor = 0xFFFFE0E0; });
    const QString path = scratch.filePath(QStringLiteral("large.spr"));

    QElapsedTimer t;
    t.start();
    const bool saved = window->ssGrid->saveFile(path).ok();
    const double saveMs = ms(t);
    std::printf("save with %d texts: %.1f ms (%s, %lld bytes)\n", texts, saveMs, saved ? "ok" : "failed",
                static_cast<long long>(QFileInfo(path).size()));

    t.restart();
    const bool loaded = window->LoadSheetFile(path).ok();
    const double loadMs = ms(t);
    std::printf("load: %.1f ms (%s)\n", loadMs, loaded ? "ok" : "failed");

    // Ten rows inserted at row 3 of the full sheet: first ten rows are removed to make room.
    window->ssGrid->setSelection({-1, 1, -1, 10});
    prompts.answer(platform::vbOK);
    window->DeleteRow();
    window->ssGrid->setSelection({-1, 3, -1, 12});
    t.restart();
    window->InsertRow();
    QCoreApplication::processEvents();
    const double insertMs = ms(t);
    std::printf("insert ten rows: %.1f ms (rows now %d, grid %d)\n", insertMs, gSpreadSize.Rows,
                window->ssGrid->maxRows());
    std::printf("with the texts: %.1f MB over the start\n", residentMegabytes() - before);

    for (int count : {80000, 320000}) {
        const QByteArray bytes = manySpans(count);
        platform::grid::GridContent content;
        t.restart();
        const bool read = platform::grid::decodeGrid(bytes, content).ok();
        std::printf("read %d spans (%lld bytes): %.1f ms (%s, %zu kept)\n", count, static_cast<long long>(bytes.size()),
                    ms(t), read ? "ok" : "failed", content.layout.spans().size());
        const QString spanPath = scratch.filePath(QStringLiteral("spans.spr"));
        QFile out(spanPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return 1;
        out.close();
        t.restart();
        const bool opened = window->LoadSheetFile(spanPath).ok();
        window->repaint();
        QCoreApplication::processEvents();
        std::printf("open and draw them in the window: %.1f ms (%s)\n", ms(t), opened ? "ok" : "failed");
    }
    {
        const QByteArray bytes = manySpans(320000, true);
        platform::grid::GridContent content;
        t.restart();
        const bool read = platform::grid::decodeGrid(bytes, content).ok();
        std::printf("read 320000 spans each over the whole sheet: %.1f ms (%s, %zu kept)\n", ms(t),
                    read ? "ok" : "failed", content.layout.spans().size());
    }
    for (const Crowd &crowd : kCrowds) {
        const QByteArray bytes = spansFile(320000, crowd.span);
        platform::grid::GridContent content;
        t.restart();
        const bool read = platform::grid::decodeGrid(bytes, content).ok();
        std::printf("read 320000 crowded spans, %s: %.1f ms (%s, %zu kept)\n", crowd.name, ms(t),
                    read ? "ok" : "failed", content.layout.spans().size());
    }
    return 0;
}
