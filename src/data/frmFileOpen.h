#pragma once

#include "data/FileOpenDialog.h"

#include <QFutureWatcher>
#include <QStringList>
#include <functional>
#include <memory>

// Leaves out of a data dialog's list the files the open would refuse as damaged, whatever their
// first records (which the list shows) say. The files are read whole off the interface thread, so a
// folder of large files, or a slow share, lists at once and the dialog answers meanwhile; each
// damaged file's row goes as soon as it is found. Nothing holds a row: rows are found by name.
class DamagedFileCheck : public QObject {
    Q_OBJECT
public:
    // removed runs after rows went, told whether the selected row was among them.
    DamagedFileCheck(FileListView &list, std::function<void(bool selectedGone)> removed, QObject *parent);
    // Stops the search and waits for the file being read, which is all that may still be read.
    ~DamagedFileCheck() override;

    // Checks the rows the list now has, files of folder; a check still running is dropped.
    void Start(const QString &folder);
    // True until every damaged row of the last Start has gone.
    bool Running() const { return m_running; }

private:
    void stop();

    FileListView &m_list;
    std::function<void(bool)> m_removed;
    std::unique_ptr<QFutureWatcher<int>> m_watcher;
    bool m_running = false;
};

// The program's own open dialog for data files: the data files of the data folder with the company
// each one belongs to; open one, start a new document (SelectType 1), copy or delete a file, change
// the data folder, or fall back to the system's chooser (SelectType 2).
class frmFileOpen : public FileOpenDialog {
    Q_OBJECT
public:
    explicit frmFileOpen(QWidget *parent = nullptr);

    void ListFiles() override;
    // True while listed files are still being read whole (see DamagedFileCheck).
    bool Checking() const { return m_check->Running(); }

private:
    DamagedFileCheck *m_check;
};

// The columns of the data dialogs' lists with their default widths in twips.
QList<FileListView::Column> DataFileColumns();
// The data folder the data dialogs list: the setting DataPath when it names a folder; else the
// folder the settings use when none is stored, which then becomes DataPath.
QString DataDialogFolder();
// Fills a data dialog's list from folder, sorted by name.
void FillDataFileList(FileListView &list, const QString &folder);
