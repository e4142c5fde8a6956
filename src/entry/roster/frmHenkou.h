#pragma once

#include "entry/common/DocumentForm.h"
#include "entry/roster/HenkouSheet.h"

#include <array>

class EntryGrid;
class PaperPage;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace platform {
class SpreadGrid;
struct GridKey;
}  // namespace platform

// The entry window of the change notification (一般競争（指名競争）参加資格審査申請書変更届): one
// page laid out like the printed form, the header boxes, the eight change items and the ten-row
// change table. Every edit goes straight into gHenkouData (the addressee into the application's
// record, which both documents share). The first activation fills a notice without company items
// from the company profile, or offers to take over what differs.
class frmHenkou : public DocumentForm {
    Q_OBJECT
public:
    explicit frmHenkou(QWidget *parent = nullptr);
    ~frmHenkou() override;

    // --- Members the shell calls
    bool Change_OtherName() override;
    bool InitComboList() override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();

    void ShowHenkouData();
    // Stores header box n (0-16).
    void SaveHenkouItem(int n);
    bool HasKihonItems() const;
    void CompareKihonData();
    void cmdSansho_Click();
    // A changed cell of the change table stored by its column's rule.
    void ssHenkou_Change(int col, int row);
    void ssHenkou_DblClick(int col, int row);

    std::array<QLineEdit *, HenkouSheet::InputCount> txtInp{};
    QComboBox *cboInp = nullptr;
    std::array<QCheckBox *, HenkouSheet::ChangeItems> chkHenko{};
    QGroupBox *fraHenko = nullptr;
    QPushButton *cmdSansho = nullptr;
    platform::SpreadGrid *ssHenkou = nullptr;
    // The era names of the two dates' year boxes.
    std::array<QLabel *, 2> lblEra{};
    PaperPage *vpPage = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void RefreshLists() override;
    void ReShow() override;
    void FirstActivate() override;
    void AfterActivate() override;
    void Form_Unload() override;
    void MoveNextItem(QWidget *from) override;
    void MovePrevItem(QWidget *from) override;

private:
    // The table of the records (as ShowHenkouData shows it).
    void showTable();
    void buildPage();
    void buildGrid();
    void InitSpread();
    void wireInputs();
    void txtInp_Validate(int n);
    void saveTitle();
    void chkHenko_Click(int i);
    bool checkKey(int i, int key, bool pressed);
    bool steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);
    void gridKeyDown(platform::GridKey *key);
    void focusControl(QWidget *control);
    void focusCell(int col, int row);

    EntryGrid *m_grid = nullptr;
};
