#pragma once

#include "entry/roster/MeiboSinglePage.h"

#include <QDialog>
#include <array>

class frmMeibomaster;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReadingLineEdit;

namespace platform {
class FlexGrid;
struct GridKey;
}  // namespace platform

// 職員名簿(単票入力): the staff roster one person per page. It pages through the staff in display
// order (先頭, 前へ, 次へ, 最後, a typed position), appends a person through the roster (行追加), and
// stores a page into the person's record whenever a changed page is left, then has the roster show
// the records again. Qualification and work-type codes are picked with the pickers in single mode;
// the dedicated-engineer data are edited in their own dialog. OK and the close box store the page
// shown; キャンセル leaves it.
class frmMeiboMasterSingle : public QDialog {
    Q_OBJECT
public:
    // The roster that opened the editor (it refreshes itself, appends rows and shows the person's row
    // selected), the number of positions and the position to show first (1-based).
    frmMeiboMasterSingle(frmMeibomaster &owner, int maxSyokus, int selectSyoku);
    ~frmMeiboMasterSingle() override;

    int SelectSyoku() const { return m_select; }
    int MaxSyokus() const { return m_max; }
    bool changed() const { return mboolChanged; }
    // The record the page shows (through the display order).
    int RecordIndex() const;

    // --- Buttons and events that tests reach directly
    // 0 先頭, 1 前へ, 2 次へ, 3 最後, 4 行追加.
    void cmdMoveNo_Click(int button);
    void txtRecNo_Validate();
    void cmdSelShikaku_Click();
    void cmdSelGyosyu_Click();
    void cmdSelSennin_Click();
    void cmdShoMst_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // A double-click on a date box: the date dialog.
    void DateBox_DblClick(int index);

    // The page as the controls hold it.
    MeiboSinglePage::Page ReadPage() const;

    // Fields by the index of the old form (0 職員No, 3-11 and 16-28; 1, 2 and 12-15 are not boxes here).
    std::array<QLineEdit *, 29> txtMeibo{};
    std::array<ReadingLineEdit *, 2> txtName{};
    std::array<QLabel *, 10> lblOtr{};
    QComboBox *cboInp;
    std::array<QRadioButton *, 2> optSex{};
    std::array<QRadioButton *, 2> optJokin{};
    std::array<QCheckBox *, MeiboSinglePage::BunruiBoxes> chkBunrui{};
    platform::FlexGrid *vfaShikakuCode;
    platform::FlexGrid *vfaGyosyuCode;
    platform::FlexGrid *vfaLicence;
    QLabel *lblLicenceHint;
    QLabel *lblSennin;
    QPushButton *cmdSelSennin;
    QPushButton *cmdSelShikaku;
    QPushButton *cmdSelGyosyu;
    QPushButton *cmdShoMst;
    std::array<QPushButton *, 5> cmdMoveNo{};
    QLineEdit *txtRecNo;
    QLabel *lblRows;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildPersonal();
    QWidget *buildCodes();
    QWidget *buildOthers();
    void setUpCodeGrid(platform::FlexGrid *grid, int rows);
    void setUpLicenceGrid();
    void wireChanges();
    void setTabOrders();

    void ShowPage(int position);
    void WritePage(const MeiboSinglePage::Page &page);
    void StorePage();
    void SelectOwnerRow();
    void ShowSenninLabel();
    void FillComboList();

    // Code grids.
    bool isSikakuGrid(const platform::FlexGrid *grid) const { return grid == vfaShikakuCode; }
    void codeKeyDown(platform::FlexGrid *grid, platform::GridKey *key);
    void codeEdited(platform::FlexGrid *grid, int row);
    void RefreshNames(platform::FlexGrid *grid);
    void WriteCodes(platform::FlexGrid *grid, const QList<qint32> &codes);
    QStringList CodeCells(const platform::FlexGrid *grid) const;
    // The number of each code cell; 0 for an empty cell or one that holds no number.
    QList<qint32> CellCodes(const platform::FlexGrid *grid) const;
    // Licence grid.
    void licenceKeyDown(platform::GridKey *key);
    void licenceEdited(int row, int col);
    void licenceDblClick();
    void licenceCellEntered();

    bool moveKey(QKeyEvent *key);
    void dateLeft(int index);
    void typingDefaults(int index);

    frmMeibomaster &m_owner;
    int m_max;
    int m_select;
    bool mboolChanged = false;
    bool m_showing = false;
    bool m_codeRefused = false;  // the last code edit was refused as a repeat
};
