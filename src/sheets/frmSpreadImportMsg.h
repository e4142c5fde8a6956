#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// 都道府県特殊入力データの読み込み: a file to import already exists at the destination. The user copies
// it under another name, overwrites the existing file (which is kept as its backup .bak, .bak1 …), or
// skips it.
class frmSpreadImportMsg : public QDialog {
    Q_OBJECT
public:
    enum Result { Skipped, Copied, CopyFailed };

    explicit frmSpreadImportMsg(QWidget *parent = nullptr);

    // The file to import (full path) and the destination folder (with a separator at its end).
    void setSrcFileName(const QString &path);
    void setSaveFilePath(const QString &folder);
    // How the file was settled.
    Result Outcome() const { return m_outcome; }
    // The name the file has at the destination.
    QString FileName() const { return mstrFileName; }

    QLabel *lblMessage;
    QGroupBox *fraInfo;
    QLabel *lblTarget;
    QLabel *imgTarget;
    QLabel *lblTargetSize;
    QLabel *lblTargetDate;
    QLabel *lblSource;
    QLabel *imgSource;
    QLabel *lblSourceSize;
    QLabel *lblSourceDate;
    QLabel *lblHow;
    QLabel *lblRename;
    QLabel *lblOverwrite;
    QPushButton *cmdRename;
    QPushButton *cmdOverwrite;
    QPushButton *cmdSkip;

    void cmdOverwrite_Click();
    void cmdRename_Click();

private:
    void showFiles();
    void refuseOverwrite();

    QString m_src;
    QString m_savePath;
    QString mstrFileName;
    Result m_outcome = Skipped;
};
