#pragma once

#include <QCursor>
#include <QString>

// The design window's own pointers, kept as cursor files in the program folder
// ("Graphics/Cursors/MoveLock.cur" over a locked object, "Graphics/Cursors/MoveCopy.cur" while Ctrl
// announces a copying drag). They are drawn for this program and written there when missing.
namespace designCursors {

QString moveLockPath();
QString moveCopyPath();
// Writes the two files when the program folder lacks them; false when one cannot be written.
bool ensureFiles();
QCursor moveLock();
QCursor moveCopy();

// The bytes of a 32 × 32 cursor file of an image, with its hot spot.
QByteArray cursorFileBytes(const QImage &image, int hotX, int hotY);

}  // namespace designCursors
