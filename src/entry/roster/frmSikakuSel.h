#pragma once

#include "entry/roster/SikakuCodeTable.h"

#include <QDialog>
#include <array>

class CodeCheckList;
class DocumentFormMembers;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// 資格選択: the qualification picker. The 107 qualification kinds on nine tabs by the law that grants
// them, each a check box, with a text search over code and name. In list mode (the staff roster) OK
// stores the ticked codes into the roster's active row through its callbacks; in single mode (the
// single-person editor) OK only hides the dialog and the caller reads the ticks.
class frmSikakuSel : public QDialog {
    Q_OBJECT
public:
    explicit frmSikakuSel(QWidget *parent = nullptr);

    // --- Members of the callers
    void setSingleForm(bool single) { m_singleForm = single; }
    bool SingleForm() const { return m_singleForm; }
    // True when left by キャンセル or the close box; false after OK.
    bool pbCancel() const { return m_cancel; }
    int SikakuCodeMax() const { return SikakuCodeTable::MaxIndex; }
    // Ticks entry k on its tab; any other k does nothing.
    void SikakuCodeChk(int k);
    bool SikakuCode(int k) const;
    // One search step; true when an entry was found (it becomes the current entry of its list).
    bool SelSikakuHiLight(const QString &text);
    // Where list mode stores; without one, the main frame's active child window.
    void setCallbackTarget(DocumentFormMembers *target) { m_target = target; }

    // --- Buttons
    void cmdFind_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The ticks of all entries, by k.
    QList<bool> Ticks() const;
    // The entry a tab's list shows at a row.
    int EntryAt(int tab, int row) const;
    SikakuCodeTable::SearchPosition searchPosition() const { return m_search; }

    QLabel *lblFind;
    QLineEdit *txtFind;
    QPushButton *cmdFind;
    QLabel *lblNote;
    QTabWidget *tabSikaku;
    QLabel *fraInfomation;
    std::array<QWidget *, SikakuCodeTable::TabCount> fraTabPage{};
    std::array<CodeCheckList *, SikakuCodeTable::TabCount> lstSikaku{};
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_singleForm = false;
    bool m_cancel = false;
    SikakuCodeTable::SearchPosition m_search;
    DocumentFormMembers *m_target = nullptr;
};
