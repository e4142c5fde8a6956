#pragma once

#include "designer/DesignerState.h"

#include <QString>
#include <array>
#include <optional>

class DesignView;

// What the main frame's format tools show for the selection, and the commits of its position boxes.
namespace FormatToolbar {

// The four position boxes (IDM_MNUCTRLX, …Y, …W, …H): disabled while nothing is selected (their
// texts then stay as they were); for a line they name and show its ends, for any other kind its
// position and size, in centimetres.
struct PositionBoxes {
    bool enabled = false;
    std::array<QString, 4> captions;
    std::array<QString, 4> texts;
};
PositionBoxes SetTlbXYWidthHeight();

// The font tools for the reference object (valid only for the kinds with a font): the size box's
// text, the name to select in the font list (kept when it is not in the list), and the toggles.
struct FontTools {
    bool valid = false;
    QString size;
    QString name;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
FontTools SetTlbFont();

// The text a property row gets when the toolbar changes it (font name and size and the position
// keys take the text as it is; bold, italic and underline become "n - caption"); nothing for other
// keys.
std::optional<QString> ChangePropertyDt(const QString &id, const QString &s);

// The toolbar box a position commit came from.
enum class Box { X, Y, W, H };
std::optional<Box> boxOf(const QString &toolId);

// A number of centimetres confirmed in a position box: applied to the selection of the view, or
// refused with its message (titled with the box's caption) and nothing changed. When accepted, text
// is what the box now shows and propertyKey the property row that shows the same value.
struct PositionCommit {
    bool ok = false;
    DesignNotice refusal;
    QString text;
    QString propertyKey;
};
PositionCommit CommitPositionBox(DesignView &view, Box box, double centimetres);

}  // namespace FormatToolbar

// The move bar: a typed distance in millimetres moves the selection one step in a direction.
namespace mdlMoveBar {

// The distance a box text asks for: the number at its start, 99.99 for 100 or more.
double Distance(const QString &text);
// The text the box then shows ("0.00").
QString DistanceText(double millimetres);

// Arrows: 0 up, 1 down, 2 left, 3 right. The step is the distance on the paper, at whatever zoom
// the view shows; a step that would cross the margin in its direction moves nothing.
DesignOutcome Step(DesignView &view, int arrow, double millimetres);

}  // namespace mdlMoveBar
