#pragma once

#include "print/wrappers/GdiDevice.h"

#include <QSizeF>
#include <QString>
#include <memory>

class QWindow;

// A device context that a dwDeviceContext made itself and so lets go: a window's, the display's, a
// PDF file's, a memory context or a metafile being recorded.
class OwnedContext {
public:
    virtual ~OwnedContext();
    virtual GdiDevice *device() = 0;
    // Ends drawing: shows a window's drawing, writes a file. False when that failed.
    virtual bool close() { return true; }
};

// Drawing into a window's backing store, shown when the context is closed; null when the window
// has no surface to draw on.
std::unique_ptr<OwnedContext> openWindowContext(QWindow *window);
// A screen-sized image at the screen's resolution.
std::unique_ptr<OwnedContext> openDisplayContext();
// A printer-like PDF file; null when it cannot be opened.
std::unique_ptr<OwnedContext> openPdfContext(const QString &path, QSizeF paperTwips, int dpi);
// A memory context like reference: drawing goes into the bitmap selected into it, a 1×1 bitmap
// until one is.
std::unique_ptr<OwnedContext> openMemoryContext(const GdiDevice &reference);
// A recording at the resolution of reference; bounds in 1/100 mm (empty: the reference's surface).
// The recording is written to file (when one is named) as the context is closed.
std::unique_ptr<OwnedContext> openMetafileContext(const GdiDevice &reference, const QString &file, QRect bounds);
