#pragma once

#include <QString>

// The 57 authorities to which a construction-permit holder applies (MinisterIndex 1 to 57): the ten
// regional bureaus (authority code "00") and the 47 prefectural governors ("01" to "47", in the
// national prefecture order). Titles and codes are fixed; the heads' personal names go stale, so they
// live in an editable file of the program folder (NamesFileName) and are empty until filled in.
namespace mdlMinister {

inline constexpr int Count = 57;
inline constexpr const char *NamesFileName = "MinisterNames.txt";

// The addressee title ("関東地方整備局長", "東京都知事"); "" outside 1 to 57.
QString GetApplyPlaceName(qint32 index);
// "00" for 1 to 10, "01" to "47" for 11 to 57; "" outside.
QString GetMinisterCode(qint32 index);
// The head's personal name from the names file, as it applies on the program's today; "" outside 1
// to 57 and whenever the file is missing, unreadable or has no name for the index.
QString GetMinisterHeadName(qint32 index);
// The index whose title equals the text exactly (width and case count); 0 when none does.
qint32 GetApplyPlaceIndex(const QString &title);

// The names file: UTF-8 text, one line per index, "index|name" or, where the name changes on a known
// day, "index|name from that day|earlier name|yyyy-MM-dd". Lines beginning with "#", empty lines and
// lines that do not read are passed over.
QString NamesFilePath();

}  // namespace mdlMinister
