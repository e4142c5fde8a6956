#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QVector>

class GdiDevice;

// Styled lines, ellipses and point-list outlines in device pixels. Each call makes its own pen and
// brush, selects them, draws and puts the previous ones back.
namespace mdlFigureDrawEx {

// Divisor applied to the coordinates of point lists.
extern double gDashScale;

// A geometric pen with flat ends: style 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot,
// a negative style dotted, anything else solid. Dash elements are the pattern lengths × 2 × the
// dash unit in pixels, at least 1.
std::shared_ptr<gdi::Pen> CreateStyledPen(gdi::COLORREF color, int style, double width, double dashUnit);
// The dash pattern of a style in pixels, empty for solid.
QVector<double> StyledDashes(int style, double dashUnit);

int DrawStyledLine(GdiDevice *dc, double x1, double y1, double x2, double y2, gdi::COLORREF color, int style,
                   double width, double dashUnit);
// Fill pattern 0 solid, 1 hollow, 2 to 7 hatches; any other pattern draws nothing and gives 0.
int DrawStyledEllipse(GdiDevice *dc, double left, double top, double right, double bottom, int style,
                      double width, int pattern, gdi::COLORREF color, double dashUnit);
// The brush of a fill pattern, or nothing outside 0 to 7.
std::shared_ptr<gdi::Brush> PatternBrush(int pattern, gdi::COLORREF color);
bool DrawPolylinePoints(GdiDevice *dc, const QVector<double> &xs, const QVector<double> &ys, int count);
int DrawPolygonPoints(GdiDevice *dc, const QVector<double> &xs, const QVector<double> &ys, int count, bool fill,
                      gdi::COLORREF color);

}  // namespace mdlFigureDrawEx
