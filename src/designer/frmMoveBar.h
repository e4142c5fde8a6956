#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;
class frmDesign;

// The move bar: a tool window that moves the selection of its design window by a typed number of
// millimetres, one arrow press at a time. It takes no undo snapshot.
class frmMoveBar : public QWidget {
    Q_OBJECT
public:
    explicit frmMoveBar(frmDesign *target, QWidget *owner = nullptr);
    ~frmMoveBar() override;

    QLineEdit *txt() const { return m_distance; }
    QToolButton *imgMove(int index) const { return m_arrows[index & 3]; }
    // 0 up, 1 down, 2 left, 3 right.
    void imgMove_Click(int index);

private:
    QPointer<frmDesign> m_target;
    QLineEdit *m_distance;
    QToolButton *m_arrows[4];
};
