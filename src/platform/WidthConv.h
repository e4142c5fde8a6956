#pragma once

#include <QString>

// Full-width ⇄ half-width conversion of ASCII, the space, katakana (voiced and semi-voiced half-width
// kana combine: ｶﾞ ⇄ ガ) and the Japanese punctuation that has a half-width form. Other characters,
// hiragana and kanji among them, pass through unchanged. The backslash, the byte 5C that code page 932
// shows as the yen sign, widens to the yen sign ￥; both ￥ and ＼ narrow to it.
namespace platform::width {

QString toWide(const QString &text);
QString toNarrow(const QString &text);

}  // namespace platform::width
