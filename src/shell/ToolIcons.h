#pragma once

#include <QIcon>
#include <QString>

// The pictures of the main frame's tools, drawn for this program (no image files are needed), and of
// the windows' own buttons in the same style ("close", "hyou", "menu", "openfolder"). A tool whose id
// has no drawing gets a null icon.
namespace ToolIcons {

QIcon icon(const QString &toolId, bool alternate = false);
// The program's own icon (main frame, dialogs).
inline QIcon appIcon() { return icon(QStringLiteral("APP")); }

}  // namespace ToolIcons
