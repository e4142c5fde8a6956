#pragma once

#include <QIcon>
#include <QString>

// The pictures of the main frame's tools, drawn for this program (no image files are needed), and of
// the windows' own buttons in the same style ("close", "hyou", "menu", "openfolder"). A tool whose id
// has no drawing gets a null icon. The navigator's pictures go by name: "sheet1" (a document), "sheet"
// (a layout sheet), "pen" and "design" (its two tabs), "menu" (its window). The file families of the
// file dialogs have ids of their own: "QNS98", "QNS2000", "QNS2002", "QNS2007" (data files) and
// "STN2000", "STN2002", "STN2007" (layout files).
namespace ToolIcons {

QIcon icon(const QString &toolId, bool alternate = false);
// The program's own icon (main frame, dialogs).
inline QIcon appIcon() { return icon(QStringLiteral("APP")); }

}  // namespace ToolIcons
