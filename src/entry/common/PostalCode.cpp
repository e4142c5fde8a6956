#include "entry/common/PostalCode.h"

namespace PostalCode {

namespace {

constexpr int UeDigits = 3;

bool isHyphen(QChar c)
{
    return c == u'-' || c == u'－' || c == u'ー' || c == u'‐' || c == u'−';
}

// ASCII digits for full-width ones; blanks dropped.
QString narrowed(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c >= u'０' && c <= u'９')
            out += QChar(u'0' + (c.unicode() - u'０'));
        else if (c != u' ' && c != u'\u3000')
            out += c;
    }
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

}  // namespace PostalCode
