#pragma once

#include "data/FileOpenDialog.h"

// The program's own open dialog for layout files: the layout files of the layout-file folder with
// their version; open one, copy or delete a file, change the folder, or fall back to the system's
// chooser (SelectType 2).
class frmStyleOpen : public FileOpenDialog {
    Q_OBJECT
public:
    explicit frmStyleOpen(QWidget *parent = nullptr);

    void ListFiles() override;
};

// The columns of the layout dialogs' lists with their default widths in twips.
QList<FileListView::Column> StyleFileColumns();
// Fills a layout dialog's list from folder, sorted by name.
void FillStyleFileList(FileListView &list, const QString &folder);
