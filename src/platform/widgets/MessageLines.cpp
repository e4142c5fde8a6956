#include "platform/widgets/MessageLines.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace platform::messageLines {

namespace {

// Characters a line may not begin with: closing brackets and marks, punctuation, the iteration and
// prolonged-sound marks, small kana (full and half width).
bool mayNotStartLine(QChar c)
{
    static const QString marks = QStringLiteral(
        "、。，．・：；？！゛゜ヽヾゝゞ々〻ー‐゠–〜～…‥）〕］｝〉》」』】〙〗〟’”｠»"
        "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        "｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
        ")]},.:;!?%％");
    return marks.contains(c) || (c.unicode() >= 0x31F0 && c.unicode() <= 0x31FF);
}

// Opening brackets, which a line may not end with.
bool mayNotEndLine(QChar c)
{
    static const QString marks = QStringLiteral("（〔［｛〈《「『【〘〖〝‘“｟«([{｢＜");
    return marks.contains(c);
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

// Latin text: a run of these is a word or a number and stays whole.
bool isLatin(QChar c)
{
    return c.unicode() < 0x80 && !isSpace(c);
}

bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
}

bool isHonorific(QChar c)
{
    return c == u'ご' || c == u'お';
}

// Where hiragana give way to another script a phrase usually ends (「ファイルは|変更」, 「保存せずに|閉じる」,
// 「ますので|ご注意」), but not after the single kana inside a word (「読み|込む」): a run of one hiragana
// ends a phrase only when it is a particle. The honorific 「ご」「お」 begins the word after it.
bool endsPhrase(const QString &p, int i)
{
    const QChar a = p[i - 1];
    const QChar b = p[i];
    const bool wordFollows = !isHiragana(b) || (isHonorific(b) && i + 1 < p.size() && !isHiragana(p[i + 1]));
    if (!isHiragana(a) || isHonorific(a) || !wordFollows)
        return false;
    static const QString particles = QStringLiteral("はがをにでとものへやか");
    return (i >= 2 && isHiragana(p[i - 2])) || particles.contains(a);
}

// After these a line ends well: the end of a clause or sentence, a closing bracket, a slash
// between choices.
bool endsClause(QChar c)
{
    static const QString marks = QStringLiteral("、。，．！？!?,」』）】］]/／");
    return marks.contains(c);
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// A break before a character, in order of how readily it is taken: Normal breaks first; inside a
// file path after a folder separator, or inside a bracketed name at a space, only when no normal
// break fits; anywhere at all last.
enum class Level { Normal, Within, Anywhere, None };

struct Break {
    Level level = Level::None;
    int rank = 0;  // among normal breaks: 3 after a clause or a space, 2 at a change of script, 1 else
};

// The stretches of a paragraph that are file paths: from a drive letter or the first separator (at
// the start, or after a space, bracket, quote or colon) to the end of the file's extension, or
// through the last folder of a path that names no file.
QList<std::pair<int, int>> pathSpans(const QString &paragraph)
{
    static const QRegularExpression path(QStringLiteral(
        R"((?<![^\s「『"'（(：:])(?:[A-Za-z]:)?[\\/](?:[^\n]*?\.[A-Za-z0-9]{1,5}(?![A-Za-z0-9])|(?:[^\\/\n]+[\\/])+))"));
    QList<std::pair<int, int>> spans;
    for (auto it = path.globalMatch(paragraph); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        spans.append({int(m.capturedStart()), int(m.capturedEnd())});
    }
    return spans;
}

// The stretches of a paragraph that are a bracket holding Latin text only, brackets included: file
// patterns 「(*.wmf, *.emf)」, keys 「（Ctrl + S）」. Such a bracket reads as one name, not as words.
QList<std::pair<int, int>> latinBracketSpans(const QString &p)
{
    static const QString opening = QStringLiteral("([{（［｛〈《「『【〔｢");
    static const QString closing = QStringLiteral(")]}）］｝〉》」』】〕｣");
    QList<std::pair<int, int>> spans;
    for (int i = 0; i < p.size(); ++i) {
        const qsizetype kind = opening.indexOf(p[i]);
        if (kind < 0)
            continue;
        int j = i + 1;
        while (j < p.size() && p[j].unicode() < 0x80 && !opening.contains(p[j]) && !closing.contains(p[j]))
            ++j;
        if (j < p.size() && p[j] == closing[kind]) {
            spans.append({i, j + 1});
            i = j;
        }
    }
    return spans;
}

QList<Break> breaksOf(const QString &p)
{
    QList<Break> breaks(p.size() + 1);
    for (int i = 1; i < p.size(); ++i) {
        const QChar a = p[i - 1];
        const QChar b = p[i];
        Break &brk = breaks[i];
        if (b.isLowSurrogate())
            continue;
        brk.level = Level::Anywhere;
        if (isSpace(b) || mayNotStartLine(b) || mayNotEndLine(a) || (isLatin(a) && isLatin(b)))
            continue;
        brk.level = Level::Normal;
        brk.rank = isSpace(a) || endsClause(a) ? 3 : endsPhrase(p, i) ? 2 : 1;
    }
    for (const auto &[start, end] : pathSpans(p)) {
        for (int i = start + 1; i < end; ++i) {
            if (breaks[i].level == Level::None)
                continue;
            breaks[i] = {isSeparator(p[i - 1]) ? Level::Within : Level::Anywhere, 0};
        }
        // Beside a path the text changes from a name to words; a particle after it stays with it.
        for (int edge : {start, end})
            if (edge > 0 && edge < p.size() && breaks[edge].level == Level::Normal && !isHiragana(p[edge]))
                breaks[edge].rank = std::max(breaks[edge].rank, 2);
    }
    for (const auto &[start, end] : latinBracketSpans(p)) {
        for (int i = start + 1; i < end; ++i)
            if (breaks[i].level == Level::Normal)
                breaks[i] = {Level::Within, 0};
        // The name a bracket follows (「アイコン (*.ico)」) goes with it: the space between them is no
        // better a break than the end of a phrase, and a clause that ends nearby is taken first.
        if (start > 0 && isSpace(p[start - 1]) && breaks[start].level == Level::Normal)
            breaks[start].rank = 2;
    }
    return breaks;
}

QStringView trimmedEnd(QStringView line)
{
    while (!line.isEmpty() && isSpace(line.back()))
        line.chop(1);
    return line;
}

// The widest stretch between two normal breaks: a path, a word, a phrase the rules hold together.
int widestUnit(const QString &p, const QList<Break> &breaks, const Measure &width)
{
    int widest = 0;
    int start = 0;
    for (int i = 1; i <= p.size(); ++i) {
        if (i < p.size() && breaks[i].level != Level::Normal)
            continue;
        widest = std::max(widest, width(trimmedEnd(QStringView(p).mid(start, i - start))));
        start = i;
    }
    return widest;
}

// Widths of stretches of a paragraph, measured no further than a question needs: whether a
// stretch is within a width is known from its first characters once they are wider, so breaking a
// long paragraph costs in proportion to its length, not to its length times its lines. (A text is
// never narrower than the text it begins with.)
class Ruler {
public:
    Ruler(const QString &p, const Measure &width) : m_all(p), m_width(width) {}

    // The width of the stretch from start to end without its trailing spaces, or -1 when that is
    // wider than limit.
    int within(int start, int end, int limit) const
    {
        for (int length = 16;; length *= 2) {
            int cut = std::min(end, start + length);
            if (cut < end && m_all[cut].isLowSurrogate())
                ++cut;
            const int w = m_width(trimmedEnd(m_all.mid(start, cut - start)));
            if (w > limit)
                return -1;
            if (cut == end)
                return w;
        }
    }

private:
    QStringView m_all;
    const Measure &m_width;
};

// For each place, the first break at or after it of each level or a better one.
QList<std::array<int, 3>> nextBreaks(const QList<Break> &breaks)
{
    const int size = int(breaks.size());
    QList<std::array<int, 3>> next(size + 1, {size, size, size});
    for (int i = size - 1; i >= 0; --i)
        for (int level = 0; level < 3; ++level)
            next[i][level] = int(breaks[i].level) <= level ? i : next[i + 1][level];
    return next;
}

void breakParagraph(const QString &p, const QList<Break> &breaks, const Measure &width, int limit, QStringList &lines)
{
    const QStringView all(p);
    const int size = int(p.size());
    const Ruler ruler(p, width);
    const QList<std::array<int, 3>> next = nextBreaks(breaks);
    int start = 0;
    while (start < size) {
        if (ruler.within(start, size, limit) >= 0) {
            lines.append(trimmedEnd(all.mid(start)).toString());
            return;
        }
        int end = -1;
        for (Level level : {Level::Normal, Level::Within, Level::Anywhere}) {
            // The breaks of this level or a better one that leave the line within the limit.
            struct Candidate {
                int at, width, rank;
            };
            QList<Candidate> fitting;
            for (int i = next[start + 1][int(level)]; i < size; i = next[i + 1][int(level)]) {
                const int w = ruler.within(start, i, limit);
                if (w < 0)
                    break;
                fitting.append({i, w, level == Level::Normal ? breaks[i].rank : 0});
            }
            if (fitting.isEmpty())
                continue;
            // The best-ranked break among those that fill at least two thirds of the longest line
            // possible, the later of equals; but not one that leaves a last line of a few
            // characters (「い。」) when an equal one leaves more.
            const int least = fitting.last().width * 2 / 3;
            const auto leavesMore = [&](const Candidate &c) { return ruler.within(c.at, size, limit / 4 - 1) < 0; };
            const Candidate *best = nullptr;
            bool bestLeavesMore = false;
            for (const Candidate &c : fitting) {
                if (c.width < least)
                    continue;
                const bool more = leavesMore(c);
                if (!best || c.rank > best->rank || (c.rank == best->rank && (more || !bestLeavesMore))) {
                    best = &c;
                    bestLeavesMore = more;
                }
            }
            end = best->at;
            break;
        }
        if (end < 0) {
            // Not even one character fits: it takes a line of its own.
            end = start + 1;
            while (end < size && breaks[end].level == Level::None)
                ++end;
        }
        lines.append(trimmedEnd(all.mid(start, end - start)).toString());
        start = end;
    }
}

// The lines of the text as it was written: CR LF, CR and LF each end one.
QStringList paragraphsOf(const QString &text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

}  // namespace

Measure measureIn(const QFontMetrics &metrics)
{
    return [metrics](QStringView s) { return metrics.horizontalAdvance(s.toString()); };
}

int widestUnit(const QString &text, const Measure &width)
{
    int widest = 0;
    for (const QString &paragraph : paragraphsOf(text))
        widest = std::max(widest, widestUnit(paragraph, breaksOf(paragraph), width));
    return widest;
}

QStringList layOut(const QString &text, const Measure &width, int limit)
{
    return layOut(text, width, limit, limit);
}

QStringList layOut(const QString &text, const Measure &width, int comfortable, int widest)
{
    QStringList lines;
    for (const QString &paragraph : paragraphsOf(text)) {
        if (width(paragraph) <= comfortable) {
            lines.append(paragraph);
            continue;
        }
        const QList<Break> breaks = breaksOf(paragraph);
        const int limit = widestUnit(paragraph, breaks, width) > comfortable ? std::max(comfortable, widest) : comfortable;
        if (width(paragraph) <= limit)
            lines.append(paragraph);
        else
            breakParagraph(paragraph, breaks, width, limit, lines);
    }
    return lines;
}

}  // namespace platform::messageLines
