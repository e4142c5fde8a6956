#pragma once

#include "entry/roster/MeiboSennin.h"
#include "entry/roster/RosterEditors.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
class SpreadGrid;
struct GridKey;
}  // namespace platform

// 専任技術者情報の登録: the dedicated-engineer data of one staff member. A class digit 1-9 for each
// of the 28 work types and up to eight two-digit qualification codes, picked from the person's own
// qualifications by a double-click or typed. OK writes them into the person's record; キャンセル and
// the close box write nothing. Edit tells the caller whether the record was written.
class frmMeiboSennin : public QDialog {
    Q_OBJECT
public:
    // The person: record index, staff number, name and address shown, and the qualification codes
    // offered (the record's, or those of an editor's page not stored yet).
    explicit frmMeiboSennin(const RosterEditors::SenninTarget &target, QWidget *owner = nullptr);

    // True when OK stored the data (the data were edited and the dialog left with OK).
    bool Edit() const { return m_edit; }

    // --- Events that tests reach directly
    void cmdOK_Click();
    void cmdCancel_Click();
    void vfaShikakuCode_DblClick();
    // The boxes and cells as they stand.
    MeiboSennin::Classes ClassCells() const;
    MeiboSennin::Boxes CodeBoxes() const;
    bool hintShown() const;

    QLineEdit *txtMeiboNo;
    QLineEdit *txtMeiboName;
    QLineEdit *txtAddress;
    QLabel *lblSin;
    platform::SpreadGrid *sprSin;
    QPushButton *rbnHint;
    QFrame *picSetumei;
    QPushButton *cmdCloseHint;
    QLabel *lblShikaku;
    std::array<QComboBox *, MeiboSennin::CodeBoxes> cboShikaku{};
    QLabel *lblList;
    QLabel *lblListNote;
    platform::FlexGrid *vfaShikakuCode;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildClassGrid();
    void buildHint();
    void fill();
    void showHint(bool shown);
    void classKeyDown(platform::GridKey *key);
    void classKeyPress(platform::GridKey *key);
    void moveClassCell(int col);
    void boxLeft(int i);
    bool boxKey(int i, QKeyEvent *key);

    RosterEditors::SenninTarget m_target;
    bool m_edit = false;
    bool m_filling = false;
};
