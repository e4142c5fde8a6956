#pragma once

#include <QString>

// The user's special folders by their old numeric codes.
namespace basGetSpecialFolder {

enum SpecialFolder : int {
    CSIDL_DESKTOP = 0,
    CSIDL_PERSONAL = 5,  // the documents folder
    CSIDL_MYMUSIC = 13,
    CSIDL_MYVIDEO = 14,
    CSIDL_DESKTOPDIRECTORY = 16,
    CSIDL_APPDATA = 26,
    CSIDL_LOCAL_APPDATA = 28,
    CSIDL_WINDOWS = 36,
    CSIDL_SYSTEM = 37,
    CSIDL_MYPICTURES = 39,
    CSIDL_PROFILE = 40,
};

// The folder's path (not created); an empty text for a code without a folder here (the Windows and
// system folders among them).
QString GetSpecialFolder(int code);

// Tests point a code at a folder of their own; an empty text goes back to the normal rule.
void SetOverride(int code, const QString &folder);

}  // namespace basGetSpecialFolder
