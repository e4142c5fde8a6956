/*
 * Keeps one pen handle and whether this wrapper made it. Cleanup runs before every replacement and
 * in the destructor; it drops only a made pen, by holding the stock white pen in its place.
 */
#include "print/wrappers/dwPen.h"

#include "print/wrappers/dwErrors.h"

namespace {
const QString kSource = QStringLiteral("dwPen");
}

dwPen::dwPen() : m_pen(gdi::GetStockObject(gdi::WHITE_PEN)) {}

dwPen::~dwPen() { Cleanup(); }

void dwPen::setHPen(const gdi::Handle &pen)
{
    Cleanup();
    m_pen = pen;
    m_created = false;
}

void dwPen::Cleanup()
{
    if (!m_created)
        return;
    m_pen = gdi::GetStockObject(gdi::WHITE_PEN);
    m_created = false;
}

void dwPen::GetStockObject(int index)
{
    Cleanup();
    if (index < WHITE_PEN || index > NULL_PEN)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidParameter, kSource);
    m_pen = gdi::GetStockObject(index);
}

void dwPen::CreatePen(double style, double width, gdi::COLORREF color)
{
    // The pen is made before Cleanup, so a made pen is let go even when creation fails. A pen that
    // was given rather than made stays held when 30000 is raised.
    auto pen = gdi::CreatePen(gdi::roundToInt(style), gdi::roundToInt(width), color);
    Cleanup();
    if (!pen)
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    m_pen = pen;
    m_created = true;
}
