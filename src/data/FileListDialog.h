#pragma once

#include "data/FileListView.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the program's own open and save dialogs for data and layout files share: the folder box with
// its 場所変更 button, the file list, the box that switches the dialog off, and the results the
// caller reads once the dialog is hidden. Each dialog lays these out with its own controls.
class FileListDialog : public QDialog {
    Q_OBJECT
public:
    // viewSetting is the setting that the box "次回からこの画面を表示しない" switches off; extension
    // the files' (".qns", ".stn").
    FileListDialog(const QList<FileListView::Column> &columns, const StoredValue &widthSetting, bool &viewSetting,
                   const QString &extension, QWidget *parent);
    ~FileListDialog() override;

    // Results: true until a confirming button hides the dialog.
    bool Canceled = true;
    // The chosen file (folder with a separator, then the name); empty for the other choices.
    QString SelectFile;
    // Open dialogs: -1 nothing chosen, 0 open SelectFile, 1 new document, 2 browse.
    int SelectType = -1;

    // The folder the list shows, with a trailing separator.
    QString Folder() const { return m_folder; }
    // Refills the list from the dialog's folder.
    virtual void ListFiles() = 0;

    QLabel *Label3;
    QLabel *lblFolder;
    QLineEdit *txtFolder;
    QPushButton *cmdChange;
    FileListView *lvFile;
    QPushButton *cmdCancel;
    QCheckBox *chkView;

protected:
    // Shows folder in the folder box; the list then uses it.
    void setFolder(const QString &folder);
    // 場所変更: the folder browser titled title, starting at the folder box; a chosen folder becomes
    // setting (with a trailing separator) and the list is refilled.
    void ChangeFolder(const QString &title, QString &setting);
    // A confirming button: the results, the box's rule, hide.
    void Confirm(int selectType, const QString &selectFile);
    // コピー of the selected row under a name asked for.
    void CopySelected();
    // 削除 of the selected row after asking; the row stays when the file does.
    void DeleteSelected();
    // Open dialogs: the selected row's details (nothing selected: emptied), and 開く and 削除
    // enabled only while there are rows.
    virtual void ShowFileInfo(QTreeWidgetItem *item) { Q_UNUSED(item); }
    void AfterFill(QPushButton *open, QPushButton *del);
    // 開く of the open dialogs.
    void OpenSelected();

    // A grey read-only box whose caret stays at the end of its text.
    static QLineEdit *makeFolderBox(QWidget *parent);

private:
    bool &m_viewSetting;
    QString m_extension;
    QString m_folder;
    QPushButton *m_open = nullptr;
    QPushButton *m_del = nullptr;
};
