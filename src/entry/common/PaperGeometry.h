#pragma once

// Where the paper sheet of a document window lies in its scrolling viewport, and how the viewport
// scrolls to show an input. All lengths are twips.
namespace PaperGeometry {

// The viewport scrolls over the sheet plus this much room for the margins and the shadow.
constexpr int VirtualMargin = 420;
// A sheet that does not fit starts this far from the viewport's edge.
constexpr int NarrowMargin = 120;
// The shadow lies this far right of and below the sheet.
constexpr int ShadowOffset = 180;
// Client areas are taken as at least this large.
constexpr int MinClient = 500;

// The largest scroll offset along one axis (0 when the sheet and its margins fit).
int ScrollRange(int viewportExtent, int sheetExtent);

// Where the sheet starts along one axis, from the viewport's edge: roughly centred when the
// viewport is wider than the sheet and its margins, else NarrowMargin before the scroll.
int SheetStart(int viewportExtent, int sheetExtent, int scroll);

struct Scroll {
    int x = 0;
    int y = 0;
    bool operator==(const Scroll &) const = default;
};

// The scroll offsets that bring an input into view. The input's edges are given as the viewport
// shows them now (input position plus sheet position); the result is kept within the ranges.
//   above the view: the view starts 100 above its top;
//   bottom within 500 of the view's bottom edge (or below it): its bottom ends 600 above that edge;
//   left of the view: the view starts 1000 left of it;
//   right edge within 500 of the view's right edge: it ends 600 inside.
Scroll ScrollIntoView(int left, int top, int right, int bottom, int viewWidth, int viewHeight, Scroll current,
                      Scroll range);

// How the sheet's width changes with the text zoom: a little more than the controls, so that the
// enlarged inputs keep a margin. zoomState 1 enlarges, any other restores.
double SheetWidthFactor(long zoomState);

}  // namespace PaperGeometry
