#pragma once

#include "entry/company/KyokaInfo.h"

#include <QDialog>
#include <QPointer>

#include <array>

class DialogInputs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace platform {
class SpreadGrid;
struct GridKey;
}

// "申請先・許可業種": the addressee of the application with the head's name, the company's permit
// number, and per work type the kind of permit held and since when. The opener makes it, sets Owner
// and EditAccess, calls ShowData, shows it and reads Cancel. OK writes the seven company fields and
// the 28 work types into the records; キャンセル and the close box store nothing.
class frmKihonKyokaInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmKihonKyokaInfo(QWidget *parent = nullptr);

    void ShowData();
    // True unless the dialog was left with OK.
    bool Cancel() const { return m_cancel; }
    void setOwner(QWidget *owner) { m_owner = owner; }
    QWidget *Owner() const { return m_owner; }
    // false shows the data locked: nothing can be changed and OK stores nothing.
    void setEditAccess(bool editable);
    bool EditAccess() const { return m_editAccess; }

    void cboApfPlace_Click();
    void cmdOK_Click();
    // The toolbar's "cut", "copy" and "paste" on the grid that has the focus.
    void tlbEdit_ButtonClick(const QString &key);

    QComboBox *cboApfPlace;
    QLineEdit *txtKihon7;   // 局長、知事名
    QLineEdit *txtKihon22;  // 大臣・知事コード
    QLabel *lblKyoka;
    std::array<QCheckBox *, 2> chkSin;  // 般, 特
    QLineEdit *txtKihon23;  // 許可年
    QLineEdit *txtKihon24;  // 許可番号
    QToolBar *tlbEdit;
    std::array<platform::SpreadGrid *, 2> ssGyoshu;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void setUpGrid(int g);
    void gridCellChanged(int g, int col, int row);
    void gridKeyDown(int g, platform::GridKey *key);
    void chooseDate(int g, int row);
    platform::SpreadGrid *focusedGrid() const;

    DialogInputs *m_inputs;
    // The 般特 and date cells as last taken, by work type: a refused entry puts these back.
    std::array<QString, KyokaInfo::WorkTypes> m_kindCells;
    std::array<QString, KyokaInfo::WorkTypes> m_dateCells;
    QPointer<QWidget> m_owner;
    bool m_cancel = true;
    bool m_editAccess = true;
    bool m_normalising = false;
};
