#pragma once

#include <QDate>
#include <QString>

struct DocuMakerData;
struct SinseiData;

// The inputs of the application form's first sheet (申請(1)) and what they do with the record:
// the inputs are numbered 0 to 42 in focus order (15, 17, 19 and 21 are the name boxes that report
// readings, the others plain text boxes).
namespace SinseiSheet {

constexpr int InputCount = 43;
// The name boxes whose conversions give the reading of the box before them.
constexpr int AddressName = 15;
constexpr int CorpName = 17;
constexpr int ApfName = 19;
constexpr int ChName = 21;
// The boxes of 営業年数 and 総職員数.
constexpr int EigyoNensu = 34;
constexpr int SyokuinSu = 35;
constexpr bool isNameBox(int index) { return index == 15 || index == 17 || index == 19 || index == 21; }

// What an input accepts on leaving.
enum class Check {
    None,
    NotNegative,  // a number of 0 or more, else emptied
    Positive,     // a number of 1 or more, else emptied
};

enum class Align { Left, Center, Right };

struct Item {
    int maxLength;   // typing limit in characters; 0 for none
    int imeMode;     // mdlIMEMode mode
    bool digits;     // typing takes 0-9 only
    Check check;
    int hintId;
    Align align;
};

// The rules of input 0-42; an index outside gives an input without rules.
const Item &ItemRule(int index);

// What input n shows of the record: texts as stored, date parts as numbers with 0 shown empty.
QString ItemText(const SinseiData &s, int index);

// Stores input n's text into its field: the permit code as "00", the permit number as "000000"
// (an empty text stays empty), date parts as numbers (empty is 0; a text that is no number of the
// part's size leaves the part alone), everything else as it is. True when the record changed.
bool SaveItem(SinseiData &s, int index, const QString &text);

// The text an input keeps when the focus leaves it: trimmed, and emptied when it fails the input's
// check.
QString CheckedText(int index, const QString &text);

// A capital ratio (外資比率) as stored: the shortest decimal form of the number ("05" → "5",
// "5.50" → "5.5"), or empty when the text is no number.
QString RatioText(const QString &text);

// Whether the application holds any of the 22 values it takes from the company profile (each part of
// the postal code and of the three telephone numbers counted on its own).
bool HasKihonItems(const SinseiData &s);

// The agent's details (代理・代行申請者) copied into the application, empty values too. True when the
// record changed.
bool CopyDocuMaker(SinseiData &s, const DocuMakerData &agent);

}  // namespace SinseiSheet
