#pragma once

#include "print/wrappers/GdiObjects.h"
#include "print/wrappers/dwPoint.h"
#include "print/wrappers/dwRECT.h"

#include <vector>

// Holds one region. The wrapper never deletes a region; it lives while anything refers to it.
class dwRegion {
public:
    enum CombineMode { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
    enum FillMode { ALTERNATE = 1, WINDING = 2 };

    const gdi::Handle &hRegion() const { return m_region; }
    void setHRegion(const gdi::Handle &region) { m_region = region; }
    QRegion region() const;

    // These replace the held region; they raise 30000 for a region that cannot be made.
    void CreateRectRgn(const dwRECT &rect);
    void CreateEllipticRgn(const dwRECT &rect);
    void CreatePolygonRgn(const std::vector<dwPoint> &points, int fillMode);
    void CreateRoundRectRgn(const dwRECT &rect, int ellipseWidth, int ellipseHeight);
    void CombineRgn(const dwRegion &a, const dwRegion &b, int mode);
    void OffsetRgn(int dx, int dy);
    void SetRectRgn(const dwRECT &rect);
    bool EqualToRgn(const dwRegion &other) const;
    bool PointInRegion(const dwPoint &point) const;
    bool RectInRegion(const dwRECT &rect) const;
    // Holds a new region object of region (the one held so far stays with whoever else has it).
    void hold(const QRegion &region);

private:
    gdi::Handle m_region;
};
