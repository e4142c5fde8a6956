#pragma once

#include <QString>

class QWidget;

// The folder browser: a title, a start folder and an owner in, the chosen folder (or an empty text
// when the user cancels) out. It goes through the platform's folder chooser, so tests script it.
namespace VKSHBF {

class CSHBF {
public:
    QString Title;
    int flags = 65;   // file-system folders only, new dialog style
    int RootID = -1;  // the whole name space
    QString Path;     // start folder, without a trailing separator

    QString Show(QWidget *owner = nullptr) const;
};

}  // namespace VKSHBF
