#pragma once

#include <QString>

// The company profile (gKihonData) against the documents that repeat it: the application (様式１,
// gSinseiData) and the change notification (gHenkouData). The comparison lists what differs; the
// copies take the profile's values over into the document.
namespace basKihonReferring {

// The documents that can be compared (DocumentIndex values).
constexpr int DocumentSinsei = 0;
constexpr int DocumentHenkou = 8;

// Compares the profile with document 0 or 8, item by item. Each difference appends its label to
// items, the profile's value to kihon and the document's value to paper, each followed by a TAB;
// multi-part values are shown joined ("123-4567", "03-1234-5678"). True when nothing differs; any
// other document gives true and leaves the texts alone.
bool CompareKihon(int document, QString &items, QString &kihon, QString &paper);

// The company name with its legal form abbreviated: 株式会社山田工務店 → （株）山田工務店. When the name
// holds several legal forms, the one listed last counts; without one, an empty text.
QString AbbreviatedCorpName(const QString &name);

// Copies the profile into the application; with all false only the items the profile has filled
// (a multi-part value when any part is filled). Sets gDataChanged.
void ReferKihonToSinsei(bool all = false);
// The same for the change notification.
void ReferKihonToHenkou(bool all = false);

// Drops the TAB that ends a difference list.
QString WithoutFinalTab(const QString &list);

}  // namespace basKihonReferring
