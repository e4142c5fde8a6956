#pragma once

#include <QString>

// Phonetic readings taken from the input method: the kana a conversion started from.
namespace platform::kana {

// The reading of a preedit text in katakana: hiragana become katakana, katakana (either width) stay.
// Empty when the text is empty or holds anything but kana (romaji still being typed, a conversion
// already shown in kanji).
QString readingOfPreedit(const QString &preedit);

// A reading box after a reading was taken: its text with the reading appended in full width. Nothing
// is removed, so readings pile up in the order they were converted.
QString appendReading(const QString &box, const QString &reading);

}  // namespace platform::kana
