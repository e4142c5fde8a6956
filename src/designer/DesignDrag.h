#pragma once

#include "layout/CPoint.h"
#include "print/wrappers/dwRECT.h"

#include <QPointF>
#include <QRectF>

class CLinePrintStyle;

// The arithmetic of the design window's drags: where the rubber shapes go while the mouse moves and
// what a finished resize makes of an object. Page twips unless a name says "screen" (page × zoom).
// W and H are the paper's width and height; objects keep 90 twips inside it.
namespace designDrag {

constexpr double kMargin = 90.0;
// The smallest width and height a drag makes.
constexpr double kMinSize = 100.0;

// The top-left corner the selection rectangle sel moves to when the mouse that went down at down is
// at (e, f): held inside the margins (the right and bottom edges win for a selection larger than
// the paper), and with shift on the axis of the larger displacement only.
QPointF MovePosition(const dwRECT &sel, const CPoint &down, double e, double f, double W, double H, bool shift);

// A rubber band from down to (e, f): the mouse point held g twips inside the paper (90 while an
// insert tool draws, 0 for a selection band), the band's edges ordered.
struct Band {
    double left = 0, top = 0, right = 0, bottom = 0;
    double e = 0, f = 0;  // the held mouse point
};
Band BandRect(const CPoint &down, double e, double f, double W, double H, double g);

// The line tool with Shift: the end (e, f) on the dominant axis through down.
QPointF StraightEnd(const CPoint &down, double e, double f);

// The radius, in screen twips, of a circle drawn from its centre down to (e, f): the distance,
// limited by the room between the centre and each paper edge less the margin g.
double CircleRadius(const CPoint &down, double e, double f, double zoom, double W, double H, double g);

// A box being resized through grab square grab (0 top-left … 7 bottom-right, the numbering of the
// handles) while the mouse that went down at down is at (x, y): the rectangle it would take, at least
// 100 × 100, its dragged edges kept inside the margins (a right or bottom edge within 180 twips of the
// paper's edge goes 90 inside it).
QRectF ResizeBox(int grab, const dwRECT &box, const CPoint &down, double x, double y, double W, double H);

// A circle resized to a w × h rectangle at (left, top): its diameter, the larger of the two sizes as
// far as the room to the right and below allows, so that it stays 90 twips inside the paper.
struct CircleFit {
    int32_t left = 0, top = 0, size = 0;
};
CircleFit FitCircle(double left, double top, double w, double h, double W, double H);

// A line end dragged to (x, y) through grab 0 (Pos1) or 1 (Pos2): the dragged point held inside the
// margins and, with any modifier, on the dominant axis through the fixed end. first is the dragged
// end, second the fixed one.
struct LineDrag {
    QPointF first;
    QPointF second;
};
LineDrag DragLineEnd(int grab, const CLinePrintStyle &line, double x, double y, bool anyModifier, double W, double H);

// Whether a band released at (c, b) inserts an object: not when the band is under 100 twips both
// ways, nor when the release lies within 100 twips of the press both ways (a click).
bool InsertsObject(const dwRECT &band, const CPoint &down, double c, double b);

// Auto-scroll while the left button is held: the steps (screen twips per tick) for the mouse at
// (X, Y) on the surface, with the view scrolled to (sx, sy) and vw × vh visible. The right edge
// scrolls 500 twips early.
QPointF AutoScrollStep(double X, double Y, double sx, double sy, double vw, double vh);

// The one scroll (screen twips) that brings the selection's leading edge into view after a nudge; no
// scroll along an axis where the selection is larger than the view.
QPointF ScrollIntoView(const dwRECT &sel, double zoom, double sx, double sy, double vw, double vh);

}  // namespace designDrag
