#pragma once

#include <QString>
#include <QStringList>

// Which layout sheets print a document of the navigator, and which sheets the print command offers
// chosen at first.
namespace basSelectMatchPrintNodePe {

// Wildcard match: "*" stands for any run of characters (none too); every other character matches
// itself exactly, letter case included.
bool MatchesPattern(const QString &text, const QString &pattern);

// The sheets of the layout that print navigator document `document` (1 様式１ … 11 the staff
// roster), by their names widened to full-width characters: the document's own sheets first, then
// those it shares with its neighbours (the business-condition reports' other forms, the change
// notification's annex), each in sheet order. names gets exactly the names as stored and the count is
// returned; with none, names stays as it was and 0 is returned.
int CollectMatchingSheets(QStringList &names, int document);

// The sheets the print command chooses at first: on the sheet tab (activeTab not 0) the current
// sheet, on the document tab the sheets of the selected document or else the layout's first sheet.
// stop: the current sheet of the sheet tab does not exist (the command ends without a word).
struct PrintPreselection {
    QStringList names;
    bool stop = false;
};
PrintPreselection PreselectForPrint(int activeTab, const QString &currentSheetName, int selectedDocument);

// The 1-based position of the first node text equal to name (exactly); 0 when none is.
int NodePosition(const QStringList &nodeTexts, const QString &name);

}  // namespace basSelectMatchPrintNodePe
