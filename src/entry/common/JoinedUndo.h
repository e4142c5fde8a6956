#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QLineEdit;

// The boxes of one postal code or one telephone number, which a whole code or number brought into
// any of them fills together. Such a fill is one step back: Ctrl+Z in any of the boxes, while each
// still holds what the fill put there, gives every box what it held before, so that no box is left
// with a part of another number; 元に戻す of a box's own menu does the same. Typed into after the
// fill, a box first takes back its typing, as its own undo does.
class JoinedUndo : public QObject {
public:
    // Watches the boxes for Ctrl+Z; lives as long as the first box.
    explicit JoinedUndo(std::vector<QLineEdit *> boxes);

    // Each box's whole text gives way to its part (a box that holds it already is left alone), each
    // as one step of its own undo, and the fill is remembered for Ctrl+Z.
    void fill(const QStringList &parts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList texts() const;
    // Takes the fill back from every box, while they hold what it put there; from: the box whose undo
    // was asked for, which keeps what its undo selects.
    bool takeBack(QObject *from);

    std::vector<QPointer<QLineEdit>> m_boxes;
    QStringList m_before;
    QStringList m_after;  // empty: no fill to take back
};
