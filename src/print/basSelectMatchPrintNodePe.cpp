#include "print/basSelectMatchPrintNodePe.h"

#include "layout/CDesignSheets.h"
#include "platform/WidthConv.h"

#include <vector>

namespace basSelectMatchPrintNodePe {

bool MatchesPattern(const QString &text, const QString &pattern)
{
    // Greedy match with backtracking to the last "*": linear in practice, never exponential.
    qsizetype t = 0, p = 0, star = -1, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

namespace {

QString patternOf(int document)
{
    switch (document) {
    case 1: return QStringLiteral("*一般競争*参加*");
    case 2: return QStringLiteral("*工事分割内訳表*");
    case 3:
    case 4:
    case 5:
    case 6: return QStringLiteral("*業態調書*");
    case 7: return QStringLiteral("*営業所一覧表*");
    case 8: return QStringLiteral("*共同企業体*");
    case 9: return QStringLiteral("*変更届*");
    case 10: return QStringLiteral("*別表*");
    }
    return QString();
}

// Whether a sheet of the document's pattern is the document's own. The business-condition reports
// (documents 3 to 6) share one pattern, each named within it by its form number or its subject; the
// change notification's pattern also finds the annex, which is document 10's.
bool ownSheet(int document, const QString &wide)
{
    const auto named = [&wide](const char16_t *number, const char16_t *subject) {
        return MatchesPattern(wide, QString::fromUtf16(number)) || MatchesPattern(wide, QString::fromUtf16(subject));
    };
    switch (document) {
    case 3: return named(u"*様式３－１*", u"*親子会社*");
    case 4: return named(u"*様式３－２*", u"*有資格*");
    case 5: return named(u"*様式３－３*", u"*希望工事*");
    case 6: return named(u"*様式３－５*", u"*退職者*");
    case 9: return !MatchesPattern(wide, QStringLiteral("*別表*"));
    }
    return true;
}

}  // namespace

int CollectMatchingSheets(QStringList &names, int document)
{
    const QString pattern = patternOf(document);
    if (pattern.isEmpty())
        return 0;
    QStringList found, shared;
    for (const auto &sheet : gDesignSheets()) {
        if (!sheet)
            continue;
        const QString wide = platform::width::toWide(sheet->Name);
        if (!MatchesPattern(wide, pattern))
            continue;
        // The change notification's sheets name the application too; they are not the application.
        if (document == 1 && MatchesPattern(wide, QStringLiteral("*変更届*")))
            continue;
        (ownSheet(document, wide) ? found : shared) << sheet->Name;
    }
    // The document's own sheets lead: the first is the one printed or previewed when the user asks
    // for the selected document alone.
    found << shared;
    if (!found.isEmpty())
        names = found;
    return int(found.size());
}

PrintPreselection PreselectForPrint(int activeTab, const QString &currentSheetName, int selectedDocument)
{
    PrintPreselection result;
    if (activeTab != 0) {
        const auto sheet = gDesignSheets().Item(currentSheetName);
        if (!sheet) {
            result.stop = true;
            return result;
        }
        result.names << sheet->Name;
        return result;
    }
    if (CollectMatchingSheets(result.names, selectedDocument) == 0) {
        const auto first = gDesignSheets().Item(1);
        if (first)
            result.names << first->Name;
    }
    return result;
}

int NodePosition(const QStringList &nodeTexts, const QString &name)
{
    const qsizetype i = nodeTexts.indexOf(name);
    return i < 0 ? 0 : int(i) + 1;
}

}  // namespace basSelectMatchPrintNodePe
