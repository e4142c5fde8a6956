#pragma once

#include <QString>
#include <Qt>

#include <string>

namespace testsupport {

// A key held with modifiers, and the text the window system reports with it.
struct KeyChord {
    int key;
    const char *text;
    Qt::KeyboardModifiers mods;

    QString typed() const { return QString::fromLatin1(text); }
    std::string name() const { return std::string("Alt+") + text; }
};

// Alt chords that type a character where nothing takes them: letters that no menu of the main frame
// and no access key of the windows under test use, a digit, a shifted sign and the space bar.
inline const KeyChord AltChords[] = {
    {Qt::Key_Q, "q", Qt::AltModifier},
    {Qt::Key_Q, "Q", Qt::AltModifier | Qt::ShiftModifier},
    {Qt::Key_7, "7", Qt::AltModifier},
    {Qt::Key_Exclam, "!", Qt::AltModifier | Qt::ShiftModifier},
    {Qt::Key_Space, " ", Qt::AltModifier},
};

}  // namespace testsupport
