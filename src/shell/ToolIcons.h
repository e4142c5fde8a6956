#pragma once

#include <QIcon>
#include <QString>

// The pictures of the main frame's tools, drawn for this program (no image files are needed). A tool
// whose id has no drawing gets a null icon. The navigator's pictures go by name: "sheet1" (a
// document), "sheet" (a layout sheet), "pen" and "design" (its two tabs), "menu" (its window).
namespace ToolIcons {

QIcon icon(const QString &toolId, bool alternate = false);
// The program's own icon (main frame, dialogs).
inline QIcon appIcon() { return icon(QStringLiteral("APP")); }

}  // namespace ToolIcons
