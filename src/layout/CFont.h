#pragma once

#include <QString>
#include <cstdint>
#include <memory>

// The font of a text object (labels, data fields, frames, check marks). SIZE is in points; Name is
// the face name as the layout stores it (drawing maps it to an installed font).
class CFont {
public:
    int32_t Color = 0;  // RGB, red in the low byte
    bool Underline = false;
    bool Italic = false;
    bool Bold = false;
    float SIZE = 14.0f;
    QString Name = QStringLiteral("ＭＳ 明朝");

    bool operator==(const CFont &o) const = default;
};
