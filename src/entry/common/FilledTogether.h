#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <vector>

class QLineEdit;

// The boxes of one value split over them (a postal code's two parts, a telephone number's three),
// which a whole value brought into any of them fills together. Such a fill is one step of their undo:
// the undo key in any of them, while they hold what the fill put there, gives every box back what it
// held before, and the redo key then puts the fill back in every box; a box whose undo took back only
// its own part would leave a value that is neither. Fills one after another are undone one by one, the
// last first, as far as the boxes come back to what each fill left.
class FilledTogether : public QObject {
public:
    // Lives as long as the first box.
    explicit FilledTogether(const std::vector<QLineEdit *> &boxes);

    // Fills the boxes with a whole value when each box's rules take its part whole
    // (platform::takesWhole), each box's text giving way to its part as one step of its undo, and
    // typing goes on at the end of the last box. lost beeps for what was brought past the value. False,
    // and nothing changed, when a box would not take its part.
    bool fillWhole(const QStringList &parts, bool lost);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Step {
        QStringList before;
        QStringList after;
    };

    QStringList texts() const;
    // Puts each part into its box, the box's whole text giving way to it as one step of its undo.
    void fill(const QStringList &parts);
    // The fill the undo key (or the redo key) would take back (or put back) now.
    std::optional<Step> next(bool redo) const;

    std::vector<QPointer<QLineEdit>> m_boxes;
    // What the boxes held before and after each fill, oldest first; the first m_done of them are not
    // undone.
    std::vector<Step> m_steps;
    size_t m_done = 0;
    // Set while a fill, undo or redo changes the boxes, whose edits are no user's.
    bool m_applying = false;
    // The user has changed a box since the last fill, undo or redo of one: what the boxes hold may be
    // what a fill left by chance, with the user's own steps above it in a box's undo.
    bool m_editedSince = false;
};
