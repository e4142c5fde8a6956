#include "entry/common/PostalCodeBoxes.h"

#include <QLineEdit>
#include <QPointer>

namespace PostalCodeBoxes {

void Join(QLineEdit *ue, QLineEdit *sita)
{
    QPointer<QLineEdit> next(sita);
    QObject::connect(ue, &QLineEdit::textEdited, ue, [ue, next](const QString &text) {
        const std::optional<PostalCode::Parts> parts = PostalCode::Split(text);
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
