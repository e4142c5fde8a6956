#include "designer/mdlChangeRect.h"

#include "designer/DesignValues.h"
#include "designer/DesignView.h"

#include <functional>

namespace mdlChangeRect {

namespace {

using designValues::kMargin;

// The selected boxes of the page shown, kind by kind.
std::vector<RectMembers *> selectedBoxes(const DesignView &view)
{
    std::vector<RectMembers *> boxes;
    designObject::forEachSelected(view.page(), [&](auto &o) {
        if constexpr (std::is_base_of_v<RectMembers, std::decay_t<decltype(o)>>)
            boxes.push_back(&o);
    });
    return boxes;
}

// The far limit of the paper across (horizontal) or down; 0 without a sheet, which refuses all.
int64_t limitOf(const DesignView &view, bool horizontal)
{
    if (!view.sheet())
        return 0;
    return int64_t(horizontal ? view.paperWidth() : view.paperHeight()) - kMargin;
}

bool setEdge(DesignView &view, int32_t v, bool horizontal)
{
    const int64_t limit = limitOf(view, horizontal);
    if (v < kMargin)
        return false;
    const auto boxes = selectedBoxes(view);
    for (const RectMembers *b : boxes) {
        const int64_t extent = horizontal ? int64_t(b->Right) - b->Left : int64_t(b->Bottom) - b->Top;
        if (v + extent > limit)
            return false;
    }
    for (RectMembers *b : boxes) {
        if (horizontal) {
            b->Right = int32_t(v + (int64_t(b->Right) - b->Left));
            b->Left = v;
        } else {
            b->Bottom = int32_t(v + (int64_t(b->Bottom) - b->Top));
            b->Top = v;
        }
    }
    view.SetGrabPos();
    return true;
}

bool setSize(DesignView &view, int32_t v, bool horizontal)
{
    const int64_t limit = limitOf(view, horizontal);
    if (v < kMargin)
        return false;
    const auto boxes = selectedBoxes(view);
    for (const RectMembers *b : boxes)
        if ((horizontal ? int64_t(b->Left) : int64_t(b->Top)) + v > limit)
            return false;
    for (RectMembers *b : boxes) {
        if (horizontal)
            b->Right = b->Left + v;
        else
            b->Bottom = b->Top + v;
    }
    view.SetGrabPos();
    return true;
}

bool setLineEnd(DesignView &view, float v, bool horizontal, const std::function<void(CLinePrintStyle &, float)> &set)
{
    const int64_t limit = limitOf(view, horizontal);
    if (v < kMargin || double(v) > double(limit))
        return false;
    designObject::forEachSelected<CLinePrintStyle>(view.page(), [&](CLinePrintStyle &line) { set(line, v); });
    view.SetGrabPos();
    return true;
}

void point(std::shared_ptr<CPoint> &p) { if (!p) p = std::make_shared<CPoint>(); }

}  // namespace

bool ChangeLeft(DesignView &view, int32_t v) { return setEdge(view, v, true); }
bool ChangeTop(DesignView &view, int32_t v) { return setEdge(view, v, false); }
bool ChangeWidth(DesignView &view, int32_t v) { return setSize(view, v, true); }
bool ChangeHeight(DesignView &view, int32_t v) { return setSize(view, v, false); }

bool ChangeLineX1(DesignView &view, float v)
{
    return setLineEnd(view, v, true, [](CLinePrintStyle &l, float x) { point(l.Pos1); l.Pos1->X = x; });
}

bool ChangeLineY1(DesignView &view, float v)
{
    return setLineEnd(view, v, false, [](CLinePrintStyle &l, float y) { point(l.Pos1); l.Pos1->Y = y; });
}

bool ChangeLineX2(DesignView &view, float v)
{
    return setLineEnd(view, v, true, [](CLinePrintStyle &l, float x) { point(l.Pos2); l.Pos2->X = x; });
}

bool ChangeLineY2(DesignView &view, float v)
{
    return setLineEnd(view, v, false, [](CLinePrintStyle &l, float y) { point(l.Pos2); l.Pos2->Y = y; });
}

}  // namespace mdlChangeRect
