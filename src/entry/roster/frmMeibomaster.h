#pragma once

#include "entry/roster/MeiboCellSource.h"
#include "entry/roster/mdlMeiboRows.h"
#include "shell/DocumentFormMembers.h"

#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolBar;

namespace platform {
class SpreadGrid;
struct GridKey;
}

// 職員名簿: the whole staff roster in one grid of 64 columns, one row per member in display order.
// Every cell edit is stored straight into the member's record; rows are added, inserted and deleted,
// cells cut, copied and pasted in blocks, the roster sorted and filtered by classification, and the
// cell pickers and the single-person editor opened from here.
class frmMeibomaster : public QWidget, public DocumentFormMembers {
    Q_OBJECT
public:
    explicit frmMeibomaster(QWidget *parent = nullptr);
    ~frmMeibomaster() override;

    QToolBar *tlb;
    QAction *tlbClose;
    QAction *tlbSingle;
    QFrame *fra;
    QLabel *lblBunrui;
    QComboBox *cboBunrui;
    QWidget *picTop;
    QFrame *Shp1;
    QFrame *Shp2;
    QLabel *lblTitle;
    platform::SpreadGrid *ssMeibo;
    QLabel *picInfo;
    QWidget *picSelectButton;
    QPushButton *cmdSelectButton;
    QFrame *picLine;
    QTimer *timButtonShow;

    // The grid's cells over the staff records, and the display position of each row of the filtered
    // view (lstID).
    const MeiboCellSource &cells() const { return m_cells; }
    // The record a grid row shows; -1 when none.
    int RecordOfRow(int row) const { return m_cells.RecordOfRow(row); }

    // --- Members the frame, the sort dialog, the pickers and the editors call.
    bool setMenuSide(bool beside) override;
    bool ChangeSize() override;
    bool Change_OtherName() override;
    bool CommitInput() override { return Form_QueryUnload(); }
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool SelectAll() override;
    bool DeleteRow() override;
    bool InsertRow() override;
    bool AddRow() override;
    bool ShowSortForm() override;
    bool SortAZ(int order) override;
    bool fncSort(qint16 key1, qint16 key2, qint16 key3, qint16 order1, qint16 order2, qint16 order3) override;
    bool SikakuShow() override;
    bool CodeShow() override;
    int SetSikakuCode(qint16 n, const QString &code) override;
    bool DelSikakuCode(qint16 n) override;
    int SetGyoshuCode(qint32 n, qint32 code) override;
    bool DelGyosyuCode(qint32 n) override;

    // Empties the selected cells (or the selected text of a cell being edited); the clipboard keeps
    // its text.
    bool fncDelete();
    // Gives the job titles to the title drop-downs.
    bool InitComboList() override;
    // Shows the records again (after an editor stored), in the current view.
    void DisPlayData();
    // Opens the single-person editor on the active row, showing every member first.
    void ShowSingleMeibo();

    // Events that tests and the frame reach directly.
    void Form_Activate();
    // Commits the active cell; true (always) lets the window close.
    bool Form_QueryUnload();
    void cboBunrui_Click();
    // The picker of a cell (double-click).
    void ssMeibo_DblClick(int col, int row);
    void cmdSelectButton_Click();
    void timButtonShow_Timer();
    // Places the blue line at the right edge of the frozen columns.
    void PlaceLine();

    // The status-bar hint of a data row.
    QString RowHint(int row) const;
    // Whether the grid is the window's active control (the commands act only then).
    bool GridActive() const;
    // The classification mark the filter shows (-1: every member).
    int FilterMark() const { return m_filterMark; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void buildGrid();
    void arrange();
    void formatNewRows(int first, int last);
    void applyCaptions();
    void showView();
    void setRowCount();
    void storeText(int col, int row, const QString &text);
    void cellStored(int col, int row);
    // Marks the data changed when a store since the last mark changed a record.
    void markStored();
    void activeCellMoved(int col, int row);
    void showRowHint(int row);
    void clearRowHint();
    void gridFocusTools(bool withPageAndSort);
    void gridFocusLost();
    void keyDown(platform::GridKey *key);
    void keyPress(platform::GridKey *key);
    void blockSelected(int col1, int row1, int col2, int row2);
    void rightClicked(int col, int row, const QPoint &globalPos);
    bool popupStates(int col, int row);
    void sortBy(const std::vector<platform::grid::SortKey> &keys);
    void chooseCopyBlock();
    bool captionRowOnly() const;
    void pasteBlock();
    mdlMeiboRows::Selection selection() const;
    void setTool(const char *id, bool enabled);
    void runPicker(int col, int row);
    // Whether a key opens the picker of the active cell, as the cell's button does.
    bool PickerKey(int key, Qt::KeyboardModifiers modifiers) const;

    MeiboCellSource m_cells;
    int m_filterMark = -1;
    bool mboolSingleShown = false;
    bool m_watchingActivation = false;
};
