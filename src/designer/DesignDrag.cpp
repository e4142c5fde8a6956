#include "designer/DesignDrag.h"

#include "layout/PrintStyles.h"

#include <algorithm>
#include <cmath>

namespace designDrag {

QPointF MovePosition(const dwRECT &sel, const CPoint &down, double e, double f, double W, double H, bool shift)
{
    const double SL = sel.Left(), ST = sel.Top(), w = sel.width(), h = sel.height();
    double m = SL + e - down.X;
    double o = ST + f - down.Y;
    if (m < kMargin)
        m = kMargin;
    if (o < kMargin)
        o = kMargin;
    if (m + w > W - kMargin)
        m = W - kMargin - w;
    if (o + h > H - kMargin)
        o = H - kMargin - h;
    if (shift) {
        if (std::abs(m - SL) > std::abs(o - ST))
            o = ST;
        else
            m = SL;
    }
    return {m, o};
}

Band BandRect(const CPoint &down, double e, double f, double W, double H, double g)
{
    Band band;
    const double ce = std::clamp(e, g, std::max(g, W - g));
    const double cf = std::clamp(f, g, std::max(g, H - g));
    // Which side of the press the mouse lies on is judged before it was held inside the paper.
    if (e > down.X) {
        band.left = down.X;
        band.right = ce;
    } else {
        band.left = ce;
        band.right = down.X;
    }
    if (f > down.Y) {
        band.top = down.Y;
        band.bottom = cf;
    } else {
        band.top = cf;
        band.bottom = down.Y;
    }
    band.e = ce;
    band.f = cf;
    return band;
}

QPointF StraightEnd(const CPoint &down, double e, double f)
{
    if (std::abs(e - down.X) > std::abs(f - down.Y))
        return {e, down.Y};
    return {down.X, f};
}

double CircleRadius(const CPoint &down, double e, double f, double zoom, double W, double H, double g)
{
    const double dx = (e - down.X) * zoom, dy = (f - down.Y) * zoom;
    double r = std::round(std::sqrt(dx * dx + dy * dy));
    r = std::min(r, std::round(std::abs(down.Y - g) * zoom));
    r = std::min(r, std::round(H * zoom - (down.Y + g) * zoom));
    r = std::min(r, std::round(std::abs(down.X - g) * zoom));
    r = std::min(r, std::round(W * zoom - (down.X + g) * zoom));
    return std::max(r, 0.0);
}

namespace {

// One axis of a box resize: the start edge moves with the drag (held inside the margin and the
// least size, the far edge fixed), or the far edge does (held inside the page).
struct Span {
    double start, size;
};

Span ResizeSpan(bool nearEdge, bool farEdge, double start, double end, double delta, double page)
{
    const double size0 = end - start;
    Span s{start, size0};
    if (nearEdge) {
        s = {start + delta, size0 - delta};
        if (start + delta < kMargin)
            s = {kMargin, end - kMargin};
        if (s.size < kMinSize)
            s = {end - kMinSize, kMinSize};
    } else if (farEdge) {
        s.size = size0 + delta;
        if (start + s.size > page - 2 * kMargin)
            s.size = page - kMargin - start;
        if (s.size < kMinSize)
            s.size = kMinSize;
    }
    return s;
}

}  // namespace

QRectF ResizeBox(int grab, const dwRECT &box, const CPoint &down, double x, double y, double W, double H)
{
    const bool left = grab == 0 || grab == 1 || grab == 2;
    const bool right = grab == 5 || grab == 6 || grab == 7;
    const bool top = grab == 0 || grab == 3 || grab == 5;
    const bool bottom = grab == 2 || grab == 4 || grab == 7;
    const Span h = ResizeSpan(left, right, box.Left(), box.Right(), x - down.X, W);
    const Span v = ResizeSpan(top, bottom, box.Top(), box.Bottom(), y - down.Y, H);
    return {h.start, v.start, h.size, v.size};
}

CircleFit FitCircle(double left, double top, double w, double h, double W, double H)
{
    // The larger dragged size, bounded by the room to the right of and below the circle's corner:
    // the room on the other side says nothing about whether the circle fits on the paper.
    double s = std::max(w, h);
    s = std::min(s, W - kMargin - left);
    s = std::min(s, H - kMargin - top);
    s = std::max(s, 0.0);
    return {int32_t(std::lround(left)), int32_t(std::lround(top)), int32_t(std::lround(s))};
}

LineDrag DragLineEnd(int grab, const CLinePrintStyle &line, double x, double y, bool anyModifier, double W, double H)
{
    x = std::clamp(x, kMargin, std::max(kMargin, W - kMargin));
    y = std::clamp(y, kMargin, std::max(kMargin, H - kMargin));
    const QPointF fixed = grab == 1 ? QPointF(line.Pos1->X, line.Pos1->Y) : QPointF(line.Pos2->X, line.Pos2->Y);
    if (anyModifier) {
        if (std::abs(x - fixed.x()) > std::abs(y - fixed.y()))
            y = fixed.y();
        else
            x = fixed.x();
    }
    return {QPointF(x, y), fixed};
}

bool InsertsObject(const dwRECT &band, const CPoint &down, double c, double b)
{
    if (std::abs(band.Right() - band.Left()) < kMinSize && std::abs(band.Bottom() - band.Top()) < kMinSize)
        return false;
    if (std::abs(down.X - c) < kMinSize && std::abs(down.Y - b) < kMinSize)
        return false;
    return true;
}

QPointF AutoScrollStep(double X, double Y, double sx, double sy, double vw, double vh)
{
    double x = 0, y = 0;
    if (X + 500 > sx + vw)
        x = X + 500 - (sx + vw);
    else if (X < sx)
        x = X - sx;
    if (Y > sy + vh)
        y = Y - (sy + vh);
    else if (Y < sy)
        y = Y - sy;
    return {x, y};
}

QPointF ScrollIntoView(const dwRECT &sel, double zoom, double sx, double sy, double vw, double vh)
{
    double x = 0, y = 0;
    const double SL = sel.Left() * zoom, SR = sel.Right() * zoom, ST = sel.Top() * zoom, SB = sel.Bottom() * zoom;
    if (SR - SL < vw) {
        if (SR > sx + vw)
            x = SR - (sx + vw);
        else if (SL < sx)
            x = SL - sx;
    }
    if (SB - ST < vh) {
        if (SB > sy + vh)
            y = SB - (sy + vh);
        else if (ST < sy)
            y = ST - sy;
    }
    return {x, y};
}

}  // namespace designDrag
