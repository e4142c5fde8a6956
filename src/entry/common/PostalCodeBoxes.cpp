#include "entry/common/PostalCodeBoxes.h"

#include <QLineEdit>
#include <QPointer>

namespace PostalCodeBoxes {

void Join(QLineEdit *ue, QLineEdit *sita)
{
    QPointer<QLineEdit> next(sita);
    // The box's own text, not the signal's: the box's rules may have cleaned what was pasted.
    QObject::connect(ue, &QLineEdit::textEdited, ue, [ue, next] {
        const std::optional<PostalCode::Parts> parts = PostalCode::Split(ue->text());
        if (!parts || !next)
            return;
        ue->setText(parts->ue);
        next->setText(parts->sita);
        // Typing goes on in the second box, after what arrived there.
        next->setFocus(Qt::OtherFocusReason);
        next->deselect();
        next->end(false);
    });
}

}  // namespace PostalCodeBoxes
