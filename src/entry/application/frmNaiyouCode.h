#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTabBar;
class frmKibou;

namespace platform {
class SpreadGrid;
struct GridKey;
}

// The code table of 様式３-３ (希望する工事の内容　コード表): a small tool window beside the
// desired-work window that lists each code letter of the ten work kinds with the work it stands
// for, on three tabs. A click on a code or its work writes the letter into the cell the window
// targets and moves the target one cell on; a click on a kind only moves the target.
class frmNaiyouCode : public QWidget {
    Q_OBJECT
public:
    frmNaiyouCode(frmKibou *target, QWidget *owner);
    ~frmNaiyouCode() override;

    // Fills the table for the selected tab.
    void ShowCodeTable();
    // Places the table in the tab strip's area.
    void FitGrid();
    // Shows tab 0-2.
    void SelectTab(int tab);
    int selectedTab() const { return m_tab; }
    // A click in the table on column 0 (kind), 1 (code) or 2 (work) of a code row (from 1).
    void faCode_Click(int column, int row);
    // Keys in the table: Return and Space pick as a click does, Ctrl+Tab, Ctrl+Shift+Tab,
    // Ctrl+PageDown and Ctrl+PageUp turn the tabs.
    void faCode_KeyDown(platform::GridKey *key);

    QLabel *lbl = nullptr;
    QTabBar *tabPage = nullptr;
    platform::SpreadGrid *faCode = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<frmKibou> m_target;
    int m_tab = 0;
};
