/*
 * Holds the rules that decide what text a cell takes and how it shows it. acceptInput checks and
 * normalises whole typed or pasted texts by kind, and acceptsCharacter screens single keystrokes
 * before that. typedText and displayedText shape what the editor holds and what the cell shows.
 * Date cells read through one program-wide normaliser, which falls back to westernDate while it is
 * empty. key serialises a format so equal formats can share one entry.
 */
#include "platform/grid/CellFormat.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>

namespace platform::grid {

QByteArray CellFormat::key() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The key depends on this write order; reordering fields changes every stored key.
    s << quint8(kind) << multiLine << qint32(maxLength) << quint8(charSet) << intMin << intMax << items
      << buttonText << quint8(hAlign) << quint8(vAlign) << wrap << backColor << foreColor << locked;
    for (const Border &b : borders)
        s << b.on << b.color;
    // Only grouped cells add a byte, so the keys of every other format stay as they were.
    if (thousands)
        s << quint8(1);
    return bytes;
}

namespace {

bool isHalfDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHalfLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// An empty text fits every set, and Any accepts all characters. Capitals accepts lower-case
// letters here; typedText raises them afterwards.
bool fitsCharSet(CharSet set, const QString &text)
{
    for (QChar c : text) {
        if (set == CharSet::Digits && !isHalfDigit(c))
            return false;
        if (set == CharSet::AlphaNumeric && !isHalfDigit(c) && !isHalfLetter(c))
            return false;
        if (set == CharSet::Capitals && !isHalfLetter(c))
            return false;
    }
    return true;
}

DateNormaliser &dateNormaliser()
{
    // A single normaliser serves every grid in the program; setDateNormaliser replaces it for all
    // of them.
    static DateNormaliser normaliser;
    return normaliser;
}

}  // namespace

bool westernDate(const QString &typed, QString *stored)
{
    // The separators need not match, so "2004/4-1" is read too. The packed form needs exactly
    // eight digits.
    static const QRegularExpression separated(QStringLiteral("^(\\d{4})[/\\-.](\\d{1,2})[/\\-.](\\d{1,2})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch m = separated.match(typed);
    if (!m.hasMatch())
        m = packed.match(typed);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // QDate rejects dates such as month 13 or February 30, so those are refused rather than rolled
    // over. Example: "2004-4-1" is stored as "2004/04/01".
    if (!date.isValid())
        return false;
    *stored = date.toString(QStringLiteral("yyyy/MM/dd"));
    return true;
}

void setDateNormaliser(DateNormaliser normaliser) { dateNormaliser() = std::move(normaliser); }

bool acceptInput(const CellFormat &format, const QString &text, QString *out)
{
    QString t = text;
    switch (format.kind) {
    case CellKind::Static:
    case CellKind::Button:
        return false;
    case CellKind::CheckBox:
        // Only what the grid's copy writes for a check cell: any other text is no tick.
        if (t != u"1" && t != u"0" && !t.isEmpty())
            return false;
        *out = t.isEmpty() ? QStringLiteral("0") : t;
        return true;
    case CellKind::Integer: {
        t = t.trimmed();
        // A grouped cell takes its own display form back (pasted "1,234").
        if (format.thousands)
            t.remove(u',');
        if (t.isEmpty()) {
            *out = t;
            return true;
        }
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        // toLongLong fails on overflow and on any non-digit, so both are refused as well as values
        // outside the range.
        if (!ok || v < format.intMin || v > format.intMax)
            return false;
        *out = QString::number(v);
        return true;
    }
    case CellKind::Date: {
        t = t.trimmed();
        if (t.isEmpty()) {
            *out = t;
            return true;
        }
        const DateNormaliser &normalise = dateNormaliser();
        return normalise ? normalise(t, out) : westernDate(t, out);
    }
    case CellKind::ComboList:
        // The match is exact and case-sensitive; an empty text clears the cell.
        if (!t.isEmpty() && !format.items.contains(t))
            return false;
        *out = t;
        return true;
    case CellKind::Text:
    case CellKind::ComboEdit:
        if (!format.multiLine && format.kind == CellKind::Text) {
            // A single-line cell keeps only the first line of pasted text.
            const auto nl = std::find_if(t.cbegin(), t.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
            if (nl != t.cend())
                t.truncate(nl - t.cbegin());
        }
        // One character outside the set refuses the whole text rather than being dropped.
        if (!fitsCharSet(format.charSet, t))
            return false;
        if (format.maxLength > 0 && t.size() > format.maxLength)
            // Never half a character of two UTF-16 units.
            t.truncate(t.at(format.maxLength).isLowSurrogate() ? format.maxLength - 1 : format.maxLength);
        *out = typedText(format, t);
        return true;
    }
    return false;
}

bool acceptsCharacter(const CellFormat &format, QChar ch)
{
    if (ch.category() == QChar::Other_Control)
        return true;  // editing keys pass
    switch (format.kind) {
    case CellKind::Integer:
        // A minus is allowed anywhere here; acceptInput checks its place when the text is stored.
        return isHalfDigit(ch) || (ch == u'-' && format.intMin < 0) || (ch == u',' && format.thousands);
    case CellKind::Date:
        return true;  // era names and letters included; the whole text is read when it is stored
    case CellKind::Text:
    case CellKind::ComboEdit:
        return fitsCharSet(format.charSet, QString(ch));
    case CellKind::ComboList:
        return true;  // typing picks an item by its first letters
    default:
        return false;
    }
}

QString typedText(const CellFormat &format, const QString &text)
{
    return format.charSet == CharSet::Capitals ? text.toUpper() : text;
}

QString groupThousands(const QString &text)
{
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    // An empty text or a lone sign comes back unchanged.
    if (text.size() == start)
        return text;
    for (qsizetype i = start; i < text.size(); ++i)
        if (!isHalfDigit(text.at(i)))
            return text;
    QString out = text.left(start);
    const qsizetype digits = text.size() - start;
    for (qsizetype i = 0; i < digits; ++i) {
        // For "-1234567", start is 1 and digits is 7. Commas go before i = 1 and i = 4, giving
        // "-1,234,567".
        if (i > 0 && (digits - i) % 3 == 0)
            out += u',';
        out += text.at(start + i);
    }
    return out;
}

QString displayedText(const CellFormat &format, const QString &text)
{
    if (format.kind == CellKind::Integer && format.thousands)
        return groupThousands(text);
    return text;
}

}  // namespace platform::grid
