#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QByteArray>

// The brush description of Windows' LOGBRUSH record (12 bytes: style, colour, hatch).
class dwLogBrush {
public:
    int32_t lbStyle = 0;
    uint32_t lbColor = 0;
    int32_t lbHatch = 0;
    // The 12-byte record; a null target raises error 5.
    void CopyToLOGBRUSH(QByteArray *target) const;
    void CopyFromLOGBRUSH(const QByteArray *source);
};

// Holds one brush: the stock white brush until a brush is created or given.
class dwBrush {
public:
    static constexpr int WHITE_BRUSH = gdi::WHITE_BRUSH;
    static constexpr int LTGRAY_BRUSH = gdi::LTGRAY_BRUSH;
    static constexpr int GRAY_BRUSH = gdi::GRAY_BRUSH;
    static constexpr int DKGRAY_BRUSH = gdi::DKGRAY_BRUSH;
    static constexpr int BLACK_BRUSH = gdi::BLACK_BRUSH;
    static constexpr int NULL_BRUSH = gdi::NULL_BRUSH;

    dwBrush();
    ~dwBrush();
    dwBrush(const dwBrush &) = delete;
    dwBrush &operator=(const dwBrush &) = delete;

    const gdi::Handle &hBrush() const { return m_brush; }
    // A handle that is not a brush raises 30006 and changes nothing.
    void setHBrush(const gdi::Handle &brush);
    bool Created() const { return m_created; }
    void setCreated(bool created);
    void Cleanup();
    // Never raises: an index outside the stock brushes leaves the brush let go.
    void GetStockObject(int index);
    // These raise 30000 and keep the old brush when the brush cannot be made.
    void CreateSolidBrush(gdi::COLORREF color);
    void CreateHatchBrush(int style, gdi::COLORREF color);
    void CreateBrushIndirect(const dwLogBrush &logBrush);

private:
    void hold(const gdi::Handle &brush);

    gdi::Handle m_brush;
    bool m_created = false;
};
