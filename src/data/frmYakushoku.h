#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// 職名マスタ: edits the job-title list. OK stores the list into gSyokuList (written to the master file
// at shutdown); キャンセル, Escape and the close box leave it alone.
class frmYakushoku : public QDialog {
    Q_OBJECT
public:
    explicit frmYakushoku(QWidget *parent = nullptr);

    // True once OK stored the list.
    bool Edit() const { return m_edit; }
    // The titles as the list shows them.
    QStringList titles() const;
    // A title's text is being edited in place.
    bool isEditing() const { return m_editing; }

    QLabel *lblHint;
    QLabel *lblList;
    QListWidget *lvwList;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdAdd;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    QPushButton *cmdUp;
    QPushButton *cmdDown;
    QPushButton *cmdReset;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    // Stores the text an in-place edit ended with, cut to the longest title; returns why it was
    // refused (a character the master file cannot hold) or an empty text.
    QString storeEdit(int row, const QString &text);
    void addItem(const QString &title);
    void fill(const QStringList &titles);
    void select(int row);
    int selectedRow() const;
    void SetButtons();
    void Add();
    void EditSelected();
    void Remove();
    void Move(int step);
    void Reset();
    void OK();
    void Cancel();

    bool m_edit = false;
    bool m_editing = false;
    QString m_refusal;

    friend class YakushokuDelegate;
};

// Shows the dialog modally over owner; true when OK stored the list (the caller refreshes its title
// boxes then).
bool ShowSyokuMasterDialog(QWidget *owner = nullptr);
