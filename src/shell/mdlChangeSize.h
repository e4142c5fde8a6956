#pragma once

class QWidget;

// Text zoom: enlarging the text of the open windows by 1.3 and restoring it.
extern long gTextZoomState;  // 0 never toggled, 1 enlarged, 2 restored
extern double gTextZoomFactor;

namespace mdlChangeSize {

constexpr double ZoomStep = 1.3;

// Sets gTextZoomFactor from gTextZoomState and calls ChangeSize on every loaded window except the main
// frame and the design windows. A window that does not offer ChangeSize is skipped.
void ApplyTextZoom();
// Multiplies the window's font size (and, in the normal state, its size) by gTextZoomFactor, kept
// within the screen.
void ScaleForm(QWidget *form);
// Moves a window in the normal state back inside the screen and shrinks it to the screen size; a child
// window of the main frame stays inside the frame's client area instead.
void KeepFormOnScreen(QWidget *form);

}  // namespace mdlChangeSize
