#pragma once

#include "data/FileListDialog.h"

#include <QList>

// What the open dialogs of data and layout files share beyond the list: 開く, コピー, 削除 and 参照
// (and 新規 where a new document can be started), and a panel with the selected row's details.
class FileOpenDialog : public FileListDialog {
    Q_OBJECT
public:
    // One line of the details panel: its caption and the list column it shows.
    struct InfoLine {
        QString caption;
        int column;
        bool visible = true;
    };
    struct Texts {
        QString caption;
        QString folderLabel;
        QString folderTitle;  // title of the folder browser
        QString infoFrame;
        QString icon;         // tool id of the window's icon
    };
    FileOpenDialog(const Texts &texts, const QList<FileListView::Column> &columns, const StoredValue &widthSetting,
                   bool &viewSetting, QString &folderSetting, const QString &extension, const QList<InfoLine> &info,
                   bool withNew, QWidget *parent);

    void ShowFileInfo(QTreeWidgetItem *item) override;

    QPushButton *cmdOpen;
    QPushButton *cmdNew = nullptr;  // only where a new document can be started
    QPushButton *cmdCopy;
    QPushButton *cmdDel;
    QPushButton *cmdSelectFile;
    QGroupBox *fraInfo;
    QList<QLabel *> lblInfoCaption;
    QList<QLabel *> lblInfo;

protected:
    // After each fill: the first row selected and shown, 開く and 削除 only while there are rows.
    void Filled() { AfterFill(cmdOpen, cmdDel); }

private:
    QList<InfoLine> m_info;
};
