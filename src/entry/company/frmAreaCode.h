#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// "営業区域コード選択": the sales-area codes, 00 全国 and 01-47 the prefectures. Code is the chosen
// code after OK (or a double click), empty after キャンセル.
class frmAreaCode : public QDialog {
    Q_OBJECT
public:
    explicit frmAreaCode(QWidget *parent = nullptr);

    QString Code() const { return m_code; }

    void cmdOK_Click();
    void cmdCancel_Click();

    QTreeWidget *lvArea;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    void reject() override;

private:
    QString m_code;
};
