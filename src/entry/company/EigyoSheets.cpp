/*
 * Maps the office records onto the two sheets of the office list and back. Row-to-office functions
 * turn sheet rows into positions in gEigyoList, and each sheet-0 column has a read, a store rule
 * and a setter that StoreCell combines. A whole postal code written into either code column fills
 * both parts. The grid sources read the records on every call and store through StoreCell, and the
 * row commands change the list and its header count and report the move to RecordStep. The key
 * functions only decide what a key does and leave acting on it to the caller.
 */
#include "entry/company/EigyoSheets.h"

#include "data/RecordSet.h"
#include "data/RecordStep.h"
#include "entry/company/CodeTables.h"
#include "entry/company/KihonProfile.h"
#include "entry/common/PostalCode.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace EigyoSheets {

namespace {

// The last work-type column of sheet 1: the columns from FirstWorkCol up to here hold one work
// type each, at index col - FirstWorkCol.
constexpr int kLastWorkCol = FirstWorkCol + GyosyuCodeTable::Count - 1;

// Only Shift, Control and Alt count, so a key whose only modifier is the keypad one (keypad Enter,
// keypad arrows) is still plain.
bool noModifiers(Qt::KeyboardModifiers m)
{
    return !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

KeyResult moveTo(int col, int row)
{
    return {KeyAction::MoveTo, col, row};
}

// Only MoveTo carries a cell; every other action leaves col and row at 0.
KeyResult act(KeyAction a)
{
    return {a, 0, 0};
}

}  // namespace

// With 3 offices, rows 1-3 give offices 0-2, while row 0 and row 4 give -1.
int OfficeOfSheet0Row(int row, int offices)
{
    return row >= 1 && row <= offices ? row - 1 : -1;
}

// Integer division pairs the rows: 4 and 5 give office 0, 6 and 7 give office 1. With 3 offices,
// row 9 gives 2 and row 10 gives -1.
int OfficeOfSheet1Row(int row, int offices)
{
    if (row < 4)
        return -1;
    const int office = (row - 4) / 2;
    return office < offices ? office : -1;
}

// The reverse of SetSheet0Field; column 0 and columns past 12 read as empty.
QString Sheet0Text(const EigyoData &o, int col)
{
    switch (col) {
    case 1: return o.No;
    case 2: return o.Name;
    case 3: return o.CityCode;
    case 4: return o.Zip.Ue;
    case 5: return o.Zip.Sita;
    case 6: return o.Address[0];
    case 7: return o.TelFax[0];
    case 8: return o.TelFax[1];
    case 9: return o.ApfName;
    case 10:
    case 11:
    case 12: return o.Other[size_t(col - 10)];
    default: return QString();
    }
}

int StoredLength(int col)
{
    // Indexed by column, with the unused slot 0 letting col index the table directly; for example,
    // column 2 stores at most 30 characters.
    static constexpr int lengths[Sheet0Cols + 1] = {0, 3, 30, 5, 3, 4, 32, 14, 14, 12, 240, 240, 240};
    return col >= 1 && col <= Sheet0Cols ? lengths[col] : 0;
}

namespace {

bool isPostalCol(int col) { return col == 4 || col == 5; }

// The whole postal code a text written into either part of the code starts with, which the store
// spreads over both parts (27127 is no code of the second part, and 0001 is its own value).
std::optional<PostalCode::Parts> wholeCodeIn(int col, const QString &text)
{
    if (!isPostalCol(col))
        return std::nullopt;
    // Column 5 asks for the second part and column 4 for the first; which texts count as a whole
    // code is for PostalCode::WholeCodeFor to decide.
    return PostalCode::WholeCodeFor(col == 5 ? PostalCode::Part::Second : PostalCode::Part::First, text);
}

}  // namespace

// A whole postal code counts as taken even though its digits are spread over both parts. Otherwise
// the text must survive Sheet0Stored unchanged: 35 characters in column 2 are cut to 30 and give
// false, as does a refused text.
bool Sheet0Takes(int col, const QString &text)
{
    if (wholeCodeIn(col, text))
        return true;
    const std::optional<QString> stored = Sheet0Stored(col, text);
    return stored && *stored == text;
}

std::optional<QString> Sheet0Intake(int col, const QString &entered, bool *lost)
{
    const std::optional<PostalCode::Parts> code = wholeCodeIn(col, entered);
    if (!code)
        return std::nullopt;
    // *lost is set when anything other than blank space follows what PostalCode::LeadingCode reads
    // as the code.
    if (lost)
        *lost = !entered.mid(PostalCode::LeadingCode(entered).size()).trimmed().isEmpty();
    // An old code keeps its hyphen, without which its five digits are no code to the store.
    if (code->sita.size() == PostalCode::OldSitaDigits)
        return code->ue + u'-' + code->sita;
    // A code whose second part is not of the old length is joined without a hyphen.
    return code->ue + code->sita;
}

std::optional<QString> Sheet0Stored(int col, const QString &text)
{
    const int length = StoredLength(col);
    // A number longer than its column is refused rather than cut to another number: the office keeps
    // the one it has.
    const bool number = KihonProfile::IsNumber(text);
    switch (col) {
    // 番号 takes the empty text, which clears it, or a number of at most 3 characters; anything else
    // is refused.
    case 1:
        if (text.isEmpty() || (number && text.size() <= length))
            return text;
        return std::nullopt;
    // A text that KihonProfile::IsNumber counts as a number is refused when longer than the column
    // (six digits in column 3, which stores 5). A text it does not count as a number is kept at
    // any length.
    case 3:
    case 4:
    case 5:
        // Codes typed with other characters are kept whole.
        if (number && text.size() > length)
            return std::nullopt;
        return text;
    default:
        // Free-text columns are cut to their length; only a column with no length keeps the text
        // whole.
        return length > 0 ? text.left(length) : text;
    }
}

// Columns outside 1-12 are ignored, matching Sheet0Text.
void SetSheet0Field(EigyoData &o, int col, const QString &stored)
{
    switch (col) {
    case 1: o.No = stored; break;
    case 2: o.Name = stored; break;
    case 3: o.CityCode = stored; break;
    case 4: o.Zip.Ue = stored; break;
    case 5: o.Zip.Sita = stored; break;
    case 6: o.Address[0] = stored; break;
    case 7: o.TelFax[0] = stored; break;
    case 8: o.TelFax[1] = stored; break;
    case 9: o.ApfName = stored; break;
    case 10:
    case 11:
    case 12: o.Other[size_t(col - 10)] = stored; break;
    default: break;
    }
}

// Most work types show the first character of their name; the listed types show a character
// further in, and type 13 shows two.
QString WorkTypeInitial(int workType)
{
    const QString name = GyosyuCodeTable::Name(workType);
    switch (workType) {
    case 11:
    case 20:
    case 22:
    case 24: return name.mid(1, 1);
    case 21:
    case 23: return name.mid(2, 1);
    case 13: return name.left(2);
    default: return name.left(1);
    }
}

QString Sheet1FixedText(const QList<EigyoData> &offices, int col, int row)
{
    // Row 1 spreads 建設業許可業種 over every second column from 12, row 2 営業区域 over every fourth.
    if (row == 1 || row == 2) {
        // Each heading cell shows one character of the resource title. In row 1, column 16 shows
        // character (16-12)/2 = 2, and column 13 shows nothing because it is off the step.
        const QString title = LoadResString(row == 1 ? 465 : 466);
        const int step = row == 1 ? 2 : 4;
        if (col < 12 || (col - 12) % step != 0)
            return QString();
        return title.mid((col - 12) / step, 1);
    }
    if (row == 3) {
        if (col == 2)
            return LoadResString(450);
        if (col == 3)
            return LoadResString(451);
        if (col >= FirstWorkCol && col <= kLastWorkCol)
            return WorkTypeInitial(col - FirstWorkCol);
        return QString();
    }
    // Only the trade row of an office shows its number (office + 1), 番号 and name; its area row
    // stays blank in these columns.
    const int office = OfficeOfSheet1Row(row, int(offices.size()));
    if (office < 0 || !IsTradeRow(row))
        return QString();
    switch (col) {
    case 1: return QString::number(office + 1);
    case 2: return offices[office].No;
    case 3: return offices[office].Name;
    default: return QString();
    }
}

bool StoreCell(RecordSet &set, int sheet, int col, int row, const QString &text, QString *stored)
{
    const int offices = int(set.gEigyoList.size());
    if (sheet == 0) {
        const int office = OfficeOfSheet0Row(row, offices);
        if (office < 0 || col < 1 || col > Sheet0Cols)
            return false;
        // The cell reports the part of the code that belongs to its own column.
        if (const auto parts = wholeCodeIn(col, text)) {
            // A whole postal code entered in either part fills both parts.
            set.gEigyoList[office].Zip = {parts->ue, parts->sita};
            if (stored)
                *stored = col == 4 ? parts->ue : parts->sita;
            return true;
        }
        // A refused text (letters pasted into 番号) leaves the field as it was.
        const std::optional<QString> value = Sheet0Stored(col, text);
        if (value)
            SetSheet0Field(set.gEigyoList[office], col, *value);
        // *stored is read back from the field, so a refused or cut text reports what the office
        // actually holds.
        if (stored)
            *stored = Sheet0Text(set.gEigyoList[office], col);
        return true;
    }
    if (sheet == 1) {
        const int office = OfficeOfSheet1Row(row, offices);
        if (office < 0 || col < FirstWorkCol || col > kLastWorkCol)
            return false;
        // The second index of GyosyuKuiki picks the row: 0 for the trade row and 1 for the area
        // row. The text is stored as written, with no column rule.
        set.gEigyoList[office].GyosyuKuiki(col - FirstWorkCol, IsAreaRow(row) ? 1 : 0) = text;
        if (stored)
            *stored = text;
        return true;
    }
    return false;
}

QString Sheet0Source::text(int col, int row) const
{
    const int office = OfficeOfSheet0Row(row, int(gEigyoList.size()));
    return office < 0 ? QString() : Sheet0Text(gEigyoList[office], col);
}

// The whole list is copied before the store so that a store leaving every office equal, such as a
// paste of the same text, does not set m_changed.
void OfficeSource::store(int sheet, int col, int row, const QString &text)
{
    const QList<EigyoData> before = gEigyoList;
    if (StoreCell(gRecordSet, sheet, col, row, text) && gEigyoList != before)
        m_changed = true;
}

// Columns 1-3 and the heading rows come from Sheet1FixedText; rows past the last office and
// columns past the work types read as empty.
QString Sheet1Source::text(int col, int row) const
{
    if (col < FirstWorkCol || row <= HeadingRows)
        return Sheet1FixedText(gEigyoList, col, row);
    const int office = OfficeOfSheet1Row(row, int(gEigyoList.size()));
    if (office < 0 || col > kLastWorkCol)
        return QString();
    return gEigyoList[office].GyosyuKuiki(col - FirstWorkCol, IsAreaRow(row) ? 1 : 0);
}


QString AreaCode(int i)
{
    // Zero-padded to two digits: 5 gives "05", and anything outside 0 to 47 gives an empty text.
    return i >= 0 && i < AreaCount ? QString::number(i).rightJustified(2, u'0') : QString();
}

QString AreaName(int i)
{
    if (i == 0)
        return QStringLiteral("全国");
    // Prefecture i is string 2200 + i, so i = 13 reads string 2213.
    return i > 0 && i < AreaCount ? LoadResString(2200 + i) : QString();
}

int Sheet0ImeMode(int col)
{
    // The number and phone columns get mode 3, the name and address columns mode 4, and columns
    // 10-12 are left as they are.
    switch (col) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8: return 3;
    case 2:
    case 6:
    case 9: return 4;
    default: return 0;
    }
}

int HintId(int sheet, int col, int row)
{
    // Columns 1-9 each have their own hint, 470-478, and columns 10-12 share 479. On sheet 1, the
    // fixed columns share 470 and the work-type cells take 483 or 484 by row kind; heading rows
    // have none.
    if (sheet == 0) {
        if (col >= 1 && col <= 9)
            return 469 + col;
        return col >= 10 && col <= Sheet0Cols ? 479 : 0;
    }
    if (col >= 1 && col < FirstWorkCol)
        return 470;
    if (col > kLastWorkCol)
        return 0;
    if (IsTradeRow(row))
        return 483;
    return IsAreaRow(row) ? 484 : 0;
}

bool AcceptsCharacter(int sheet, int col, QChar ch)
{
    // Sheet 1 refuses only the full-width digits ０-９.
    if (sheet != 0)
        return ch < u'０' || ch > u'９';
    const bool digit = ch >= u'0' && ch <= u'9';
    switch (col) {
    case 1:
    case 3:
    case 4:
    case 5: return digit;
    // Phone columns also take the hyphen and parentheses; columns 2, 6 and 9-12 take any
    // character.
    case 7:
    case 8: return digit || ch == u'-' || ch == u'(' || ch == u')';
    default: return true;
    }
}

std::optional<platform::intake::Kind> ValueKind(int sheet, int col, int row)
{
    using platform::intake::Kind;
    // Sheet 1 holds a mark (○) and a sales-area code per work type: values, though typed freely.
    if (sheet == 1)
        return IsTradeRow(row) || IsAreaRow(row) ? std::optional(Kind::Value) : std::nullopt;
    if (isPostalCol(col))
        return Kind::Postal;
    if (col == 7 || col == 8)
        return Kind::Phone;
    return std::nullopt;
}

// For sheet 0, rows 0-5 with 3 offices clamp to offices 0-2. For sheet 1, rows 5-6 widen to rows
// 4-7, giving offices 0-1, while rows 1-3 give first 0 and last -1, which is empty.
OfficeSpan OfficesOfRows(int sheet, int row1, int row2, int offices)
{
    OfficeSpan span;
    if (row1 > row2)
        std::swap(row1, row2);
    if (sheet == 0) {
        span.first = std::max(row1, 1) - 1;
        span.last = std::min(row2, offices) - 1;
    } else {
        const int top = row1 % 2 == 0 ? row1 : row1 - 1;     // an area row widens to its trade row
        const int bottom = row2 % 2 == 1 ? row2 : row2 + 1;  // a trade row to its area row
        span.first = std::max((top - 4) / 2, 0);
        span.last = std::min(bottom >= 5 ? (bottom - 5) / 2 : -1, offices - 1);
    }
    return span;
}

bool InsertOffices(RecordSet &set, int first, int count)
{
    const int offices = int(set.gEigyoList.size());
    // first may equal the count, which appends. 98 offices plus 2 is refused because that passes
    // MaxOffices.
    if (count <= 0 || first < 0 || first > offices || offices + count > MaxOffices)
        return false;
    set.gEigyoList.insert(first, count, EigyoData{});
    // The header count follows the list, and the move is reported against the size before the
    // insert.
    set.gEigyoHeaderData.Count = qint16(set.gEigyoList.size());
    RecordStep::Moved(set, &RecordSet::gEigyoList, RecordMoves::Inserted(offices, first, count));
    return true;
}

bool AddOffices(RecordSet &set, int count)
{
    return InsertOffices(set, int(set.gEigyoList.size()), count);
}

bool DeleteOffices(RecordSet &set, int first, int count)
{
    const int offices = int(set.gEigyoList.size());
    // count >= offices is refused so that at least one office stays; deleting 3 of 3 changes
    // nothing.
    if (count <= 0 || first < 0 || first + count > offices || count >= offices)
        return false;
    set.gEigyoList.remove(first, count);
    set.gEigyoHeaderData.Count = qint16(set.gEigyoList.size());
    RecordStep::Moved(set, &RecordSet::gEigyoList, RecordMoves::Removed(offices, first, count));
    return true;
}

QString InsertRefusal()
{
    return QStringLiteral("これ以上挿入できません");
}

QString AddRefusal()
{
    return QStringLiteral("これ以上追加できません");
}

QString DeleteRefusal()
{
    return QStringLiteral("これ以上削除できません");
}

QString DeleteQuestion(int first, int last)
{
    if (first == last)
        return QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？");
    return QString::number(first) + QStringLiteral("行目から") + QString::number(last)
           + QStringLiteral("行目を削除します。よろしいですか？");
}

// Delete acts under any modifiers; every other key must be plain. Right on the last column wraps
// to column 1 of the next row, or from the last office to sheet 1, and Left on column 1 wraps back
// except on row 1.
KeyResult Sheet0Key(int key, Qt::KeyboardModifiers modifiers, int col, int row, int offices)
{
    if (key == Qt::Key_Delete)
        return act(KeyAction::Delete);
    if (!noModifiers(modifiers))
        return {};
    if (key == Qt::Key_Right && col == Sheet0Cols)
        return row < offices ? moveTo(1, row + 1) : act(KeyAction::ToSheet1);
    if (key == Qt::Key_Left && col == 1 && row > 1)
        return moveTo(Sheet0Cols, row - 1);
    if (isEnter(key) && col == Sheet0Cols && row == offices)
        return act(KeyAction::ToSheet1);
    if (key == Qt::Key_F4 && col == 3 && row >= 1 && row <= offices)
        return act(KeyAction::Pick);
    return {};
}

KeyResult Sheet1Key(int key, Qt::KeyboardModifiers modifiers, int col, int row, int offices)
{
    if (key == Qt::Key_Delete)
        return act(KeyAction::Delete);
    const int lastRow = Sheet1Rows(offices);
    const bool plain = noModifiers(modifiers);
    // Tab with Control or Alt still counts as forward, but Right must be plain.
    const bool forward = (key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier)) || (key == Qt::Key_Right && plain);
    // From column 1, forward skips the fixed columns 2 and 3.
    if (forward && col == 1)
        return moveTo(FirstWorkCol, row);
    if (forward && col == kLastWorkCol) {
        // On the last office's two rows, Right at the last work column leaves for the next
        // document, while Tab wraps to the next row or stays on the last row.
        if (key == Qt::Key_Right && row >= lastRow - 1)
            return act(KeyAction::NextDocument);
        return row + 1 <= lastRow ? moveTo(FirstWorkCol, row + 1) : act(KeyAction::Stay);
    }
    if (!plain)
        return {};
    if (isEnter(key)) {
        if (col == 1)
            return moveTo(FirstWorkCol, row);
        if (col == kLastWorkCol && row >= lastRow - 1)
            return act(KeyAction::NextDocument);
        return act(KeyAction::StartEdit);
    }
    if (key == Qt::Key_F4 && IsAreaRow(row) && row <= lastRow && col >= FirstWorkCol && col <= kLastWorkCol)
        return act(KeyAction::Pick);
    // At row 4 or above this goes back to sheet 0; otherwise it goes to the last work column of
    // the row above. For example, row 6 goes to row 5.
    if (key == Qt::Key_Left && (col == 1 || col == FirstWorkCol))
        return row <= 4 ? act(KeyAction::ToSheet0) : moveTo(kLastWorkCol, row - 1);
    if (col >= FirstWorkCol && col <= kLastWorkCol) {
        // Up from the first trade row stays rather than entering the headings, and Down stops at
        // the last row.
        if (key == Qt::Key_Up)
            return row <= 4 ? act(KeyAction::Stay) : moveTo(col, row - 1);
        if (key == Qt::Key_Down)
            return moveTo(col, std::min(row + 1, lastRow));
    }
    return {};
}

}  // namespace EigyoSheets
