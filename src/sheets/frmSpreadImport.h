#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

// 都道府県特殊入力データファイルの読み込み: a two-page wizard that copies sheet files from a removable
// disk, another drive or any folder into the sheet folder (SavePath). Page 1 picks the source, page 2
// ticks the files; a file that already exists is settled in frmSpreadImportMsg. At its end one message
// names the files that could not be copied.
class frmSpreadImport : public QDialog {
    Q_OBJECT
public:
    explicit frmSpreadImport(QWidget *parent = nullptr);

    // The destination folder, with a separator at its end.
    void setSavePath(const QString &path);

    // The drives as the wizard sees them: basDriveInfo's, unless a test puts others in place.
    struct Drives {
        std::function<QStringList()> logicalDrives;
        std::function<QString(const QString &)> root;
        std::function<int(const QString &)> kind;
        std::function<bool(const QString &)> ready;
    };
    static void setDrives(const Drives &drives);  // empty members go back to basDriveInfo's
    // The first removable drive in the system's order, else the documents folder.
    static QString DefaultSource();

    QLabel *lblTitle;
    QLabel *lblComment;
    QStackedWidget *pages;
    // Page 1.
    QLabel *lblSelect;
    QLabel *lblNext;
    QLabel *lblSource;
    QLineEdit *txtSource;
    QPushButton *cmdSelect;
    // Page 2.
    QLabel *lblFound;
    QLabel *lblList;
    QListWidget *lstFiles;
    QPushButton *cmdAll;
    QPushButton *cmdNone;
    // Along the bottom.
    QPushButton *cmdBack;
    QPushButton *cmdNext;
    QPushButton *cmdCancel;

    int page() const { return mintPage; }
    void cmdSelect_Click();
    void cmdBack_Click();
    void cmdNext_Click();

private:
    void showPage(int page);
    void updateNext();
    bool findFiles();
    void importTicked();

    QString m_savePath;
    int mintPage = 1;
};
