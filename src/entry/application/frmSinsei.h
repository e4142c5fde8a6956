#pragma once

#include "entry/application/SinseiKojidaka.h"
#include "entry/common/DocumentForm.h"

#include <array>

class EntryGrid;
class PaperPage;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReadingLineEdit;

namespace platform {
class SpreadGrid;
}

// The entry window of 様式１ (一般競争（指名競争）参加資格審査申請書): three pages chosen by the
// toolbar, 申請(1) laid out like the printed form, 申請(2) with the ten user-named その他 items,
// and the completed-work grid (完工高). Every edit is stored into gSinseiData as it is made.
// The first activation fills an application without company items from the company profile, or
// offers to take over what differs.
class frmSinsei : public DocumentForm {
    Q_OBJECT
public:
    explicit frmSinsei(QWidget *parent = nullptr);
    ~frmSinsei() override;

    // --- Members the shell calls
    bool Change_OtherName() override;
    bool InitComboList2() override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();

    // Fills the 役職 list from the job titles, keeping the text shown.
    bool InitComboList() override;
    // 0 the sheets, 1 the grid.
    void ShowSinseiData(int kind);
    // Stores input 0-42 of 申請(1).
    void SaveSinseiItem(int index);
    // Stores the text of combo 0 (申請先) or 2 (役職).
    void SaveComboItem(int index);
    // 0 申請(1), 1 申請(2), 2 完工高; 3 asks for the ministry reset of the grid's names.
    void ShowPage(int page);
    int currentPage() const { return m_page; }

    // The company profile (申請(1)): whether the application holds any of its items, the comparison
    // with the question and dialog, and the two reference buttons.
    bool HasKihonItems() const;
    void CompareKihonData();
    void cmdSansho_Click();
    void cmdSakuseisya_Click();

    // The grid: a changed cell stored into the record; the ministry reset of the names.
    void ssKojidaka_Change(int col, int row);
    void InitKokkosyoItems();

    // Page 申請(1)
    std::array<QRadioButton *, 3> optInp{};
    std::array<QLineEdit *, 43> txtInp{};           // the name boxes 15, 17, 19, 21 are in txtName
    std::array<ReadingLineEdit *, 43> txtName{};
    std::array<QComboBox *, 3> cboInp{};            // 0 申請先, 2 役職
    std::array<QCheckBox *, 3> chkGaisi{};
    std::array<QLineEdit *, 6> txtGaisi{};
    // The era names of the year boxes: 適格組合証明, the 年度 sentence, 申請年月日.
    std::array<QLabel *, 3> lblEra{};
    QPushButton *cmdSansho = nullptr;
    QPushButton *cmdSakuseisya = nullptr;
    // Page 申請(2)
    std::array<QLabel *, 10> lblOther{};
    std::array<QLineEdit *, 10> txtOther{};
    // Page 完工高
    platform::SpreadGrid *ssKojidaka = nullptr;
    std::array<PaperPage *, 2> picPage{};

    // Input n of 申請(1), whichever kind of box it is.
    QLineEdit *inputBox(int index) const;

protected:
    void PageButton(const QString &key) override;
    void RefreshLists() override;
    void ReShow() override;
    void FirstActivate() override;
    void MoveNextItem(QWidget *from) override;
    void MovePrevItem(QWidget *from) override;

private:
    void buildSheet1();
    void buildSheet2();
    void buildGrid();
    void InitSpread();
    void wireInputs();
    void txtInp_Validate(int index);
    void txtGaisi_Store(int index, bool rewrite);
    void txtOther_Store(int index);
    void chkGaisi_Click(int kind);
    void optInp_Click();
    void cboInp_Choose(int index, int item);
    void showGaisiBoxes();
    void enableGaisiBox(int n, bool on);
    bool gaisiKey(int kind, int key, bool pressed);
    void focusInput(QWidget *control);
    void showCells(const QList<SinseiKojidaka::CellUpdate> &updates);
    bool steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);

    int m_page = 0;
    EntryGrid *m_grid = nullptr;
    // Focus order of 申請(1) for Enter, Down and Up.
    QList<QWidget *> m_order;
};
