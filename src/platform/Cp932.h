#pragma once

#include <QByteArray>
#include <QString>

// Text in files is code page 932 (windows-31j: "－" is 81 7C, "～" is 81 60).
namespace platform::cp932 {

// The bytes of text; ok is false when a character has no code page 932 form, or one that reads back as
// another character.
QByteArray encode(const QString &text, bool *ok = nullptr);
QString decode(const QByteArray &bytes);
// Whether every character of text has a code page 932 form that reads back as itself.
bool canEncode(const QString &text);

}  // namespace platform::cp932

// The byte length of text in code page 932; a character without a form there counts as one byte,
// as the "?" Windows would put in its place.
int AnsiByteLength(const QString &text);
