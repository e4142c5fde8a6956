#pragma once

#include "data/FileListDialog.h"

// What the save-as dialogs of data and layout files share beyond the list: the name box with the
// name checks, 保存 and 参照 (an empty SelectFile asks the caller for the system's chooser).
class FileSaveDialog : public FileListDialog {
    Q_OBJECT
public:
    struct Texts {
        QString caption;
        QString instruction;
        QString icon;  // tool id of the window's icon
    };
    FileSaveDialog(const Texts &texts, const QList<FileListView::Column> &columns, const StoredValue &widthSetting,
                   bool &viewSetting, QString &folderSetting, const QString &extension, QWidget *parent);

    QLabel *imgFolder;
    QLabel *Label4;
    QLineEdit *txtFileTitle;
    QPushButton *cmdSave;
    QPushButton *cmdSelectFile;

protected:
    // The dialog shows the normal pointer whatever the command that opened it was doing.
    void showEvent(QShowEvent *event) override;
    // Puts a widget of the dialog's own below the name box.
    void addBelowName(QWidget *widget);
    // Fills the name box and gives it the focus (at the end of the dialog's construction).
    void proposeName(const QString &name);

private:
    void Save();

    QString m_extension;
    class QVBoxLayout *m_layout;
};
