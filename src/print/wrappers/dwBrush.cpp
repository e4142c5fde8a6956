/*
 * dwLogBrush reads and writes the 12-byte little-endian LOGBRUSH record. dwBrush holds one brush
 * handle and a flag for whether it made that brush. Every Create method goes through hold(), which
 * sets the flag. Cleanup() puts the stock white brush back only for a brush it made, and leaves a
 * given or stock brush in place.
 */
#include "print/wrappers/dwBrush.h"

#include "print/wrappers/dwErrors.h"

#include <QtEndian>

namespace {
const QString kSource = QStringLiteral("dwBrush");
}

void dwLogBrush::CopyToLOGBRUSH(QByteArray *target) const
{
    if (!target)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidCall, QStringLiteral("dwLogBrush"));
    // The style goes at offset 0, the colour at 4 and the hatch at 8.
    target->resize(12);
    qToLittleEndian<int32_t>(lbStyle, target->data());
    qToLittleEndian<uint32_t>(lbColor, target->data() + 4);
    qToLittleEndian<int32_t>(lbHatch, target->data() + 8);
}

void dwLogBrush::CopyFromLOGBRUSH(const QByteArray *source)
{
    // Bytes past the first 12 are ignored.
    if (!source || source->size() < 12)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidCall, QStringLiteral("dwLogBrush"));
    lbStyle = qFromLittleEndian<int32_t>(source->constData());
    lbColor = qFromLittleEndian<uint32_t>(source->constData() + 4);
    lbHatch = qFromLittleEndian<int32_t>(source->constData() + 8);
}

dwBrush::dwBrush() : m_brush(gdi::GetStockObject(gdi::WHITE_BRUSH)) {}

dwBrush::~dwBrush() { Cleanup(); }

void dwBrush::setHBrush(const gdi::Handle &brush)
{
    if (!brush || brush->type() != gdi::OBJ_BRUSH)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidParameter, kSource);
    Cleanup();
    m_brush = brush;
    m_created = false;
}

void dwBrush::setCreated(bool created)
{
    // Passing false does nothing; only Cleanup() and setHBrush() clear the flag.
    if (created)
        m_created = true;
}

void dwBrush::Cleanup()
{
    if (!m_created)
        return;
    m_brush = gdi::GetStockObject(gdi::WHITE_BRUSH);
    m_created = false;
}

void dwBrush::GetStockObject(int index)
{
    Cleanup();
    // Cleanup() runs first. An index out of range therefore leaves the stock white brush if the
    // old brush was made here, and the old brush otherwise.
    if (index < WHITE_BRUSH || index > NULL_BRUSH)
        return;
    m_brush = gdi::GetStockObject(index);
}

void dwBrush::hold(const gdi::Handle &brush)
{
    // The null check comes before Cleanup(), so the old brush stays in place.
    if (!brush)
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    Cleanup();
    m_brush = brush;
    m_created = true;
}

void dwBrush::CreateSolidBrush(gdi::COLORREF color) { hold(gdi::CreateSolidBrush(color)); }

void dwBrush::CreateHatchBrush(int style, gdi::COLORREF color) { hold(gdi::CreateHatchBrush(style, color)); }

void dwBrush::CreateBrushIndirect(const dwLogBrush &lb)
{
    switch (lb.lbStyle) {
    case gdi::BS_SOLID: hold(gdi::CreateSolidBrush(lb.lbColor)); break;
    case gdi::BS_HATCHED: hold(gdi::CreateHatchBrush(lb.lbHatch, lb.lbColor)); break;
    case gdi::BS_NULL: {
        auto brush = std::make_shared<gdi::Brush>();
        brush->style = gdi::BS_NULL;
        hold(brush);
        break;
    }
    // Any other style passes null to hold(), which raises.
    default: hold(nullptr);
    }
}
