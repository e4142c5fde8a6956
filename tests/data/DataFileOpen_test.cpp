#include "data/DataFileOpen.h"
#include "data/DataFileSamples.h"
#include "data/mdlDataFileIOBasic.h"
#include "data/mdlInitialize.h"
#include "platform/WidthConv.h"
#include "shell/MdlRegistory.h"
#include "shell/basGetSpecialFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace mdlDataFileIOBasic;
using samples::Edition;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

DataFileVersion versionOf(Edition e)
{
    const DataFileVersion versions[] = {dfv98, dfv40, dfv41, dfv50, dfv80, dfv81, dfv90, dfv91, dfv92};
    return versions[int(e)];
}

// Records of an earlier document, different from every default.
RecordSet earlierDocument()
{
    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gKihonData.CorpName[0] = u("前の会社");
    for (QString &other : set.gKihonOtherData.Other)
        other = u("前の会社のその他");
    set.gMeiboList = QList<MeiboRecord>(1);
    set.gMeiboList[0].Name[0] = u("前の職員");
    mdlDataFileIOBasic::ResetMeiboOrder(set);
    return set;
}

class DataFileOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::TestEnvironment::freshFolder() + u'/';
        gRecordSet = earlierDocument();
        gDataFileIsOldFormat = false;
    }
    void TearDown() override { mdlInitialize::InitAllData(); }
    QString folder;
};

}  // namespace

TEST_F(DataFileOpenTest, EveryEditionReadsIntoNewDocumentRecords)
{
    for (Edition e : samples::AllEditions) {
        SCOPED_TRACE(samples::EditionName(e));
        gRecordSet = earlierDocument();
        const QString path = folder + QString::fromLatin1(samples::EditionName(e)) + u(".qns");
        ASSERT_TRUE(samples::WriteFile(path, samples::SampleFile(e, {u("新しい会社"), u("ｶﾅ"), u("1"), u("")})));
        const DataFileResult r = DataFileOpen::ReadDataFile(path, versionOf(e));
        ASSERT_TRUE(r.ok()) << r.text().toStdString();
        EXPECT_NE(gKihonData.CorpName[0], u("前の会社"));
        EXPECT_EQ(gDataFileIsOldFormat, e <= Edition::V81);
        const int majors[] = {1, 4, 4, 5, 8, 8, 9, 9, 9};
        EXPECT_EQ(gDataFileHeader.FormatMajor, majors[int(e)]);
        if (e < Edition::V91) {
            // No block of other items in these formats: they are the new document's, not the
            // earlier company's.
            RecordSet fresh;
            mdlInitialize::InitAllData(fresh);
            EXPECT_EQ(gKihonOtherData, fresh.gKihonOtherData);
        }
        ASSERT_FALSE(gMeiboList.isEmpty());
        EXPECT_NE(gMeiboList[0].Name[0], u("前の職員"));
    }
}

TEST_F(DataFileOpenTest, StaffReadingsComeInFullWidth)
{
    const QString path = folder + u("kana.qns");
    QByteArray bytes = samples::SampleFile(Edition::V92);
    bytes = samples::ReplaceText(bytes, u("Meibo0・Name[0]"), u("山田"));
    bytes = samples::ReplaceText(bytes, u("Meibo0・Name[2]"), u("ﾔﾏﾀﾞ"));
    bytes = samples::ReplaceText(bytes, u("Meibo0・Name[3]"), u("ﾀﾛｳ 1"));
    ASSERT_TRUE(samples::WriteFile(path, bytes));
    ASSERT_TRUE(DataFileOpen::ReadDataFile(path, dfv92).ok());
    EXPECT_EQ(gMeiboList[0].Name[0], u("山田"));
    EXPECT_EQ(gMeiboList[0].Name[2], u("ヤマダ"));
    EXPECT_EQ(gMeiboList[0].Name[3], u("タロウ　１"));
}

// A file that cannot be read whole leaves every record, the header and the flags as they were.
TEST_F(DataFileOpenTest, AFailedReadChangesNothing)
{
    const QByteArray whole = samples::SampleFile(Edition::V92);
    const QString truncated = folder + u("truncated.qns");
    ASSERT_TRUE(samples::WriteFile(truncated, whole.left(whole.size() * 2 / 3)));
    gDataFileIsOldFormat = true;
    gDataFileHeader.FormatMajor = 5;
    const RecordSet before = gRecordSet;

    const DataFileResult r = DataFileOpen::ReadDataFile(truncated, dfv92);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.text().contains(u("破損"))) << r.text().toStdString();
    EXPECT_TRUE(gRecordSet == before);
    EXPECT_TRUE(gDataFileIsOldFormat);
    EXPECT_EQ(gDataFileHeader.FormatMajor, 5);

    EXPECT_FALSE(DataFileOpen::ReadDataFile(folder + u("missing.qns"), dfv92).ok());
    EXPECT_TRUE(gRecordSet == before);
}

TEST_F(DataFileOpenTest, NewFileNamesAreFreeNamesInTheDataFolder)
{
    const QString saved = gAppOptions.DataPath;
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, folder + u("documents"));
    gAppOptions.DataPath = folder;
    EXPECT_EQ(GetNewFileName(), folder + u("書類1.qns"));
    ASSERT_TRUE(samples::WriteFile(folder + u("書類1.qns"), "x"));
    ASSERT_TRUE(samples::WriteFile(folder + u("書類2.qns"), "x"));
    EXPECT_EQ(GetNewFileName(), folder + u("書類3.qns"));
    // A data folder that is not there: the folder the settings use by default.
    gAppOptions.DataPath = u("C:\\Program Files\\Talvor2002\\");
    EXPECT_EQ(GetNewFileName(), folder + u("documents/Talvorデータ/書類1.qns"));
    gAppOptions.DataPath = saved;
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, QString());
}
