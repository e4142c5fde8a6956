#include "entry/common/PostalCodeBoxes.h"

#include "entry/common/FilledTogether.h"

#include "platform/TextIntake.h"
#include "platform/widgets/TypingRules.h"

#include <QLineEdit>
#include <QPointer>

namespace PostalCodeBoxes {

namespace {

// The box's whole text gives way to the part, as one step of its undo.
void replaceWith(QLineEdit *box, const QString &part)
{
    if (box->text() == part)
        return;
    box->selectAll();
    box->insert(part);
}

// Typing goes on in the box, after what it holds (or over it, selected).
void goOnIn(QLineEdit *box, bool selected)
{
    box->setFocus(Qt::OtherFocusReason);
    if (selected) {
        box->selectAll();
    } else {
        box->deselect();
        box->end(false);
    }
}

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void Join(QLineEdit *ue, QLineEdit *sita)
{
    platform::setTypingLimit(ue, PostalCode::UeDigits);
    platform::setValueKind(ue, platform::intake::Kind::Postal);
    platform::setValueKind(sita, platform::intake::Kind::Postal);
    const QPointer<QLineEdit> upper(ue), lower(sita);
    const QPointer<FilledTogether> together(new FilledTogether({ue, sita}));
    // A whole code fills both boxes when each takes its part whole.
    const auto spread = [together](PostalCode::Part into, const QString &brought) {
        const std::optional<PostalCode::Parts> parts = PostalCode::WholeCodeFor(into, brought);
        return together && parts &&
               together->fillWhole({parts->ue, parts->sita},
                                   !brought.mid(PostalCode::LeadingCode(brought).size()).trimmed().isEmpty());
    };
    // The caret at the end of a first box that holds its three digits, nothing selected.
    const auto full = [upper] {
        return upper && !upper->hasSelectedText() && upper->cursorPosition() == upper->text().size() &&
               upper->text().size() == PostalCode::UeDigits && allDigits(upper->text());
    };
    platform::setIntake(ue, [upper, lower, spread, full](const QString &brought, bool typed) {
        if (!typed && spread(PostalCode::Part::First, brought))
            return true;
        // A key typed, or one character an input method types; a character pasted or dropped goes
        // into the box by its rules.
        if (!typed || brought.size() != 1 || !lower || !full())
            return false;
        const QChar c = brought.front();
        if (platform::intake::isHyphen(c)) {
            goOnIn(lower, true);
            return true;
        }
        const QString digit = platform::intake::halfWidthFor(c, [](QChar d) { return d >= u'0' && d <= u'9'; });
        if (!allDigits(digit) || !platform::takesWhole(lower, digit))
            return false;
        replaceWith(lower, digit);
        goOnIn(lower, false);
        return true;
    });
    // Four digits are the second box's own value, not a code of 000 and 1; only a code of seven digits
    // brought into it is spread.
    platform::setIntake(sita, [spread](const QString &brought, bool typed) {
        return !typed && !PostalCode::IsSecondPart(brought) && spread(PostalCode::Part::Second, brought);
    });
}

}  // namespace PostalCodeBoxes
