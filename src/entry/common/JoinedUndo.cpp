#include "entry/common/JoinedUndo.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace {

// The undo item of a box's own menu: Qt names it in newer versions, and shows its key in every one.
QAction *undoItemOf(const QMenu *menu)
{
    const QString key = u'\t' + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    for (QAction *item : menu->actions())
        if (item->objectName() == QLatin1String("edit-undo") || item->text().endsWith(key))
            return item;
    return nullptr;
}

}  // namespace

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

bool JoinedUndo::takeBack(QObject *from)
{
    // Anything done in the boxes since the fill is taken back first, by the box's own undo.
    if (m_after.isEmpty() || texts() != m_after)
        return false;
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
        if (box != from)
            box->deselect();
    }
    m_after.clear();
    return true;
}

bool JoinedUndo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo))
        return takeBack(watched) || QObject::eventFilter(watched, event);
    // The box's own menu, made when it opens: its undo item asks the fill back first.
    if (event->type() == QEvent::ChildPolished) {
        auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child());
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (QAction *item = menu && box ? undoItemOf(menu) : nullptr;
            item && QObject::disconnect(item, SIGNAL(triggered()), box, SLOT(undo())))
            connect(item, &QAction::triggered, box, [this, box] {
                if (!takeBack(box))
                    box->undo();
            });
    }
    return QObject::eventFilter(watched, event);
}
