#include "data/RecordStep.h"
#include "data/mdlDataFileIOBasic.h"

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
// a list whose length changed since unannounced, or a record it changed that was taken out, is no
// longer what it left: nothing is taken back.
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
        {"its office taken out", [] {
             gEigyoList.removeAt(1);
             RecordStep::Moved(gRecordSet, &RecordSet::gEigyoList, RecordMoves::Removed(2, 1, 1));
         }},
        {"told of moves of another length than the list had", [] {
             gEigyoList.append(EigyoData());
             RecordStep::Moved(gRecordSet, &RecordSet::gEigyoList, RecordMoves::Inserted(3, 0, 1));
         }},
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

// Staff A to E, each with its certificate number but B and D, in list order.
void fiveStaff()
{
    gMeiboList = QList<MeiboRecord>(5);
    gMeiboOrder.clear();
    const char *numbers[] = {"01036031", "", "01036035", "", "01036039"};
    for (int i = 0; i < 5; ++i) {
        gMeiboList[i].Name[0] = QString(QChar(u'A' + i));
        gMeiboList[i].SikakuNo = QString::fromLatin1(numbers[i]);
        gMeiboOrder.append(i);
    }
    gMeiboCount = 5;
}

// Every member's name with its certificate number, in list order.
QStringList staffNumbers()
{
    QStringList out;
    for (const MeiboRecord &m : gMeiboList)
        out << m.Name[0] + u'=' + m.SikakuNo;
    return out;
}

// Every office's name, in list order.
QStringList officeNames()
{
    QStringList out;
    for (const EigyoData &e : gEigyoList)
        out << e.Name;
    return out;
}

// A step finds the records it changed wherever they went since: a save that puts the staff in display
// order, offices put in or taken out before them. Taken back, each record it changed gets what it held
// and no other record is written into; the records keep their new places.
TEST_F(RecordStepTest, ATakenBackStepWritesOnlyIntoTheRecordsItChangedWhereverTheyMoved)
{
    const auto offices = [](std::initializer_list<const char *> names) {
        gEigyoList.clear();
        for (const char *name : names) {
            gEigyoList.append(EigyoData());
            gEigyoList.last().Name = QString::fromUtf8(name);
        }
    };
    struct Case {
        const char *what;
        std::function<void()> seed;
        std::function<void()> change;
        std::function<void()> move;
        std::function<QStringList()> records;
        QStringList taken;  // the records after the step was taken back
    };
    const std::vector<Case> cases = {
        // C's place in the list goes to D, whose number is as empty as C's after the change.
        {"staff sorted, then saved in display order", fiveStaff, [] { gMeiboList[2].SikakuNo.clear(); },
         [] {
             gMeiboOrder = {4, 2, 3, 1, 0};
             mdlDataFileIOBasic::ApplyMeiboOrder();
         },
         staffNumbers, {"E=01036039", "C=01036035", "D=", "B=", "A=01036031"}},
        {"a member put in before, then saved in display order", fiveStaff, [] { gMeiboList[2].SikakuNo.clear(); },
         [] {
             gMeiboList.append(MeiboRecord());
             gMeiboOrder.insert(1, 5);
             gMeiboCount = 6;
             RecordStep::Moved(gRecordSet, &RecordSet::gMeiboList, RecordMoves::Resized(5, 6));
             mdlDataFileIOBasic::ApplyMeiboOrder();
         },
         staffNumbers, {"A=01036031", "=", "B=", "C=01036035", "D=", "E=01036039"}},
        {"offices put in before", [&] { offices({"本店", "大阪", "福岡"}); }, [] { gEigyoList[2].Name.clear(); },
         [] {
             gEigyoList.insert(1, 2, EigyoData());
             RecordStep::Moved(gRecordSet, &RecordSet::gEigyoList, RecordMoves::Inserted(3, 1, 2));
         },
         officeNames, {"本店", "", "", "大阪", "福岡"}},
        {"an office taken out before", [&] { offices({"本店", "大阪", "福岡"}); }, [] { gEigyoList[2].Name.clear(); },
         [] {
             gEigyoList.removeAt(0);
             RecordStep::Moved(gRecordSet, &RecordSet::gEigyoList, RecordMoves::Removed(3, 0, 1));
         },
         officeNames, {"大阪", "福岡"}},
        {"records of another set moved", [&] { offices({"本店", "大阪", ""}); }, [] { gEigyoList[1].Name.clear(); },
         [] {
             RecordSet other = gRecordSet;
             other.gEigyoList.removeAt(0);
             RecordStep::Moved(other, &RecordSet::gEigyoList, RecordMoves::Removed(3, 0, 1));
         },
         officeNames, {"本店", "大阪", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.seed();
        RecordStep step;
        c.change();
        ASSERT_TRUE(step.finish());
        c.move();
        EXPECT_TRUE(step.holds());
        EXPECT_TRUE(step.takeBack());
        EXPECT_EQ(c.records(), c.taken);
    }
}

}  // namespace
