#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QString>
#include <functional>

// File and folder choosers go through one service, like the prompts, so tests can script them.
namespace platform {

struct FileDialogRequest {
    enum Kind { OpenFile, SaveFile, Folder };
    Kind kind = OpenFile;
    QString title;
    QString folder;     // initial folder
    QString fileName;   // initial file name
    QString filter;     // Qt filter text, e.g. "データファイル (*.qns);;すべてのファイル (*)"
    int filterIndex = 0;
    bool overwritePrompt = true;  // for SaveFile
};

struct FileDialogResult {
    bool accepted = false;  // false: the user cancelled
    QString path;
    int filterIndex = 0;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogResult choose(const FileDialogRequest &request) = 0;
};

FileDialogService &fileDialogs();
void setFileDialogService(FileDialogService *service);

FileDialogResult chooseFile(const FileDialogRequest &request);

// A save chooser for a name that may still get its extension (complete turns the chosen path into the
// one that will really be written). The chooser's own overwrite question would come before that, so
// it is not asked there: an existing file is asked about here, with question(path) as the text of a
// Yes/No box whose default is No. "No" opens the chooser again on that name. Returns the path to
// write, or "" when the user cancels.
QString chooseSavePath(FileDialogRequest request, const std::function<QString(const QString &)> &complete,
                       const std::function<QString(const QString &)> &question, const QString &questionTitle);

// A filter written as the old common dialogs took it, "description|patterns|description|patterns",
// as Qt filter text: each description keeps its text, followed by its patterns in parentheses
// unless it already ends with them.
QString filterFromPipes(const QString &pipes);

// Test double: queued results, recorded requests; an unscripted request is reported and cancelled.
class ScriptedFileDialogs : public FileDialogService {
public:
    FileDialogResult choose(const FileDialogRequest &request) override;

    void answer(const QString &path, int filterIndex = 0) { m_answers.add({true, path, filterIndex}); }
    void cancel() { m_answers.add({false, QString(), 0}); }
    const QList<FileDialogRequest> &shown() const { return m_answers.shown(); }

    std::function<void(const FileDialogRequest &)> onUnscripted;

private:
    ScriptedAnswers<FileDialogRequest, FileDialogResult> m_answers;
};

using ScopedFileDialogService = ScopedService<FileDialogService, &fileDialogs, &setFileDialogService>;

}  // namespace platform
