#include "entry/common/FilledTogether.h"

#include <QKeyEvent>
#include <QLineEdit>

FilledTogether::FilledTogether(const std::vector<QLineEdit *> &boxes) : QObject(boxes.front())
{
    for (QLineEdit *box : boxes) {
        m_boxes.emplace_back(box);
        box->installEventFilter(this);
    }
}

QStringList FilledTogether::texts() const
{
    QStringList out;
    for (const QPointer<QLineEdit> &box : m_boxes)
        out << (box ? box->text() : QString());
    return out;
}

void FilledTogether::fill(const QStringList &parts)
{
    m_before = texts();
    for (size_t i = 0; i < m_boxes.size() && qsizetype(i) < parts.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        if (!box || box->text() == parts.at(qsizetype(i)))
            continue;
        box->selectAll();
        box->insert(parts.at(qsizetype(i)));
    }
    m_after = texts();
    m_undone = false;
}

bool FilledTogether::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_before == m_after)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    // Only while every box holds what the fill left (or, undone, what it found): after typing in one of
    // them the key is that box's own.
    if (!(undo && !m_undone && texts() == m_after) && !(redo && m_undone && texts() == m_before))
        return false;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        if (!box || m_before.at(qsizetype(i)) == m_after.at(qsizetype(i)))
            continue;
        if (undo)
            box->undo();
        else
            box->redo();
        // The program may have set the box's text since, which empties its own undo.
        const QString &wanted = (undo ? m_before : m_after).at(qsizetype(i));
        if (box->text() != wanted) {
            box->selectAll();
            box->insert(wanted);
        }
        // Only the box the keyboard is in shows what its undo selected.
        if (box != watched)
            box->deselect();
    }
    m_undone = undo;
    return true;
}
