#pragma once

#include "entry/common/DocumentForm.h"

class EntryGrid;
class PaperPage;
class QLabel;
class QLineEdit;

namespace platform {
class SpreadGrid;
}  // namespace platform

// The entry window of the change notification's attached table (変更届別表): the applicant's name
// and up to ten registrations whose details change (bureau, kind of work, certification date, trader
// code). Every edit goes straight into gBetuData; the record is shown when the window opens.
class frmBetu : public DocumentForm {
    Q_OBJECT
public:
    explicit frmBetu(QWidget *parent = nullptr);
    ~frmBetu() override;

    // --- Members the shell calls
    bool SelectAll() override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();

    void ShowBetuData();
    // The name box's text into the record, as typed.
    void SaveName();
    // A changed cell stored by its column's rule.
    void sprTourokuData_Change(int col, int row);
    void sprTourokuData_DblClick(int col, int row);

    QLineEdit *txtName = nullptr;
    QLabel *lblName = nullptr;
    platform::SpreadGrid *sprTourokuData = nullptr;
    PaperPage *vpPage = nullptr;

protected:
    void AfterActivate() override;
    void Form_Unload() override;

private:
    // The table of the records (as ShowBetuData shows it).
    void showTable();
    void buildPage();
    void buildGrid();
    void InitSpread();
    bool nameKey(int key, bool pressed);
    bool steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);
    void leaveCell(int col, int row, int newCol, int newRow, bool *cancel);

    EntryGrid *m_grid = nullptr;
};
