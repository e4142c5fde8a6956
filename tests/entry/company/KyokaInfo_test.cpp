/*
 * Tests KyokaInfo, the rules behind the construction permit inputs. These are the permit label
 * chosen from a code, how the year, number and code boxes treat text when focus leaves them, the
 * kind and date cells of each work type, and the round trip between a RecordSet and Values.
 * AddresseeChoiceTest writes the head-names file through names() and removes it after each test.
 * That way ChooseAddressee and GetMinisterHeadName read only the names a test gave them, or the
 * seeded file.
 */
#include "data/RecordSet.h"
#include "entry/company/KyokaInfo.h"
#include "entry/company/mdlMinister.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

struct TextCase {
    const char *input;
    const char *expected;
};

class AddresseeChoiceTest : public ::testing::Test {
protected:
    // Removing the file after each test keeps written or seeded names out of the next test.
    void TearDown() override { QFile::remove(mdlMinister::NamesFilePath()); }

    // Overwrites the whole file. A failed open ends only this helper, and the calling test carries
    // on.
    static void names(const QByteArray &bytes)
    {
        QFile file(mdlMinister::NamesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

}  // namespace

TEST(KyokaInfo, PermitLabelFollowsTheCode)
{
    // "0" and "00" give the minister's label and 1 to 47 give a prefecture's. "52" and "64" also
    // give 北海道許可, while 48, 50, 65, -1 and the empty code fall back to the bare 許可.
    const TextCase cases[] = {
        {"", "許可"},       {"0", "国土交通大臣許可"}, {"00", "国土交通大臣許可"}, {"13", "東京都許可"},
        {"1", "北海道許可"}, {"47", "沖縄県許可"},       {"52", "北海道許可"},       {"64", "北海道許可"},
        {"48", "許可"},     {"50", "許可"},           {"65", "許可"},             {"-1", "許可"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(KyokaInfo::PermitLabel(u(c.input)), u(c.expected)) << c.input;
    // When the dialog opens, a code that is no number reads as 0.
    EXPECT_EQ(KyokaInfo::ShownPermitLabel(u("ab")), u("国土交通大臣許可"));
    EXPECT_EQ(KyokaInfo::ShownPermitLabel(u("")), u("許可"));
}

// nullptr for a text the rule refuses (the input then keeps what it held).
std::optional<QString> taken(const char *text)
{
    return text ? std::optional<QString>(u(text)) : std::nullopt;
}

TEST(KyokaInfo, PermitInputsWhenTheFocusLeaves)
{
    // The year is padded to two digits, and a full-width "１" reads as 1.
    const TextCase years[] = {{"7", "07"}, {"", ""}, {"x", nullptr}, {"12", "12"}, {"１", "01"}};
    for (const TextCase &c : years)
        EXPECT_EQ(KyokaInfo::YearLeft(u(c.input)), taken(c.expected)) << c.input;
    // Numbers are padded to six digits; longer ones are kept whole, and any letter refuses them.
    const TextCase numbers[] = {{"12a", nullptr}, {"123", "000123"}, {"1234567", "1234567"}, {"", ""}};
    for (const TextCase &c : numbers)
        EXPECT_EQ(KyokaInfo::NumberLeft(u(c.input)), taken(c.expected)) << c.input;
    // Tabs and line breaks are dropped from typed text, which joins the digits around them.
    EXPECT_EQ(KyokaInfo::NumberTyped(u("12\t3\r\n4")), u("1234"));

    // An accepted code comes back padded, with the label that goes with it.
    KyokaInfo::CodeInput code = KyokaInfo::CodeLeft(u("5"));
    EXPECT_EQ(code.text, u("05"));
    EXPECT_EQ(code.label, u("秋田県許可"));
    code = KyokaInfo::CodeLeft(u("ab"));
    EXPECT_EQ(code.text, std::nullopt);  // refused: the code and its label stay as they were
    code = KyokaInfo::CodeLeft(QString());
    EXPECT_EQ(code.text, QString());
    EXPECT_EQ(code.label, u("許可"));
}

TEST(KyokaInfo, KindAndDateCells)
{
    // 0 clears the kind; another first character is refused, so the cell keeps its kind.
    const TextCase kinds[] = {{"1", "1 一般"}, {"2", "2 特定"}, {"0", ""},           {"3", nullptr},
                              {"4", nullptr},  {"", ""},       {"2 特定", "2 特定"}, {"a", nullptr}};
    for (const TextCase &c : kinds)
        EXPECT_EQ(KyokaInfo::KindCellText(u(c.input)), taken(c.expected)) << c.input;
    // Only a leading 1 or 2 is a kind; an empty cell, "0" and "5" all read as 0.
    const struct {
        const char *cell;
        int kind;
    } stored[] = {{"1 一般", 1}, {"2 特定", 2}, {"", 0}, {"0", 0}, {"5", 0}};
    for (const auto &c : stored)
        EXPECT_EQ(KyokaInfo::KindOfCell(u(c.cell)), c.kind) << c.cell;
    EXPECT_EQ(KyokaInfo::DateCellText(u("H16/4/1")), u("平成16年04月01日"));
    EXPECT_EQ(KyokaInfo::DateCellText(u("abc")), std::nullopt);
    EXPECT_EQ(KyokaInfo::DateCellText(QString()), QString());

    // One row head has two characters ("しゅ") while the others have one.
    EXPECT_EQ(KyokaInfo::RowHead(0, 1), u("土"));
    EXPECT_EQ(KyokaInfo::RowHead(0, 13), u("舗"));
    EXPECT_EQ(KyokaInfo::RowHead(0, 14), u("しゅ"));
    EXPECT_EQ(KyokaInfo::RowHead(1, 1), u("板"));
    EXPECT_EQ(KyokaInfo::RowHead(1, 14), u("清"));
    EXPECT_EQ(KyokaInfo::WorkTypeOf(1, 1), 14);
}

TEST(KyokaInfo, StoreWritesTheSevenFieldsAndWorkTypesZeroToTwentySeven)
{
    RecordSet set;
    // Fields that ToRecords must leave alone are preset, so the assertions can see that they are
    // kept.
    set.gKihonData.Other[6] = u("05");
    set.gKihonData.KyokaDate = u("keep");
    // All 31 kind and date slots get 5 and an unpadded date, so the end of the test can tell which
    // slots ToRecords writes. Slots 0 to 27 are written and 28 to 30 keep these values.
    for (int i = 0; i < 31; ++i) {
        set.gKyokaGyoshuData.Kind[size_t(i)] = 5;
        set.gKyokaGyoshuData.Date[size_t(i)] = u("平成1年1月8日");
    }
    KyokaInfo::Values v = KyokaInfo::FromRecords(set);
    // Reading pads the stored date, while a stored kind of 5 shows as an empty cell.
    EXPECT_EQ(v.kindCells[0], QString());  // a stored 5 is no kind
    EXPECT_EQ(v.dateCells[0], u("平成01年01月08日"));
    v.addressee = u("東京都知事");
    v.headName = u("東京太郎");
    v.code = u("13");
    v.year = u("07");
    // With ippan set, the two KyokaKind flags become 1 and 0.
    v.ippan = true;
    v.number = u("000123");
    v.kindCells[3] = u("2 特定");
    // A date cell that is no date is stored as an empty string.
    v.dateCells[3] = u("not a date");
    KyokaInfo::ToRecords(v, set);

    const KihonData &k = set.gKihonData;
    EXPECT_EQ(k.ApfPlace, u("東京都知事"));
    EXPECT_EQ(k.ApfHead, u("東京太郎"));
    EXPECT_EQ(k.KyokaNo[0], u("13"));
    EXPECT_EQ(k.KyokaNo[1], u("07"));
    EXPECT_EQ(k.KyokaKind[0], 1);
    EXPECT_EQ(k.KyokaKind[1], 0);
    EXPECT_EQ(k.KyokaBango, u("000123"));
    EXPECT_EQ(k.Other[6], u("05"));
    EXPECT_EQ(k.KyokaDate, u("keep"));
    EXPECT_EQ(set.gKyokaGyoshuData.Kind[0], 0);
    EXPECT_EQ(set.gKyokaGyoshuData.Kind[3], 2);
    EXPECT_EQ(set.gKyokaGyoshuData.Date[3], QString());
    for (int i = 28; i < 31; ++i) {
        EXPECT_EQ(set.gKyokaGyoshuData.Kind[size_t(i)], 5) << i;
        EXPECT_EQ(set.gKyokaGyoshuData.Date[size_t(i)], u("平成1年1月8日")) << i;
    }
}

TEST_F(AddresseeChoiceTest, TableNamesFillEmptyInputsWithoutAsking)
{
    // Each line is a number, a bar and a name. The first choice below shows entry 23 supplying the
    // name for 東京都知事, which goes with code 13.
    names("23|東京花子\n3|関東一郎\n");
    KyokaInfo::AddresseeChoice c = KyokaInfo::ChooseAddressee(u("東京都知事"), {}, {});
    EXPECT_TRUE(c.known);
    EXPECT_FALSE(c.ask);
    EXPECT_TRUE(c.setName && c.setCode);
    EXPECT_EQ(c.name, u("東京花子"));
    EXPECT_EQ(c.code, u("13"));
    EXPECT_EQ(c.label, u("東京都許可"));

    // This addressee gives code "00" and the minister's label.
    c = KyokaInfo::ChooseAddressee(u("関東地方整備局長"), {}, {});
    EXPECT_EQ(c.code, u("00"));
    EXPECT_EQ(c.label, u("国土交通大臣許可"));

    // Both already as the table has them: nothing to write, nothing to ask.
    c = KyokaInfo::ChooseAddressee(u("東京都知事"), u("東京花子"), u("13"));
    // The label is filled in even when nothing is set or asked.
    EXPECT_FALSE(c.ask || c.setName || c.setCode);
    EXPECT_EQ(c.label, u("東京都許可"));

    // Another addressee over typed values asks first.
    c = KyokaInfo::ChooseAddressee(u("関東地方整備局長"), u("東京花子"), u("13"));
    EXPECT_TRUE(c.ask);
    EXPECT_EQ(c.label, u("国土交通大臣許可"));

    // A title the table does not hold changes nothing.
    c = KyokaInfo::ChooseAddressee(u("どこかの知事"), u("x"), u("99"));
    // An unknown title leaves known false, so a caller has nothing to apply.
    EXPECT_FALSE(c.known);
}

TEST_F(AddresseeChoiceTest, NamesFilesReadTheSameWhateverTheirLineEndings)
{
    // The header line always ends in CRLF; only the endings after the two entries vary between
    // rounds.
    for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(lineEnd);
        names(QByteArray("# heads\r\n23|東京花子") + lineEnd + "3|関東一郎" + lineEnd);
        EXPECT_EQ(mdlMinister::GetMinisterHeadName(23), u("東京花子"));
        EXPECT_EQ(mdlMinister::GetMinisterHeadName(3), u("関東一郎"));
    }
}

TEST_F(AddresseeChoiceTest, AnEmptyTableNameNeverBlanksATypedOne)
{
    // Removes the test's file first, so the seeded file is the one read.
    QFile::remove(mdlMinister::NamesFilePath());
    platform::programFolder::seed();  // the shipped file, every name empty
    KyokaInfo::AddresseeChoice c = KyokaInfo::ChooseAddressee(u("東京都知事"), u("自分で入力"), {});
    EXPECT_TRUE(c.known);
    EXPECT_TRUE(c.setCode);
    EXPECT_FALSE(c.setName);
    EXPECT_FALSE(c.ask);  // only the empty code changes
    EXPECT_EQ(c.code, u("13"));
    EXPECT_EQ(c.label, u("東京都許可"));

    // A typed code that differs from the table's 13 makes the choice ask. The empty table name
    // still never replaces the typed name.
    c = KyokaInfo::ChooseAddressee(u("東京都知事"), u("自分で入力"), u("01"));
    EXPECT_TRUE(c.ask);
    EXPECT_FALSE(c.setName);
}
