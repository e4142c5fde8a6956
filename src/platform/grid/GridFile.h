#pragma once

#include "platform/grid/GridLayout.h"
#include "platform/grid/SparseCells.h"

#include <QByteArray>
#include <QFileDevice>
#include <QHash>
#include <QString>

class QIODevice;

// The grid's own file: everything a grid holds (shape, sizes, hidden rows, frozen parts, the formats of
// every level, spans, texts) in a versioned little-endian format of this program. GridFileFormat.md
// beside this file gives the bytes. Readers check every count and value against the bytes left and the
// limits given before they allocate, and fill a fresh GridContent that the caller takes only when the
// whole file was read.
namespace platform::grid {

// What a grid file holds, read into stores of its own.
struct GridContent {
    GridLayout layout;
    SparseCells cells;
    int frozenCols = 0;
    int frozenRows = 0;
    QHash<int, QString> colHeaderTexts;  // row 0, by column (0: the top-left corner)
    QHash<int, QString> rowHeaderTexts;  // column 0, by row
};

// A grid as it stands, for writing. The texts come from any CellSource.
struct GridParts {
    const GridLayout &layout;
    const CellSource &cells;
    int frozenCols = 0;
    int frozenRows = 0;
    const QHash<int, QString> *colHeaderTexts = nullptr;
    const QHash<int, QString> *rowHeaderTexts = nullptr;
};

// The shapes a reader takes; a file outside them is damaged. The defaults are the special-input
// sheet's: 1..256 columns and 1..32767 rows.
struct GridFileLimits {
    int minCols = 1;
    int maxCols = 256;
    int minRows = 1;
    int maxRows = 32767;
};

struct GridFileResult {
    enum Status {
        Ok,
        NotGridFile,   // does not begin with the magic: another program's file
        NewerVersion,  // a version this reader does not know
        Damaged,       // cut off, or holding impossible values
        FileError,     // could not be opened, read or written
    };
    Status status = Ok;
    // For FileError: what the device reported and the system error at that moment.
    QFileDevice::FileError fileError = QFileDevice::NoError;
    int systemError = 0;
    QString fileName;

    bool ok() const { return status == Ok; }
    explicit operator bool() const { return ok(); }
};

inline constexpr char kGridFileMagic[9] = "OSTRLGRD";
inline constexpr quint16 kGridFileVersion = 1;

QByteArray encodeGrid(const GridParts &grid);
// Reads bytes into content only when all of them make a grid within limits; content is untouched
// otherwise.
GridFileResult decodeGrid(const QByteArray &bytes, GridContent &content, const GridFileLimits &limits = {});

GridFileResult writeGrid(QIODevice &device, const GridParts &grid);
GridFileResult readGrid(QIODevice &device, GridContent &content, const GridFileLimits &limits = {});

// The path forms. Saving writes a complete new file that replaces the old one only once it is
// written, so a failed save leaves the old file as it was.
GridFileResult saveGridFile(const QString &path, const GridParts &grid);
GridFileResult loadGridFile(const QString &path, GridContent &content, const GridFileLimits &limits = {});

}  // namespace platform::grid
