#pragma once

#include "entry/common/DocumentForm.h"

#include <QPointer>
#include <array>

class EntryGrid;
class QLabel;
class QLineEdit;
class StripPage;
class TitleBox;
class frmNaiyouCode;

namespace platform {
class SpreadGrid;
}

// The entry window of 様式３-３ (業態調書－希望工事内容): two work ratios in the top strip and the
// grid of desired work codes, per bureau and work kind in order of preference. Codes are typed or
// picked from the code table (frmNaiyouCode), which writes into the cell the window targets
// (mlngCol, mlngRow). A code outside its kind's letters, or one repeated within a kind, is stored
// and warned about.
class frmKibou : public DocumentForm {
    Q_OBJECT
public:
    explicit frmKibou(QWidget *parent = nullptr);
    ~frmKibou() override;

    // --- Members the shell calls
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();

    // Records → ratio boxes and grid.
    void ShowKibouData();
    // Box 0 or 1 → SinseiData.Hiritu.
    void SaveHiritu(int index);
    // A changed code cell: stored, checked against its kind's letters and for repeats.
    void ssKibou_Change(int col, int row);
    // Warns when a code is not one of the kind's letters.
    void CheckCode(int kind, const QString &text);
    // The "code" button: the code table, made on the first press and shown again later.
    void ShowCodeTable();
    frmNaiyouCode *codeTable() const;

    // Makes a code cell active and the target of the code table.
    void MoveToCell(int col, int row);

    // The cell the code table writes into.
    int mlngCol = 1;
    int mlngRow = 3;

    std::array<QLabel *, 2> lblHiritu{};
    std::array<QLineEdit *, 2> txtHiritu{};
    TitleBox *lblTitle = nullptr;
    QLabel *lblAttention = nullptr;
    platform::SpreadGrid *ssKibou = nullptr;
    StripPage *page = nullptr;

protected:
    void PageButton(const QString &key) override;
    void ReShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The codes grid of the records (as ShowKibouData shows it).
    void showCodes();
    void InitToolbar();
    void InitSpread();
    void buildTop();
    void arrangeTop();
    void wireRatios();
    bool ratioKey(int index, int key, bool pressed);
    bool steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);
    // A warning; within a block edit each text is shown once.
    void warn(const QString &text, const QString &title);

    EntryGrid *m_grid = nullptr;
    QPointer<frmNaiyouCode> m_codeTable;
    // Set while the window commits the cell itself on closing.
    bool m_holdChanges = false;
    // A cut, paste or Delete over a block is under way: the warnings it has shown.
    bool m_blockEdit = false;
    QStringList m_blockWarnings;
};
