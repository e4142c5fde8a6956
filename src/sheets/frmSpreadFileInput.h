#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// ファイル名の入力: a new name for an imported file, one that the destination folder does not hold yet.
// FileName is the name chosen, ".spr" added; empty after a cancel.
class frmSpreadFileInput : public QDialog {
    Q_OBJECT
public:
    explicit frmSpreadFileInput(QWidget *parent = nullptr);

    QString FileName() const { return m_fileName; }
    // Also fills the name box.
    void setFileName(const QString &name);
    // The folder in which the name must be new.
    void setFilePath(const QString &folder);

    QLabel *lblMessage;
    QLineEdit *txtFileName;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    // Cancel, Esc and the close box: no name.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_fileName;
    QString m_filePath;
};
