#include "platform/grid/SpanIndex.h"

#include "platform/grid/GridLayout.h"

#include <algorithm>
#include <bit>

namespace platform::grid {

namespace {

// The finest tiles: the sheet in at most 64 x 2048 of them, each of at most 64 cells, so that one
// 64-bit word tells which of a tile's cells are held.
constexpr int kMostTilesAcross = 64;
constexpr int kMostTilesDown = 2048;
constexpr int kMostCellsOfATile = 64;
// A span is listed in the first level where it reaches at most this many tiles across (and down).
constexpr int kReach = 4;
// Each level's tiles are this much wider (taller) than the level's before.
constexpr int kGrowth = 8;

int tilesFromTo(int first, int last, int size) { return (last - 1) / size - (first - 1) / size + 1; }

// The bits of word `word` (tiles 64 * word to 64 * word + 63) that fall in first..last.
quint64 bitsWithin(int word, int first, int last)
{
    const int from = std::max(first - word * 64, 0);
    const int to = std::min(last - word * 64, 63);
    return (to == 63 ? ~quint64(0) : (quint64(1) << (to + 1)) - 1) & ~((quint64(1) << from) - 1);
}

}  // namespace

// Tiles of one size over the sheet, with a mark on every tile that lists spans and on every row of
// tiles that has a marked one.
struct SpanIndex::Grid {
    Grid(int cols, int rows, int tileCols, int tileRows)
        : tw(tileCols), th(tileRows), across((cols + tw - 1) / tw), down((rows + th - 1) / th),
          words((across + 63) / 64), marks(size_t(down) * size_t(words)), rowMarks(size_t((down + 63) / 64))
    {
    }

    int tileX(int col) const { return (col - 1) / tw; }
    int tileY(int row) const { return (row - 1) / th; }
    size_t place(int tx, int ty) const { return size_t(ty) * size_t(across) + size_t(tx); }

    void mark(int tx, int ty, bool on)
    {
        quint64 *row = &marks[size_t(ty) * size_t(words)];
        const quint64 bit = quint64(1) << (tx & 63);
        quint64 &rowBit = rowMarks[size_t(ty >> 6)];
        if (on) {
            row[tx >> 6] |= bit;
            rowBit |= quint64(1) << (ty & 63);
            ++marked;
            return;
        }
        row[tx >> 6] &= ~bit;
        --marked;
        if (std::all_of(row, row + words, [](quint64 w) { return w == 0; }))
            rowBit &= ~(quint64(1) << (ty & 63));
    }

    // Calls visit(tx, ty) for each marked tile that a cut rectangle reaches.
    template <class Visit>
    void forEachMarked(const Rect &r, Visit &&visit) const
    {
        if (marked == 0)
            return;
        const int tx1 = tileX(r.c1), tx2 = tileX(r.c2), ty1 = tileY(r.r1), ty2 = tileY(r.r2);
        for (int wy = ty1 >> 6; wy <= ty2 >> 6; ++wy) {
            for (quint64 rows = rowMarks[size_t(wy)] & bitsWithin(wy, ty1, ty2); rows; rows &= rows - 1) {
                const int ty = wy * 64 + std::countr_zero(rows);
                const quint64 *row = &marks[size_t(ty) * size_t(words)];
                for (int wx = tx1 >> 6; wx <= tx2 >> 6; ++wx)
                    for (quint64 cols = row[wx] & bitsWithin(wx, tx1, tx2); cols; cols &= cols - 1)
                        visit(wx * 64 + std::countr_zero(cols), ty);
            }
        }
    }

    // Calls visit(tx, ty) for every tile a cut rectangle reaches.
    template <class Visit>
    void forEachTile(const Rect &r, Visit &&visit) const
    {
        const int tx2 = tileX(r.c2), ty2 = tileY(r.r2);
        for (int ty = tileY(r.r1); ty <= ty2; ++ty)
            for (int tx = tileX(r.c1); tx <= tx2; ++tx)
                visit(tx, ty);
    }

    int tw, th;
    int across, down;
    int words;
    std::vector<quint64> marks;
    std::vector<quint64> rowMarks;
    qint64 marked = 0;
};

// The finest tiles, each knowing which of its cells its spans hold. A tile's spans never share a cell,
// so a span passing by looks no further than the held cells, and reads the tile's list only where it
// covers one of them: then one of the tile's spans at least goes.
struct SpanIndex::CellLevel {
    struct Entry {
        quint64 cells;  // the tile's cells the span holds
        int id;
    };
    struct Tile {
        quint64 held = 0;
        std::vector<Entry> entries;

        // The entry of the span holding any of the cells (the span's own).
        template <class Self>
        static auto &holding(Self &tile, quint64 cells)
        {
            return *std::find_if(tile.entries.begin(), tile.entries.end(),
                                 [cells](const Entry &e) { return (e.cells & cells) != 0; });
        }
    };

    CellLevel(int cols, int rows, int tileCols, int tileRows)
        : grid(cols, rows, tileCols, tileRows), tiles(size_t(grid.across) * size_t(grid.down))
    {
    }

    // The cells of tile (tx, ty) inside a cut rectangle, a row of the tile after another.
    quint64 cellsOf(const Rect &r, int tx, int ty) const
    {
        const int left = tx * grid.tw + 1, top = ty * grid.th + 1;
        const int c1 = std::max(r.c1, left) - left, c2 = std::min(r.c2, left + grid.tw - 1) - left;
        const int r1 = std::max(r.r1, top) - top, r2 = std::min(r.r2, top + grid.th - 1) - top;
        const int width = c2 - c1 + 1;
        const quint64 row = (width == 64 ? ~quint64(0) : (quint64(1) << width) - 1) << c1;
        quint64 cells = 0;
        for (int y = r1; y <= r2; ++y)
            cells |= row << (y * grid.tw);
        return cells;
    }

    void add(int id, const Rect &r)
    {
        grid.forEachTile(r, [&](int tx, int ty) {
            Tile &tile = tiles[grid.place(tx, ty)];
            const quint64 cells = cellsOf(r, tx, ty);
            tile.entries.push_back({cells, id});
            if (tile.held == 0)
                grid.mark(tx, ty, true);
            tile.held |= cells;
        });
    }

    void remove(const Rect &r)
    {
        grid.forEachTile(r, [&](int tx, int ty) {
            Tile &tile = tiles[grid.place(tx, ty)];
            const quint64 cells = cellsOf(r, tx, ty);
            Tile::holding(tile, cells) = tile.entries.back();
            tile.entries.pop_back();
            tile.held &= ~cells;
            if (tile.held == 0)
                grid.mark(tx, ty, false);
        });
    }

    void renumber(int to, const Rect &r)
    {
        grid.forEachTile(r, [&](int tx, int ty) { Tile::holding(tiles[grid.place(tx, ty)], cellsOf(r, tx, ty)).id = to; });
    }

    Grid grid;
    std::vector<Tile> tiles;
};

// Coarser tiles, each listing the spans that reach into it with their cut rectangles.
struct SpanIndex::RectLevel {
    struct Entry {
        int id;
        Rect rect;
    };

    RectLevel(int cols, int rows, int tileCols, int tileRows)
        : grid(cols, rows, tileCols, tileRows), tiles(size_t(grid.across) * size_t(grid.down))
    {
    }

    std::vector<Entry>::iterator find(std::vector<Entry> &list, int id)
    {
        return std::find_if(list.begin(), list.end(), [id](const Entry &e) { return e.id == id; });
    }

    void add(int id, const Rect &r)
    {
        grid.forEachTile(r, [&](int tx, int ty) {
            std::vector<Entry> &list = tiles[grid.place(tx, ty)];
            if (list.empty())
                grid.mark(tx, ty, true);
            list.push_back({id, r});
        });
    }

    void remove(int id, const Rect &r)
    {
        grid.forEachTile(r, [&](int tx, int ty) {
            std::vector<Entry> &list = tiles[grid.place(tx, ty)];
            *find(list, id) = list.back();
            list.pop_back();
            if (list.empty())
                grid.mark(tx, ty, false);
        });
    }

    void renumber(int from, int to, const Rect &r)
    {
        grid.forEachTile(r, [&](int tx, int ty) { find(tiles[grid.place(tx, ty)], from)->id = to; });
    }

    Grid grid;
    std::vector<std::vector<Entry>> tiles;
};

SpanIndex::SpanIndex() = default;
SpanIndex::~SpanIndex() = default;
SpanIndex::SpanIndex(SpanIndex &&) noexcept = default;
SpanIndex &SpanIndex::operator=(SpanIndex &&) noexcept = default;

void SpanIndex::reset(int cols, int rows)
{
    m_cols = std::max(cols, 0);
    m_rows = std::max(rows, 0);
    m_tileCols = std::min(std::max(1, (m_cols + kMostTilesAcross - 1) / kMostTilesAcross), kMostCellsOfATile);
    m_tileRows = std::clamp((m_rows + kMostTilesDown - 1) / kMostTilesDown, 1, kMostCellsOfATile / m_tileCols);
    m_widths = 1;
    for (qint64 w = m_tileCols; w < m_cols; w *= kGrowth)
        ++m_widths;
    m_heights = 1;
    for (qint64 h = m_tileRows; h < m_rows; h *= kGrowth)
        ++m_heights;
    m_cells.reset();
    m_levels.clear();
    m_levels.resize(size_t(m_widths) * size_t(m_heights));
    m_apart.clear();
}

bool SpanIndex::inside(const Span &s) const { return s.col >= 1 && s.col <= m_cols && s.row >= 1 && s.row <= m_rows; }

SpanIndex::Rect SpanIndex::whole(const Span &s)
{
    // The grid keeps column + columns (row + rows) within int.
    return {s.col, s.row, s.col + s.cols - 1, s.row + s.rows - 1};
}

SpanIndex::Rect SpanIndex::clipped(const Span &s) const
{
    Rect r = whole(s);
    r.c2 = std::min(r.c2, m_cols);
    r.r2 = std::min(r.r2, m_rows);
    return r;
}

int SpanIndex::levelOf(const Rect &r) const
{
    int across = 0;
    for (qint64 w = m_tileCols; across + 1 < m_widths && tilesFromTo(r.c1, r.c2, int(w)) > kReach; w *= kGrowth)
        ++across;
    int down = 0;
    for (qint64 h = m_tileRows; down + 1 < m_heights && tilesFromTo(r.r1, r.r2, int(h)) > kReach; h *= kGrowth)
        ++down;
    return across * m_heights + down;
}

SpanIndex::RectLevel &SpanIndex::rectLevel(int level)
{
    std::unique_ptr<RectLevel> &made = m_levels[size_t(level)];
    if (!made) {
        qint64 w = m_tileCols, h = m_tileRows;
        for (int i = 0; i < level / m_heights; ++i)
            w *= kGrowth;
        for (int i = 0; i < level % m_heights; ++i)
            h *= kGrowth;
        // A tile larger than the sheet is the sheet.
        made = std::make_unique<RectLevel>(m_cols, m_rows, int(std::min<qint64>(w, m_cols)),
                                           int(std::min<qint64>(h, m_rows)));
    }
    return *made;
}

void SpanIndex::add(int id, const Span &span)
{
    if (!inside(span)) {
        m_apart.push_back({id, whole(span)});
        return;
    }
    const Rect r = clipped(span);
    const int level = levelOf(r);
    if (level > 0) {
        rectLevel(level).add(id, r);
        return;
    }
    if (!m_cells)
        m_cells = std::make_unique<CellLevel>(m_cols, m_rows, m_tileCols, m_tileRows);
    m_cells->add(id, r);
}

void SpanIndex::remove(int id, const Span &span)
{
    if (!inside(span)) {
        const auto it = std::find_if(m_apart.begin(), m_apart.end(), [id](const Apart &a) { return a.id == id; });
        *it = m_apart.back();
        m_apart.pop_back();
        return;
    }
    const Rect r = clipped(span);
    const int level = levelOf(r);
    if (level > 0)
        m_levels[size_t(level)]->remove(id, r);
    else
        m_cells->remove(r);
}

void SpanIndex::renumber(int from, int to, const Span &span)
{
    if (!inside(span)) {
        std::find_if(m_apart.begin(), m_apart.end(), [from](const Apart &a) { return a.id == from; })->id = to;
        return;
    }
    const Rect r = clipped(span);
    const int level = levelOf(r);
    if (level > 0)
        m_levels[size_t(level)]->renumber(from, to, r);
    else
        m_cells->renumber(to, r);
}

void SpanIndex::overlapping(const Span &span, std::vector<int> &ids) const
{
    const Rect r = clipped(span);
    if (m_cells) {
        const CellLevel &cells = *m_cells;
        cells.grid.forEachMarked(r, [&](int tx, int ty) {
            ++m_visits;
            const CellLevel::Tile &tile = cells.tiles[cells.grid.place(tx, ty)];
            const quint64 met = cells.cellsOf(r, tx, ty) & tile.held;
            if (met == 0)
                return;
            for (const CellLevel::Entry &e : tile.entries) {
                ++m_visits;
                if (e.cells & met)
                    ids.push_back(e.id);
            }
        });
    }
    for (const std::unique_ptr<RectLevel> &level : m_levels) {
        if (!level)
            continue;
        level->grid.forEachMarked(r, [&](int tx, int ty) {
            ++m_visits;
            for (const RectLevel::Entry &e : level->tiles[level->grid.place(tx, ty)]) {
                ++m_visits;
                if (e.rect.meets(r))
                    ids.push_back(e.id);
            }
        });
    }
    const Rect all = whole(span);
    for (const Apart &a : m_apart) {
        ++m_visits;
        if (a.rect.meets(all))
            ids.push_back(a.id);
    }
}

int SpanIndex::at(int col, int row) const
{
    const Rect point{col, row, col, row};
    if (m_cells) {
        const Grid &g = m_cells->grid;
        const int tx = g.tileX(col), ty = g.tileY(row);
        const CellLevel::Tile &tile = m_cells->tiles[g.place(tx, ty)];
        const quint64 cell = m_cells->cellsOf(point, tx, ty);
        ++m_visits;
        if (tile.held & cell)
            return CellLevel::Tile::holding(tile, cell).id;
    }
    for (const std::unique_ptr<RectLevel> &level : m_levels) {
        if (!level || level->grid.marked == 0)
            continue;
        for (const RectLevel::Entry &e : level->tiles[level->grid.place(level->grid.tileX(col), level->grid.tileY(row))]) {
            ++m_visits;
            if (e.rect.meets(point))
                return e.id;
        }
    }
    return -1;
}

}  // namespace platform::grid
