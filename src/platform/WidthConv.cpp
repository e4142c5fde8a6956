#include "platform/WidthConv.h"

#include <QHash>

namespace platform::width {

namespace {

struct KanaPair {
    char16_t half;
    char16_t full;
    char16_t voiced;      // full form with ﾞ, or 0
    char16_t semiVoiced;  // full form with ﾟ, or 0
};

// Half-width katakana block U+FF61-U+FF9F and the full-width forms they stand for. ﾜﾞ and ｦﾞ have
// no combined form in code page 932 (ヷ and ヺ are not in it), so widening keeps them as the kana and
// a separate ゛, which a file can hold; narrowing still takes ヷ and ヺ apart.
constexpr KanaPair kKana[] = {
    {u'｡', u'。', 0, 0}, {u'｢', u'「', 0, 0}, {u'｣', u'」', 0, 0}, {u'､', u'、', 0, 0},
    {u'･', u'・', 0, 0}, {u'ｦ', u'ヲ', 0, 0}, {u'ｧ', u'ァ', 0, 0}, {u'ｨ', u'ィ', 0, 0},
    {u'ｩ', u'ゥ', 0, 0}, {u'ｪ', u'ェ', 0, 0}, {u'ｫ', u'ォ', 0, 0}, {u'ｬ', u'ャ', 0, 0},
    {u'ｭ', u'ュ', 0, 0}, {u'ｮ', u'ョ', 0, 0}, {u'ｯ', u'ッ', 0, 0}, {u'ｰ', u'ー', 0, 0},
    {u'ｱ', u'ア', 0, 0}, {u'ｲ', u'イ', 0, 0}, {u'ｳ', u'ウ', u'ヴ', 0}, {u'ｴ', u'エ', 0, 0},
    {u'ｵ', u'オ', 0, 0}, {u'ｶ', u'カ', u'ガ', 0}, {u'ｷ', u'キ', u'ギ', 0}, {u'ｸ', u'ク', u'グ', 0},
    {u'ｹ', u'ケ', u'ゲ', 0}, {u'ｺ', u'コ', u'ゴ', 0}, {u'ｻ', u'サ', u'ザ', 0}, {u'ｼ', u'シ', u'ジ', 0},
    {u'ｽ', u'ス', u'ズ', 0}, {u'ｾ', u'セ', u'ゼ', 0}, {u'ｿ', u'ソ', u'ゾ', 0}, {u'ﾀ', u'タ', u'ダ', 0},
    {u'ﾁ', u'チ', u'ヂ', 0}, {u'ﾂ', u'ツ', u'ヅ', 0}, {u'ﾃ', u'テ', u'デ', 0}, {u'ﾄ', u'ト', u'ド', 0},
    {u'ﾅ', u'ナ', 0, 0}, {u'ﾆ', u'ニ', 0, 0}, {u'ﾇ', u'ヌ', 0, 0}, {u'ﾈ', u'ネ', 0, 0},
    {u'ﾉ', u'ノ', 0, 0}, {u'ﾊ', u'ハ', u'バ', u'パ'}, {u'ﾋ', u'ヒ', u'ビ', u'ピ'}, {u'ﾌ', u'フ', u'ブ', u'プ'},
    {u'ﾍ', u'ヘ', u'ベ', u'ペ'}, {u'ﾎ', u'ホ', u'ボ', u'ポ'}, {u'ﾏ', u'マ', 0, 0}, {u'ﾐ', u'ミ', 0, 0},
    {u'ﾑ', u'ム', 0, 0}, {u'ﾒ', u'メ', 0, 0}, {u'ﾓ', u'モ', 0, 0}, {u'ﾔ', u'ヤ', 0, 0},
    {u'ﾕ', u'ユ', 0, 0}, {u'ﾖ', u'ヨ', 0, 0}, {u'ﾗ', u'ラ', 0, 0}, {u'ﾘ', u'リ', 0, 0},
    {u'ﾙ', u'ル', 0, 0}, {u'ﾚ', u'レ', 0, 0}, {u'ﾛ', u'ロ', 0, 0}, {u'ﾜ', u'ワ', 0, 0},
    {u'ﾝ', u'ン', 0, 0}, {u'ﾞ', u'゛', 0, 0}, {u'ﾟ', u'゜', 0, 0},
};

// ASCII characters whose full-width form is not simply U+FF01 + (c - '!'). The backslash is the
// file's byte 5C, which code page 932 shows as the yen sign (a yen sign typed or pasted is read as
// it): its full-width form is the yen sign ￥ (81 8F), as Japanese Windows widens 5C, not ＼.
constexpr struct {
    char16_t half;
    char16_t full;
} kAsciiSpecial[] = {
    {u' ', u'\u3000'}, {u'"', u'”'}, {u'\'', u'’'}, {u'`', u'‘'}, {u'\\', u'￥'}, {u'~', u'～'},
};

struct Tables {
    QHash<char16_t, char16_t> toFull;             // single half-width char → full
    QHash<char16_t, char16_t> voiced;             // half base → full voiced
    QHash<char16_t, char16_t> semiVoiced;         // half base → full semi-voiced
    QHash<char16_t, QString> toHalf;              // full → half (one or two chars)

    Tables()
    {
        for (const auto &k : kKana) {
            toFull.insert(k.half, k.full);
            toHalf.insert(k.full, QString(QChar(k.half)));
            if (k.voiced) {
                voiced.insert(k.half, k.voiced);
                toHalf.insert(k.voiced, QString(QChar(k.half)) + QChar(u'ﾞ'));
            }
            if (k.semiVoiced) {
                semiVoiced.insert(k.half, k.semiVoiced);
                toHalf.insert(k.semiVoiced, QString(QChar(k.half)) + QChar(u'ﾟ'));
            }
        }
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            const char16_t full = char16_t(0xFF01 + (c - u'!'));
            toFull.insert(c, full);
            toHalf.insert(full, QString(QChar(c)));
        }
        for (const auto &s : kAsciiSpecial) {
            toFull.insert(s.half, s.full);
            toHalf.insert(s.full, QString(QChar(s.half)));
        }
        // Further full-width forms that narrow to ASCII. The full-width backslash, whose entry the
        // loop above made, still narrows to 5C as the yen sign does.
        toHalf.insert(u'－', QStringLiteral("-"));
        toHalf.insert(u'“', QStringLiteral("\""));
        toHalf.insert(u'ヷ', QStringLiteral("ﾜﾞ"));
        toHalf.insert(u'ヺ', QStringLiteral("ｦﾞ"));
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

}  // namespace

QString toWide(const QString &text)
{
    const Tables &t = tables();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
        if (next == u'ﾞ' && t.voiced.contains(c)) {
            out += QChar(t.voiced.value(c));
            ++i;
        } else if (next == u'ﾟ' && t.semiVoiced.contains(c)) {
            out += QChar(t.semiVoiced.value(c));
            ++i;
        } else if (auto it = t.toFull.constFind(c); it != t.toFull.constEnd()) {
            out += QChar(*it);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString toNarrow(const QString &text)
{
    const Tables &t = tables();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (auto it = t.toHalf.constFind(ch.unicode()); it != t.toHalf.constEnd())
            out += *it;
        else
            out += ch;
    }
    return out;
}

}  // namespace platform::width
