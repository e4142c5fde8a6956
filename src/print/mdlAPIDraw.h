#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QVector>

class GdiDevice;

// Ellipses and elliptic arcs drawn as point lists.
namespace mdlAPIDraw {

// The points of an ellipse or arc in device pixels; angles in degrees, counted from 3 o'clock
// towards 12 o'clock after negation (the page's y axis points down). Screens get a point every 5
// degrees; printers as many as the line unit at zoom 1 needs for a smooth curve.
void BuildEllipsePoints(GdiDevice *dc, QVector<double> &xs, QVector<double> &ys, int &count, double cx,
                        double cy, double rx, double ry, double rotation, double start, double end,
                        int direction);
// The arc as an open polyline, or the full ellipse (start 0, end 360) as a hollow polygon.
int DrawEllipseArc(GdiDevice *dc, double cx, double cy, double rx, double ry, double rotation, double start,
                   double end, int direction, gdi::COLORREF color, int style, double width, double dashUnit);

}  // namespace mdlAPIDraw
