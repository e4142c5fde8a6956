#include "entry/common/PhoneNumberBoxes.h"

#include "entry/common/FilledTogether.h"

#include "platform/TextIntake.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/TypingRules.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace PhoneNumberBoxes {

namespace {

// The three parts of a number as leadingPhone reads it: nothing unless exactly three runs of digits
// are marked apart by hyphens, parentheses or blanks.
std::optional<QStringList> partsOf(const QString &number)
{
    QStringList parts;
    QString run;
    for (QChar c : number) {
        if (c >= u'0' && c <= u'9') {
            run += c;
            continue;
        }
        if (!run.isEmpty())
            parts << run;
        run.clear();
    }
    if (!run.isEmpty())
        parts << run;
    if (parts.size() != 3)
        return std::nullopt;
    return parts;
}

}  // namespace

void Join(QLineEdit *sigai, QLineEdit *kyoku, QLineEdit *bango)
{
    const QPointer<FilledTogether> together(new FilledTogether({sigai, kyoku, bango}));
    for (QLineEdit *box : {sigai, kyoku, bango}) {
        platform::setValueKind(box, platform::intake::Kind::Phone);
        platform::setIntake(box, [together](const QString &brought, bool typed) {
            if (typed || !together)
                return false;
            // The number is the first cell of what was brought, as a box reads it.
            const platform::grid::FirstCell cell = platform::grid::firstCell(brought, false);
            const QString first = cell.text.section(u'\n', 0, 0).section(u'\r', 0, 0);
            bool rest = false;
            const std::optional<QStringList> parts = partsOf(platform::intake::leadingPhone(first, &rest));
            return parts && together->fillWhole(*parts, rest || !cell.text.mid(first.size()).trimmed().isEmpty() ||
                                                            !brought.mid(cell.end).trimmed().isEmpty());
        });
    }
}

}  // namespace PhoneNumberBoxes
