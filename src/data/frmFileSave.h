#pragma once

#include "data/FileSaveDialog.h"

class DamagedFileCheck;
class QGroupBox;
class QRadioButton;

// The program's own save-as dialog for data files.
class frmFileSave : public FileSaveDialog {
    Q_OBJECT
public:
    explicit frmFileSave(QWidget *parent = nullptr);

    void ListFiles() override;
    // True while listed files are still being read whole (see DamagedFileCheck).
    bool Checking() const;

    // The format to write: 1 "98形式", 3 "2000形式", 4 "2002形式", 7 "2007形式". The choice is never
    // shown, so it is always the newest.
    int SaveVersion() const;

    QGroupBox *fraVersion;
    QRadioButton *optVersion98;
    QRadioButton *optVersion2000;
    QRadioButton *optVersion2002;
    QRadioButton *optVersion2007;

private:
    DamagedFileCheck *m_check;
};
