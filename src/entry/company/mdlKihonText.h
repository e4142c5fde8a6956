#pragma once

#include <QString>

// The clean-up the company dialogs apply to names, addresses and readings when the focus leaves an
// input. Pure text functions: they never fail and touch no record.
namespace mdlKihonText {

// Addresses: full-width digits and "－" become half width, "(" and ")" full width, and the one-character
// 「㈱」「㈲」 become 「（株）」「（有）」. 「東京都港区1－2－3(ビル)」 → 「東京都港区1-2-3（ビル）」.
QString NormalizeAddressText(const QString &text);

// Registered addresses: full-width digits become half width, "(" and ")" full width and 「㈱」
// 「（株）」; everything else stays. 「２丁目(東)㈱ビル」 → 「2丁目（東）（株）ビル」.
QString NormalizeRegisteredAddress(const QString &text);

// Company names (after NormalizeAddressText): everything full width, then the abbreviated legal forms
// written out: 「ABC建設㈱」 → 「ＡＢＣ建設株式会社」, 「（同）山田」 → 「協同組合山田」.
QString ExpandCorpStatus(const QString &text);

// Company-name readings: the legal-form words (カブシキガイシャ …, in full- and half-width katakana)
// deleted wherever they stand, then half-width spaces trimmed from both ends. Only the voiced
// spellings count: 「カブシキカイシャヤマダ」 stays as it is.
QString CutKanaCorpStatus(const QString &sSrcText);

}  // namespace mdlKihonText
