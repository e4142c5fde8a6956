#pragma once

#include "data/FileOpenDialog.h"

#include <QStringList>

class QTimer;

// The program's own open dialog for data files: the data files of the data folder with the company
// each one belongs to; open one, start a new document (SelectType 1), copy or delete a file, change
// the data folder, or fall back to the system's chooser (SelectType 2).
class frmFileOpen : public FileOpenDialog {
    Q_OBJECT
public:
    explicit frmFileOpen(QWidget *parent = nullptr);

    void ListFiles() override;
    // True while listed files are still being read whole: one a turn of the event loop once the list
    // shows, so that a folder of large files lists at once; a damaged file's row goes when its turn
    // comes.
    bool Checking() const;

private:
    void CheckNextFile();

    QTimer *m_check;
    QStringList m_unchecked;
};

// The columns of the data dialogs' lists with their default widths in twips.
QList<FileListView::Column> DataFileColumns();
// The data folder the data dialogs list: the setting DataPath when it names a folder; else the
// folder the settings use when none is stored, which then becomes DataPath.
QString DataDialogFolder();
// Fills a data dialog's list from folder, sorted by name.
void FillDataFileList(FileListView &list, const QString &folder);
