#include "entry/common/PostalCodeBoxes.h"

#include "platform/widgets/TypingRules.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace PostalCodeBoxes {

namespace {

// The box's whole text gives way to the part, as one step of its undo.
void replaceWith(QLineEdit *box, const QString &part)
{
    if (box->text() == part || part.isEmpty())
        return;
    box->selectAll();
    platform::pasteText(box, part);
}

}  // namespace

void Join(QLineEdit *ue, QLineEdit *sita)
{
    platform::setTypingLimit(ue, PostalCode::UeDigits);
    QPointer<QLineEdit> next(sita);
    platform::setIntake(ue, [ue, next](const QString &brought) {
        const QString code = PostalCode::LeadingCode(brought);
        if (!next || code.trimmed().isEmpty())
            return false;
        // The first box's text as the user's edit would leave it.
        QString entered = ue->text();
        if (ue->hasSelectedText())
            entered.replace(ue->selectionStart(), ue->selectionLength(), code);
        else
            entered.insert(ue->cursorPosition(), code);
        const std::optional<PostalCode::Parts> parts = PostalCode::Split(entered);
        if (!parts)
            return false;
        if (!brought.mid(code.size()).trimmed().isEmpty())
            QApplication::beep();
        replaceWith(ue, parts->ue);
        replaceWith(next, parts->sita);
        // Typing goes on in the second box, after what arrived there.
        next->setFocus(Qt::OtherFocusReason);
        next->deselect();
        next->end(false);
        return true;
    });
}

}  // namespace PostalCodeBoxes
