#pragma once

#include "import/mdlQdtCopy.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// Brambelデータの読込: the documents of the sibling's data on the left, the items of the chosen one as a
// check list on the right. OK stores the selection, copies the ticked items (with the review-score
// calculation on the way) and reports; キャンセル copies nothing and keeps the stored selection.
class frmQdtDtSel : public QDialog {
    Q_OBJECT
public:
    explicit frmQdtDtSel(QWidget *parent = nullptr);

    // The window-level flags: the selection while the dialog is open, [99] the document shown.
    const std::array<qint16, 100> &mintCheck() const { return m_state.mintCheck; }
    // True once OK has copied the items.
    bool Imported() const { return m_imported; }

    // Rebuilds the tree and selects document 1.
    void InitTree();
    // Fills the list with the items of document 1-6, ticked where the flag is -1.
    void Init_Lsv(int document);
    // Stores the list's ticks into the flags of the document shown.
    void GetListChecks(int document);
    // The stored selection from the flags and the staff-list option.
    void SaveSelection();
    // A node was clicked: its document's list replaces the current one (the root keeps the current
    // document and rebuilds its list).
    void NodeClick(QTreeWidgetItem *node);

    QLabel *lblGuide;
    QLabel *lblTree;
    QTreeWidget *ssTrv;
    QLabel *lblList;
    QListWidget *lstV;
    QPushButton *cmdAllSel;
    QPushButton *cmdAllCancel;
    QGroupBox *fraMeibo;
    std::array<QRadioButton *, 2> optMeibo{};  // [1] 職員名簿, [0] 技術職員名簿
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void cmdOK_Click();
    void setAllChecks(bool checked);

    mdlQdtCopy::SelectionState m_state;
    bool m_imported = false;
};
