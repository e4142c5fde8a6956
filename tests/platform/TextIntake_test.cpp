// What an input keeps of a text brought into it: one value, never characters taken out of the middle
// of it, and nothing a data file cannot hold.

#include "platform/TextIntake.h"

#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::intake::Kind;
using platform::intake::Rule;
using platform::intake::Target;

QString u(const char *s) { return QString::fromUtf8(s); }

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }
bool phoneCharacter(QChar c) { return digit(c) || c == u'-' || c == u'(' || c == u')'; }
bool amountCharacter(QChar c) { return digit(c) || c == u','; }

Rule ruleOf(Kind kind, std::function<bool(QChar)> accepts, int limit, bool lineBreaks = false)
{
    Rule rule;
    rule.kind = kind;
    rule.accepts = std::move(accepts);
    rule.limit = limit;
    rule.lineBreaks = lineBreaks;
    return rule;
}

struct Case {
    const char *what;
    Rule rule;
    const char *before;      // the input's text, all of it selected
    const char *brought;
    const char *inserted;    // nullptr: the input stays as it was
    bool lost;
};

// What an input kept of a case's text, against what the case says it keeps.
void expectKept(const platform::intake::Result &r, const Case &c)
{
    if (c.inserted) {
        EXPECT_EQ(r.inserted, std::optional<QString>(u(c.inserted)));
    } else {
        EXPECT_FALSE(r.inserted.has_value()) << r.inserted.value_or(QString()).toStdString();
    }
    EXPECT_EQ(r.lost, c.lost);
}

}  // namespace

TEST(TextIntake, APasteBringsOneValueTakenWholeOrNotAtAll)
{
    const Rule digits5 = ruleOf(Kind::Value, digit, 5);
    const Rule phone14 = ruleOf(Kind::Phone, phoneCharacter, 14);
    const Rule lower4 = ruleOf(Kind::Postal, digit, 4);
    const Rule upper3 = ruleOf(Kind::Postal, digit, 3);
    const Rule postal8 = ruleOf(Kind::Postal, [](QChar c) { return digit(c) || c == u'-'; }, 8);
    const Rule name12 = ruleOf(Kind::Text, {}, 12);
    const Rule lines10 = ruleOf(Kind::Text, {}, 10, true);
    const Rule amount = ruleOf(Kind::Value, amountCharacter, 0);
    const Case cases[] = {
        // A number or code: whole or nothing, never cut to a shorter one.
        {"code of the right length", digits5, "13101", "27100", "27100", false},
        {"code one digit too long", digits5, "13101", "271270", nullptr, true},
        {"code with letters", digits5, "13101", "271ab", nullptr, true},
        {"code with blanks around", digits5, "13101", "  27100　", "27100", false},
        {"code in full width", digits5, "13101", "２７１００", "27100", false},
        {"a copied two-line cell over a code", digits5, "86843", "\"A\nB\"", nullptr, true},
        {"a copied two-line cell of digits over a code", digits5, "86843", "\"12\n34\"", nullptr, true},
        {"a code from a copied row", digits5, "13101", "27100\tfoo\r", "27100", true},
        {"a zero-width space inside a code", digits5, "13101", "271\u200B00", nullptr, true},
        {"a zero-width space after a code", digits5, "13101", "27100\u200B", "27100", true},
        {"a direction mark before a phone number", phone14, "", "\u200F03-1234-5678", "03-1234-5678", true},
        {"a zero-width space inside a phone number", phone14, "", "03-12\u200B34-5678", nullptr, true},
        {"a character no file holds inside a code", digits5, "13101", "271𠮷00", nullptr, true},
        {"amount in full width with its comma", amount, "1234", "２，５００", "2,500", false},
        {"a comma alone over an amount", ruleOf(Kind::Value, digit, 0), "1234", ",", nullptr, true},
        {"nothing but control characters", digits5, "13101", "\x01\x02", nullptr, false},
        // A phone number: its leading number, whole.
        {"phone with an extension", phone14, "042-5413-4440", "03-1234-5678 内線12", "03-1234-5678", true},
        {"phone with a note in parentheses", phone14, "", "03-1234-5678(代)", "03-1234-5678", true},
        {"phone after a label", phone14, "042-5413-4440", "FAX: 03-1234-5678 (代)", nullptr, true},
        {"no phone at all", phone14, "", "abc-def-ghij", nullptr, true},
        {"phone in full width", phone14, "", "０３（１２３４）５６７８", "03(1234)5678", false},
        {"phone too long for the cell", ruleOf(Kind::Phone, phoneCharacter, 6), "", "03-1234-5678", nullptr, true},
        {"phone with blanks inside", phone14, "", "03 1234 5678", nullptr, true},
        // A leading number is the text's value only where it ends: digits that run straight into a
        // colon, a slash or a kanji are a time, a date or an address.
        {"a time range over a phone number", phone14, "042-5413-4440", "9:00〜17:00", nullptr, true},
        {"a date over an empty phone number", phone14, "", "2024/04/01", nullptr, true},
        {"a date in kanji over a phone number", phone14, "", "2024年4月1日", nullptr, true},
        // A date written year first has the form of a number of three groups, and its year ends before
        // a bracket: it is a date all the same. A phone number starts with 0.
        {"a date with hyphens over a phone number", phone14, "", "2024-04-01", nullptr, true},
        {"a date in full width over a phone number", phone14, "", "２０２４－４－１", nullptr, true},
        {"a date and its day of the week over a phone number", phone14, "", "2024-04-01 (月)", nullptr, true},
        {"a year and its era in brackets over a phone number", phone14, "", "2024(令和6)年", nullptr, true},
        {"a year and its era letter in brackets over a phone number", phone14, "", "2024（Ｒ６）年", nullptr, true},
        {"a date with blanks around its hyphens over a phone number", phone14, "", "2024 - 04 - 01", nullptr, true},
        {"a free dial number", phone14, "", "0120-123-456", "0120-123-456", false},
        {"a mobile number", phone14, "", "090-1234-5678", "090-1234-5678", false},
        {"a number of a date's form that starts with 0", phone14, "", "0312-04-01", "0312-04-01", false},
        {"an address number over a phone number", phone14, "", "100番地", nullptr, true},
        {"a count over a phone number", phone14, "", "3人", nullptr, true},
        {"phone with a note after a blank", phone14, "", "03-7777-8888 (代)", "03-7777-8888", true},
        {"phone of three groups before its extension", phone14, "", "03-1234-5678内線12", "03-1234-5678", true},
        {"phone of two groups before a kanji", phone14, "", "03-1234内線", nullptr, true},
        {"phone before a tab", phone14, "", "0312345678\t代表", "0312345678", true},
        {"phone before a line break", phone14, "", "03-1234-5678\n本社", "03-1234-5678", true},
        // A part of a postal code: its leading code, whole.
        {"lower part of the right length", lower4, "2619", "0001", "0001", false},
        {"lower part too long", lower4, "2619", "27127", nullptr, true},
        {"a phone number over a postal part", lower4, "2619", "5-3456-7897", nullptr, true},
        {"postal part after the mark, with an address", lower4, "2619", "〒0001 東京都", "0001", true},
        {"a hyphen over a postal part", ruleOf(Kind::Postal, digit, 3), "100", "ー", nullptr, true},
        {"a date over a lower part", lower4, "2619", "2024/04/01", nullptr, true},
        {"a date in kanji over a lower part", lower4, "2619", "2024年4月1日", nullptr, true},
        {"a date with hyphens over a whole code", postal8, "", "2024-4-1", nullptr, true},
        {"a year and its era in brackets over a lower part", lower4, "2619", "2024(令和6)年", nullptr, true},
        {"a year, a blank and its era in brackets over a lower part", lower4, "2619", "2024 (令和6年)4月1日", nullptr,
         true},
        {"a lower part before a note in brackets", lower4, "2619", "2024(東京都)", "2024", true},
        {"a whole code of a date's numbers", postal8, "", "201-2024", "201-2024", false},
        {"an address number over an upper part", upper3, "476", "100番地", nullptr, true},
        {"a time range over an upper part", upper3, "476", "9:00〜17:00", nullptr, true},
        {"an amount over a lower part", lower4, "2619", "5000円", nullptr, true},
        {"a count over an upper part", upper3, "476", "3人", nullptr, true},
        {"an upper part before a blank", upper3, "476", "100 番地", "100", true},
        {"a lower part before a bracket", lower4, "2619", "0001(東京都)", "0001", true},
        // A bracket with digits after it is inside a number: a phone number written so is no code of its
        // first digits.
        {"a phone number with brackets over a lower part", lower4, "2619", "03(1234)5678", nullptr, true},
        {"a phone number with full-width brackets over an upper part", upper3, "476", "03（1234）5678", nullptr, true},
        {"a whole code before an address", postal8, "", "〒100-0001 東京都千代田区", "100-0001", true},
        {"a whole code running into an address", postal8, "", "〒100-0001東京都", "100-0001", true},
        // A blank after the postal mark is no digit of the code: the code is as long as it is without it.
        {"a whole code after the mark and a blank", postal8, "", "〒 100-0001", "100-0001", false},
        {"a whole code after the mark and a full-width blank", postal8, "", "〒　100-0001 東京都", "100-0001", true},
        {"a lower part after the mark and a blank", lower4, "2619", "〒 0001", "0001", false},
        {"a code too long after the mark and a blank", postal8, "", "〒 100-00011", nullptr, true},
        {"seven bare digits running into an address", postal8, "", "1000001東京都", nullptr, true},
        {"a code of three and two running into an address", postal8, "", "100-01東京都", nullptr, true},
        // Free text: its start, up to what the input holds.
        {"a name longer than the input", name12, "", "abcdefghijklmnop", "abcdefghijkl", true},
        {"a one-line input takes the first line", name12, "", "\"四\n郎\"", "四", true},
        {"free text ends at what no file holds", name12, "", "吉𠮷野", "吉", true},
        {"free text ends at an invisible character", name12, "", "山\u00AD田\u200E", "山", true},
        {"an invisible character at the end of free text", name12, "", "山田\u200B", "山田", true},
        {"a zero-width space before free text", name12, "", "\u200B山田", "山田", true},
        {"a direction mark before free text", name12, "", "\u200E山田", "山田", true},
        {"invisible characters around free text", name12, "", "\u200E\u200B山田\u200F", "山田", true},
        {"invisible characters alone", name12, "山田", "\u200B\u200E", nullptr, true},
        {"a name as long as the input after invisible characters", name12, "", "\u200B\u200E\uFEFFabcdefghijkl",
         "abcdefghijkl", true},
        {"a name as long as the input after an invisible character", name12, "", "\u200Babcdefghijkl", "abcdefghijkl",
         true},
        {"free text keeps full-width digits", name12, "", "第１支店", "第１支店", false},
        {"free text keeps a tab-free quoted cell whole", name12, "", "\"say \"\"hi\"\"\"", "say \"hi\"", false},
        {"a multi-line input keeps its lines", lines10, "", "ab\r\ncd", "ab\ncd", false},
        {"a line break counts two at the limit", lines10, "", "abcdefgh\r\nij", "abcdefgh\n", true},
        {"the character 8 is no line break outside the roster", lines10, "", "ab\bcd", "ab", true},
        {"user-defined characters go into files", name12, "", "\uE000", "\uE000", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectKept(platform::intake::bring(u(c.brought), c.rule, Target::whole(u(c.before))), c);
    }
}

// A paste into the middle of what an input holds takes the value only when the input's text with it
// is one the input and its store take.
TEST(TextIntake, AValueIsCheckedAsTheInputWouldHoldIt)
{
    Rule rule = ruleOf(Kind::Value, digit, 6);
    rule.takes = [](const QString &text) { return text.size() == 6; };
    EXPECT_EQ(platform::intake::bring("56", rule, Target{"1234", 4, 0}).inserted, std::optional<QString>("56"));
    EXPECT_FALSE(platform::intake::bring("5", rule, Target{"1234", 4, 0}).inserted);
    EXPECT_FALSE(platform::intake::bring("567", rule, Target{"1234", 4, 0}).inserted);
    // Only the selection gives way.
    EXPECT_EQ(platform::intake::bring("99", rule, Target{"123456", 2, 2}).inserted, std::optional<QString>("99"));

    // A blank cell of a block empties a value its store may leave empty; a blank paste into an input
    // changes nothing.
    EXPECT_FALSE(platform::intake::bring("", rule, Target::whole("123456"), true).inserted);
    rule.takes = {};
    EXPECT_EQ(platform::intake::bring("", rule, Target::whole("123456"), true).inserted,
              std::optional<QString>(QString()));
    EXPECT_EQ(platform::intake::bring(" ", rule, Target::whole("123456"), true).inserted,
              std::optional<QString>(QString()));
    EXPECT_FALSE(platform::intake::bring("\x01", rule, Target::whole("123456"), true).inserted);
    EXPECT_FALSE(platform::intake::bring("", rule, Target::whole("123456")).inserted);
    EXPECT_FALSE(platform::intake::bring("   ", rule, Target::whole("123456")).inserted);
}

// A control character inside a value (a copied cell that held a tab or a line break, read whole) is no
// gap to close: the text is refused rather than glued into another value or cut to its leading
// number. At its ends it brings nothing, and free text ends at it.
TEST(TextIntake, AControlCharacterInsideAValueRefusesIt)
{
    const Rule digits5 = ruleOf(Kind::Value, digit, 5);
    const Rule phone14 = ruleOf(Kind::Phone, phoneCharacter, 14);
    for (const char *inside : {"12\t34", "12\x07" "34", "1\t\t2"}) {
        SCOPED_TRACE(inside);
        for (const bool wholeCell : {true, false}) {
            const platform::intake::Result r =
                platform::intake::bring(u(inside), digits5, Target::whole(u("13101")), wholeCell);
            if (wholeCell || QString(u(inside)).contains(u'\x07')) {
                EXPECT_FALSE(r.inserted.has_value()) << r.inserted.value_or(QString()).toStdString();
                EXPECT_TRUE(r.lost);
            }
        }
    }
    EXPECT_FALSE(platform::intake::bring(u("03\t1234-5678"), phone14, Target::whole(u("")), true).inserted);
    // A quoted cell of several lines is one value: no leading number or code is cut out of it.
    EXPECT_FALSE(platform::intake::bring(u("\"12\n34\""), ruleOf(Kind::Postal, digit, 4), Target::whole(u("2619"))).inserted);
    EXPECT_FALSE(platform::intake::bring(u("12\r\n34"), ruleOf(Kind::Postal, digit, 4), Target::whole(u("2619")), true).inserted);
    EXPECT_FALSE(platform::intake::bring(u("\"03-1234\n5678\""), phone14, Target::whole(u(""))).inserted);
    EXPECT_EQ(platform::intake::bring(u("\x01" "27100\x02"), digits5, Target::whole(u("13101"))).inserted,
              std::optional<QString>(u("27100")));
    EXPECT_EQ(platform::intake::bring(u("関東\t局"), ruleOf(Kind::Text, {}, 12), Target::whole(u("")), true).inserted,
              std::optional<QString>(u("関東")));
}

TEST(TextIntake, LeadingNumbersAndCodes)
{
    struct Lead {
        const char *text;
        const char *phone;
        const char *postal;
        bool rest;
    } const leads[] = {
        {"03-1234-5678 内線12", "03-1234-5678", "03-1234-5678", true},
        {"〒100-0001 東京都千代田区", "", "100-0001", true},
        {"  100 0001  ", "100 0001", "100 0001", false},
        {"(03)1234-5678", "(03)1234-5678", "", true},
        {"03-1234-5678-", "03-1234-5678", "03-1234-5678-", false},
        {"", "", "", false},
        // An amount or a measure is no number to take the start of.
        {"1,234", "", "", true},
        {"２，５００", "", "", true},
        {"100.5", "", "", true},
        {"03-1234-5678.", "03-1234-5678", "", true},
        // Digits that run straight into another character are no number of their own; a number whole
        // by its form (three groups, a code of three and four) ends before any such character.
        {"9:00〜17:00", "", "", true},
        {"2024/04/01", "", "", true},
        {"2024年4月1日", "", "", true},
        {"100番地", "", "", true},
        {"5000円", "", "", true},
        {"3人", "", "", true},
        {"100 番地", "100", "100", true},
        {"03-7777-8888 (代)", "03-7777-8888", "03-7777-8888", true},
        {"03-1234-5678内線12", "03-1234-5678", "", true},
        {"〒100-0001東京都", "", "100-0001", true},
        {"１００－０００１東京都", "", "１００－０００１", true},
        {"100-0001\t東京都", "100-0001", "100-0001", true},
        {"(03)1234-5678内線", "(03)1234-5678", "", true},
        {"03(1234)5678", "03(1234)5678", "", false},
        {"2024-", "2024", "2024-", true},
        // A date written year first is no number, whatever its form.
        {"2024-04-01", "", "", true},
        {"1999-12-31 (金)", "", "", true},
        {"2024(令和6)年", "", "", true},
        {"2019（平成31年）", "", "", true},
        {"0120-123-456", "0120-123-456", "0120-123-456", false},
        {"2024-13-01", "2024-13-01", "2024-13-01", false},
        {"2024(代)", "2024", "2024", true},
        // Blanks may stand around a date's marks.
        {"2024 (R6)", "", "", true},
        {"2024　（令和６年）４月１日", "", "", true},
        {"2024 / 4 / 1", "", "", true},
        {"2024 (代)", "2024", "2024", true},
        {"2024-年", "", "", true},
    };
    for (const Lead &l : leads) {
        SCOPED_TRACE(l.text);
        bool rest = false;
        EXPECT_EQ(platform::intake::leadingPhone(u(l.text), &rest), u(l.phone));
        if (QString(u(l.phone)) == u(l.postal)) {
            EXPECT_EQ(rest, l.rest);
        }
        EXPECT_EQ(platform::intake::leadingPostal(u(l.text)), u(l.postal));
    }
}

// Input methods and web pages give these characters where a data file holds the ones beside them: a
// text brought into an input whose text goes into a file holds the file's, in free text and in a
// value alike, so that it is stored, shown and printed as it is saved.
TEST(TextIntake, ACharacterTheFileWritesUnderAnotherCodeIsTheFilesOwn)
{
    struct Pair {
        const char *brought;
        const char *held;
        const char *bytes = nullptr;  // the file's bytes for a near twin
    } const pairs[] = {
        {"\u301C", "\uFF5E"}, {"\u2212", "\uFF0D"}, {"\u2014", "\u2015"}, {"\u2016", "\u2225"},
        {"\u00A2", "\uFFE0"}, {"\u00A3", "\uFFE1"}, {"\u00AC", "\uFFE2"}, {"\u00A6", "\uFFE4"},
        // Near twins of characters the file holds, as web pages and keyboards give them.
        {"\u2013", "-", "\x2D"}, {"\u2011", "-", "\x2D"}, {"\u2012", "-", "\x2D"}, {"\u00A0", " ", "\x20"},
        {"\u00A5", "\\", "\x5C"}, {"\u203E", "~", "\x7E"},
    };
    const Rule name12 = ruleOf(Kind::Text, {}, 12);
    const Rule label = ruleOf(Kind::Text, {}, 0, true);
    // A value input that takes every character but letters and kana.
    const Rule value = ruleOf(Kind::Value, [](QChar c) { return !c.isLetter(); }, 8);
    Rule elsewhere = name12;
    elsewhere.fileText = false;
    Rule everyCharacter = name12;
    everyCharacter.everyCodePage = true;
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.brought);
        const QString brought = u(p.brought), held = u(p.held);
        // What a file holds is the file's own, which the save takes as it is.
        EXPECT_EQ(platform::intake::fileFormOf(brought), held);
        EXPECT_FALSE(platform::cp932::canEncode(brought));
        EXPECT_TRUE(platform::cp932::canEncode(held));
        EXPECT_TRUE(platform::intake::entersFile(held));
        if (p.bytes) {
            // Saved and read back, the file's character is what it was.
            EXPECT_EQ(platform::cp932::encode(held), QByteArray(p.bytes));
            EXPECT_EQ(platform::cp932::decode(QByteArray(p.bytes)), held);
        }
        struct Into {
            const char *what;
            const Rule &rule;
            QString brought;
            QString inserted;
        } const intos[] = {
            {"free text", name12, u("営業9:00") + brought + u("17:00"), u("営業9:00") + held + u("17:00")},
            {"a label of lines", label, u("第1\r\n") + brought + u("号"), u("第1\n") + held + u("号")},
            {"a value", value, u("12") + brought + u("34"), u("12") + held + u("34")},
            {"text of no file", elsewhere, u("a") + brought + u("b"), u("a") + brought + u("b")},
            {"text of a file of every character", everyCharacter, u("a") + brought + u("b"), u("a") + held + u("b")},
        };
        for (const Into &i : intos) {
            SCOPED_TRACE(i.what);
            for (const bool wholeCell : {false, true}) {
                const platform::intake::Result r = platform::intake::bring(i.brought, i.rule, Target::whole(u("")), wholeCell);
                EXPECT_EQ(r.inserted, std::optional<QString>(i.inserted));
                EXPECT_FALSE(r.lost);
            }
        }
    }
    // A minus sign or a dash between digits is a phone number's or a postal code's hyphen.
    const Rule phone = ruleOf(Kind::Phone, phoneCharacter, 14);
    const Rule postal = ruleOf(Kind::Postal, [](QChar c) { return digit(c) || c == u'-'; }, 8);
    for (const char *dash : {"\u2212", "\u2014", "\uFF0D", "\u2013"}) {
        SCOPED_TRACE(dash);
        const QString d = u(dash);
        EXPECT_EQ(platform::intake::bring(u("03") + d + u("1234") + d + u("5678"), phone, Target::whole(u(""))).inserted,
                  std::optional<QString>(u("03-1234-5678")));
    }
    for (const char *dash : {"\u2212", "\uFF0D", "\u2013", "\u2011", "\u2012"}) {
        SCOPED_TRACE(dash);
        const QString d = u(dash);
        EXPECT_EQ(platform::intake::bring(u("100") + d + u("0001"), postal, Target::whole(u(""))).inserted,
                  std::optional<QString>(u("100-0001")));
        // A value that takes a hyphen in half width only reads the file's full-width one so.
        EXPECT_EQ(platform::intake::bring(u("1") + d + u("2"), postal, Target::whole(u(""))).inserted,
                  std::optional<QString>(u("1-2")));
    }
}

// Free text keeps its start up to a character it cannot hold (one no file holds, or a control
// character such as a copied cell's tab), with a beep: what follows is never joined to what stands
// before. A value holding one is refused whole. The input's own text brought back over all of it
// leaves it as it was, whatever it holds.
TEST(TextIntake, FreeTextEndsWhereACharacterCannotGoIn)
{
    const Rule name12 = ruleOf(Kind::Text, {}, 12);
    const Rule lines = ruleOf(Kind::Text, {}, 20, true);
    const Rule digits5 = ruleOf(Kind::Value, digit, 5);
    const Rule anyValue = ruleOf(Kind::Value, [](QChar c) { return !c.isLetter(); }, 5);
    // The inputs of a file that holds every character (the special-input sheet's).
    Rule everyCharacter = name12, everyCharacterValue = anyValue;
    everyCharacter.everyCodePage = everyCharacterValue.everyCodePage = true;
    const Case cases[] = {
        {"a character no file holds in the middle", name12, "", "営業𠮷時間", "営業", true},
        {"the euro sign before digits", name12, "", "€100", nullptr, true},
        {"a character read back as another", name12, "", "No\uF86F1", "No", true},
        {"a character read back as another in a value", anyValue, "13101", "1\uF86F2", nullptr, true},
        {"a tab inside free text", name12, "", "吉\tだ", "吉", true},
        {"a quoted cell holding a tab", name12, "", "\"丸の内\t1-1\"\r", "丸の内", true},
        {"the character 8 inside free text", name12, "", "a\bb", "a", true},
        {"the character 8 inside lines", lines, "", "一行目\b二行目", "一行目", true},
        {"another control character inside lines", lines, "", "ab\ncd\x01" "ef", "ab\ncd", true},
        {"a control character that ends the text", name12, "", "ab\x01", "ab", false},
        {"a control character first", name12, "", "\x01" "ab", nullptr, true},
        {"the input's own text over it, a tab in it", name12, "a\tb", "a\tb", "a\tb", false},
        {"the input's own text over it, the character 8 in it", name12, "a\bb", "a\bb", "a\bb", false},
        {"the input's own text over it, a control character in it", digits5, "1\x01" "2", "1\x01" "2", "1\x01" "2", false},
        {"a cell's own copy over it, a tab in it", name12, "a\tb", "\"a\tb\"\r", "a\tb", false},
        // A mark written apart from its letter (as a Mac writes file names) is one character with it.
        {"a voiced mark apart from its kana", name12, "", "カ\u3099ス", "ガス", false},
        {"a semi-voiced mark apart from its kana", name12, "", "ハ\u309Aン", "パン", false},
        {"marks apart from kana at the limit", ruleOf(Kind::Text, {}, 2), "", "カ\u3099ハ\u309Aン", "ガパ", true},
        {"an accent no file holds with its letter", name12, "", "Cafe\u0301 au lait", "Caf", true},
        {"two voiced marks on one kana", name12, "", "アカ\u3099\u3099", "ア", true},
        {"a variation selector after a kanji", name12, "", "葛\U000E0100飾", "葛", true},
        {"a cell's own copy over it, a line break in it", name12, "x\r\ny", "\"x\ny\"\r", "x\r\ny", false},
        {"a character no data file holds, into a file of every character", everyCharacter, "", "営業𠮷時間", "営業𠮷時間", false},
        {"an invisible character, into a file of every character", everyCharacter, "", "ab\u200Bcd", "ab", true},
        {"an invisible character first, into a file of every character", everyCharacter, "", "\u200Eab", "ab", true},
        {"a tab, into a file of every character", everyCharacter, "", "ab\tcd", "ab", true},
        {"an invisible character inside a value of such a file", everyCharacterValue, "13101", "1\u200B2", nullptr, true},
        {"a character no data file holds inside a value of such a file", everyCharacterValue, "", "1€2", "1€2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool wholeCell : {false, true}) {
            const platform::intake::Result r = platform::intake::bring(u(c.brought), c.rule, Target::whole(u(c.before)), wholeCell);
            // A copied cell is read whole only by a paste at rest.
            if (wholeCell && QString(u(c.brought)).startsWith(u'"'))
                continue;
            expectKept(r, c);
        }
    }
    EXPECT_FALSE(platform::intake::entersFile(char32_t(0xF86F)));
    EXPECT_TRUE(platform::intake::entersFile(char32_t(0x2116)));
}

// A letter with more combining marks than any text carries is no text, in an input of any file or of
// none: free text ends before it, with a beep, and a value holding one is refused. Putting such a run
// in order would cost the square of its length; one of as many marks as a text carries goes in
// where its file holds them.
TEST(TextIntake, ALetterWithMoreMarksThanAnyTextEndsFreeTextThere)
{
    // A letter and marks of two classes by turns, which putting in order would move one by one.
    const auto marked = [](QChar letter, int marks) {
        QString text(letter);
        for (int i = 0; i < marks; ++i)
            text += QChar(i % 2 ? 0x0316 : 0x0301);
        return text;
    };
    const int most = platform::intake::MostMarks;
    const Rule name = ruleOf(Kind::Text, {}, 100);
    Rule everyCharacter = name, noFile = name;
    everyCharacter.everyCodePage = true;
    noFile.fileText = false;
    Rule lines = ruleOf(Kind::Text, {}, 0, true);
    lines.everyCodePage = true;
    Rule value = ruleOf(Kind::Value, [](QChar c) { return !c.isLetter(); }, 0);
    value.everyCodePage = true;
    const Rule phone = ruleOf(Kind::Phone, phoneCharacter, 0);
    const struct {
        const char *what;
        const Rule &rule;
        QString brought;
        std::optional<QString> inserted;
        bool lost;
    } cases[] = {
        {"as many as text carries, into a file of every character", everyCharacter, u("ab") + marked(u'c', most) + u("d"),
         u("ab") + marked(u'c', most) + u("d"), false},
        {"as many, into no file", noFile, u("ab") + marked(u'c', most), u("ab") + marked(u'c', most), false},
        {"one too many, into a data file", name, u("ab") + marked(u'c', most + 1) + u("d"), u("ab"), true},
        {"one too many, into a file of every character", everyCharacter, u("ab") + marked(u'c', most + 1) + u("d"),
         u("ab"), true},
        {"one too many, into no file", noFile, u("ab") + marked(u'c', most + 1) + u("d"), u("ab"), true},
        {"a long run, into a data file", name, u("ab") + marked(u'c', 32000), u("ab"), true},
        {"a long run, into a file of every character", everyCharacter, u("ab") + marked(u'c', 32000), u("ab"), true},
        {"a long run first", everyCharacter, marked(u'c', 32000) + u("ab"), std::nullopt, true},
        {"a long run alone on a line", lines, u("ab\n") + marked(u'c', 32000).mid(1) + u("\ncd"), u("ab\n"), true},
        {"a value with as many", value, u("12") + marked(u'3', most), u("12") + marked(u'3', most), false},
        {"a value with one too many", value, u("12") + marked(u'3', most + 1), std::nullopt, true},
        {"a phone number before a long run", phone, u("03-1234-5678 ") + marked(u'x', 32000), std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool wholeCell : {false, true}) {
            const platform::intake::Result r = platform::intake::bring(c.brought, c.rule, Target::whole(u("")), wholeCell);
            EXPECT_EQ(r.inserted, c.inserted);
            EXPECT_EQ(r.lost, c.lost);
        }
    }
    EXPECT_EQ(platform::intake::letterWithTooManyMarks(u("ab") + marked(u'c', most)), -1);
    EXPECT_EQ(platform::intake::letterWithTooManyMarks(u("ab") + marked(u'c', most + 1)), 2);
    EXPECT_EQ(platform::intake::letterWithTooManyMarks(marked(u'c', most + 1).mid(1)), 0);
}

// No character a data file holds is written with more marks apart than FileCharacterMarks: a letter
// with more is none of them, and is never put in order to find one.
TEST(TextIntake, NoCharacterOfAFileIsWrittenWithMoreMarksApartThanItsMost)
{
    for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
        if (QChar::isSurrogate(code) || QChar::category(code) == QChar::Other_NotAssigned)
            continue;
        const QString apart = QString(QChar(char16_t(code))).normalized(QString::NormalizationForm_D);
        const qsizetype marks = std::count_if(apart.begin(), apart.end(), [](QChar c) { return c.isMark(); });
        if (marks > platform::intake::FileCharacterMarks) {
            EXPECT_FALSE(platform::intake::entersFile(code)) << std::hex << quint32(code);
        }
    }
}
