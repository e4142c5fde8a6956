#include "shell/mdlIMEMode.h"

namespace mdlIMEMode {

std::optional<ImeSetting> SettingFor(int mode)
{
    switch (mode) {
    case ImeOn:
        return ImeSetting{true, false, Qt::ImhNone};
    case ImeOff:
    case ImeDisable:
        return ImeSetting{false, false, Qt::ImhNone};
    case ImeHiragana:
    case ImeKatakana:
    case ImeKatakanaHalf:
        // Qt has no kana hints: the input method opens in its own (Japanese) mode.
        return ImeSetting{true, true, Qt::ImhNone};
    case ImeAlphaFull:
        return ImeSetting{true, true, Qt::ImhPreferLatin};
    case ImeAlpha:
        return ImeSetting{true, true, Qt::ImhPreferLatin | Qt::ImhNoPredictiveText};
    default:
        return std::nullopt;
    }
}

}  // namespace mdlIMEMode
