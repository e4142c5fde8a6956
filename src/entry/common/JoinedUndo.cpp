#include "entry/common/JoinedUndo.h"

#include <QKeyEvent>
#include <QLineEdit>

JoinedUndo::JoinedUndo(std::vector<QLineEdit *> boxes) : QObject(boxes.front())
{
    for (QLineEdit *box : boxes) {
        m_boxes.emplace_back(box);
        box->installEventFilter(this);
    }
}

QStringList JoinedUndo::texts() const
{
    QStringList out;
    for (const QPointer<QLineEdit> &box : m_boxes)
        out << (box ? box->text() : QString());
    return out;
}

void JoinedUndo::fill(const QStringList &parts)
{
    m_before = texts();
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        const QString &part = parts.at(qsizetype(i));
        if (!box || box->text() == part)
            continue;
        box->selectAll();
        box->insert(part);
    }
    m_after = texts();
}

bool JoinedUndo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_after.isEmpty() ||
        !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo))
        return QObject::eventFilter(watched, event);
    // Anything done in the boxes since the fill is taken back first, by the box's own undo.
    if (texts() != m_after)
        return QObject::eventFilter(watched, event);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        const QString &before = m_before.at(qsizetype(i));
        if (!box || box->text() == before)
            continue;
        box->undo();
        // The program may have set the box's text again since (which empties its undo).
        if (box->text() != before) {
            box->selectAll();
            box->insert(before);
        }
        // Only the box the keyboard is in shows what its undo selected.
        if (box != watched)
            box->deselect();
    }
    m_after.clear();
    return true;
}
