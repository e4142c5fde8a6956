#pragma once

#include "entry/common/DocumentForm.h"

class EntryGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class StripPage;
class TitleBox;

namespace platform {
class SpreadGrid;
}

// The entry window of 様式５ (共同企業体等調書): four sheets chosen by the toolbar, two of technical
// staff per work type (技職(1), 技職(2)) in the staff grid and two of management figures (経状(1),
// 経状(2)) in the management grid, each with six member columns. The 「⑥or計」 option box decides
// whether the sixth column of the first sheets totals members ①-⑤; the totals follow every edit.
// The import button takes member values over from the sibling product's data.
class frmJVTyousyo : public DocumentForm {
    Q_OBJECT
public:
    explicit frmJVTyousyo(QWidget *parent = nullptr);
    ~frmJVTyousyo() override;

    // --- Members the shell calls (on whichever grid has the focus)
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();

    // Sheet n (0 技職(1), 1 技職(2), 2 経状(1), 3 経状(2)): the grid of the sheet with its headers and
    // the record's values, the cursor on its first cell.
    void SelectSheet(int n);
    void ShowSheet(int n);
    // Record → grid of sheet n.
    void ShowSheetData(int n);
    // The sheet in view, 1-4.
    int currentSheet() const { return m_sheet; }
    // Every total computed again, the sheet in view shown again.
    void RecalcTotals();

    // Changed cells of the two grids: stored, totals computed, the sheet shown again.
    void ssSyokuin_Change(int col, int row);
    void ssKeiei_Change(int col, int row);

    void chkUseAsKei_Click();
    void cmdOpenKeiFile_Click();

    QPushButton *cmdOpenKeiFile = nullptr;
    TitleBox *lblTitle = nullptr;
    QCheckBox *chkUseAsKei = nullptr;
    QLabel *lblUseAsKei = nullptr;
    platform::SpreadGrid *ssSyokuin = nullptr;
    platform::SpreadGrid *ssKeiei = nullptr;
    StripPage *page = nullptr;

protected:
    void PageButton(const QString &key) override;
    void ReShow() override;
    void FirstActivate() override;
    void Form_Unload() override;

private:
    void InitToolbar();
    void InitSyokuinSpread();
    void InitKeieiSpread();
    void buildTop();
    // Where the title, the option box and its note go on a strip this wide, and the strip's height.
    struct TopPlaces {
        QPoint title;
        QPoint option;
        QPoint note;
        int height = 0;
    };
    TopPlaces topPlaces(int stripWidth) const;
    void arrangeTop();
    bool steerStaffKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);
    bool steerKeieiKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);
    // The key of the toolbar button of sheet n (0-3).
    static QString sheetKey(int n);

    EntryGrid *m_staffGrid = nullptr;
    EntryGrid *m_keieiGrid = nullptr;
    int m_sheet = 1;
    // Set while the window itself sets the option box.
    bool m_optionGuard = false;
};
