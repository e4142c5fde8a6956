/*
 * Builds in-memory fixtures for several old layouts of one file format (File98, File2000,
 * File2002, File80 and File81) so tests can check a reader against known input. Each layout is a
 * fixed sequence of chained Fx calls, so the order of calls is the layout, and moving one call
 * shifts every field after it. Tagged text fields get placeholder texts made from a tag plus an
 * index or field name, so a test can tell which field a value came from. begin/end record named
 * ranges by taking size() before and after a section, and each File function returns the written
 * data together with those ranges. CompactTags sets a shared flag that makes s() write empty texts
 * in place of tagged ones.
 */
#include "data/legacy/OldFixtures.h"

#include <QStringList>

namespace oldfixtures {

namespace {

// Joins a tag and an element index with a dot, e.g. at("KB0", 3) gives "KB0.3", so each array
// element gets a distinct text.
QString at(const QString &tag, int i)
{
    return tag + QLatin1Char('.') + QString::number(i);
}

// Joins a tag and a field name with a dot, e.g. f("EG1", "Zip") gives "EG1.Zip". Nested with at(),
// as in jv(), it yields texts like "JV.Syokuin.5.Kyu1".
QString f(const QString &tag, const char *field)
{
    return tag + QLatin1Char('.') + QLatin1String(field);
}

// One file-scope flag that every Fx reads inside s(). It is set only while a CompactTags object
// exists. With two nested guards, destroying the inner one clears the flag while the outer one
// still lives.
bool g_compact = false;

}  // namespace

// While this guard lives, s() writes an empty text for every tagged field, so a fixture keeps the
// same sequence of fields but has no placeholder contents.
CompactTags::CompactTags()
{
    g_compact = true;
}

CompactTags::~CompactTags()
{
    g_compact = false;
}

// Compact mode is decided per call by looking for a dot. Fixed texts such as "0312345678",
// "H10/4/1" or null QStrings have no dot, so they are written unchanged in either mode.
Fx &Fx::s(const QString &tag)
{
    // Tags hold a "."; the few fixed texts (dates, telephone numbers, captions) do not.
    b.str(g_compact && tag.contains(QLatin1Char('.')) ? QString() : tag);
    return *this;
}

// Writes n texts tag.0 through tag.(n-1). When n is zero or negative, nothing is written.
Fx &Fx::sa(const QString &tag, int n)
{
    for (int i = 0; i < n; ++i)
        s(at(tag, i));
    return *this;
}

Fx &Fx::i16(int v)
{
    b.i16(v);
    return *this;
}

// Writes n consecutive values starting at first, e.g. i16s(7, 2) writes 2, 3, …, 8.
Fx &Fx::i16s(int n, int first)
{
    for (int i = 0; i < n; ++i)
        b.i16(first + i);
    return *this;
}

Fx &Fx::i32(qint64 v)
{
    b.i32(v);
    return *this;
}

Fx &Fx::f32(float v)
{
    b.f32(v);
    return *this;
}

Fx &Fx::f64(double v)
{
    b.f64(v);
    return *this;
}

Fx &Fx::u8(int v)
{
    b.u8(v);
    return *this;
}

// The older layouts store a date as four separate texts: era, year, month and day.
Fx &Fx::fourPart(const QString &era, const QString &year, const QString &month, const QString &day)
{
    return s(era).s(year).s(month).s(day);
}

// The newer layouts store the era as text, the year through i16, and the month and day through u8.
// Some callers pass day 0.
Fx &Fx::eraDate(const QString &era, int year, int month, int day)
{
    return s(era).i16(year).u8(month).u8(day);
}

// A zip code is two texts, tag.0 and tag.1.
Fx &Fx::zip(const QString &tag)
{
    return sa(tag, 2);
}

// A telephone number is three texts, tag.0 through tag.2.
Fx &Fx::tel(const QString &tag)
{
    return sa(tag, 3);
}

// Opens a slice that starts at the current size(). Only one slice can be open at a time: calling
// begin again before end() replaces it, so slices cannot nest.
void Fx::begin(const QString &name)
{
    m_open = Slice{name, size(), 0};
}

// Closes the open slice at the current size() and appends it, so slices are listed in the order
// they were closed.
void Fx::end()
{
    m_open.end = size();
    slices.append(m_open);
}

// ---- current layouts ------------------------------------------------------------------------------

Fx &Fx::kibou(const QString &tag)
{
    // Ten work kinds of 8, 2, 2, 2, 4, 6, 2, 7, 4 and 3 code columns.
    return sa(tag, 40);
}

// The count is written as given and is not tied to the number of eigyo() records that follow.
// Every caller writes exactly as many offices as the count it passes, which is 2.
Fx &Fx::eigyoHeader(const QString &tag, int count)
{
    return i16(count).sa(f(tag, "Old"), 22).sa(f(tag, "OtherName"), 3);
}

// Of the 22 flags, every third index (0, 3, …, 21) is written as -1. That gives 8 set flags and 14
// clear ones.
Fx &Fx::eigyo(const QString &tag)
{
    s(f(tag, "No")).s(f(tag, "Name")).s(f(tag, "CityCode")).zip(f(tag, "Zip"));
    sa(f(tag, "Address"), 2).sa(f(tag, "TelFax"), 2).s(f(tag, "ApfName"));
    for (int i = 0; i < 22; ++i)
        i16(i % 3 == 0 ? -1 : 0);
    return sa(f(tag, "Gyosyu"), 56).sa(f(tag, "Other"), 3);
}

// Each row writes 6 + 6 + 6 + 1 + 1 + 2 = 22 texts. There are 56 staff rows and 2 total rows, so
// the rows hold 58 × 22 = 1276 texts before the two management blocks of 30 texts each.
Fx &Fx::jv(const QString &tag)
{
    auto row = [this](const QString &t) {
        sa(f(t, "Kyu1"), 6).sa(f(t, "Kyu2"), 6).sa(f(t, "Sonota"), 6).s(f(t, "Total")).s(f(t, "Hyoten"));
        sa(f(t, "Spare"), 2);
    };
    for (int i = 0; i < 56; ++i)
        row(at(f(tag, "Syokuin"), i));
    for (int i = 0; i < 2; ++i)
        row(at(f(tag, "SyokuinTotal"), i));
    for (int i = 0; i < 2; ++i) {
        const QString t = at(f(tag, "Keiei"), i);
        sa(f(t, "Jikoshihon"), 8).sa(f(t, "Syokuinsu"), 8).sa(f(t, "Keiei"), 6).sa(f(t, "Sonota"), 6);
        sa(f(t, "Spare"), 2);
    }
    f64(12345.5);
    return sa(f(tag, "Note1"), 2).sa(f(tag, "Note2"), 2).sa(f(tag, "Note3"), 2).sa(f(tag, "Note4"), 2);
}

namespace {

// Shared by keisin() and keisin98(), so both layouts begin with identical rows. Each of the 32
// rows writes one flag (-1 on odd rows) and 10 texts.
void keisinRows(Fx &x, const QString &tag)
{
    for (int i = 0; i < 32; ++i) {
        const QString t = at(f(tag, "Row"), i);
        x.i16(i % 2 ? -1 : 0).s(f(t, "P")).sa(f(t, "Kanko"), 3).s(f(t, "KankoTen"));
        x.sa(f(t, "Gijutsu"), 3).s(f(t, "GijutsuTen")).s(f(t, "SikakusyoSu"));
    }
    x.f64(1.25).f64(2.25).f64(3.25);  // KankoTotal
    x.i32(11).i32(12).i32(13);        // GijutsuTotal
    for (int g = 0; g < 4; ++g)
        x.f64(g + 0.5).f64(g + 0.25).f64(g + 0.125).f64(g * 10.0);
    x.i16(701);                       // HyotenY
}

// Also shared by both keisin variants, so the tail data is identical in the two layouts. Only the
// number of doubles written before it, and the date written after it, differ between them.
void keisinTail(Fx &x)
{
    x.f64(5000.5).i16(801);          // Jikoshihon, JikoshihonTen
    x.i32(90001).i16(802).i16(803);  // JujiSyokuin, JujiSyokuinTen, HyotenX2
    x.i16s(7, 2);                    // KoyoHoken ... HoteigaiRosai: 2, 3, ..., 8
    x.i16(804);                      // RodoFukushiTen
    x.f32(1.5f).f32(2.5f);           // SaigaiShibo, SaigaiFusyo
    x.i16(805).i16(806).i16(807);    // AnzenTen, EigyoNensu, EigyoNensuTen
    x.i16(31).i16(32).i16(33);       // Keiri
    x.i16(808).i16(809);             // KeiriTen, HyotenW
}

}  // namespace

// Writes 20 doubles (100.0 to 119.0) between the rows and the tail, where keisin98() writes 18. It
// then writes the date in the era/binary form.
Fx &Fx::keisin(const QString &tag)
{
    keisinRows(*this, tag);
    for (int i = 0; i < 20; ++i)
        f64(100.0 + i);
    keisinTail(*this);
    eraDate(QStringLiteral("平成"), 19, 3, 31);
    return i32(250).f64(3e7);
}

// Each of the 10 change rows writes six texts: Jiko, Before, After, HenkouDate and two Other
// texts.
Fx &Fx::henkou(const QString &tag)
{
    eraDate(QStringLiteral("平成"), 20, 5, 6).s(f(tag, "Spare1")).s(f(tag, "Bukyoku")).s(f(tag, "Kosyu"));
    eraDate(QStringLiteral("昭和"), 60, 7, 8).s(f(tag, "GyosyaCode")).zip(f(tag, "Zip"));
    sa(f(tag, "Address"), 2).s(f(tag, "CorpName")).s(f(tag, "ApfTitle")).s(f(tag, "ApfName"));
    for (int i = 0; i < 10; ++i) {
        const QString t = at(f(tag, "Row"), i);
        s(f(t, "Jiko")).s(f(t, "Before")).s(f(t, "After")).s(f(t, "HenkouDate")).sa(f(t, "Other"), 2);
    }
    s(f(tag, "Tenpu")).sa(f(tag, "OtherName"), 2);
    // Only the odd indexes below 8 are set, i.e. flags 1, 3, 5 and 7 are -1. Flags 8, 9 and 10 are
    // written as 0.
    for (int i = 0; i < 11; ++i)
        i16(i < 8 && i % 2 ? -1 : 0);
    return *this;
}

// Writes 14 column names followed by 435 doubles: 406 of them stepping by 1.5 (0.0 to 607.5), 28
// running from 1000 to 1027, and a final 99999.75.
Fx &Fx::kojiUti(const QString &tag)
{
    sa(f(tag, "ColName"), 14);
    for (int i = 0; i < 406; ++i)
        f64(i * 1.5);
    for (int i = 0; i < 28; ++i)
        f64(1000 + i);
    return f64(99999.75);
}

// Writes 15 consecutive doubles, e.g. first = 100.5 gives 100.5 through 114.5.
Fx &Fx::kojiUtiOther(double first)
{
    for (int i = 0; i < 15; ++i)
        f64(first + i);
    return *this;
}

// The leading flag is -1 for the selected entry and 0 otherwise.
Fx &Fx::tei(const QString &tag, bool selected)
{
    return i16(selected ? -1 : 0).s(f(tag, "Kikan")).s(f(tag, "Daihyo"));
}

Fx &Fx::tax(const QString &tag)
{
    eraDate(QStringLiteral("平成"), 21, 1, 2).s(f(tag, "Address")).s(f(tag, "Name"));
    // Of the five flags, only the second is set. The 3 and the 4567 are written through i32 right
    // after the texts they follow.
    i16(0).i16(-1).i16(0).i16(0).i16(0).s(f(tag, "PurposeText")).i32(3);
    sa(f(tag, "Zeimoku"), 4).i32(4567);
    return eraDate(QStringLiteral("平成"), 21, 2, 3).s(f(tag, "Zeimusyo"));
}

// The two u8 values between the permit-number texts are 1 and 0, where kihon2002() writes 1 and 1.
// This layout also adds a zip, three address lines and the trailing Tel/Fax parts.
Fx &Fx::kihon(const QString &tag)
{
    s(f(tag, "KessanKi")).sa(f(tag, "Dates"), 6).s(f(tag, "ApfHead")).sa(f(tag, "CorpName"), 2);
    sa(f(tag, "CorpKana"), 2).zip(f(tag, "Zip")).sa(f(tag, "Address"), 3).sa(f(tag, "ApfTitle"), 2);
    sa(f(tag, "ApfName"), 2).sa(f(tag, "ApfKana"), 2).s(f(tag, "ChSection")).s(f(tag, "ChName"));
    s(f(tag, "ChKana")).tel(f(tag, "ChTel")).tel(f(tag, "ChFax")).s(f(tag, "ApfPlace"));
    sa(f(tag, "Other"), 11).sa(f(tag, "KyokaNo"), 2).u8(1).u8(0).s(f(tag, "KyokaBango"));
    return s(f(tag, "KyokaDate")).s(f(tag, "Mail")).tel(f(tag, "Tel")).tel(f(tag, "Fax"));
}

Fx &Fx::kessanki(const QString &tag)
{
    // Writes the data column by column: all 15 KiNo texts first, then all 15 KessanFrom texts, and
    // so on.
    return sa(f(tag, "KiNo"), 15).sa(f(tag, "KessanFrom"), 15).sa(f(tag, "KessanTo"), 15).sa(f(tag, "RiekiDate"), 15);
}

Fx &Fx::registeredAddress(const QString &tag)
{
    zip(f(tag, "Zip")).sa(f(tag, "Address"), 3).s(f(tag, "AddressKana1")).s(f(tag, "AddressKana2"));
    return sa(f(tag, "Spare"), 3);
}

Fx &Fx::kyokaGyoshu(const QString &tag)
{
    // The 31 values cycle through 0, 1, 2, 0, …, and are followed by 31 date texts.
    for (int i = 0; i < 31; ++i)
        i32(i % 3);
    return sa(f(tag, "Date"), 31);
}

Fx &Fx::meiboColumnNames(const QString &tag)
{
    return sa(f(tag, "OtherNames"), 11).sa(f(tag, "BunruiNames"), 6);
}

Fx &Fx::sinsei(const QString &tag)
{
    i16(0).i16(-1).i16(0).eraDate(QStringLiteral("平成"), 9, 10, 11).s(f(tag, "KumiaiNo"));
    sa(f(tag, "KyokaNo"), 3).sa(f(tag, "Nendo"), 2).s(f(tag, "Shinseisaki"));
    eraDate(QStringLiteral("令和"), 7, 4, 1).s(f(tag, "ApfPlace")).zip(f(tag, "Zip"));
    sa(f(tag, "Address"), 2).sa(f(tag, "CorpName"), 2).s(f(tag, "ApfTitle")).sa(f(tag, "ApfName"), 2);
    sa(f(tag, "ChName"), 2).tel(f(tag, "ChTel")).s(f(tag, "ChNaisen")).tel(f(tag, "Tel")).tel(f(tag, "Fax"));
    s(f(tag, "Mail")).s(f(tag, "ICCardNo")).zip(f(tag, "DairiZip")).s(f(tag, "DairiAddress"));
    s(f(tag, "DairiName")).tel(f(tag, "DairiTel")).i16(-1).i16(0).i16(-1).sa(f(tag, "GaishiText"), 6);
    s(f(tag, "EigyoNensu")).s(f(tag, "SyokuinSu")).sa(f(tag, "Other"), 11).sa(f(tag, "OtherName"), 11);
    // Day 0 is written on purpose: the four dates run from 平成 17/3/0 to 平成 20/6/0.
    for (int k = 0; k < 4; ++k)
        eraDate(QStringLiteral("平成"), 17 + k, 3 + k, 0);
    sa(f(tag, "BukyokuName"), 22).sa(f(tag, "KosyuNo"), 30).sa(f(tag, "KosyuName"), 30);
    sa(f(tag, "Kankodaka"), 90);
    // 667 = 23 × 29 flags, matching the 23 counts and 29 counts written just after. Every fifth
    // flag (indexes 0, 5, …, 665, i.e. 134 of them) is -1.
    for (int i = 0; i < 667; ++i)
        i16(i % 5 == 0 ? -1 : 0);
    // The stored counts are 300 through 328 and 400 through 422. They are written as they are and
    // are not derived from the flags.
    i16s(29, 300);  // RowCount as stored
    i16s(23, 400);  // BukyokuCount as stored
    return sa(f(tag, "Hiritu"), 6);
}

// Each cell writes its text, the value i + 0.5 as f32, and a flag that is -1 on odd cells.
Fx &Fx::sikakuCells(const QString &tag, int n)
{
    for (int i = 0; i < n; ++i)
        s(at(tag, i)).f32(float(i) + 0.5f).i16(i % 2 ? -1 : 0);
    return *this;
}

// cell4 is 3 in the older layouts and 4 in File80 and File81. Cell2 is written only when withCell2
// is true, which File2002, File80 and File81 request.
Fx &Fx::sikaku(const QString &tag, int cell4, bool withCell2)
{
    f32(49.0f).sikakuCells(f(tag, "CellA"), 4).f32(1.0f).sikakuCells(f(tag, "Cell1"), 16);
    for (int i = 0; i < 6; ++i)
        f32(10.0f + i);
    sikakuCells(f(tag, "Cell4"), cell4).f32(20.0f).sikakuCells(f(tag, "Cell3"), 14).f32(21.0f);
    sikakuCells(f(tag, "CellB"), 3).f32(22.0f).sikakuCells(f(tag, "CellC"), 2).f32(23.0f);
    sikakuCells(f(tag, "CellD"), 59);
    for (int i = 0; i < 29; ++i)
        f32(30.0f + i);
    sikakuCells(f(tag, "CellE"), 4).f32(47.0f).f32(48.0f);
    if (withCell2)
        sikakuCells(f(tag, "Cell2"), 13);
    return *this;
}

Fx &Fx::gyotai(const QString &tag)
{
    sa(f(tag, "OyaKyoka1"), 2).sa(f(tag, "OyaKyoka2"), 2).tel(f(tag, "OyaTel0")).tel(f(tag, "OyaTel1"));
    // The parent block is followed by two i32 values (1 and 0). The block ends with one more i32
    // of 1.
    sa(f(tag, "OyaName"), 2).sa(f(tag, "OyaAddress"), 2).i32(1).i32(0);
    sa(f(tag, "KoKyoka1"), 20).sa(f(tag, "KoKyoka2"), 20).sa(f(tag, "KoName"), 20);
    sa(f(tag, "KenninTitle"), 10).sa(f(tag, "KenninName"), 10).sa(f(tag, "KenninKyoka1"), 10);
    sa(f(tag, "KenninKyoka2"), 10).sa(f(tag, "KenninCorp"), 10).sa(f(tag, "KenninCorpTitle"), 10);
    return i32(1);
}

Fx &Fx::betu(const QString &tag)
{
    s(f(tag, "ShinseiName")).sa(f(tag, "Bukyoku"), 10).sa(f(tag, "Kosyu"), 10);
    return sa(f(tag, "NinteiDate"), 10).sa(f(tag, "GyosyaCode"), 10);
}

Fx &Fx::meibo2002(const QString &tag, bool withSennin)
{
    // The two fixed date texts have no dot, so compact mode writes them unchanged.
    s(f(tag, "SyokuinNo")).sa(f(tag, "Name"), 4).s(QStringLiteral("H01/02/03")).s(QStringLiteral("R02/04/01"));
    for (int i = 0; i < 10; ++i)
        i32(100 + i);
    s(f(tag, "SikakuNo")).s(f(tag, "Sex")).i32(201).i32(202).s(f(tag, "Title")).s(f(tag, "School"));
    s(f(tag, "Gakka")).sa(f(tag, "MenkyoName"), 5).sa(f(tag, "MenkyoDate"), 5).s(f(tag, "Keireki"));
    sa(f(tag, "Keiken"), 4).s(f(tag, "Syokusyu")).s(f(tag, "Biko")).sa(f(tag, "Bunrui"), 8).i16(1);
    s(f(tag, "Eigyosyo")).s(f(tag, "Address")).sa(f(tag, "Other"), 10);
    // The extra 62 u8 values (cycling 0 to 9) and eight i16 values (10 to 17) are written only by
    // build81(), the one caller that passes true.
    if (withSennin) {
        for (int i = 0; i < 62; ++i)
            u8(i % 10);
        i16s(8, 10);
    }
    return *this;
}

// ---- older layouts --------------------------------------------------------------------------------

Fx &Fx::header(const QString &magic, int major, int minor)
{
    // Writes the magic text, three fixed i16 values (3, 0, 7), major and minor, and then one
    // double.
    return s(magic).i16(3).i16(0).i16(7).i16(major).i16(minor).f64(36000.25);
}

Fx &Fx::sinsei98(const QString &tag)
{
    // Field texts are numbered by position. Numbers that never appear as at() texts are filled by
    // flags, dates or the fixed texts marked below.
    s(at(tag, 1)).i16(-1).i16(0).i16(0).s(at(tag, 3)).s(at(tag, 4)).s(at(tag, 5)).s(at(tag, 6));
    fourPart(QStringLiteral("平成"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("1"));  // 7
    s(at(tag, 8)).sa(at(tag, 9), 3).i16(91).i16(92).sa(at(tag, 11), 2).s(at(tag, 12));
    // The day is the text "x" rather than a number.
    fourPart(QStringLiteral("昭和"), QStringLiteral("63"), QStringLiteral("12"), QStringLiteral("x"));  // 13
    s(at(tag, 14)).s(at(tag, 15)).zip(at(tag, 16)).sa(at(tag, 17), 2).sa(at(tag, 18), 2).sa(at(tag, 19), 2);
    s(at(tag, 20)).s(at(tag, 21)).sa(at(tag, 22), 2).s(at(tag, 23)).sa(at(tag, 24), 2);
    s(QStringLiteral("03(1234)5678"));  // 25: contact telephone
    s(at(tag, 26));
    s(QStringLiteral("なし"));           // 27: not carried over
    s(QStringLiteral("0312345678"));    // 28: head-office telephone
    s(QStringLiteral("06-6543-2100"));  // 29: fax
    i16(0).i16(-1).i16(0).sa(at(tag, 31), 6).s(at(tag, 32)).sa(at(tag, 33), 3);
    for (int k = 0; k < 4; ++k)
        fourPart(QStringLiteral("平成"), QString::number(8 + k), QString::number(3 + k), QString());
    sa(at(tag, 35), 22).sa(at(tag, 36), 60).sa(at(tag, 37), 90);
    for (int i = 0; i < 719; ++i) {
        // Checks in a few cells, and stored counts that do not match them.
        const bool checked = i == 2 || i == 1 * 29 + 0 || i == 3 * 29 + 5 || i == 3 * 29 + 6 || i == 22 * 29 + 28;
        // The checked indexes are 2, 29, 92, 93 and 666, where 666 is the last of the 23 × 29 =
        // 667 cells. The remaining 52 values (29 + 23) are 77.
        i16(i < 667 ? (checked ? -1 : 0) : 77);
    }
    return sa(at(tag, 39), 6);
}

Fx &Fx::keisin98(const QString &tag)
{
    keisinRows(*this, tag);
    for (int i = 0; i < 18; ++i)
        f64(100.0 + i);
    keisinTail(*this);
    // The year, month and day texts here are not plain numbers.
    fourPart(QStringLiteral("平成"), QStringLiteral("12年"), QStringLiteral("300"), QStringLiteral("なし"));
    return i32(250).f64(3e7);
}

Fx &Fx::henkou98(const QString &tag)
{
    fourPart(QStringLiteral("平成"), QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("3"));
    s(f(tag, "Spare1")).s(f(tag, "Bukyoku")).s(f(tag, "Kosyu"));
    fourPart(QStringLiteral("平成"), QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"));
    s(f(tag, "GyosyaCode")).zip(f(tag, "Zip")).sa(f(tag, "Address"), 2).s(f(tag, "CorpName"));
    s(f(tag, "ApfTitle")).s(f(tag, "ApfName"));
    // There is one entry per change row, indexed 0 to 9. Adding a row requires adding an entry, or
    // the lookup at dates[i] goes out of range. The entries mix full, blank and partial dates and
    // an "H" era.
    const QList<QStringList> dates = {
        {"平成", "10", "4", "1"}, {"", "", "", ""}, {"", "", "6", ""}, {"H", "3", "2", "28"},
        {"", "", "", ""},         {"", "", "", ""}, {"", "", "", ""},  {"", "", "", ""},
        {"", "", "", ""},         {"平成", "11", "2", "30"},
    };
    for (int i = 0; i < 10; ++i) {
        const QString t = at(f(tag, "Row"), i);
        s(f(t, "Jiko")).s(f(t, "Before")).s(f(t, "After"));
        fourPart(dates[i][0], dates[i][1], dates[i][2], dates[i][3]);
        sa(f(t, "Other"), 2);
    }
    return s(f(tag, "Tenpu"));
}

// The number of flag values written equals the length of flags. Both callers pass six.
Fx &Fx::meibo98(const QString &tag, const QList<int> &flags)
{
    s(f(tag, "SyokuinNo")).sa(f(tag, "Name"), 2).sa(f(tag, "Kana"), 2);
    fourPart(QStringLiteral("昭和"), QStringLiteral("45"), QStringLiteral("6"), QStringLiteral("7"));
    fourPart(QStringLiteral("H"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1"));
    i16s(12, 1);
    s(f(tag, "SikakuNo")).s(f(tag, "Sex")).s(f(tag, "Title")).s(f(tag, "School")).s(f(tag, "Gakka"));
    sa(f(tag, "MenkyoName"), 5);
    fourPart(QStringLiteral("平成"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5"));
    // The remaining four license dates are written as null texts. These contain no dot, so compact
    // mode does not change them.
    for (int i = 1; i < 5; ++i)
        fourPart(QString(), QString(), QString(), QString());
    s(f(tag, "Keireki")).sa(f(tag, "Keiken"), 4).s(f(tag, "Syokusyu")).s(f(tag, "Biko"));
    for (int v : flags)
        i16(v);
    return sa(f(tag, "Other"), 4);
}

// Dates are written as single texts here, including "//" and an empty one. The list ends with 11
// Other texts, where meibo98() writes 4.
Fx &Fx::meibo2000(const QString &tag, const QList<int> &flags)
{
    s(f(tag, "SyokuinNo")).sa(f(tag, "Name"), 2).sa(f(tag, "Kana"), 2);
    s(QStringLiteral("昭和45/6/7")).s(QStringLiteral("H2/4/1"));
    i16s(12, 1);
    s(f(tag, "SikakuNo")).s(f(tag, "Sex")).s(f(tag, "Title")).s(f(tag, "School")).s(f(tag, "Gakka"));
    sa(f(tag, "MenkyoName"), 5).s(QStringLiteral("平成5/5/5")).s(QStringLiteral("//")).s(QString());
    s(QStringLiteral("平成31/4/30")).s(QStringLiteral("R1/5/1"));
    s(f(tag, "Keireki")).sa(f(tag, "Keiken"), 4).s(f(tag, "Syokusyu")).s(f(tag, "Biko"));
    for (int v : flags)
        i16(v);
    return sa(f(tag, "Other"), 11);
}

// Compared with kihon2002(), this layout has four dates and no zip code, has two address lines,
// and ends at Tel/Fax without the permit fields.
Fx &Fx::kihon2000(const QString &tag)
{
    s(f(tag, "KessanKi")).sa(f(tag, "Dates"), 4).s(f(tag, "ApfHead")).sa(f(tag, "CorpName"), 2);
    sa(f(tag, "CorpKana"), 2).sa(f(tag, "Address"), 2).sa(f(tag, "ApfTitle"), 2).sa(f(tag, "ApfName"), 2);
    sa(f(tag, "ApfKana"), 2).s(f(tag, "ChSection")).s(f(tag, "ChName")).s(f(tag, "ChKana"));
    return tel(f(tag, "Tel")).tel(f(tag, "Fax"));
}

Fx &Fx::kihon2002(const QString &tag)
{
    s(f(tag, "KessanKi")).sa(f(tag, "Dates"), 5).s(f(tag, "ApfHead")).sa(f(tag, "CorpName"), 2);
    sa(f(tag, "CorpKana"), 2).zip(f(tag, "Zip")).sa(f(tag, "Address"), 3).sa(f(tag, "ApfTitle"), 2);
    sa(f(tag, "ApfName"), 2).sa(f(tag, "ApfKana"), 2).s(f(tag, "ChSection")).s(f(tag, "ChName"));
    s(f(tag, "ChKana")).tel(f(tag, "Tel")).tel(f(tag, "Fax")).s(f(tag, "ApfPlace"));
    sa(f(tag, "Other"), 11).sa(f(tag, "KyokaNo"), 2).u8(1).u8(1).s(f(tag, "KyokaBango"));
    return s(f(tag, "KyokaDate")).s(f(tag, "Mail"));
}

Fx &Fx::sinsei2000(const QString &tag)
{
    s(at(tag, 1)).i16(0).i16(0).i16(-1).s(at(tag, 3)).s(at(tag, 4)).s(at(tag, 5)).s(at(tag, 6));
    eraDate(QStringLiteral("平成"), 12, 1, 2).eraDate(QStringLiteral("平成"), 13, 3, 4);  // 7, 8
    s(at(tag, 9)).sa(at(tag, 10), 3).i16(111).i16(112).sa(at(tag, 12), 2).s(at(tag, 13));
    eraDate(QStringLiteral("平成"), 14, 5, 6).s(at(tag, 15)).s(at(tag, 16)).zip(at(tag, 17));
    sa(at(tag, 18), 2).sa(at(tag, 19), 2).sa(at(tag, 20), 2).s(at(tag, 21)).s(at(tag, 22));
    sa(at(tag, 23), 2).s(at(tag, 24)).sa(at(tag, 25), 2).tel(at(tag, 26)).s(at(tag, 27));
    tel(at(tag, 28)).tel(at(tag, 29)).tel(at(tag, 30)).s(at(tag, 31)).i16(-1).i16(-1).i16(0);
    sa(at(tag, 33), 6).s(at(tag, 34)).s(at(tag, 35)).i32(361).i32(362).sa(at(tag, 37), 11);
    sa(at(tag, 38), 11);
    for (int k = 0; k < 4; ++k)
        eraDate(QStringLiteral("平成"), 10 + k, 4 + k, 0);
    sa(at(tag, 40), 22).sa(at(tag, 41), 60).sa(at(tag, 42), 90);
    // The set cells are indexes 0, 30, 59 and 62. The 52 values after the grid are 55.
    for (int i = 0; i < 719; ++i) {
        const bool checked = i == 29 * 1 + 1 || i == 29 * 2 + 1 || i == 29 * 2 + 4 || i == 0;
        i16(i < 667 ? (checked ? -1 : 0) : 55);
    }
    return sa(at(tag, 44), 6);
}

// Writes the complete sinsei2000() block first, then appends 12 u8 values 0xA0 to 0xAB, four dates
// of 平成 1/1/1, and fields 47 to 49.
Fx &Fx::sinsei2002(const QString &tag)
{
    sinsei2000(tag);
    for (int i = 0; i < 12; ++i)
        u8(0xA0 + i);
    for (int k = 0; k < 4; ++k)
        eraDate(QStringLiteral("平成"), 1, 1, 1);
    return sa(at(tag, 47), 4).sa(at(tag, 48), 28).sa(at(tag, 49), 28);
}

// ---- whole files ----------------------------------------------------------------------------------

namespace {

// Writes ten slices named Kibou0 to Kibou9, tagged KB0 to KB9, each holding 40 texts.
void kibouRows(Fx &x)
{
    for (int i = 0; i < 10; ++i) {
        x.begin(QStringLiteral("Kibou%1").arg(i));
        x.kibou(QStringLiteral("KB%1").arg(i));
        x.end();
    }
}

// Writes two slices named Eigyo0 and Eigyo1, which matches the count of 2 that every caller writes
// before them.
void offices(Fx &x)
{
    for (int i = 0; i < 2; ++i) {
        x.begin(QStringLiteral("Eigyo%1").arg(i));
        x.eigyo(QStringLiteral("EG%1").arg(i));
        x.end();
    }
}

// Wraps whatever fn writes in one named slice. fn must not call begin() itself, because slices do
// not nest.
template <class Fn>
void slice(Fx &x, const QString &name, Fn &&fn)
{
    x.begin(name);
    fn();
    x.end();
}

// Change dates as the 2000 and 2002 editions stored them: era/year/month/day texts.
Fx &henkou2000(Fx &x, const QString &tag)
{
    // The same as henkou() up to the rows. Each row date is then one text, in assorted full,
    // partial and malformed forms, and only the second of the 11 flags is set.
    x.eraDate(QStringLiteral("平成"), 20, 5, 6).s(tag + ".Spare1").s(tag + ".Bukyoku").s(tag + ".Kosyu");
    x.eraDate(QStringLiteral("昭和"), 60, 7, 8).s(tag + ".GyosyaCode").zip(tag + ".Zip");
    x.sa(tag + ".Address", 2).s(tag + ".CorpName").s(tag + ".ApfTitle").s(tag + ".ApfName");
    const QStringList dates = {"H10/4/1", "H/10//5", "/10/4/", "///", "", "平成/3/2/", "S/5/6/7", "", "", "x/y"};
    for (int i = 0; i < 10; ++i) {
        const QString t = QStringLiteral("%1.Row.%2").arg(tag).arg(i);
        x.s(t + ".Jiko").s(t + ".Before").s(t + ".After").s(dates[i]).sa(t + ".Other", 2);
    }
    x.s(tag + ".Tenpu").sa(tag + ".OtherName", 2);
    for (int i = 0; i < 11; ++i)
        x.i16(i == 1 ? -1 : 0);
    return x;
}

}  // namespace

// The caller chooses the magic text. The office header is written inline as a count plus 22 old
// names, with no OtherName texts. keisin98 and henkou98 get no slice. M1's flags use 1 where M0
// uses -1.
Fixture File98(const QString &magic)
{
    Fx x;
    x.header(magic, 1, 0).sinsei98(QStringLiteral("A")).sikaku(QStringLiteral("Q"), 3, false);
    kibouRows(x);
    x.i16(2).sa(QStringLiteral("EH.Old"), 22);
    offices(x);
    slice(x, QStringLiteral("JV"), [&] { x.jv(QStringLiteral("JV")); });
    x.keisin98(QStringLiteral("KS")).henkou98(QStringLiteral("HK"));
    slice(x, QStringLiteral("CountStaff"), [&] { x.i16(2); });
    x.meibo98(QStringLiteral("M0"), {-1, 0, -1, 0, 0, 0}).meibo98(QStringLiteral("M1"), {0, 1, 0, 1, 1, 1});
    return Fixture{x.b.bytes(), x.slices};
}

// minor goes straight into the header. The staff count is written through i32 here but through i16
// in File98. The counts 1 and 2 written through i32 come before the one kojiUti block and the two
// tei blocks.
Fixture File2000(int minor)
{
    Fx x;
    x.header(QStringLiteral("Talvor"), 4, minor).kihon2000(QStringLiteral("KH")).sinsei2000(QStringLiteral("A"));
    x.sikaku(QStringLiteral("Q"), 3, false);
    kibouRows(x);
    x.eigyoHeader(QStringLiteral("EH"), 2);
    offices(x);
    slice(x, QStringLiteral("JV"), [&] { x.jv(QStringLiteral("JV")); });
    slice(x, QStringLiteral("Keisin"), [&] { x.keisin(QStringLiteral("KS")); });
    henkou2000(x, QStringLiteral("HK"));
    slice(x, QStringLiteral("CountStaff"), [&] { x.i32(2); });
    x.sa(QStringLiteral("OC"), 6);
    // "分類4" has no dot, so it stays as written even in compact mode.
    x.s(QStringLiteral("BC.0")).s(QStringLiteral("BC.1")).s(QStringLiteral("BC.2")).s(QStringLiteral("分類4"));
    x.s(QStringLiteral("BC.4")).s(QStringLiteral("BC.5"));
    x.meibo2000(QStringLiteral("M0"), {-1, 0, -1, 0, 0, 0}).meibo2000(QStringLiteral("M1"), {0, -1, 0, -1, -1, -1});
    x.i32(1);
    slice(x, QStringLiteral("KojiUti0"), [&] { x.kojiUti(QStringLiteral("KU0")); });
    x.i32(2);
    slice(x, QStringLiteral("Tei0"), [&] { x.tei(QStringLiteral("T0"), true); });
    slice(x, QStringLiteral("Tei1"), [&] { x.tei(QStringLiteral("T1"), false); });
    slice(x, QStringLiteral("Tax"), [&] { x.tax(QStringLiteral("TX")); });
    return Fixture{x.b.bytes(), x.slices};
}

// Apart from the Kibou and Eigyo slices, this layout records no slices. The counts 2, 2 and 0 come
// before the staff, kojiUti and destination sections.
Fixture File2002()
{
    Fx x;
    x.header(QStringLiteral("Talvor"), 5, 0).kihon2002(QStringLiteral("KH")).sinsei2002(QStringLiteral("A"));
    x.sikaku(QStringLiteral("Q"), 3, true);
    kibouRows(x);
    x.eigyoHeader(QStringLiteral("EH"), 2);
    offices(x);
    x.jv(QStringLiteral("JV")).keisin(QStringLiteral("KS"));
    henkou2000(x, QStringLiteral("HK"));
    x.i32(2).sa(QStringLiteral("OC"), 9).s(QStringLiteral("その他10")).s(QStringLiteral("OC.10"));
    x.sa(QStringLiteral("BC"), 6);
    x.meibo2002(QStringLiteral("M0"), false).meibo2002(QStringLiteral("M1"), false);
    x.i32(2).kojiUti(QStringLiteral("KU0")).kojiUti(QStringLiteral("KU1"));
    x.i32(0);  // no destinations: nothing follows the count
    x.tax(QStringLiteral("TX"));
    return Fixture{x.b.bytes(), x.slices};
}

// With withMarker set, the value 9999 is written before two extra KojiUtiOther slices. Without it,
// the data ends after Betu.
Fixture File80(bool withMarker)
{
    Fx x;
    x.header(QStringLiteral("Talvor"), 8, 0);
    slice(x, QStringLiteral("Kihon"), [&] { x.kihon(QStringLiteral("KH")); });
    slice(x, QStringLiteral("RegAddr"), [&] { x.registeredAddress(QStringLiteral("RA")); });
    slice(x, QStringLiteral("Sinsei"), [&] { x.sinsei(QStringLiteral("SN")); });
    slice(x, QStringLiteral("Sikaku"), [&] { x.sikaku(QStringLiteral("Q"), 4, true); });
    kibouRows(x);
    slice(x, QStringLiteral("EigyoHeader"), [&] { x.eigyoHeader(QStringLiteral("EH"), 2); });
    offices(x);
    slice(x, QStringLiteral("JV"), [&] { x.jv(QStringLiteral("JV")); });
    slice(x, QStringLiteral("Keisin"), [&] { x.keisin(QStringLiteral("KS")); });
    slice(x, QStringLiteral("Henkou"), [&] { x.henkou(QStringLiteral("HK")); });
    x.i32(2);
    slice(x, QStringLiteral("MeiboColumnNames"), [&] { x.meiboColumnNames(QStringLiteral("MC")); });
    x.meibo2002(QStringLiteral("M0"), false).meibo2002(QStringLiteral("M1"), false);
    x.i32(2);
    slice(x, QStringLiteral("KojiUti0"), [&] { x.kojiUti(QStringLiteral("KU0")); });
    slice(x, QStringLiteral("KojiUti1"), [&] { x.kojiUti(QStringLiteral("KU1")); });
    x.i32(1);
    slice(x, QStringLiteral("Tei0"), [&] { x.tei(QStringLiteral("T0"), true); });
    slice(x, QStringLiteral("Tax"), [&] { x.tax(QStringLiteral("TX")); });
    slice(x, QStringLiteral("Gyotai"), [&] { x.gyotai(QStringLiteral("GY")); });
    slice(x, QStringLiteral("Betu"), [&] { x.betu(QStringLiteral("BT")); });
    if (withMarker) {
        x.i32(9999);
        slice(x, QStringLiteral("KojiUtiOther0"), [&] { x.kojiUtiOther(0.5); });
        slice(x, QStringLiteral("KojiUtiOther1"), [&] { x.kojiUtiOther(100.5); });
    }
    return Fixture{x.b.bytes(), x.slices};
}

namespace {

// Adds Kessanki and KyokaGyoshu to the File80 sequence. It moves the staff list ahead of Sinsei,
// writes the staff with their extra data, and writes KojiUtiOther with no marker value before it.
Fx build81()
{
    Fx x;
    x.header(QStringLiteral("Talvor"), 8, 1);
    slice(x, QStringLiteral("Kihon"), [&] { x.kihon(QStringLiteral("KH")); });
    slice(x, QStringLiteral("Kessanki"), [&] { x.kessanki(QStringLiteral("KK")); });
    slice(x, QStringLiteral("RegAddr"), [&] { x.registeredAddress(QStringLiteral("RA")); });
    slice(x, QStringLiteral("KyokaGyoshu"), [&] { x.kyokaGyoshu(QStringLiteral("KG")); });
    slice(x, QStringLiteral("MeiboColumnNames"), [&] { x.meiboColumnNames(QStringLiteral("MC")); });
    x.i32(2).meibo2002(QStringLiteral("M0"), true).meibo2002(QStringLiteral("M1"), true);
    slice(x, QStringLiteral("Sinsei"), [&] { x.sinsei(QStringLiteral("SN")); });
    slice(x, QStringLiteral("Sikaku"), [&] { x.sikaku(QStringLiteral("Q"), 4, true); });
    kibouRows(x);
    slice(x, QStringLiteral("EigyoHeader"), [&] { x.eigyoHeader(QStringLiteral("EH"), 2); });
    offices(x);
    slice(x, QStringLiteral("JV"), [&] { x.jv(QStringLiteral("JV")); });
    slice(x, QStringLiteral("Keisin"), [&] { x.keisin(QStringLiteral("KS")); });
    slice(x, QStringLiteral("Henkou"), [&] { x.henkou(QStringLiteral("HK")); });
    x.i32(2);
    slice(x, QStringLiteral("KojiUti0"), [&] { x.kojiUti(QStringLiteral("KU0")); });
    slice(x, QStringLiteral("KojiUti1"), [&] { x.kojiUti(QStringLiteral("KU1")); });
    slice(x, QStringLiteral("KojiUtiOther0"), [&] { x.kojiUtiOther(0.5); });
    slice(x, QStringLiteral("KojiUtiOther1"), [&] { x.kojiUtiOther(100.5); });
    x.i32(2);
    slice(x, QStringLiteral("Tei0"), [&] { x.tei(QStringLiteral("T0"), true); });
    slice(x, QStringLiteral("Tei1"), [&] { x.tei(QStringLiteral("T1"), false); });
    slice(x, QStringLiteral("Tax"), [&] { x.tax(QStringLiteral("TX")); });
    slice(x, QStringLiteral("Gyotai"), [&] { x.gyotai(QStringLiteral("GY")); });
    slice(x, QStringLiteral("Betu"), [&] { x.betu(QStringLiteral("BT")); });
    return x;
}

}  // namespace

// Returns the data and slices that build81() collected.
Fixture File81()
{
    const Fx x = build81();
    return Fixture{x.b.bytes(), x.slices};
}

}  // namespace oldfixtures
