#include "entry/common/FilledTogether.h"

#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

FilledTogether::FilledTogether(const std::vector<QLineEdit *> &boxes) : QObject(boxes.front())
{
    for (QLineEdit *box : boxes) {
        const int i = int(m_boxes.size());
        m_boxes.emplace_back(box);
        m_known << box->text();
        m_changed.push_back(false);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, i] {
            if (!m_applying)
                edited(i);
        });
        // Text the program sets (a record shown, numbers copied from elsewhere) is no change of the
        // user's to take back, and what came before it cannot come back either.
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (m_applying || text == m_known.at(i))
                return;
            m_known[i] = text;
            m_steps.clear();
            m_done = 0;
            std::fill(m_changed.begin(), m_changed.end(), false);
        });
        const QPointer<FilledTogether> self(this);
        platform::setSharedUndo(box, [self](bool redo) {
            if (!self)
                return false;
            self->forgetIfSetAnew();
            return redo ? self->canRedo() : self->canUndo();
        });
    }
}

void FilledTogether::forgetIfSetAnew()
{
    // Qt gives no word of a text set again as it was, but it empties the box's own undo, which the
    // group never uses: a box the group changed that has none has been set since.
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const QLineEdit *box = m_boxes[i];
        if (!m_changed[i] || !box || box->isReadOnly() || box->isUndoAvailable())
            continue;
        m_steps.clear();
        m_done = 0;
        m_known = texts();
        std::fill(m_changed.begin(), m_changed.end(), false);
        return;
    }
}

QStringList FilledTogether::texts() const
{
    QStringList out;
    for (const QPointer<QLineEdit> &box : m_boxes)
        out << (box ? box->text() : QString());
    return out;
}

void FilledTogether::edited(int i)
{
    const Key key = std::exchange(m_key, Key::None);
    const QStringList before = m_known;
    const QLineEdit *box = m_boxes[size_t(i)];
    m_known[i] = box ? box->text() : QString();
    m_changed[size_t(i)] = true;
    const qsizetype caret = box ? box->cursorPosition() : -1;
    // A key typed (or deleting) where the last one of the same kind left the caret in the same box goes
    // on with its change.
    if (key != Key::None && i == m_keyBox && m_keyFrom >= 0 && canUndo() && !canRedo()) {
        Step &last = m_steps.back();
        if (last.box == i && last.deleting == (key == Key::Deleting) && last.goesOnAt == m_keyFrom) {
            last.after = m_known;
            last.goesOnAt = caret;
            return;
        }
    }
    m_steps.resize(m_done);
    m_steps.push_back({before, m_known, i, key == Key::Deleting, key != Key::None ? caret : -1});
    m_done = m_steps.size();
}

void FilledTogether::apply(const QStringList &wanted, const QObject *keyboard)
{
    m_applying = true;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        QLineEdit *box = m_boxes[i];
        if (!box || qsizetype(i) >= wanted.size())
            continue;
        if (box->text() != wanted.at(qsizetype(i))) {
            box->selectAll();
            box->insert(wanted.at(qsizetype(i)));
            m_changed[i] = true;
        }
        if (box != keyboard)
            box->deselect();
    }
    m_applying = false;
    m_known = texts();
}

bool FilledTogether::fillWhole(const QStringList &parts, bool lost)
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (!m_boxes[i] || qsizetype(i) >= parts.size() || !platform::takesWhole(m_boxes[i], parts.at(qsizetype(i))))
            return false;
    if (lost)
        platform::beep();
    m_key = Key::None;
    const QStringList before = texts();
    QStringList after = before;
    for (qsizetype i = 0; i < after.size(); ++i)
        after[i] = parts.at(i);
    if (after != before) {
        apply(after, nullptr);
        m_steps.resize(m_done);
        m_steps.push_back({before, m_known, -1, false, -1});
        m_done = m_steps.size();
    }
    QLineEdit *last = m_boxes.back();
    last->setFocus(Qt::OtherFocusReason);
    last->deselect();
    last->end(false);
    return true;
}

bool FilledTogether::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        // What the user does next goes on from what the boxes show now.
        forgetIfSetAnew();
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        if (!undo && !key->matches(QKeySequence::Redo)) {
            m_key = platform::typesCharacter(*key)                                     ? Key::Typing
                    : key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ? Key::Deleting
                                                                                      : Key::None;
            m_keyBox = int(std::find(m_boxes.begin(), m_boxes.end(), watched) - m_boxes.begin());
            const auto *box = qobject_cast<const QLineEdit *>(watched);
            m_keyFrom = box && !box->hasSelectedText() ? box->cursorPosition() : -1;
            return false;
        }
        // The group's undo is the box's: its own would take back only its part, or a change the
        // group's undo has taken back already.
        if (undo ? !canUndo() : !canRedo())
            return true;
        Step &step = m_steps[undo ? --m_done : m_done++];
        apply(undo ? step.before : step.after, watched);
        // Typing after it is a change of its own.
        step.goesOnAt = -1;
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        // Typing after the keyboard comes back, or after a click placed the caret, is a change of its
        // own.
        if (canUndo() && !canRedo())
            m_steps.back().goesOnAt = -1;
        m_key = Key::None;
        return false;
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        m_key = Key::None;
        return false;
    default:
        return false;
    }
}
