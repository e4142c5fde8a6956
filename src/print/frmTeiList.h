#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;

namespace platform {
class SpreadGrid;
struct GridKey;
}

// "提出先リスト": the submission destinations with their print check, edited in a grid. OK stores
// them into gTeiList; キャンセル leaves the list as it was.
class frmTeiList : public QDialog {
    Q_OBJECT
public:
    explicit frmTeiList(QWidget *parent = nullptr);

    QLabel *lblGuide;
    platform::SpreadGrid *sprTei;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdUp;
    QPushButton *cmdDown;

    // The grid's rows, which OK stores as the destination count.
    int rowCount() const { return m_rows; }

    // The editing commands: 0 when the grid is the active control, else −1 (nothing done).
    int fncCut();
    int fncCopy();
    int fncPaste();
    int fncDelete();
    void SelectAll();
    void AddRow();
    void InsertRow();
    void DeleteRow();

    void MoveUp();
    void MoveDown();
    void OK();

    // The grid's popup menu, set up as it opens over the grid (for the right click and for tests).
    QMenu *PopupMenu();

private:
    void buildGrid();
    void fillRows();
    void setMoveButtons();
    void cellMoved(int col, int row);
    void keyDown(platform::GridKey *key);
    void rightClicked(int col, int row, const QPoint &globalPos);
    // The first and last rows the row commands act on.
    void rowsConcerned(int *first, int *last) const;
    bool gridActive() const;
    void exchangeRows(int row, int other);

    int m_rows = 0;
    QMenu *m_popup = nullptr;
};
