#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The scanner to use: a list of the devices the scanner service finds.
class frmSelectSource : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectSource(QWidget *parent = nullptr);
    QString chosenDevice() const { return m_chosen; }
    QListWidget *lstSource() const { return m_list; }
    QLabel *lblNone() const { return m_none; }
    void cmdOK_Click();

private:
    QListWidget *m_list;
    QLabel *m_none;
    QPushButton *m_ok;
    QString m_chosen;
};
