#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <vector>

// The parts of a fill thinner than a pixel. GDI fills an outline aliased: a pixel is painted where
// its centre lies inside. Drawing programs write text as outlines, and at the sizes of a form's small
// print the thin strokes of a Mincho letter lie between two rows of pixel centres, so that an
// aliased fill loses them (工 without its top, 号 without its middle), where the program that wrote
// the file drew them smoothed. A fill keeps such parts as a font's rasteriser does (dropout
// control): wherever a row or a column of pixel centres crosses the inside of the shape between two
// centres, with no centre inside, the pixel nearest the middle of that crossing is painted as well.
// Everything the aliased fill paints stays as it is; only pixels it leaves out are added, each with
// how much of it the thin part covers, so that a stroke a third of a pixel thick can be drawn as
// faint as the program that wrote it draws it smoothed.
namespace platform::metafile {

struct DroppedPixel {
    QPoint at;
    double cover;  // the width of the crossing, 1/16 to less than 1: how much of the pixel it covers
};

// The pixels within area that an aliased fill of path (in pixels, with rule) leaves out where the
// shape is thinner than a pixel, each once (with the widest crossing of those that keep it), none
// the fill itself paints, in order of rows and along each row: a centre on the top or left edge of
// a shape lies outside it, one on its bottom or right edge inside, as Qt's rasteriser takes them.
// Curves are taken as QPainterPath flattens them, which is not quite as the rasteriser does, and the
// rasteriser rounds in fixed point: by a curved edge, or a slanted one through a centre, a pixel
// given may be one the fill paints after all. What it costs follows the edges crossing each row and
// each column of area, as filling the path does.
std::vector<DroppedPixel> droppedPixels(const QPainterPath &path, Qt::FillRule rule, const QRect &area);

}  // namespace platform::metafile
