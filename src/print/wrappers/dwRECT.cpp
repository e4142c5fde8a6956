/*
 * Implements the Windows rectangle operations on four int32 edges, with Right and Bottom
 * exclusive. UnionRect, IntersectRect and SubtractRect write their result into this object. Each
 * of them reports emptiness by the IsRectEmpty rule and turns every empty result into all zeros.
 */
#include "print/wrappers/dwRECT.h"

#include <algorithm>

void dwRECT::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

bool dwRECT::EqualRect(const dwRECT &a, const dwRECT &b)
{
    return a.m_left == b.m_left && a.m_top == b.m_top && a.m_right == b.m_right && a.m_bottom == b.m_bottom;
}

bool dwRECT::PtInRect(const dwPoint &p) const
{
    // Edges are half-open: in (0,0,10,10) the point (9,9) is inside and (10,5) is not.
    return p.X() >= m_left && p.X() < m_right && p.Y() >= m_top && p.Y() < m_bottom;
}

void dwRECT::InflateRect(int32_t dx, int32_t dy)
{
    // A negative dx or dy shrinks the rectangle and can leave it empty.
    m_left -= dx;
    m_right += dx;
    m_top -= dy;
    m_bottom += dy;
}

void dwRECT::OffsetRect(int32_t dx, int32_t dy)
{
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
}

bool dwRECT::UnionRect(const dwRECT &a, const dwRECT &b)
{
    // An empty input adds nothing, so the union of (0,0,0,0) and (5,5,8,8) is (5,5,8,8), not a
    // rectangle stretched to the origin.
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    if (a.IsRectEmpty()) {
        *this = b;
        return true;
    }
    if (b.IsRectEmpty()) {
        *this = a;
        return true;
    }
    SetRect(std::min(a.m_left, b.m_left), std::min(a.m_top, b.m_top), std::max(a.m_right, b.m_right),
            std::max(a.m_bottom, b.m_bottom));
    return true;
}

bool dwRECT::IntersectRect(const dwRECT &a, const dwRECT &b)
{
    // The overlap takes the larger left and top and the smaller right and bottom. (0,0,10,10) with
    // (5,5,20,20) gives (5,5,10,10). Disjoint inputs give a flipped rectangle, which tests empty.
    dwRECT r(std::max(a.m_left, b.m_left), std::max(a.m_top, b.m_top), std::min(a.m_right, b.m_right),
             std::min(a.m_bottom, b.m_bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool dwRECT::SubtractRect(const dwRECT &a, const dwRECT &b)
{
    // Windows subtracts only when b covers a whole side of a; otherwise the result is a.
    dwRECT r = a;
    dwRECT inter;
    if (inter.IntersectRect(a, b)) {
        const bool fullWidth = inter.m_left == a.m_left && inter.m_right == a.m_right;
        const bool fullHeight = inter.m_top == a.m_top && inter.m_bottom == a.m_bottom;
        // Only a cut that spans a whole side trims a. For example, a (0,0,10,10) minus b
        // (0,0,10,4) gives (0,4,10,10). A band such as (0,3,10,6), which touches neither end,
        // leaves a whole.
        if (fullWidth && fullHeight) {
            r.SetRectEmpty();
        } else if (fullWidth) {
            if (inter.m_top == a.m_top)
                r.m_top = inter.m_bottom;
            else if (inter.m_bottom == a.m_bottom)
                r.m_bottom = inter.m_top;
        } else if (fullHeight) {
            if (inter.m_left == a.m_left)
                r.m_left = inter.m_right;
            else if (inter.m_right == a.m_right)
                r.m_right = inter.m_left;
        }
    }
    *this = r;
    if (IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    return true;
}
