#include "data/RecordStep.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

class RecordStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_kept = gRecordSet;
        gRecordSet = RecordSet();
        gEigyoList = {EigyoData(), EigyoData()};
        gEigyoList[1].Zip = {QStringLiteral("848"), QStringLiteral("6095")};
        gSikakuSyokuinData.Cell1[0].Count = 36.5F;
        gSikakuSyokuinData.GrandTotal = 36.5F;
        gKihonData.CorpName[0] = QStringLiteral("山田建設");
    }
    void TearDown() override { gRecordSet = m_kept; }

    // A change of a count and its total, and of one part of a postal code.
    static void changeSome()
    {
        gSikakuSyokuinData.Cell1[0].Count = 40;
        gSikakuSyokuinData.GrandTotal = 40;
        gEigyoList[1].Zip.Ue = QStringLiteral("100");
    }

private:
    RecordSet m_kept;
};

// What a change wrote is taken back field by field: every field it changed gets what it held before,
// every other one keeps what it holds now, whatever was written there since. Put forward again, the
// fields it changed get what it left, and the other edit still stays.
TEST_F(RecordStepTest, TakesBackTheFieldsTheChangeChangedAndNothingElse)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        std::function<void()> since;  // another edit after the change, of other fields
        std::function<bool()> sinceKept;
    };
    const std::vector<Case> cases = {
        {"a rounded count and its total", [] {
             gSikakuSyokuinData.Cell1[0].Count = 40;
             gSikakuSyokuinData.GrandTotal = 40;
         },
         [] { gKihonData.CorpName[0] = QStringLiteral("山田工業"); },
         [] { return gKihonData.CorpName[0] == QStringLiteral("山田工業"); }},
        {"both parts of a postal code in a list", [] {
             gEigyoList[1].Zip = {QStringLiteral("100"), QStringLiteral("0001")};
         },
         [] { gEigyoList[0].Name = QStringLiteral("本店"); },
         [] { return gEigyoList[0].Name == QStringLiteral("本店"); }},
        {"a field of another record of the same list", [] { gEigyoList[1].Zip.Ue = QStringLiteral("100"); },
         [] { gEigyoList[1].Zip.Sita = QStringLiteral("0002"); },
         [] { return gEigyoList[1].Zip.Sita == QStringLiteral("0002"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const RecordSet before = gRecordSet;
        RecordStep step;
        c.change();
        ASSERT_TRUE(step.finish());
        c.since();
        const RecordSet done = gRecordSet;
        EXPECT_TRUE(step.holds());
        EXPECT_FALSE(step.heldBack());
        EXPECT_FALSE(step.putForward());
        EXPECT_TRUE(gRecordSet == done);
        ASSERT_TRUE(step.takeBack());
        EXPECT_TRUE(c.sinceKept());
        EXPECT_FALSE(step.holds());
        EXPECT_TRUE(step.heldBack());
        ASSERT_TRUE(step.putForward());
        EXPECT_TRUE(gRecordSet == done);
        ASSERT_TRUE(step.takeBack());
        c.since();
        // Undoing the other edit as well gives the records as they were.
        RecordSet now = gRecordSet;
        gRecordSet = before;
        c.since();
        EXPECT_TRUE(gRecordSet == now);
    }
}

// A change that wrote what the fields held is none; a field it changed that was changed again since,
// or a list whose length changed since, is no longer what it left: nothing is taken back.
TEST_F(RecordStepTest, NoChangeAndAChangeOverwrittenSinceAreNotTakenBack)
{
    {
        RecordStep step;
        gSikakuSyokuinData.Cell1[0].Count = 36.5F;
        gEigyoList[1].Zip.Ue = QStringLiteral("848");
        EXPECT_FALSE(step.finish());
    }
    const std::vector<std::pair<const char *, std::function<void()>>> overwritten = {
        {"the same field", [] { gSikakuSyokuinData.Cell1[0].Count = 41; }},
        {"the total it wrote", [] { gSikakuSyokuinData.GrandTotal = 77; }},
        {"an office added", [] { gEigyoList.append(EigyoData()); }},
    };
    for (const auto &[what, since] : overwritten) {
        SCOPED_TRACE(what);
        SetUp();
        RecordStep step;
        changeSome();
        ASSERT_TRUE(step.finish());
        since();
        const RecordSet now = gRecordSet;
        EXPECT_FALSE(step.holds());
        EXPECT_FALSE(step.takeBack());
        EXPECT_TRUE(gRecordSet == now);
    }
}

// A change taken back is put forward again only while the fields it changed hold what taking it back
// left: one written since, or a list whose length changed since, stops it, and nothing is written.
// An edit of fields it did not change leaves it offered.
TEST_F(RecordStepTest, AChangeTakenBackIsPutForwardOnlyWhileItsFieldsHoldWhatItGaveBack)
{
    struct Case {
        const char *what;
        std::function<void()> since;
        bool putForward;
    };
    const std::vector<Case> cases = {
        {"the same field", [] { gSikakuSyokuinData.Cell1[0].Count = 41; }, false},
        {"the total it wrote", [] { gSikakuSyokuinData.GrandTotal = 77; }, false},
        {"the postal code it wrote", [] { gEigyoList[1].Zip.Ue = QStringLiteral("530"); }, false},
        {"an office added", [] { gEigyoList.append(EigyoData()); }, false},
        {"a field it did not change", [] { gKihonData.CorpName[0] = QStringLiteral("山田工業"); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        RecordStep step;
        changeSome();
        ASSERT_TRUE(step.finish());
        const RecordSet done = gRecordSet;
        ASSERT_TRUE(step.takeBack());
        c.since();
        const RecordSet now = gRecordSet;
        EXPECT_EQ(step.heldBack(), c.putForward);
        EXPECT_EQ(step.putForward(), c.putForward);
        if (!c.putForward) {
            EXPECT_TRUE(gRecordSet == now);
            continue;
        }
        EXPECT_EQ(gSikakuSyokuinData.Cell1[0].Count, 40.0F);
        EXPECT_EQ(gSikakuSyokuinData.GrandTotal, 40.0F);
        EXPECT_EQ(gEigyoList[1].Zip.Ue, QStringLiteral("100"));
        EXPECT_EQ(gKihonData.CorpName[0], QStringLiteral("山田工業"));
        EXPECT_TRUE(step.holds());
    }
}

// A value that is no number (a damaged file's) is itself: it stops no step and no step changes it.
TEST_F(RecordStepTest, AValueThatIsNoNumberIsNoChange)
{
    gJVData.HeikinKanko = std::numeric_limits<double>::quiet_NaN();
    RecordStep step;
    EXPECT_FALSE(step.finish());
    RecordStep other;
    gSikakuSyokuinData.Cell1[0].Count = 40;
    ASSERT_TRUE(other.finish());
    ASSERT_TRUE(other.takeBack());
    EXPECT_EQ(gSikakuSyokuinData.Cell1[0].Count, 36.5F);
    EXPECT_TRUE(std::isnan(gJVData.HeikinKanko));
}

}  // namespace
