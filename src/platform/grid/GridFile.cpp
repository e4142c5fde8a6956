#include "platform/grid/GridFile.h"

#include "platform/BinaryCodec.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <vector>

namespace platform::grid {

namespace {

// Section tags, in the order the writer puts them.
constexpr char kShape[] = "SHAP";
constexpr char kSizes[] = "SIZE";
constexpr char kFormats[] = "FMTS";
constexpr char kSpans[] = "SPAN";
constexpr char kTexts[] = "TEXT";

constexpr qint64 kHeaderBytes = 8 + 2 + 4;
constexpr qint64 kSectionHeadBytes = 4 + 4;
// The fewest bytes one stored format takes: every fixed field, no items, an empty button text.
constexpr qint64 kFormatMinBytes = 1 + 1 + 4 + 1 + 8 + 8 + 4 + 4 + 1 + 1 + 1 + 4 + 4 + 4 * 5 + 1;

class Out {
public:
    void u8(quint8 v) { w.writeByte(v); }
    void flag(bool v) { w.writeByte(v ? 1 : 0); }
    void i32(qint32 v) { w.writeLong(v); }
    void u32(quint32 v) { w.writeLong(qint32(v)); }
    void i64(qint64 v)
    {
        u32(quint32(quint64(v) & 0xFFFFFFFFu));
        u32(quint32(quint64(v) >> 32));
    }
    void text(const QString &t)
    {
        const QByteArray bytes = t.toUtf8();
        u32(quint32(bytes.size()));
        w.writeBytes(bytes);
    }
    void bytes(const QByteArray &b) { w.writeBytes(b); }
    const QByteArray &data() const { return w.data(); }

private:
    BinaryWriter w;
};

class In {
public:
    explicit In(QByteArray data) : r(std::move(data)) {}

    quint8 u8() { return r.readByte(); }
    bool flag()
    {
        const quint8 v = u8();
        if (v > 1)
            bad = true;
        return v == 1;
    }
    qint32 i32() { return r.readLong(); }
    quint32 u32() { return quint32(r.readLong()); }
    qint64 i64()
    {
        const quint64 low = u32();
        const quint64 high = u32();
        return qint64(low | (high << 32));
    }
    QString text()
    {
        const quint32 n = u32();
        if (!r.canHold(n, 1)) {
            bad = true;
            return QString();
        }
        return QString::fromUtf8(r.readBytes(n));
    }
    // A count of items of at least minBytes each, refused when the rest cannot hold them.
    quint32 count(qint64 minBytes)
    {
        const quint32 n = u32();
        if (!r.canHold(n, minBytes))
            bad = true;
        return bad ? 0 : n;
    }
    // A value that must lie in lo..hi.
    qint32 within(qint32 lo, qint32 hi)
    {
        const qint32 v = i32();
        if (v < lo || v > hi)
            bad = true;
        return v;
    }
    template <class E>
    E enumValue(E last)
    {
        const quint8 v = u8();
        if (v > quint8(last))
            bad = true;
        return E(v);
    }
    bool ok() const { return !bad && r.ok(); }
    bool finished() const { return ok() && r.atEnd(); }

    BinaryReader r;
    bool bad = false;
};

void writeFormat(Out &o, const CellFormat &f)
{
    o.u8(quint8(f.kind));
    o.flag(f.multiLine);
    o.i32(f.maxLength);
    o.u8(quint8(f.charSet));
    o.i64(f.intMin);
    o.i64(f.intMax);
    o.u32(quint32(f.items.size()));
    for (const QString &item : f.items)
        o.text(item);
    o.text(f.buttonText);
    o.u8(quint8(f.hAlign));
    o.u8(quint8(f.vAlign));
    o.flag(f.wrap);
    o.u32(f.backColor);
    o.u32(f.foreColor);
    for (const Border &b : f.borders) {
        o.flag(b.on);
        o.u32(b.color);
    }
    o.flag(f.locked);
}

CellFormat readFormat(In &in)
{
    CellFormat f;
    f.kind = in.enumValue(CellKind::Button);
    f.multiLine = in.flag();
    f.maxLength = in.within(0, INT_MAX);
    f.charSet = in.enumValue(CharSet::Capitals);
    f.intMin = in.i64();
    f.intMax = in.i64();
    const quint32 items = in.count(4);
    for (quint32 i = 0; i < items && in.ok(); ++i)
        f.items.append(in.text());
    f.buttonText = in.text();
    f.hAlign = in.enumValue(HAlign::Right);
    f.vAlign = in.enumValue(VAlign::Bottom);
    f.wrap = in.flag();
    f.backColor = in.u32();
    f.foreColor = in.u32();
    for (Border &b : f.borders) {
        b.on = in.flag();
        b.color = in.u32();
    }
    f.locked = in.flag();
    return f;
}

void addSection(Out &file, const char *tag, const Out &body)
{
    file.bytes(QByteArray(tag, 4));
    file.u32(quint32(body.data().size()));
    file.bytes(body.data());
}

// Formats are stored once each; the levels name them by their place in the list.
class FormatList {
public:
    quint32 idOf(const CellFormat &f)
    {
        const QByteArray key = f.key();
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd())
            return *it;
        m_list.push_back(&f);
        const quint32 id = quint32(m_list.size() - 1);
        m_index.insert(key, id);
        return id;
    }
    const std::vector<const CellFormat *> &list() const { return m_list; }

private:
    QHash<QByteArray, quint32> m_index;
    std::vector<const CellFormat *> m_list;
};

GridFileResult status(GridFileResult::Status s)
{
    GridFileResult r;
    r.status = s;
    return r;
}

// A device that took fewer bytes than it was given reports no error of its own: that is a full disk.
GridFileResult fileFailure(const QFileDevice &file, int systemError,
                           QFileDevice::FileError unreported = QFileDevice::UnspecifiedError)
{
    GridFileResult r;
    r.status = GridFileResult::FileError;
    r.fileError = file.error() == QFileDevice::NoError ? unreported : file.error();
    r.systemError = systemError;
    r.fileName = file.fileName();
    return r;
}

struct Reading {
    GridContent content;
    const GridFileLimits &limits;
    bool shapeRead = false;
    QList<QByteArray> seen;
};

bool readShape(In &in, Reading &rd)
{
    const int cols = in.within(rd.limits.minCols, rd.limits.maxCols);
    const int rows = in.within(rd.limits.minRows, rd.limits.maxRows);
    if (!in.ok())
        return false;
    const int frozenCols = in.within(0, cols);
    const int frozenRows = in.within(0, rows);
    const int defaultWidth = in.within(0, GridLayout::kMaxSizeTwips);
    const int defaultHeight = in.within(0, GridLayout::kMaxSizeTwips);
    if (!in.finished())
        return false;
    rd.content.layout.setShape(cols, rows);
    rd.content.cells.setShape(cols, rows);
    rd.content.frozenCols = frozenCols;
    rd.content.frozenRows = frozenRows;
    rd.content.layout.setDefaultColWidth(defaultWidth);
    rd.content.layout.setDefaultRowHeight(defaultHeight);
    return true;
}

bool readSizes(In &in, GridLayout &layout)
{
    const int cols = layout.cols(), rows = layout.rows();
    quint32 n = in.count(8);
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        const int col = in.within(0, cols);
        const int width = in.within(0, GridLayout::kMaxSizeTwips);
        layout.setColWidth(col, width);
    }
    n = in.count(8);
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        const int row = in.within(0, rows);
        const int height = in.within(0, GridLayout::kMaxSizeTwips);
        layout.setRowHeight(row, height);
    }
    n = in.count(4);
    for (quint32 i = 0; i < n && in.ok(); ++i)
        layout.setRowHidden(in.within(0, rows), true);
    return in.finished();
}

bool readFormats(In &in, GridLayout &layout)
{
    const int cols = layout.cols(), rows = layout.rows();
    const quint32 n = in.count(kFormatMinBytes);
    if (!in.ok() || n == 0)
        return false;
    std::vector<CellFormat> formats;
    formats.reserve(n);
    for (quint32 i = 0; i < n && in.ok(); ++i)
        formats.push_back(readFormat(in));
    if (!in.ok())
        return false;
    auto format = [&](quint32 id) -> const CellFormat * {
        if (id >= formats.size()) {
            in.bad = true;
            return nullptr;
        }
        return &formats[id];
    };
    if (const CellFormat *f = format(in.u32()); f && in.ok())
        layout.putSheetFormat(*f);
    quint32 count = in.count(8);
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const int col = in.within(0, cols);
        if (const CellFormat *f = format(in.u32()); f && in.ok())
            layout.putColFormat(col, *f);
    }
    count = in.count(8);
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const int row = in.within(0, rows);
        if (const CellFormat *f = format(in.u32()); f && in.ok())
            layout.putRowFormat(row, *f);
    }
    count = in.count(12);
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const int col = in.within(0, cols);
        const int row = in.within(0, rows);
        if (const CellFormat *f = format(in.u32()); f && in.ok())
            layout.putCellFormat(col, row, *f);
    }
    return in.finished();
}

bool readSpans(In &in, GridLayout &layout)
{
    const quint32 n = in.count(16);
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        Span s;
        s.col = in.within(1, layout.cols());
        s.row = in.within(1, layout.rows());
        // The ends are checked only for corners inside the sheet, whose sums cannot overflow.
        if (!in.ok())
            break;
        s.cols = in.within(1, INT_MAX - s.col);
        s.rows = in.within(1, INT_MAX - s.row);
        if (in.ok() && s.cols == 1 && s.rows == 1)
            in.bad = true;
        if (in.ok())
            layout.addSpan(s);
    }
    return in.finished();
}

bool readTexts(In &in, GridContent &content)
{
    const int cols = content.layout.cols(), rows = content.layout.rows();
    const quint32 n = in.count(12);
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        const int col = in.within(0, cols);
        const int row = in.within(0, rows);
        const QString text = in.text();
        if (!in.ok())
            break;
        if (row == 0)
            content.colHeaderTexts.insert(col, text);
        else if (col == 0)
            content.rowHeaderTexts.insert(row, text);
        else
            content.cells.setText(col, row, text);
    }
    return in.finished();
}

}  // namespace

QByteArray encodeGrid(const GridParts &grid)
{
    const GridLayout &layout = grid.layout;
    const int cols = layout.cols(), rows = layout.rows();

    Out shape;
    shape.i32(cols);
    shape.i32(rows);
    shape.i32(std::clamp(grid.frozenCols, 0, cols));
    shape.i32(std::clamp(grid.frozenRows, 0, rows));
    shape.i32(layout.defaultColWidth());
    shape.i32(layout.defaultRowHeight());

    Out sizes;
    std::vector<std::pair<int, int>> widths, heights;
    std::vector<int> hidden;
    for (int c = 0; c <= cols; ++c)
        if (layout.ownColWidth(c) >= 0)
            widths.emplace_back(c, layout.ownColWidth(c));
    for (int r = 0; r <= rows; ++r) {
        if (layout.ownRowHeight(r) >= 0)
            heights.emplace_back(r, layout.ownRowHeight(r));
        if (layout.rowHiddenFlag(r))
            hidden.push_back(r);
    }
    sizes.u32(quint32(widths.size()));
    for (const auto &[c, w] : widths) {
        sizes.i32(c);
        sizes.i32(w);
    }
    sizes.u32(quint32(heights.size()));
    for (const auto &[r, h] : heights) {
        sizes.i32(r);
        sizes.i32(h);
    }
    sizes.u32(quint32(hidden.size()));
    for (int r : hidden)
        sizes.i32(r);

    FormatList formats;
    const quint32 sheetFormat = formats.idOf(layout.sheetFormat());
    std::vector<std::pair<int, quint32>> colFormats, rowFormats;
    for (int c = 0; c <= cols; ++c)
        if (const CellFormat *f = layout.colFormat(c))
            colFormats.emplace_back(c, formats.idOf(*f));
    for (int r = 0; r <= rows; ++r)
        if (const CellFormat *f = layout.rowFormat(r))
            rowFormats.emplace_back(r, formats.idOf(*f));
    struct CellEntry {
        int col, row;
        quint32 id;
    };
    std::vector<CellEntry> cellFormats;
    layout.forEachCellFormat(
        [&](int c, int r, const CellFormat &f) { cellFormats.push_back({c, r, formats.idOf(f)}); });
    Out fmts;
    fmts.u32(quint32(formats.list().size()));
    for (const CellFormat *f : formats.list())
        writeFormat(fmts, *f);
    fmts.u32(sheetFormat);
    fmts.u32(quint32(colFormats.size()));
    for (const auto &[c, id] : colFormats) {
        fmts.i32(c);
        fmts.u32(id);
    }
    fmts.u32(quint32(rowFormats.size()));
    for (const auto &[r, id] : rowFormats) {
        fmts.i32(r);
        fmts.u32(id);
    }
    fmts.u32(quint32(cellFormats.size()));
    for (const CellEntry &e : cellFormats) {
        fmts.i32(e.col);
        fmts.i32(e.row);
        fmts.u32(e.id);
    }

    Out spans;
    std::vector<Span> kept;
    for (const Span &s : layout.spans())
        if (s.col >= 1 && s.col <= cols && s.row >= 1 && s.row <= rows)
            kept.push_back(s);
    spans.u32(quint32(kept.size()));
    for (const Span &s : kept) {
        spans.i32(s.col);
        spans.i32(s.row);
        spans.i32(s.cols);
        spans.i32(s.rows);
    }

    // Header texts first, then the cells row by row. A header's own text is stored even when empty:
    // it blanks the letter or number the header would show. An empty cell is no text.
    Out texts;
    quint32 count = 0;
    Out entries;
    auto entry = [&](int c, int r, const QString &t) {
        entries.i32(c);
        entries.i32(r);
        entries.text(t);
        ++count;
    };
    auto headers = [&](const QHash<int, QString> *held, int last, auto place) {
        if (!held)
            return;
        std::vector<int> keys;
        for (auto it = held->constBegin(); it != held->constEnd(); ++it)
            if (it.key() >= 0 && it.key() <= last)
                keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        for (int k : keys)
            place(k, held->value(k));
    };
    headers(grid.colHeaderTexts, cols, [&](int c, const QString &t) { entry(c, 0, t); });
    headers(grid.rowHeaderTexts, rows, [&](int r, const QString &t) {
        if (r >= 1)
            entry(0, r, t);
    });
    grid.cells.forEachText(cols, rows, [&](int c, int r, const QString &t) {
        if (!t.isEmpty())
            entry(c, r, t);
    });
    texts.u32(count);
    texts.bytes(entries.data());

    Out file;
    file.bytes(QByteArray(kGridFileMagic, 8));
    file.u8(quint8(kGridFileVersion & 0xFF));
    file.u8(quint8(kGridFileVersion >> 8));
    file.u32(5);
    addSection(file, kShape, shape);
    addSection(file, kSizes, sizes);
    addSection(file, kFormats, fmts);
    addSection(file, kSpans, spans);
    addSection(file, kTexts, texts);
    return file.data();
}

GridFileResult decodeGrid(const QByteArray &bytes, GridContent &content, const GridFileLimits &limits)
{
    const QByteArray magic(kGridFileMagic, 8);
    if (bytes.size() < magic.size())
        return status(magic.startsWith(bytes) ? GridFileResult::Damaged : GridFileResult::NotGridFile);
    if (!bytes.startsWith(magic))
        return status(GridFileResult::NotGridFile);
    if (bytes.size() < kHeaderBytes)
        return status(GridFileResult::Damaged);

    In in(bytes);
    in.r.seek(magic.size());
    const quint16 version = quint16(in.u8()) | quint16(quint16(in.u8()) << 8);
    if (version == 0)
        return status(GridFileResult::Damaged);
    if (version > kGridFileVersion)
        return status(GridFileResult::NewerVersion);

    Reading rd{GridContent(), limits, false, {}};
    const quint32 sections = in.count(kSectionHeadBytes);
    for (quint32 i = 0; i < sections && in.ok(); ++i) {
        const QByteArray tag = in.r.readBytes(4);
        const quint32 length = in.u32();
        if (!in.ok() || !in.r.canHold(length, 1) || rd.seen.contains(tag))
            return status(GridFileResult::Damaged);
        rd.seen.append(tag);
        In body(in.r.readBytes(length));
        bool good = false;
        if (tag == kShape)
            good = rd.seen.size() == 1 && readShape(body, rd);
        else if (!rd.seen.isEmpty() && rd.seen.first() == kShape) {
            if (tag == kSizes)
                good = readSizes(body, rd.content.layout);
            else if (tag == kFormats)
                good = readFormats(body, rd.content.layout);
            else if (tag == kSpans)
                good = readSpans(body, rd.content.layout);
            else if (tag == kTexts)
                good = readTexts(body, rd.content);
        }
        if (!good)
            return status(GridFileResult::Damaged);
    }
    if (!in.finished() || rd.seen.isEmpty())
        return status(GridFileResult::Damaged);
    content = std::move(rd.content);
    return {};
}

GridFileResult writeGrid(QIODevice &device, const GridParts &grid)
{
    const QByteArray bytes = encodeGrid(grid);
    if (device.write(bytes) != bytes.size()) {
        GridFileResult r;
        r.status = GridFileResult::FileError;
        r.fileError = QFileDevice::WriteError;
        r.systemError = errno;
        return r;
    }
    return {};
}

GridFileResult readGrid(QIODevice &device, GridContent &content, const GridFileLimits &limits)
{
    return decodeGrid(device.readAll(), content, limits);
}

GridFileResult saveGridFile(const QString &path, const GridParts &grid)
{
    const QByteArray bytes = encodeGrid(grid);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fileFailure(file, errno);
    // commit() does not notice a failure of the last buffered write (a full disk), so the bytes are
    // flushed and checked first; otherwise a cut-off file would replace the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int saved = errno;
        const GridFileResult failure = fileFailure(file, saved, QFileDevice::WriteError);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return fileFailure(file, errno);
    return {};
}

GridFileResult loadGridFile(const QString &path, GridContent &content, const GridFileLimits &limits)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(file, errno);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileFailure(file, errno);
    return decodeGrid(bytes, content, limits);
}

}  // namespace platform::grid
