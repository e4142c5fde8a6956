#pragma once

#include "entry/common/DocumentForm.h"
#include "entry/company/EigyoSheets.h"

#include <array>

class EntryGrid;
class QPushButton;
class StripPage;
class TitleBox;

namespace platform {
class SpreadGrid;
}

// The entry window of 様式４ (営業所一覧表): the list of offices on two sheets, one shown at a time.
// Sheet 0 holds a row of details per office, sheet 1 per office a row of permitted work types and a
// row of sales areas. Both sheets show the office records as they are and store every changed cell
// into them; the row commands insert, add and delete offices in the records and on both sheets, so
// that office k stays row k + 1 of sheet 0 and rows 2k + 4, 2k + 5 of sheet 1.
class frmEigyo : public DocumentForm {
    Q_OBJECT
public:
    static constexpr int DocumentIndex = 6;

    explicit frmEigyo(QWidget *parent = nullptr);
    ~frmEigyo() override;

    // --- Members the shell calls
    bool ChangeSize() override;
    bool Change_OtherName() override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool SelectAll() override;
    bool InsertRow() override;
    bool AddRow() override;
    bool DeleteRow() override;
    // Clears the selection and leaves the clipboard as it was (the Delete key).
    bool fncDelete();

    // 0 the office list, 1 permits and sales areas.
    void ShowSheet(int n);
    int currentSheet() const { return m_sheet; }
    // The municipality picker for the code cell of a sheet-0 row; an empty 所在地 gets the address.
    void SelectCityCode(int row);
    // The double-click action of a cell.
    void ssItiran_DblClick(int sheet, int col, int row);
    // A cell changed by the user (or a picker): it is in the records already; the data is changed.
    void ssItiran_Change(int sheet, int col, int row);

    std::array<platform::SpreadGrid *, 2> ssItiran{};
    std::array<EntryGrid *, 2> entryGrids{};
    QWidget *picCode = nullptr;     // the floating "コード選択..." panel
    QPushButton *cmdCode = nullptr;
    QWidget *bubble = nullptr;      // the tip about the sales-area picker, on sheet 1

protected:
    void PageButton(const QString &key) override;
    void ReShow() override;
    void AfterActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitSpread();
    void layoutSheet0();
    void layoutSheet1();
    // Cell formats and lines of the office rows of sheet 1, from one row to another.
    void layoutOfficeRows(int firstRow, int lastRow);
    // Both sheets get the row counts of the records (after a row command or a change behind the window).
    void fitRows();
    // Places the strip's title and tip and the code panel (after the page took its size).
    void arrange();
    bool steer(int sheet, int key, Qt::KeyboardModifiers modifiers, int col, int row);
    void clicked(int sheet, int col, int row);
    void cellLeft(int sheet, int newCol, int newRow, bool *cancel);
    void gridFocused(int sheet);
    void placeCodePanel(int col, int row);
    void cmdCode_Press();
    void setRowTools(bool on);
    // The offices of the selection on the sheet in use (the current row without a block).
    EigyoSheets::OfficeSpan selectedOffices() const;
    // After a row command: the sheet in use gets the focus back.
    void refocus();
    platform::SpreadGrid *grid() const { return ssItiran[size_t(m_sheet)]; }

    EigyoSheets::Sheet0Source m_source0;
    EigyoSheets::Sheet1Source m_source1;
    StripPage *m_page = nullptr;
    TitleBox *lblTitle = nullptr;
    int m_sheet = 0;
    bool m_rowToolsOn = true;
};
