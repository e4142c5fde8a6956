#pragma once

#include "layout/CDesignSheet.h"
#include "layout/DesignFileResult.h"

#include <QByteArray>
#include <QString>

// The designer's one-level undo: a snapshot of one sheet in the layout file's records (version 8.1),
// without header or name list. The sheet record carries the sheet's name, which says whose snapshot
// it is.
namespace basDgUndoFileIO {

// The snapshot file: "UndoDesignFile.und" in the program folder.
QString UndoFilePath();

// Writes the sheet of gDesignSheets stored under sheetKey to path. The new snapshot replaces the old
// one only once it is complete; on failure the old one stays and the result says why.
DesignFileResult SaveUndoSheet(const QString &path, const QString &sheetKey);

// Reads the snapshot at path back into the sheet stored under sheetKey: its sheet members and all its
// pages; the sheet keeps its place, key and name. A snapshot of another sheet is refused, as is a
// damaged one; on failure the sheet stays as it was.
DesignFileResult LoadUndoSheet(const QString &path, const QString &sheetKey);

// The bytes of a snapshot of sheet.
DesignFileResult writeUndoSheet(const CDesignSheet &sheet, QByteArray &bytes);
// A snapshot's sheet as stored, into a fresh sheet.
DesignFileResult readUndoSheet(const QByteArray &bytes, CDesignSheet &fresh);

}  // namespace basDgUndoFileIO

// The snapshot file the designer last wrote (it sets it to UndoFilePath() before each snapshot).
extern QString gUndoFile;
