#pragma once

#include <QString>
#include <QStringList>

// What the data-file and layout-file commands keep on the main frame: its caption naming both files,
// and the recent-file lists, whose only store while the program runs is the captions of the menu's
// four tools (IDM_MNUFILERECENT1 … 4, IDM_MNUSTYRECENT1 … 4). Without a main frame there is nothing to
// keep: the lists read as empty.
namespace FrameFiles {

inline const QString RecentFileTools = QStringLiteral("IDM_MNUFILERECENT");
inline const QString RecentStyleTools = QStringLiteral("IDM_MNUSTYRECENT");

// The caption: the title, then the data file's and the layout file's names without their folders.
void SetMainCaption();

// The four captions "&n path" of a list.
QStringList RecentCaptions(const QString &tools);
// The path of entry n (1 to 4).
QString RecentPath(const QString &tools, int n);
// The local path of entry n, to open it: empty when the entry is empty, and empty after the "file not
// found" message when its file is gone.
QString RecentPathToOpen(const QString &tools, int n);
// The four paths.
QStringList RecentPaths(const QString &tools);
// Puts path at the top of a list.
void PushRecent(const QString &tools, const QString &path);

// Before a file read from an older format is overwritten in the newest one: true when the user
// answers Yes to "最新のファイル形式で上書きします。…".
bool AskOverwriteInNewestFormat();

// The system's chooser for a file to open or a name to save under: kind, title, the file it starts
// at (its folder, and its name preset) and a filter "description|patterns|…". A name to save under
// gets extension (when it is not empty) and, when that names a file, the overwrite question; a
// cancel or a refusal gives accepted false.
struct ChosenFile {
    bool accepted = false;
    QString path;
    int filterIndex = 0;
};
ChosenFile ChooseFile(bool save, const QString &title, const QString &startFolder, const QString &startFile,
                      const QString &pipeFilter, const QString &extension = QString());

// The error reporter's message for a file that is not there.
void ShowFileNotFound();

// The navigator's caption, under which it has its entry in the window list.
QString NavigatorCaption();

}  // namespace FrameFiles
