#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The version window: title, version, the legal notice and a button for the system information.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblLegal;
    QLabel *lblDisclaimer;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;

    // "バージョン　" + major + "." + minor.
    static QString VersionText();

private:
    void StartSysInfo();
};
