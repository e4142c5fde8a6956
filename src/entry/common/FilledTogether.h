#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QLineEdit;

// The boxes of one value split over them (a postal code's two parts, a telephone number's three),
// which a whole value brought into any of them fills together. They keep one undo between them, as
// one value's: the undo key in any of them (or 元に戻す of its menu) takes back the group's latest
// change, wherever it was made (a digit typed into another box, or a fill, from every box at once),
// and the redo key puts it back. A box whose undo took back only its own part would leave a number
// that is neither the old one nor the new one. Text the program sets into a box starts their undo
// afresh, as it does a box's own.
class FilledTogether : public QObject {
public:
    // Lives as long as the first box.
    explicit FilledTogether(const std::vector<QLineEdit *> &boxes);

    // Fills the boxes with a whole value when each box's rules take its part whole
    // (platform::takesWhole), as one step of their undo, and typing goes on at the end of the last
    // box. lost beeps for what was brought past the value. False, and nothing changed, when a box would
    // not take its part.
    bool fillWhole(const QStringList &parts, bool lost);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One change of the group: what every box held before it and after it.
    struct Step {
        QStringList before;
        QStringList after;
        int box = -1;  // the box the user changed; -1 for a fill of every box
        // Keys typed one after another (or deleting one after another) are one change, as in a box of
        // its own: where the caret stands for the next key to go on with it, or -1 once none does.
        bool deleting = false;
        qsizetype goesOnAt = -1;
    };

    QStringList texts() const;
    // The user changed box i (typed, deleted, pasted, dropped, committed).
    void edited(int i);
    // Puts the texts into the boxes, each box's text giving way to its own as the user's edit does (a
    // window that stores a box as it is edited stores it); only the box the keyboard is in keeps its
    // caret after it.
    void apply(const QStringList &wanted, const QObject *keyboard);
    // Forgets the group's changes once the program has set a box's text, the same text included.
    void forgetIfSetAnew();
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }

    std::vector<QPointer<QLineEdit>> m_boxes;
    // The group's changes, oldest first; the first m_done of them are not undone.
    std::vector<Step> m_steps;
    size_t m_done = 0;
    // What the boxes held after the last change the group saw.
    QStringList m_known;
    // The boxes the group's changes have edited since it last started afresh.
    std::vector<bool> m_changed;
    // Set while a fill, undo or redo changes the boxes, whose edits are no user's.
    bool m_applying = false;
    // The edit to come is a key's (a character typed, or Backspace or Delete), which may go on with the
    // latest change: the box it was pressed in and where its caret stood (-1: over a selection). A
    // paste, a drop or a commit is a change of its own.
    enum class Key { None, Typing, Deleting };
    Key m_key = Key::None;
    int m_keyBox = -1;
    qsizetype m_keyFrom = -1;
};
