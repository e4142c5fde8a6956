#pragma once

#include "entry/common/DocumentForm.h"

class EntryGrid;
class QPushButton;
class StripPage;
class TitleBox;

namespace platform {
class SpreadGrid;
}

// The entry window of 様式２ (工事分割内訳表): one grid page after page, fourteen work categories a
// page with their amounts per work type, the column totals of each page and the row totals over
// every page on the last one. The toolbar and the frame's page tools move between pages; pages are
// added, inserted and deleted through the frame's page commands. Every edit is stored into
// gKojiUtiList and gKojiUtiOtherList as it is made.
class frmKojiUti : public DocumentForm {
    Q_OBJECT
public:
    explicit frmKojiUti(QWidget *parent = nullptr);
    ~frmKojiUti() override;

    // --- Members the shell calls
    // 0 first, 1 previous, 2 next, 3 last page.
    bool ChangePage(int n) override;
    bool AddPage() override;
    bool InsertPage() override;
    bool DeletePage() override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();
    bool SelectAll() override;

    // Shows page n (from 1) of the records.
    void ShowPageData(int page);
    // The reference to the application's work categories (cmdKojiRef).
    void cmdKojiRef_Click();
    // The frame's insert and delete page tools for the present page count.
    void SetPageMenu();
    // A changed cell stored into the record.
    void ssKoji_Change(int col, int row);

    int currentPage() const { return m_page; }
    int pageCount() const;

    StripPage *picPage = nullptr;
    QPushButton *cmdKojiRef = nullptr;
    TitleBox *lblTitle = nullptr;
    platform::SpreadGrid *ssKoji = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void PageButton(const QString &key) override;
    void TurnPage(int step) override;
    void RefreshLists() override;
    void ReShow() override;

private:
    void InitSpread();
    void arrangeStrip();
    void showPage(int page);
    void setRowLight(int row, bool on);
    void leaveCell(int newCol, int newRow, bool cancelled);
    bool steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row);

    int m_page = 1;
    int m_litRow = 0;
    // Why the grid last got the focus.
    Qt::FocusReason m_gridFocusReason = Qt::OtherFocusReason;
    EntryGrid *m_grid = nullptr;
};
