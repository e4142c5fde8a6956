#pragma once

#include "data/DataFileOpen.h"
#include "data/legacy/DataFileVersion.h"
#include "shell/FrameCommands.h"

// The main frame's commands on the company data file: open (by dialog, from the command line or
// the recent list), new document, overwrite, save-as with a choice of format, the recent list, and
// the copy of an older edition's files.
class DataFileCommandSet : public frameCommands::DataFileCommands {
public:
    void mnuFileOpen_Click(const QString &path, const QString &second) override;
    void OpenRecentFile(int n) override;
    void NewDataFile() override;
    void mnuFileOverWrite_Click() override;
    void SaveDataFileAs() override;
    QString GetNewFileName() override;
    void ShowCopyOldDataFile() override;

    // Puts path at the top of the recent-file list.
    void AddRecentFile(const QString &path);

private:
    // Closes the document windows asking about changed data and a changed layout; false when the
    // user cancelled (or a save failed), and then nothing has changed.
    bool closeDocuments();
    // Reads path (of the version detected), asks about the changes of the current document, and only
    // then makes the file the current document with its layout; a file that cannot be read, or a
    // cancel, changes nothing. When the answer saved the document, path is detected and read afresh.
    void openDataFile(const QString &path, mdlDataFileIOBasic::DataFileVersion version);
    // Reads path whole into document; a failure is shown (a start-up path is then forgotten).
    bool readDocument(const QString &path, mdlDataFileIOBasic::DataFileVersion version,
                      DataFileOpen::Document &document);
    // The layout the opened file names, or the default one; the company record keeps naming its
    // own layout file whichever is loaded in its place.
    void loadLayoutOfDataFile();
    // After a successful save: the flags and the notice.
    void saved(bool oldFormat);
};

// Makes these the main frame's data-file commands.
void installDataFileCommands();
