#pragma once

#include "print/wrappers/dwPoint.h"

#include <QRect>
#include <cstdint>

// A rectangle in whole device units, edges in the Windows order Left, Top, Right, Bottom; Right and
// Bottom are exclusive as in Windows.
class dwRECT {
public:
    dwRECT() = default;
    dwRECT(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}

    int32_t Left() const { return m_left; }
    int32_t Top() const { return m_top; }
    int32_t Right() const { return m_right; }
    int32_t Bottom() const { return m_bottom; }
    void setLeft(int32_t v) { m_left = v; }
    void setTop(int32_t v) { m_top = v; }
    void setRight(int32_t v) { m_right = v; }
    void setBottom(int32_t v) { m_bottom = v; }
    int32_t width() const { return m_right - m_left; }
    int32_t height() const { return m_bottom - m_top; }

    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void CopyRect(const dwRECT &other) { *this = other; }
    static bool EqualRect(const dwRECT &a, const dwRECT &b);
    bool PtInRect(const dwPoint &point) const;
    bool IsRectEmpty() const { return m_right <= m_left || m_bottom <= m_top; }
    void SetRectEmpty() { m_left = m_top = m_right = m_bottom = 0; }
    void InflateRect(int32_t dx, int32_t dy);
    void OffsetRect(int32_t dx, int32_t dy);
    // These make this rectangle the result and answer whether it is not empty.
    bool UnionRect(const dwRECT &a, const dwRECT &b);
    bool IntersectRect(const dwRECT &a, const dwRECT &b);
    bool SubtractRect(const dwRECT &a, const dwRECT &b);

    QRect toQRect() const { return QRect(QPoint(m_left, m_top), QPoint(m_right - 1, m_bottom - 1)); }

private:
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
};
