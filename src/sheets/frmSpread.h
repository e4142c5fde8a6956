#pragma once

#include "platform/grid/GridFile.h"
#include "sheets/SpreadTableSource.h"
#include "sheets/basSpread.h"
#include "shell/DocumentFormMembers.h"

#include <QRgb>
#include <QWidget>

class QAction;
class QStatusBar;
class QTimer;
class QToolBar;

namespace platform {
class SpreadGrid;
struct GridKey;
}

// 都道府県特殊入力ウィンドウ: the special-input sheet, a free grid of text cells whose texts are the cell
// table gSpreadCells (the grid reads and writes them there), so that they print through layouts
// whether the window is open or not. Its sizes and colours pass through the working copy when the
// window closes and opens again. One window per process, tag "SPREAD".
class frmSpread : public QWidget, public DocumentFormMembers {
    Q_OBJECT
public:
    explicit frmSpread(QWidget *parent = nullptr);
    ~frmSpread() override;

    // The loaded window, nullptr when there is none.
    static frmSpread *instance();

    QToolBar *tlb;
    QAction *tlbClose;
    platform::SpreadGrid *ssGrid;
    QStatusBar *stsBar;
    QTimer *Timer1;

    // The window's set-up once it is in the frame; Timer1 then fills the grid.
    void Form_Load();
    // Fills the grid once: from the working copy, else a new sheet. Runs 1 ms after Form_Load.
    void Timer1_Timer();
    // True once the grid was filled.
    bool filled() const { return m_filled; }
    void Form_Activate();

    // The frame's edit, row and column commands.
    bool SelectAll() override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncDelete();
    bool InsertRow() override;
    bool AddRow() override;
    bool DeleteRow() override;
    bool InsertCol() override;
    bool AddCol() override;
    bool DeleteCol() override;
    bool ChangeSize() override;
    bool CommitInput() override;

    // The cell table: one text, the size after a load, and the grid drawn again from it.
    void StoreData(const QString &text, int col, int row);
    void StoreAllData();
    void ShowData();

    // Caption, the grid's size from gSpreadSize and the Enter direction; false (after its message)
    // when the grid cannot take the size.
    bool InitGrid();
    // A new empty sheet of the configured size.
    void NewGrid();
    // The input limit on every cell (a loaded file may carry others).
    void FormatGridLen();
    // Background of the selected cells, or of the active one.
    void ChangeColor(QRgb color);
    // "都道府県特殊入力ウィンドウ - " and the sheet's file.
    void SetCaption();
    static QString Caption();

    // Loads a sheet file; a file that does not load changes nothing.
    platform::grid::GridFileResult LoadSheetFile(const QString &path);
    // Writes the whole grid to the working copy (its sizes are never zoomed; only shown so).
    platform::grid::GridFileResult WriteWorkingCopy();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    using Axis = basSpread::Axis;

    bool gridIsActiveControl() const;
    void endEdit();
    basSpread::LineRange selectedLines(Axis axis) const;
    void insertLines(Axis axis);
    void addLines(Axis axis);
    void deleteLines(Axis axis);
    // New lines of the grid after the table changed: a white background.
    void paintNewLines(Axis axis, int first, int last);
    void applyEnterMove();
    void onCellChanged(int col, int row);
    void onKeyDown(platform::GridKey *key);
    void onClicked(int col, int row);
    void onRightClicked(int col, int row, const QPoint &globalPos);
    void enablePasteTools(bool popupToo);
    void forwardToEditor(platform::GridKey *key);
    void Form_QueryUnload();
    void Form_Unload();

    SpreadTableSource m_source;
    bool mboolGridReady = false;
    bool m_filled = false;
    bool m_unloaded = false;
};
