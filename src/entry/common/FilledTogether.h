#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QLineEdit;

// The boxes of one value split over them (a postal code's two parts, a telephone number's three),
// which a whole value brought into any of them fills together. Such a fill is one step of their undo:
// the undo key in any of them, while they hold what the fill put there, gives every box back what it
// held before, and the redo key then puts the fill back in every box; a box whose undo took back only
// its own part would leave a value that is neither.
class FilledTogether : public QObject {
public:
    // Lives as long as the first box.
    explicit FilledTogether(const std::vector<QLineEdit *> &boxes);

    // Puts each part into its box, the box's whole text giving way to it as one step of its undo.
    void fill(const QStringList &parts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList texts() const;

    std::vector<QPointer<QLineEdit>> m_boxes;
    // The last fill: what the boxes held before it and after it, and whether it is undone.
    QStringList m_before;
    QStringList m_after;
    bool m_undone = false;
};
