#pragma once

#include "data/Records.h"

#include <QString>
#include <array>
#include <optional>

// One staff member as the single-person editor shows it: every field of the staff record it offers,
// as the page's boxes, options, ticks and grid cells hold them. The editor copies a page into its
// controls, reads it back, and stores it into the record only when the page is left after a change.
namespace MeiboSinglePage {

inline constexpr int SikakuRows = 10;
inline constexpr int GyosyuRows = 2;
inline constexpr int LicenceRows = 5;
inline constexpr int BunruiBoxes = 9;

struct Page {
    QString SyokuNo;
    QString Sei, Mei, SeiKana, MeiKana;
    QString Jusyo;
    QString BirthDate, HireDate;  // as the boxes show them
    QString Gakkou, Gakka;
    QString Yakusyoku;
    QString Syokusyu;
    QString Eigyousyo;
    std::array<QString, 4> Keiken;  // carried unchanged: the boxes are hidden
    QString Keireki;
    QString SikakusyaNo;
    QString Bikou;
    std::array<QString, 10> Other;
    int Sex = 0;    // 0 none, 1 男, 2 女
    int Jokin = 0;  // 0 none, 1 常勤, 2 非常勤
    std::array<bool, BunruiBoxes> Bunrui{};
    std::array<QString, SikakuRows> SikakuCells;  // code cells as typed or shown
    std::array<QString, GyosyuRows> GyosyuCells;
    std::array<QString, LicenceRows> MenkyoName, MenkyoDate;
    bool operator==(const Page &) const = default;
};

// The page of a record: dates shown "gee/mm/dd" (a stored text that is no date as it is), codes with
// leading zeros and 0 as an empty cell.
Page PageOf(const MeiboRecord &record);
// Stores a page: texts as typed, dates that read as dates in the short form and others unchanged,
// each code slot the number at the start of its cell (0 for anything else), classifications 0-8 as
// "○" or empty; Bunrui 9-15 and the dedicated-engineer data are left alone.
void StorePage(MeiboRecord &record, const Page &page);

// A stored date as the page shows it.
QString ShowDate(const QString &stored);
// What a date box holds after it is left: loose input made a short era date ("320101" →
// "S32/01/01"), era years without a letter read as Shōwa for the birth date and Heisei for the hire
// date; empty when it is not a date.
QString LeaveDate(const QString &text, bool birthDate);

// The number at the start of a code cell; 0 when there is none.
qint32 CellCode(const QString &cell);
// The name a code row shows: the qualification (or work type 1-28) whose code equals the cell's
// number; "" otherwise.
QString SikakuName(const QString &cell);
QString GyosyuName(const QString &cell);
// A code cell after an edit: a number with leading zeros to digits, any other text as typed.
QString EditedCode(const QString &text, int digits);
// Whether another row than row holds the same non-empty text.
bool DuplicateCell(const QStringList &cells, int row);

// The buttons 先頭, 前へ, 次へ, 最後 and 行追加 (0-4) on position of max.
enum class NavAction {
    Nothing,  // 前へ on the first position
    Show,     // store when changed, then show target
    AskAppend,  // 次へ on the last position: ask before adding a person
    Append,   // store when changed, then add a person through the roster
};
struct Nav {
    NavAction action = NavAction::Nothing;
    int target = 0;
};
Nav Navigate(int button, int position, int maxPositions);

// The position box when it is left: the position typed, when it is a number from 1 to max other
// than the current one; nothing else moves.
std::optional<int> JumpTarget(const QString &text, int current, int maxPositions);

}  // namespace MeiboSinglePage
