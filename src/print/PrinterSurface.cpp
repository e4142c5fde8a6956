#include "print/PrinterSurface.h"

#include <QPageLayout>
#include <QPrinter>
#include <cmath>

PrinterSurface::PrinterSurface(QPrinter &printer) : m_printer(printer)
{
    if (!m_painter.begin(&printer))
        return;
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paint = layout.paintRectPixels(dpi);
    m_device = std::make_unique<PainterDevice>(&m_painter, dpi, dpi, paint.size(), gdi::DT_RASPRINTER,
                                               paint.topLeft(), layout.fullRectPixels(dpi).size());
    m_target = std::make_unique<DrawTarget>(m_device.get(), true);
    // The print settings' paper, upright, in tenths of a millimetre.
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    m_target->paper.PaperWidth = int(std::lround(paper.width() * 10));
    m_target->paper.PaperLength = int(std::lround(paper.height() * 10));
    m_target->paper.Orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
}

PrinterSurface::~PrinterSurface() { finish(); }

bool PrinterSurface::newPage() { return isOpen() && m_printer.newPage(); }

bool PrinterSurface::finish()
{
    if (!isOpen())
        return false;
    m_target.reset();
    m_device.reset();
    return m_painter.end();
}
