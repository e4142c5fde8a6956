#pragma once

#include "data/FileSaveDialog.h"

// The program's own save-as dialog for layouts.
class frmStyleSave : public FileSaveDialog {
    Q_OBJECT
public:
    explicit frmStyleSave(QWidget *parent = nullptr);

    void ListFiles() override;

    // Always 4; no caller reads it.
    int SaveVersion() const { return 4; }
};
