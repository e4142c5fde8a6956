#include "entry/common/PostalCode.h"

#include "platform/TextIntake.h"

#include <QList>

#include <algorithm>

namespace PostalCode {

namespace {

using platform::intake::isHyphen;

constexpr QChar PostalMark = u'〒';

// ASCII digits for full-width ones; blanks, tabs and line breaks dropped, and a postal mark before the
// code.
QString narrowed(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c >= u'０' && c <= u'９')
            out += QChar(u'0' + (c.unicode() - u'０'));
        else if (!c.isSpace())
            out += c;
    }
    if (out.startsWith(PostalMark))
        out.remove(0, 1);
    return out;
}

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

std::optional<Parts> Split(const QString &text)
{
    const QString t = narrowed(text);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isHyphen(t[i]))
            continue;
        const QString ue = t.left(i);
        const QString sita = t.mid(i + 1);
        if (!allDigits(ue) || !allDigits(sita))
            return std::nullopt;
        return Parts{ue, sita};
    }
    if (t.size() <= UeDigits || !allDigits(t))
        return std::nullopt;
    return Parts{t.left(UeDigits), t.mid(UeDigits)};
}

QString LeadingCode(const QString &text)
{
    auto start = std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
    if (start != text.end() && *start == PostalMark)
        ++start;
    const auto end = std::find_if(start, text.end(), [](QChar c) {
        return !(c.isSpace() || isHyphen(c) || (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'));
    });
    return text.left(end - text.begin());
}

std::optional<Parts> WholeCode(const QString &text)
{
    const QString untrimmed = LeadingCode(text);
    const QString lead = untrimmed.trimmed();
    // The code is the text's value only where it ends there, as every box reads a leading code
    // (100-0001 of 〒100-0001東京都, nothing of 1000001番地).
    qsizetype end = untrimmed.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    const QString form = lead.startsWith(PostalMark) ? lead.mid(1).trimmed() : lead;
    if (!platform::intake::endsANumber(text, end, platform::intake::isPostalCodeForm(form)))
        return std::nullopt;
    const std::optional<Parts> parts = Split(lead);
    // Seven digits, or five of the codes before them (100-01); a number of four or six digits, a
    // year or a date, is no code.
    if (!parts || parts->ue.size() != UeDigits || (parts->sita.size() != SitaDigits && parts->sita.size() != OldSitaDigits))
        return std::nullopt;
    // Five digits are an old code only as such codes were written, with their hyphen (100-01): five bare
    // digits are a number (a municipality code, an amount) and no code.
    if (parts->sita.size() == OldSitaDigits && std::none_of(lead.begin(), lead.end(), isHyphen))
        return std::nullopt;
    // Digits over two lines are a copied cell of two lines (12⏎34), one value and no code; digits split
    // by blanks or a tab (a code copied over two cells) are a code only as its two parts.
    if (lead.contains(u'\n') || lead.contains(u'\r'))
        return std::nullopt;
    bool separated = false;
    QList<qsizetype> digitRuns;
    qsizetype run = 0;
    for (QChar c : lead) {
        if (c.isDigit()) {
            ++run;
            continue;
        }
        if (run > 0)
            digitRuns << run;
        run = 0;
        separated = separated || c.isSpace();
    }
    if (run > 0)
        digitRuns << run;
    if (separated && digitRuns != QList<qsizetype>{UeDigits, SitaDigits})
        return std::nullopt;
    return parts;
}

std::optional<Parts> WholeCodeFor(Part part, const QString &text)
{
    std::optional<Parts> code = WholeCode(text);
    if (code && part == Part::Second && code->sita.size() != SitaDigits)
        return std::nullopt;
    return code;
}

bool IsSecondPart(const QString &text)
{
    const QString code = narrowed(LeadingCode(text));
    return !code.isEmpty() && code.size() <= SitaDigits && allDigits(code);
}

}  // namespace PostalCode
