#pragma once

#include "sheets/SheetFiles.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

// What the sheet's open and save dialogs share: the sheet folder with its change button, the list of
// its sheet files with their dates, and the sorting of that list by a header click or the sort button's
// pop-up menu.
class SpreadFileDialog : public QDialog {
    Q_OBJECT
public:
    QLabel *lblFolder;
    QLabel *imgFolder;
    QLineEdit *txtFolder;
    QPushButton *cmdFolder;
    QTreeWidget *lvwFile;
    QPushButton *cmdSort;
    QMenu *mnuSort;
    QAction *mnuSortName;  // IDM_SORTFNAME
    QAction *mnuSortDate;  // IDM_SORTUPDATE

    // Lists the ".spr" files of gSpreadFolder, which falls back to the program folder when it is not a
    // folder, sorted by name.
    void FillFileList();
    // 0 name, 1 date; each call turns the order round.
    void SortFileList(int column);
    // The folder browser; a chosen folder becomes gSpreadFolder.
    void ChangeFolder();

    // The name of the selected file; empty when none is selected.
    QString selectedName() const;
    bool ascending() const { return m_ascending; }

protected:
    SpreadFileDialog(const QString &folderCaption, QWidget *parent);
    // After the list was filled or an item removed (the open dialog enables its buttons).
    virtual void listChanged() {}
    void showEntries();
    // Takes the file called name out of the list; the next row (or the last) becomes the current one.
    void removeEntry(const QString &name);

private:
    QList<SheetFiles::Entry> m_entries;
    bool m_ascending = true;
};
