#include "layout/PrintStyles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int32_t clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Nearest whole number, halves to the even neighbour; 0 for what has no whole-number form.
int32_t roundEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    return clamp32(int64_t(std::clamp(std::nearbyint(v), -9.0e18, 9.0e18)));
}

}  // namespace

int32_t RectMembers::Width() const { return clamp32(int64_t(Right) - Left); }
int32_t RectMembers::Height() const { return clamp32(int64_t(Bottom) - Top); }
void RectMembers::setWidth(int32_t value) { Right = clamp32(int64_t(Left) + value); }
void RectMembers::setHeight(int32_t value) { Bottom = clamp32(int64_t(Top) + value); }

void RectMembers::Move(int32_t left, std::optional<int32_t> top, int32_t width, int32_t height)
{
    Left = left;
    if (top)
        Top = *top;
    if (width > 0)
        setWidth(width);
    if (height > 0)
        setHeight(height);
}

void CWakuPrintStyle::setWidth(int32_t value)
{
    RectMembers::setWidth(value);
    if (value < WWidth)
        WWidth = value;
}

int32_t CLinePrintStyle::Left() const
{
    if (!Pos1 || !Pos2)
        return 0;
    return roundEven(double(std::min(Pos1->X, Pos2->X)) - 1.0);
}

int32_t CLinePrintStyle::Top() const
{
    if (!Pos1 || !Pos2)
        return 0;
    return roundEven(double(std::min(Pos1->Y, Pos2->Y)) - 1.0);
}

int32_t CLinePrintStyle::Width() const
{
    if (!Pos1 || !Pos2)
        return 0;
    return roundEven(std::fabs(double(Pos2->X) - double(Pos1->X)) + 1.0);
}

int32_t CLinePrintStyle::Height() const
{
    if (!Pos1 || !Pos2)
        return 0;
    return roundEven(std::fabs(double(Pos2->Y) - double(Pos1->Y)) + 1.0);
}

int32_t CLinePrintStyle::x1() const { return Pos1 ? roundEven(Pos1->X) : 0; }
int32_t CLinePrintStyle::Y1() const { return Pos1 ? roundEven(Pos1->Y) : 0; }
int32_t CLinePrintStyle::x2() const { return Pos2 ? roundEven(Pos2->X) : 0; }
int32_t CLinePrintStyle::y2() const { return Pos2 ? roundEven(Pos2->Y) : 0; }

void CLinePrintStyle::setX1(int32_t v)
{
    if (Pos1)
        Pos1->X = float(v);
}
void CLinePrintStyle::setY1(int32_t v)
{
    if (Pos1)
        Pos1->Y = float(v);
}
void CLinePrintStyle::setX2(int32_t v)
{
    if (Pos2)
        Pos2->X = float(v);
}
void CLinePrintStyle::setY2(int32_t v)
{
    if (Pos2)
        Pos2->Y = float(v);
}

void CLinePrintStyle::Move(int32_t x1, std::optional<int32_t> Y1, std::optional<int32_t> x2, std::optional<int32_t> y2)
{
    setX1(x1);
    if (Y1)
        setY1(*Y1);
    if (x2)
        setX2(*x2);
    if (y2)
        setY2(*y2);
}
