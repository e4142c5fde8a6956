#pragma once

#include "entry/common/DocumentForm.h"

#include <array>

class EntryGrid;
class PaperPage;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class TitleBox;

namespace platform {
class SpreadGrid;
struct GridKey;
}  // namespace platform

// The entry window of 様式３-１ (業態調書－親子会社に関する調書): one sheet with the 有/無 answer, the
// two parent companies, the grid of subsidiaries that hold a construction permit and the grid of
// officers who hold a post in another company. Every edit goes straight into gGyotaiData (the
// answer into gGaitouUmu[0]).
class frmGyotaiCompany : public DocumentForm {
    Q_OBJECT
public:
    explicit frmGyotaiCompany(QWidget *parent = nullptr);
    ~frmGyotaiCompany() override;

    // Record → controls.
    void ShowOyakoData();
    // Box n's text → its field.
    void SaveOyakoItem(int index);
    void sprKogaisya_Change(int col, int row);
    void sprKennin_Change(int col, int row);

    PaperPage *picPage = nullptr;
    TitleBox *lblTitle = nullptr;
    std::array<QRadioButton *, 2> optUmu{};
    std::array<QLineEdit *, 14> txtInp{};
    std::array<QCheckBox *, 2> chkKousei{};
    // Never shown: the record's なし switch is not edited here.
    QCheckBox *chkNashiMode = nullptr;
    platform::SpreadGrid *sprKogaisya = nullptr;
    platform::SpreadGrid *sprKennin = nullptr;

protected:
    void MoveNextItem(QWidget *from) override;
    void MovePrevItem(QWidget *from) override;

private:
    // The two grids of the records (as ShowOyakoData shows them).
    void showTables();
    void buildSheet();
    void wireInputs();
    void InitSpread();
    void initGrid(platform::SpreadGrid *g, int cols, int rows, const QList<int> &widths);
    void txtInp_Validate(int index);
    void focusInput(QWidget *control);
    void focusGrid(EntryGrid *grid, int col, int row);
    void showGridCell(platform::SpreadGrid *grid, int col, int row);
    bool checkKey(int kind, int key, bool pressed);
    void kogaisyaKey(platform::GridKey *key);
    void kenninKey(platform::GridKey *key);
    bool moveInGrid(EntryGrid *grid, bool (*isFixed)(int, int), int cols, int rows, bool back);

    EntryGrid *m_kogaisya = nullptr;
    EntryGrid *m_kennin = nullptr;
};
