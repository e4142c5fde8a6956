#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// Copies the data files of an older edition's folder into this edition's data folder, asking before
// anything is overwritten. Shown at start-up while the setting StartUpDlg asks for it.
class frmCopyOldDataFile : public QDialog {
    Q_OBJECT
public:
    explicit frmCopyOldDataFile(QWidget *parent = nullptr);

    // 0 at start-up; 1 hides the box that switches the window off. Setting it fills the window.
    void setShowMode(int mode);

    // Source (older edition) and destination folders.
    void InitFolders();
    // Refills the list with the names of the files in folder whose names end in ".qns" (any case).
    void ListOldFiles(const QString &folder);
    // データファイルをコピー.
    void CopyFiles();

    // The folders as shown, each with a trailing separator (empty when none).
    QString SourceFolder() const;
    QString DestinationFolder() const;
    void setFolder(int index, const QString &folder);

    QLabel *lblTitle;
    QLabel *lblExplain;
    std::array<QLabel *, 2> lblFolderCaption{};
    std::array<QLabel *, 2> lblFolder{};
    std::array<QPushButton *, 2> cmdFolder{};
    QLabel *lblList;
    QListWidget *lstFile;
    QLabel *lblHint;
    QPushButton *cmdCopy;
    QPushButton *cmdClose;
    QCheckBox *chk;

    void done(int result) override;

private:
    void ChooseFolder(int index);
    // Copies one file; false (with the failure noted) when it could not be copied.
    bool copyOne(const QString &from, const QString &to);

    int m_showMode = 0;
    QStringList m_failed;
};
