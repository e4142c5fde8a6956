// Figures for the spreadsheet grid at the sizes the windows use: the staff roster's 10,000 rows of 64
// columns and the special-input sheet's 32,767 rows of 256 columns. Prints times and memory; judges
// nothing (targets: fill and sort of 10,000 rows under 200 ms each, the empty large grid under 20 MB).
//
//   QT_QPA_PLATFORM=offscreen ./grid_benchmark

#include "platform/widgets/grid/SpreadGrid.h"
#include "support/ResidentMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <cstdio>

using platform::SpreadGrid;
using namespace platform::grid;

namespace {

using testsupport::residentMegabytes;

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Draws the grid as the screen would, one page at a time, down to its last row.
void pageThrough(SpreadGrid &grid, int *pages, double *totalMs)
{
    QImage canvas(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    t.start();
    *pages = 0;
    grid.setTopRow(1);
    while (true) {
        QPainter p(&canvas);
        grid.viewport()->render(&p);
        p.end();
        ++*pages;
        QScrollBar *bar = grid.verticalScrollBar();
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
    }
    *totalMs = ms(t);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QElapsedTimer t;

    // --- Special-input sheet size: 32,767 rows of 256 empty columns.
    // First, while the heap is fresh, so that its memory is not taken from blocks freed earlier.
    double base = residentMegabytes();
    auto texts0 = std::make_unique<SparseCells>(256, 32767);
    auto layout0 = std::make_unique<GridLayout>(256, 32767);
    const double modelMb = residentMegabytes() - base;

    base = residentMegabytes();
    t.restart();
    auto sheet = std::make_unique<SpreadGrid>();
    sheet->resize(1280, 800);
    sheet->setMaxCols(256);
    sheet->setMaxRows(32767);
    sheet->changeFormat({-1, -1, -1, -1}, [](CellFormat &f) {
        f.maxLength = 200;
        f.backColor = qRgb(255, 255, 255);
    });
    sheet->show();
    app.processEvents();
    const double createMs = ms(t);
    const double sheetMb = residentMegabytes() - base;

    int pages = 0;
    double pageMs = 0;
    pageThrough(*sheet, &pages, &pageMs);
    t.restart();
    sheet->setActiveCell(256, 32767);
    sheet->insertRows(3, 7);
    sheet->deleteRows(3, 7);
    const double shiftMs = ms(t);

    std::printf("special-input sheet 32,767 x 256, empty\n");
    std::printf("  create and format      %8.1f ms\n", createMs);
    std::printf("  page through           %8.1f ms for %d pages (%.2f ms a page)\n", pageMs, pages,
                pageMs / std::max(pages, 1));
    std::printf("  insert and delete rows %8.1f ms\n", shiftMs);
    std::printf("  memory                 %8.1f MB (texts and formats alone %.1f MB)\n", sheetMb, modelMb);
    sheet.reset();

    // --- Roster size: 10,000 rows of 64 filled columns.
    base = residentMegabytes();
    auto roster = std::make_unique<SpreadGrid>();
    roster->resize(1280, 800);
    roster->setMaxCols(64);
    roster->setMaxRows(10001);
    roster->setFrozenRows(1);
    roster->setFrozenCols(3);
    roster->show();
    app.processEvents();

    t.start();
    roster->changeFormat({1, -1, 1, -1}, [](CellFormat &f) { f.hAlign = HAlign::Right; f.maxLength = 10; });
    for (int c = 8; c <= 19; ++c)
        roster->changeFormat({c, -1, c, -1}, [](CellFormat &f) { f.charSet = CharSet::Digits; f.maxLength = 3; });
    for (int c = 43; c <= 51; ++c)
        roster->changeFormat({c, -1, c, -1}, [](CellFormat &f) { f.kind = CellKind::CheckBox; });
    roster->changeFormat({53, -1, 53, -1}, [](CellFormat &f) {
        f.kind = CellKind::ComboList;
        f.items = QStringList{QStringLiteral(" "), QStringLiteral("常勤"), QStringLiteral("非常勤")};
    });
    const double formatMs = ms(t);

    // The texts are made before the clock starts, as a window's records hold them; the grid then
    // keeps the only copy once they are dropped.
    QRandomGenerator rng(7);
    const QString surnames[] = {QStringLiteral("山田"), QStringLiteral("伊藤"), QStringLiteral("佐藤"),
                                QStringLiteral("鈴木"), QStringLiteral("高橋"), QStringLiteral("田中")};
    std::vector<QString> texts;
    texts.reserve(10000 * 64);
    for (int r = 2; r <= 10001; ++r) {
        texts.push_back(QString::number(rng.bounded(1, 5000)));
        texts.push_back(surnames[rng.bounded(6)]);
        texts.push_back(QStringLiteral("太郎%1").arg(rng.bounded(100)));
        for (int c = 4; c <= 64; ++c)
            texts.push_back(QStringLiteral("項目%1-%2").arg(c).arg(rng.bounded(1000)));
    }
    t.restart();
    roster->setRedraw(false);
    size_t next = 0;
    for (int r = 2; r <= 10001; ++r)
        for (int c = 1; c <= 64; ++c)
            roster->setText(c, r, texts[next++]);
    roster->setRedraw(true);
    const double fillMs = ms(t);
    texts.clear();
    texts.shrink_to_fit();
    const double rosterMb = residentMegabytes() - base;

    t.restart();
    roster->sort({-1, 2, -1, 10001}, {{2, true}, {3, false}, {1, true}});
    const double sortMs = ms(t);

    pageThrough(*roster, &pages, &pageMs);

    t.restart();
    const int edits = 200;
    for (int i = 0; i < edits; ++i) {
        roster->setActiveCell(4 + i % 30, 2 + rng.bounded(10000));
        roster->setEditMode(true);
        if (auto *w = roster->editor()) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(w, &key);
        }
        roster->setEditMode(false);
        QImage frame(roster->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&frame);
        roster->viewport()->render(&p);
    }
    const double editMs = ms(t) / edits;

    std::printf("roster grid 10,000 x 64 (640,000 filled cells)\n");
    std::printf("  column formats         %8.1f ms\n", formatMs);
    std::printf("  fill                   %8.1f ms\n", fillMs);
    std::printf("  sort by three keys     %8.1f ms\n", sortMs);
    std::printf("  page through           %8.1f ms for %d pages (%.2f ms a page)\n", pageMs, pages,
                pageMs / std::max(pages, 1));
    std::printf("  edit, store and redraw %8.2f ms a cell\n", editMs);
    std::printf("  memory                 %8.1f MB\n", rosterMb);
    roster.reset();

    return 0;
}
