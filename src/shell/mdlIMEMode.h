#pragma once

#include <Qt>
#include <optional>

// Input-method modes of entry fields: 1 on, 2 and 3 off (3 for number and date fields), 4 hiragana,
// 5 full-width katakana, 6 half-width katakana, 7 full-width alphanumeric, 8 half-width
// alphanumeric. Here "on" and "off" enable or disable the input method for the field, and the
// conversion modes become input hints; a window applies the setting to its control.
namespace mdlIMEMode {

enum ImeMode : int {
    ImeOn = 1,
    ImeOff = 2,
    ImeDisable = 3,
    ImeHiragana = 4,
    ImeKatakana = 5,
    ImeKatakanaHalf = 6,
    ImeAlphaFull = 7,
    ImeAlpha = 8,
};

struct ImeSetting {
    bool enabled;
    // Whether the mode sets input hints; 1 to 3 leave a field's hints as they are.
    bool setsHints;
    Qt::InputMethodHints hints;
};

// The setting of a mode; std::nullopt for any other number (nothing changes).
std::optional<ImeSetting> SettingFor(int mode);

}  // namespace mdlIMEMode
