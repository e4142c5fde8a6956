#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// Where the spans of a grid lie, so that adding a span finds the spans it meets, and finding the span
// of a cell, cost about the same however many spans the sheet holds and however they crowd together.
//
// Each span is listed in the level of tiles that suits its size, where it reaches at most 4 x 4 tiles.
// The levels' tiles grow by 8 in width and in height separately, so that a span one column wide and
// thousands of rows long sits among tiles as tall as it; spans never overlap, so a tile holds only so
// many spans of its own level. The finest level cuts the sheet into tiles of at most 64 cells and
// knows which of their cells its spans hold: a long span passing through a crowd of small ones looks
// at their lists only where it covers one of them. Every level marks its tiles that list spans, so
// that a span over half the sheet skips the empty part of it in a few steps.
//
// Spans are known by number (their place in the grid's list). Only spans that begin inside the sheet
// are listed in tiles, cut to the sheet: two of them that meet always meet inside it. Spans that begin
// beyond it (set there for a sheet that may grow to them) are few and are looked at one by one.
namespace platform::grid {

struct Span;

class SpanIndex {
public:
    SpanIndex();
    ~SpanIndex();
    SpanIndex(SpanIndex &&) noexcept;
    SpanIndex &operator=(SpanIndex &&) noexcept;

    // Empties the index for a sheet of that shape.
    void reset(int cols, int rows);

    void add(int id, const Span &span);
    void remove(int id, const Span &span);
    // The span listed as `from` is now known as `to`.
    void renumber(int from, int to, const Span &span);

    // Appends the numbers of the listed spans that share a cell with span, which begins inside the
    // sheet. A number may come more than once.
    void overlapping(const Span &span, std::vector<int> &ids) const;
    // The number of the span that holds a cell of the sheet, or -1.
    int at(int col, int row) const;

    // Tiles and spans looked at since the index was made: what adding and finding spans cost.
    qint64 visits() const { return m_visits; }

private:
    struct Rect {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;  // cells, ends included
        bool meets(const Rect &o) const { return c1 <= o.c2 && o.c1 <= c2 && r1 <= o.r2 && o.r1 <= r2; }
    };
    struct Grid;
    struct CellLevel;
    struct RectLevel;

    bool inside(const Span &span) const;
    static Rect whole(const Span &span);
    Rect clipped(const Span &span) const;
    // The level a cut span is listed in: 0 for the cell level, else the place of a rect level (tile
    // widths first, tile heights within them).
    int levelOf(const Rect &r) const;
    RectLevel &rectLevel(int level);

    int m_cols = 0, m_rows = 0;
    int m_tileCols = 1, m_tileRows = 1;  // the finest tiles
    int m_widths = 1, m_heights = 1;     // tile widths and tile heights of the levels
    std::unique_ptr<CellLevel> m_cells;  // made for the first span listed there
    std::vector<std::unique_ptr<RectLevel>> m_levels;
    struct Apart {
        int id;
        Rect rect;  // not cut to the sheet
    };
    std::vector<Apart> m_apart;
    mutable qint64 m_visits = 0;
};

}  // namespace platform::grid
