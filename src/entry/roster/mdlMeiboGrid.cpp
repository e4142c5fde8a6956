/*
 * Maps the staff roster grid's columns onto MeiboRecord fields and back. CellText renders a field
 * as cell text. StoreCell writes text into the record, cutting it to StoredLength or converting
 * dates, codes, Jokin and classification ticks. Takes, TakesCharacter and HoldsValue judge whether
 * a text or a key fits a column. Captions, widths, hidden columns, IME modes, pickers and button
 * captions are decided per column. The slot helpers place picked qualification and work-type codes
 * into a record's code arrays, leaving alone any slot whose code the picker does not list.
 */
#include "entry/roster/mdlMeiboGrid.h"

#include "entry/roster/SikakuCodeTable.h"
#include "resources/StringTable.h"
#include "shell/basInputDate.h"
#include "shell/mdlIMEMode.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mdlMeiboGrid {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Multi-line captions are joined with CR LF, one part per header line.
QString lines(std::initializer_list<QString> parts) { return QStringList(parts).join(kCrLf); }

QString S(int id) { return LoadResString(id); }

// The Menkyo columns alternate name and date, starting with a name at ColMenkyoFirst. Pair p
// therefore has its name at ColMenkyoFirst + 2p and its date one column to the right, and both map
// to index (col - ColMenkyoFirst) / 2.
bool isMenkyoName(int col) { return col >= ColMenkyoFirst && col <= ColMenkyoLast && (col - ColMenkyoFirst) % 2 == 0; }
bool isMenkyoDate(int col) { return col >= ColMenkyoFirst && col <= ColMenkyoLast && (col - ColMenkyoFirst) % 2 == 1; }

// The leading number of a text ("12abc" → 12), 0 when there is none.
double leadingNumber(const QString &text)
{
    // Leading blanks, a sign, a decimal point and an exponent are accepted. For example, "
    // -3.5e2kg" gives -350 and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QString keikenText(const QString &text)
{
    // Text that is not wholly a number stores as empty. A number above 99 stores as "99" (for
    // example, "150"), and any other number keeps its text as typed.
    if (!IsNumeric(text))
        return QString();
    return leadingNumber(text) > 99 ? QStringLiteral("99") : text;
}

}  // namespace

QString SenninText(bool hasSennin) { return hasSennin ? QStringLiteral("入力あり") : QStringLiteral("未入力"); }

int BunruiOfColumn(int col)
{
    // 技術者, 専任, 役員, 経営, then the fourth user-named classification (事務), 株主, and the three others.
    static constexpr int map[] = {0, 1, 2, 3, 7, 8, 4, 5, 6};
    // Columns outside the range give -1. Inside it, the offset indexes the nine-entry map, so
    // ColBunruiFirst + 4 gives classification 7.
    return col >= ColBunruiFirst && col <= ColBunruiLast ? map[col - ColBunruiFirst] : -1;
}

bool IsNumeric(const QString &text)
{
    // Unlike leadingNumber, the whole text must be a number, with blanks allowed around it. " 12 "
    // and "1e3" pass, while "12abc" and the empty text do not.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

QString FormatCode(qint64 value, int digits)
{
    // Zero shows as an empty cell, so an unset code and a blank cell look alike.
    if (value == 0)
        return QString();
    // The absolute value is padded to the given digits and the sign is put in front. Longer values
    // are not cut: (5, 3) gives "005", (-5, 3) gives "-005" and (1234, 3) gives "1234".
    const QString padded = QString::number(value < 0 ? -value : value).rightJustified(digits, u'0');
    return value < 0 ? QStringLiteral("-") + padded : padded;
}

qint32 CodeValue(const QString &text, int digits)
{
    if (!IsNumeric(text))
        return 0;
    // A minus sign is not one of the code's digits, so that a negative code shows and stores alike.
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    // Only the first digits characters, plus any sign, are read, and the result is rounded to an
    // integer. For example, ("12345", 3) gives 123, ("-45", 3) gives -45 and ("1.7", 3) gives 2.
    const double v = std::nearbyint(leadingNumber(text.left(digits + sign)));
    // A value outside qint32 stores as 0 instead of overflowing the cast.
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return 0;
    return qint32(v);
}

QString ShortEraDate(const QString &text, bool showaForShortYears)
{
    if (text.isEmpty())
        return QString();
    // A text the date reader rejects as malformed is no date either: the roster empties it.
    const std::optional<QString> stored = basInputDate::ConvertInputDate(text, false, showaForShortYears);
    // An empty conversion result is treated like a rejected one. Otherwise the stored form is
    // parsed again and shown in the short era form.
    if (!stored || stored->isEmpty())
        return QString();
    const std::optional<QDate> date = basInputDate::ParseDate(*stored);
    return date ? basInputDate::FormatShortEraDate(*date) : QString();
}

QString CellText(const MeiboRecord &r, int col, bool hasSennin)
{
    switch (col) {
    case ColNo: return r.SyokuinNo;
    case ColSei: return r.Name[0];
    case ColMei: return r.Name[1];
    case ColSeiKana: return r.Name[2];
    case ColMeiKana: return r.Name[3];
    case ColBirthDate: return r.BirthDate;
    case ColSaiyoDate: return r.SaiyoDate;
    // The Sennin cell shows only whether an entry exists, taken from the caller's flag rather than
    // from any record field.
    case ColSennin: return SenninText(hasSennin);
    case ColSikakuNo: return r.SikakuNo;
    case ColSex: return r.Sex;
    case ColTitle: return r.Title;
    case ColSchool: return r.School;
    case ColGakka: return r.Gakka;
    case ColKeireki: return r.Keireki;
    case ColSyokusyu: return r.Syokusyu;
    case ColBiko: return r.Biko;
    case ColEigyosyo: return r.Eigyosyo;
    // A Jokin value of 1 or 2 shows resource string 780 or 781, and any other value shows an empty
    // cell.
    case ColJokin: return r.Jokin == 1 ? S(780) : (r.Jokin == 2 ? S(781) : QString());
    case ColAddress: return r.Address;
    case ColOther9: return r.Other[9];
    default: break;
    }
    if (col >= ColSikakuFirst && col <= ColSikakuLast)
        return FormatCode(r.SikakuCode[size_t(col - ColSikakuFirst)], 3);
    if (col >= ColGyosyuFirst && col <= ColGyosyuLast)
        return FormatCode(r.GyosyuCode[size_t(col - ColGyosyuFirst)], 2);
    if (isMenkyoName(col))
        return r.MenkyoName[size_t((col - ColMenkyoFirst) / 2)];
    if (isMenkyoDate(col))
        return r.MenkyoDate[size_t((col - ColMenkyoFirst) / 2)];
    if (col >= ColKeikenFirst && col <= ColKeikenLast)
        return r.Keiken[size_t(col - ColKeikenFirst)];
    if (const int b = BunruiOfColumn(col); b >= 0)
        return r.Bunrui[size_t(b)].isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    if (col >= ColOtherFirst && col <= ColCount)
        return r.Other[size_t(col - ColOtherFirst)];
    return QString();
}

// Gives the most characters StoreCell keeps for a column. A result of 0 means the text is kept
// whole or converted rather than cut.
int StoredLength(int col)
{
    switch (col) {
    case ColNo: return 10;
    case ColSei:
    case ColMei:
    case ColTitle:
    case ColSchool:
    case ColGakka:
    case ColSyokusyu:
    case ColEigyosyo: return 20;
    case ColSeiKana:
    case ColMeiKana: return 40;
    case ColSex: return 1;
    case ColKeireki:
    case ColBiko:
    case ColOther9: return 120;
    case ColAddress: return 50;
    default: break;
    }
    if (col >= ColSikakuFirst && col <= ColSikakuLast)
        return 3;
    if (col >= ColGyosyuFirst && col <= ColGyosyuLast)
        return 2;
    if (isMenkyoName(col))
        return 50;
    if (col >= ColOtherFirst && col <= ColCount)
        return 120;
    return 0;
}

bool Takes(int col, const QString &text)
{
    // Sennin never takes text, and StoreCell does not store it either. For any other column, an
    // empty text is always taken as a clear.
    if (col == ColSennin)
        return false;
    if (text.isEmpty())
        return true;
    // A date is taken only when it converts, using the same short-year flag that StoreCell passes
    // for the column.
    if (col == ColBirthDate || col == ColSaiyoDate || isMenkyoDate(col))
        return !ShortEraDate(text, col == ColBirthDate).isEmpty();
    if (DigitsOnlyColumn(col)) {
        // The store reads a number of up to the column's digits; a longer one it cuts or holds to 99.
        const int digits = col >= ColKeikenFirst ? 2 : StoredLength(col);
        // Only ASCII digits up to the column's width pass. For a three-digit qualification code,
        // "12" passes, but "1234" and "1a" do not.
        return text.size() <= digits && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    // A tick is "1" or "0"; any other text the store would read as a tick.
    if (BunruiOfColumn(col) >= 0)
        return text == u"0" || text == u"1";
    // Anything but the two names the store reads as neither and empties.
    if (col == ColJokin)
        return text == u" " || text == S(780) || text == S(781);
    // Other columns take any text within StoredLength, or text of any length when that is 0.
    const int length = StoredLength(col);
    return length <= 0 || text.size() <= length;
}

bool HoldsValue(int col)
{
    return col == ColNo || col == ColSikakuNo || PickerOf(col) == Picker::Date || DigitsOnlyColumn(col);
}

bool TakesCharacter(int col, QChar c)
{
    if (DigitsOnlyColumn(col))
        return c >= u'0' && c <= u'9';
    // No and SikakuNo refuse the full-width forms U+FF01 to U+FF5E (for example, '１'), while
    // half-width characters pass.
    if (col == ColNo || col == ColSikakuNo)
        return c < QChar(0xFF01) || c > QChar(0xFF5E);
    return true;
}

bool StoreCell(MeiboRecord &r, int col, const QString &text)
{
    const int length = StoredLength(col);
    // Text columns store the cut text. Dates, codes, Jokin, Keiken and ticks convert the full text
    // instead.
    const QString cut = length > 0 ? text.left(length) : text;
    switch (col) {
    case ColNo: r.SyokuinNo = cut; return true;
    case ColSei: r.Name[0] = cut; return true;
    case ColMei: r.Name[1] = cut; return true;
    case ColSeiKana: r.Name[2] = cut; return true;
    case ColMeiKana: r.Name[3] = cut; return true;
    case ColBirthDate: r.BirthDate = ShortEraDate(text, true); return true;
    case ColSaiyoDate: r.SaiyoDate = ShortEraDate(text, false); return true;
    // Sennin has no field here, so false tells the caller that nothing was stored.
    case ColSennin: return false;
    case ColSikakuNo: r.SikakuNo = text; return true;
    case ColSex: r.Sex = cut; return true;
    case ColTitle: r.Title = cut; return true;
    case ColSchool: r.School = cut; return true;
    case ColGakka: r.Gakka = cut; return true;
    case ColKeireki: r.Keireki = cut; return true;
    case ColSyokusyu: r.Syokusyu = cut; return true;
    case ColBiko: r.Biko = cut; return true;
    case ColEigyosyo: r.Eigyosyo = cut; return true;
    // Only the exact resource strings give 1 or 2. Any other text, including a single space,
    // stores 0.
    case ColJokin: r.Jokin = text == S(780) ? 1 : (text == S(781) ? 2 : 0); return true;
    case ColAddress: r.Address = cut; return true;
    case ColOther9: r.Other[9] = cut; return true;
    default: break;
    }
    if (col >= ColSikakuFirst && col <= ColSikakuLast) {
        r.SikakuCode[size_t(col - ColSikakuFirst)] = CodeValue(text, 3);
        return true;
    }
    if (col >= ColGyosyuFirst && col <= ColGyosyuLast) {
        r.GyosyuCode[size_t(col - ColGyosyuFirst)] = CodeValue(text, 2);
        return true;
    }
    if (isMenkyoName(col)) {
        r.MenkyoName[size_t((col - ColMenkyoFirst) / 2)] = cut;
        return true;
    }
    if (isMenkyoDate(col)) {
        r.MenkyoDate[size_t((col - ColMenkyoFirst) / 2)] = ShortEraDate(text, false);
        return true;
    }
    if (col >= ColKeikenFirst && col <= ColKeikenLast) {
        r.Keiken[size_t(col - ColKeikenFirst)] = keikenText(text);
        return true;
    }
    if (const int b = BunruiOfColumn(col); b >= 0) {
        // An empty text or "0" clears the mark, and any other text, "1" included, stores "○".
        r.Bunrui[size_t(b)] = (text.isEmpty() || text == u"0") ? QString() : QStringLiteral("○");
        return true;
    }
    if (col >= ColOtherFirst && col <= ColCount) {
        r.Other[size_t(col - ColOtherFirst)] = cut;
        return true;
    }
    // A column that none of the cases above handles stores nothing and returns false.
    return false;
}

QString SortText(const MeiboRecord &record, int col, bool hasSennin)
{
    const QString text = CellText(record, col, hasSennin);
    // Only a numeric staff number is reshaped for sorting; every other column sorts by its cell
    // text.
    if (col != ColNo || !IsNumeric(text))
        return text;
    const double v = std::nearbyint(leadingNumber(text));
    // Magnitudes beyond 9.0e15 keep their text, since below about 2^53 a double still holds every
    // integer exactly.
    if (std::fabs(v) > 9.0e15)
        return text;
    const qint64 n = qint64(v);
    // Padding to eight digits makes text order follow number order: "9" and "12" become "00000009"
    // and "00000012". A negative number keeps its sign in front, so "-00000005" sorts before
    // "-00000003" and before "00000003".
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(8, u'0');
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

QString Caption(int col, const std::array<QString, 11> &other, const std::array<QString, 6> &bunrui)
{
    const QString b = QStringLiteral(" ");
    switch (col) {
    case 1: return S(700);
    case 2: return lines({S(701), b, S(729)});
    case 3: return lines({S(702), b, S(730)});
    case 4: return lines({S(703), b, S(729)});
    case 5: return lines({S(704), b, S(730)});
    case 6: return lines({S(705), b, S(731)});
    case 7: return lines({S(706), b, S(732)});
    case 8: return lines({b, b, QStringLiteral("1")});
    case 17: return lines({b, b, QStringLiteral("10")});
    case 18: return lines({QStringLiteral("実 務"), QStringLiteral("担 当"), QStringLiteral("コ ー")});
    case 19: return lines({QStringLiteral("経験者"), QStringLiteral("業 種 "), QStringLiteral("ド")});
    case 20: return QStringLiteral("専任業種");
    case 21: return S(710);
    case 22: return S(711);
    case 23: return S(712);
    case 24: return lines({S(713), b, S(733)});
    case 25: return lines({S(714), b, S(734)});
    case 29: return lines({S(715), b, S(736)});
    case 30: return lines({S(716), b, S(735)});
    case 31: return lines({S(717), b, S(736)});
    case 32: return lines({S(718), b, S(735)});
    case 36: return S(719);
    case 37: return lines({S(720), b, S(738)});
    case 38: return lines({S(721), b, S(739)});
    case 39: return lines({S(722), b, S(738)});
    case 40: return lines({S(723), b, S(739)});
    case 41: return S(724);
    case 42: return S(725);
    case 43: return lines({b, b, S(741)});
    case 44: return lines({b, b, S(742)});
    case 45: return lines({S(726), b, S(743)});
    case 46: return lines({b, b, S(744)});
    case 47: return lines({b, b, bunrui[3]});
    case 48: return lines({b, b, QStringLiteral("株主")});
    case 49: return lines({S(727), QString(), bunrui[0]});
    case 50: return lines({b, b, bunrui[1]});
    case 51: return lines({b, b, bunrui[2]});
    case 52: return S(746);
    case 53: return S(747);
    case 54: return S(748);
    case 55: return other[9];
    default: break;
    }
    // Columns 9 to 16 spell resource string 707 one character per column on the first line and
    // number the slots 2 to 9 on the third. Column 9 takes the first character and shows "2",
    // between the "1" of column 8 and the "10" of column 17.
    if (col >= 9 && col <= 16) {
        const QString title = S(707);
        const int k = col - 8;
        return lines({title.mid(k - 1, 1), b, QString::number(k + 1)});
    }
    // Columns 26 to 35 that the switch leaves (29 to 32 are handled there) get string 735 over a
    // name column and 736 over a date column.
    if (col >= 26 && col <= 35)
        return lines({b, b, S(isMenkyoName(col) ? 735 : 736)});
    if (col >= ColOtherFirst && col <= ColCount)
        return other[size_t(col - ColOtherFirst)];
    return QString();
}

int ColumnWidth(int col)
{
    switch (col) {
    case 0: return 400;
    case 1: return 400;
    case 2: case 3: case 4: case 5: return 1200;
    case 6: case 7: return 1500;
    case 18: case 19: return 700;
    case 20: return 1000;
    case 21: return 1800;
    case 22: return 450;
    case 23: case 24: case 25: return 1500;
    case 36: return 1800;
    case 41: return 1800;
    case 42: return 2400;
    case 52: return 1800;
    case 53: return 1000;
    case 54: return 3000;
    default: break;
    }
    if (col >= ColSikakuFirst && col <= ColSikakuLast)
        return 500;
    if (isMenkyoName(col))
        return 1800;
    if (isMenkyoDate(col))
        return 1500;
    // Keiken columns are zero wide, matching HiddenColumn.
    if (col >= ColKeikenFirst && col <= ColKeikenLast)
        return 0;
    if (col >= ColBunruiFirst && col <= ColBunruiLast)
        return 600;
    if (col >= ColOther9 && col <= ColCount)
        return 1200;
    return 0;
}

bool HiddenColumn(int col) { return col >= ColKeikenFirst && col <= ColKeikenLast; }

int ImeModeOf(int col)
{
    using namespace mdlIMEMode;
    // Sennin turns the IME off, and the two kana columns ask for katakana. The free-text columns
    // ask for hiragana, and the rest, including codes, dates and ticks, disable it.
    if (col == ColSennin)
        return ImeOff;
    if (col == ColSeiKana || col == ColMeiKana)
        return ImeKatakana;
    switch (col) {
    case ColSei: case ColMei: case ColSex: case ColTitle: case ColSchool: case ColGakka: case ColKeireki:
    case ColSyokusyu: case ColBiko: case ColEigyosyo: case ColJokin: case ColAddress:
        return ImeHiragana;
    default: break;
    }
    if (isMenkyoName(col) || (col >= ColOther9 && col <= ColCount))
        return ImeHiragana;
    return ImeDisable;
}

QString EmptyListHint(int col)
{
    switch (col) {
    case ColEigyosyo:
        return QStringLiteral("所属営業所には選べる一覧がありません。営業所名を直接入力してください。");
    case ColTitle:
    case ColSyokusyu:
        return QStringLiteral("職名マスタに職名がないため、一覧は空です。職名を直接入力するか、ツールの職名マスタで登録してください。");
    default:
        return QStringLiteral("この欄には選べる一覧がありません。直接入力してください。");
    }
}

bool DigitsOnlyColumn(int col)
{
    // The first range runs from the first qualification code column to the last work-type column
    // and takes in every column between them.
    return (col >= ColSikakuFirst && col <= ColGyosyuLast) || (col >= ColKeikenFirst && col <= ColKeikenLast);
}

Picker PickerOf(int col)
{
    if (col == ColBirthDate || col == ColSaiyoDate || isMenkyoDate(col))
        return Picker::Date;
    if (col >= ColSikakuFirst && col <= ColSikakuLast)
        return Picker::Sikaku;
    if (col >= ColGyosyuFirst && col <= ColGyosyuLast)
        return Picker::Gyosyu;
    if (col == ColSennin)
        return Picker::Sennin;
    return Picker::None;
}

QString SelectButtonCaption(int col)
{
    switch (PickerOf(col)) {
    case Picker::Date: return QStringLiteral("日付入力...");
    case Picker::Sikaku:
    case Picker::Gyosyu: return QStringLiteral("コード選択...");
    case Picker::Sennin: return QStringLiteral("専任登録...");
    case Picker::None: break;
    }
    return QString();
}

namespace {

bool knownCode(qint32 code, bool sikaku)
{
    // A qualification code is known when the table indexes it, and a work-type code when
    // GyosyuPicks gives it a name.
    return sikaku ? SikakuCodeTable::IndexOfCode(code) >= 0 : !GyosyuPicks::NameOfCode(code).isEmpty();
}

// The slots open to a picker, in order: every slot but those holding a code it does not list.
template <class Codes>
QList<int> openSlots(const Codes &codes, bool sikaku)
{
    // For example, qualification codes {5, 999, 0} with 999 unknown give open slots {0, 2}, so
    // picker slot 1 means record slot 2.
    QList<int> open;
    for (int k = 0; k < int(codes.size()); ++k)
        if (codes[size_t(k)] == 0 || knownCode(codes[size_t(k)], sikaku))
            open << k;
    return open;
}

template <class Codes>
int setSlot(Codes &codes, int n, qint32 value, bool sikaku)
{
    const QList<int> open = openSlots(codes, sikaku);
    // n counts open slots only, so an n at or past their number, or a negative one, stores nothing
    // and returns 0.
    if (n < 0 || n >= open.size())
        return 0;
    // A value equal to the code in the previous open slot is refused with 0, so picking the same
    // code twice in a row leaves one copy.
    if (n > 0 && value == codes[size_t(open[n - 1])])
        return 0;
    codes[size_t(open[n])] = value;
    return 1;
}

template <class Codes>
void clearSlots(Codes &codes, int n, bool sikaku)
{
    const QList<int> open = openSlots(codes, sikaku);
    // Every open slot from open slot n onward is zeroed, and a negative n clears all of them.
    // Slots with unknown codes keep their values.
    for (int i = std::max(n, 0); i < open.size(); ++i)
        codes[size_t(open[i])] = 0;
}

}  // namespace

int SetSikakuSlot(MeiboRecord &r, int n, const QString &code)
{
    // The code text is read by its leading number, so "012" stores 12 and "abc" stores 0.
    return setSlot(r.SikakuCode, n, qint32(std::nearbyint(leadingNumber(code))), true);
}

void ClearSikakuSlots(MeiboRecord &r, int n) { clearSlots(r.SikakuCode, n, true); }

int SetGyosyuSlot(MeiboRecord &r, int n, qint32 code) { return setSlot(r.GyosyuCode, n, code, false); }

void ClearGyosyuSlots(MeiboRecord &r, int n) { clearSlots(r.GyosyuCode, n, false); }

QList<qint32> PlacePicked(const QList<qint32> &current, const QList<qint32> &picked, bool sikaku)
{
    QList<qint32> placed = current;
    const QList<int> open = openSlots(current, sikaku);
    // Open slots are filled in order and any left over are emptied, while picks beyond the open
    // slots are dropped. For example, current {3, 777, 0, 0} with 777 unknown and picks {10, 20,
    // 30} give {10, 777, 20, 30}.
    for (int i = 0; i < open.size(); ++i)
        placed[open[i]] = i < picked.size() ? picked[i] : 0;
    return placed;
}

QList<int> SikakuTicks(const QStringList &cellTexts, const QStringList &entryCodes)
{
    QList<int> ticks;
    for (int k = 0; k < entryCodes.size(); ++k) {
        const double code = leadingNumber(entryCodes[k]);
        // Entry codes that read as 0 are skipped, so empty cells, which also read 0, never tick
        // anything.
        if (code == 0)
            continue;
        for (const QString &cell : cellTexts) {
            // Matching is by number, so a cell "005" ticks the entry whose code reads 5. Each
            // entry is listed at most once, in entry order, however many cells hold its code.
            if (leadingNumber(cell) == code) {
                ticks.append(k);
                break;
            }
        }
    }
    return ticks;
}

QList<int> GyosyuTicks(const QStringList &cellTexts)
{
    QList<int> ticks;
    // Work type i stands for code i + 1, so cells {"03", ""} tick index 2.
    for (int i = 0; i < 28; ++i)
        for (const QString &cell : cellTexts)
            if (leadingNumber(cell) == i + 1) {
                ticks.append(i);
                break;
            }
    return ticks;
}

QStringList SikakuEntryCodes() { return SikakuCodeTable::Codes(); }

}  // namespace mdlMeiboGrid
