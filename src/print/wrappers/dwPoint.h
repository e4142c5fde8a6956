#pragma once

#include <QVariant>
#include <cstdint>

// A point (or a size through cx and cy) in whole device units.
class dwPoint {
public:
    dwPoint() = default;
    dwPoint(int32_t x, int32_t y) : m_x(x), m_y(y) {}

    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    void setX(int32_t x) { m_x = x; }
    void setY(int32_t y) { m_y = y; }
    QVariant cx() const { return m_x; }
    QVariant cy() const { return m_y; }
    void setCx(double value);
    void setCy(double value);

    // Each value rounded half to even; a value outside 32 bits leaves its coordinate unchanged.
    void SetPoint(double x, double y);
    // Writes this point into other (the opposite direction from dwRECT::CopyRect).
    void CopyPoint(dwPoint &other) const;
    bool EqualToPoint(const dwPoint &other) const { return m_x == other.m_x && m_y == other.m_y; }
    void OffsetPoint(double dx, double dy);
    void SetPointEmpty() { m_x = m_y = 0; }

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};
