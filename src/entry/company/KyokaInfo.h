#pragma once

#include "entry/company/CodeTables.h"

#include <QString>

#include <array>
#include <optional>

struct RecordSet;

// What the addressee and permit dialog (申請先・許可業種) shows and stores: the addressee with the
// head's name, the construction-permit number, and for each of the 28 work types the kind of permit
// (一般 or 特定) and since when. The rules its inputs and grid cells follow live here too.
namespace KyokaInfo {

inline constexpr int WorkTypes = GyosyuCodeTable::Count;
inline constexpr int RowsPerGrid = 14;

struct Values {
    QString addressee;  // 申請先宛名
    QString headName;   // 局長、知事名
    QString code;       // 大臣・知事コード
    QString year;       // 許可年
    bool ippan = false;
    bool tokutei = false;
    QString number;     // 許可番号
    // Cell texts of the grids by work type: the kind ("1 一般", "2 特定" or "") and the date.
    std::array<QString, WorkTypes> kindCells;
    std::array<QString, WorkTypes> dateCells;
};

Values FromRecords(const RecordSet &set);
// Writes the seven company fields and the kinds and dates of work types 0 to 27; nothing else.
void ToRecords(const Values &values, RecordSet &set);

// The permit label beside the code: "許可" for an empty code, else by the code's value: 0 the
// minister, 1-47 the prefecture, 51-64 北海道 (its branch offices), anything else plain "許可".
QString PermitLabel(const QString &codeText);
// The same as the dialog shows it when it opens: a code that is not a number counts as 0.
QString ShownPermitLabel(const QString &codeText);

// The inputs when the focus leaves them. Each rule gives the text the input shows then, or
// std::nullopt when it refuses the text; a refused text never replaces what the input held before it
// was typed into. An empty text is always taken.
// The code: two digits, or refused when it is not a number; the label follows a code taken.
struct CodeInput {
    std::optional<QString> text;
    QString label;
};
CodeInput CodeLeft(const QString &text);
// The year: two digits. The number: six digits. Either refused when it is not a number.
std::optional<QString> YearLeft(const QString &text);
std::optional<QString> NumberLeft(const QString &text);
// A permit number as it is typed or pasted: tabs and line breaks removed.
QString NumberTyped(const QString &text);

// Grid cells. A kind typed or chosen: "1 一般" or "2 特定" by its first character, "0" none; any other
// first character is refused. The kind a cell stands for: 1 or 2, anything else 0.
std::optional<QString> KindCellText(const QString &typed);
int KindOfCell(const QString &cell);
QString KindCellOf(int kind);
// A date typed: the era form; a text that is no date is refused.
std::optional<QString> DateCellText(const QString &typed);

// The grid row (1-14) and which of the two grids (0 left, 1 right) shows a work type, and back.
int WorkTypeOf(int grid, int row);
// The row heads of the grids: 土 … しゅ, 板 … 清.
QString RowHead(int grid, int row);

// Choosing an addressee title from the list. known is false for a title the table does not hold, and
// then nothing changes. Otherwise the code always comes from the table and the head's name only when
// the table has one (an empty name in the table never blanks a typed one). ask is true when a value
// that would change already holds text; the caller then asks before writing. The label follows the
// table's code whatever the answer.
struct AddresseeChoice {
    bool known = false;
    bool ask = false;
    bool setName = false;
    bool setCode = false;
    QString name;
    QString code;
    QString label;
};
AddresseeChoice ChooseAddressee(const QString &title, const QString &headName, const QString &code);
QString OverwriteQuestion();

}  // namespace KyokaInfo
