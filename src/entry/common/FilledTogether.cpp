#include "entry/common/FilledTogether.h"

#include "platform/widgets/TypingRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

FilledTogether::FilledTogether(const std::vector<QLineEdit *> &boxes) : QObject(boxes.front())
{
    for (QLineEdit *box : boxes) {
        m_boxes.emplace_back(box);
        box->installEventFilter(this);
        // An edit of the user's own after an undo is a new edit: the undone fills cannot come back, as
        // the box's own redo cannot. (Its own undo leaves it something to redo; its own redo that
        // leaves nothing had no fill ahead of it.)
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (m_applying)
                return;
            m_editedSince = true;
            if (!box->isRedoAvailable())
                m_steps.resize(m_done);
        });
        // A box whose part a fill left as it was has no undo of its own for it.
        const QPointer<FilledTogether> self(this);
        platform::setSharedUndo(box, [self](bool redo) { return self && self->next(redo).has_value(); });
    }
}

QStringList FilledTogether::texts() const
{
    QStringList out;
    for (const QPointer<QLineEdit> &box : m_boxes)
        out << (box ? box->text() : QString());
    return out;
}

std::optional<FilledTogether::Step> FilledTogether::next(bool redo) const
{
    // Only while every box holds what the fill left (or, undone, what it found): after typing in one of
    // them the keys are that box's own.
    if (!redo && m_done > 0 && texts() == m_steps[m_done - 1].after)
        return m_steps[m_done - 1];
    if (redo && m_done < m_steps.size() && texts() == m_steps[m_done].before)
        return m_steps[m_done];
    return std::nullopt;
}

bool FilledTogether::fillWhole(const QStringList &parts, bool lost)
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (!m_boxes[i] || qsizetype(i) >= parts.size() || !platform::takesWhole(m_boxes[i], parts.at(qsizetype(i))))
            return false;
    if (lost)
        QApplication::beep();
    fill(parts);
    QLineEdit *last = m_boxes.back();
    last->setFocus(Qt::OtherFocusReason);
    last->deselect();
    last->end(false);
    return true;
}

void FilledTogether::fill(const QStringList &parts)
{
    Step step{texts(), {}};
    m_applying = true;
    for (size_t i = 0; i < m_boxes.size() && qsizetype(i) < parts.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        if (!box || box->text() == parts.at(qsizetype(i)))
            continue;
        box->selectAll();
        box->insert(parts.at(qsizetype(i)));
    }
    m_applying = false;
    step.after = texts();
    if (step.before == step.after)
        return;
    // A fill after an undo is a new edit: what was undone cannot come back.
    m_steps.resize(m_done);
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    m_editedSince = false;
}

bool FilledTogether::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    if (!undo && !redo)
        return false;
    const std::optional<Step> step = next(redo);
    if (!step)
        return false;
    const QStringList &before = step->before;
    const QStringList &after = step->after;
    // Edits of the user's own since the fill that ended where it left the boxes: the box's own undo
    // takes them back first, one by one, down to the fill.
    QLineEdit *undoneFirst = nullptr;
    if (undo && m_editedSince) {
        const auto at = std::find(m_boxes.begin(), m_boxes.end(), watched);
        const qsizetype i = at - m_boxes.begin();
        if (at == m_boxes.end() || before.at(i) == after.at(i))
            return false;
        undoneFirst = *at;
        m_applying = true;
        undoneFirst->undo();
        m_applying = false;
        if (undoneFirst->text() != before.at(i))
            return true;
    }
    m_applying = true;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        if (!box || box == undoneFirst || before.at(qsizetype(i)) == after.at(qsizetype(i)))
            continue;
        if (undo)
            box->undo();
        else
            box->redo();
        // The program may have set the box's text since, which empties its own undo.
        const QString &wanted = (undo ? before : after).at(qsizetype(i));
        if (box->text() != wanted) {
            box->selectAll();
            box->insert(wanted);
        }
        // Only the box the keyboard is in shows what its undo selected.
        if (box != watched)
            box->deselect();
    }
    m_applying = false;
    m_done = undo ? m_done - 1 : m_done + 1;
    m_editedSince = false;
    return true;
}
