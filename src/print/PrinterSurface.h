#pragma once

#include "print/DrawTarget.h"
#include "print/wrappers/PainterDevice.h"

#include <QPainter>
#include <memory>

class QPrinter;

// A printer to draw pages on: a device context over a painter on the printer, whose origin is the
// corner of the printable area (as a Windows printer's is), with the printer's physical offsets, and
// a drawing target that carries the printer's paper and margins.
class PrinterSurface {
public:
    explicit PrinterSurface(QPrinter &printer);
    ~PrinterSurface();
    bool isOpen() const { return m_painter.isActive(); }
    GdiDevice *device() { return m_device.get(); }
    DrawTarget *target() { return m_target.get(); }
    bool newPage();
    bool finish();

private:
    QPrinter &m_printer;
    QPainter m_painter;
    std::unique_ptr<PainterDevice> m_device;
    std::unique_ptr<DrawTarget> m_target;
};
