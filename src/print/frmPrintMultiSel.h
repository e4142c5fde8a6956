#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QRadioButton;

// "印刷書類の選択": print the current sheet only (with a page range) or several checked sheets.
class frmPrintMultiSel : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintMultiSel(QWidget *parent = nullptr);

    void SetSheetNameList(const QStringList &names);
    // Checks every entry equal to one of names.
    void SetSelectSheetNameList(const QStringList &names);
    bool IsMultiPrint() const;
    void setIsMultiPrint(bool multi);
    bool Cancel() const { return m_cancel; }
    // The checked entries in list order.
    int GetSelectSheetNameList(QStringList &names) const;

    QRadioButton *optSingle;
    QRadioButton *optMulti;
    QListWidget *lstSheet;
    QPushButton *cmdSelectAll;
    QPushButton *cmdClearAll;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void OK();

private:
    void modeChanged();
    void checkAll(bool checked);
    bool m_cancel = true;
};
