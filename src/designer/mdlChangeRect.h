#pragma once

#include <cstdint>

class DesignView;

// Sets an edge or size of every selected box, or an end coordinate of every selected line, on the
// page a design window shows, to a value in page twips. Either every selected object takes the value
// or none does: false means it was refused because an object would come closer than 90 twips to the
// paper's edge (or the value itself lies inside that margin). Lines are never touched by the box
// procedures nor boxes by the line procedures; a kind not selected at all changes nothing and the
// result is true. Nothing is repainted, snapshot or marked changed here.
namespace mdlChangeRect {

// The box keeps its width (its height) and moves to Left = v (Top = v).
bool ChangeLeft(DesignView &view, int32_t v);
bool ChangeTop(DesignView &view, int32_t v);
// The box keeps its left (top) edge and gets Width = v (Height = v).
bool ChangeWidth(DesignView &view, int32_t v);
bool ChangeHeight(DesignView &view, int32_t v);

bool ChangeLineX1(DesignView &view, float v);
bool ChangeLineY1(DesignView &view, float v);
bool ChangeLineX2(DesignView &view, float v);
bool ChangeLineY2(DesignView &view, float v);

}  // namespace mdlChangeRect
