// Opening a file again after the user saved at the changed-data or changed-layout question: the save
// may have rewritten that very file in another format, so it must be read as what it is after the
// save, never with the reader its format called for before.

#include "data/DataFileOpen.h"
#include "data/DataFileSamples.h"
#include "data/FileCommandsFixture.h"
#include "layout/LayoutFixtures.h"
#include "layout/mdlDesign2005FileIO.h"

using namespace filetest;
using layoutfixtures::Ver;
using samples::Edition;

namespace {

enum class Save { Overwrite, SaveAsNewest, SaveAs2002, SaveAs2000 };
enum class Route { Path, Recent };

const char *saveName(Save s)
{
    switch (s) {
    case Save::Overwrite:
        return "save";
    case Save::SaveAsNewest:
        return "save-as 2007";
    case Save::SaveAs2002:
        return "save-as 2002";
    case Save::SaveAs2000:
        return "save-as 2000";
    }
    return "?";
}

class ReopenAfterSaveTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        gAppOptions.SaveDlg = gAppOptions.SaveDlgStyle = false;
        gAppOptions.OpenDlg = gAppOptions.OpenDlgStyle = false;
        gAppOptions.SaveMessage = false;
        MdlRegistory::Write(SettingValues::TipsStyleFile, u("1"));
        gAppOptions.DefStyleFile = write(root + u("default.stn"), layoutfixtures::fixture(Ver::V81));
    }

    static QString write(const QString &path, const QByteArray &bytes)
    {
        EXPECT_TRUE(samples::WriteFile(path, bytes));
        return path;
    }

    // No message but the questions: a refusal or a read error would be a prompt of its own.
    void expectOnlyQuestions() const
    {
        for (const platform::PromptRequest &p : prompts.shown())
            EXPECT_TRUE(p.text.contains(u("変更されています")) || p.text.contains(u("上書き")))
                << p.text.toStdString();
        EXPECT_EQ(prompts.pendingAnswers(), 0);
    }
};

// The layout set as the bytes the writer makes of it, to compare two sets whole.
QByteArray bytesOf(const CDesignSheets &sheets)
{
    QByteArray bytes;
    EXPECT_TRUE(bool(mdlDesign2005FileIO::writeDesignFile(sheets, bytes)));
    return bytes;
}

}  // namespace

// A data file of every older format, opened again (by path or from the recent list) after the
// question was answered はい: overwriting the opened file writes the newest format; a document never
// saved goes through save-as, which may write the newest, the 2002 or the 2000 format over the file
// being opened. The document then holds what a fresh open of the file gives, nothing is reported
// damaged, and an overwrite asks about the old format only when the file now is one.
TEST_F(ReopenAfterSaveTest, DataFileIsReadInTheFormatTheSaveWrote)
{
    using namespace mdlDataFileIOBasic;
    const struct {
        Save save;
        DataFileVersion written;
    } saves[] = {
        {Save::Overwrite, dfv92},
        {Save::SaveAsNewest, dfv92},
        {Save::SaveAs2002, dfv50},
        {Save::SaveAs2000, dfv40},
    };
    for (Edition e : samples::AllEditions) {
        if (e == Edition::V92)
            continue;
        for (const auto &s : saves) {
            for (Route route : {Route::Path, Route::Recent}) {
                SCOPED_TRACE(std::string(samples::EditionName(e)) + ", " + saveName(s.save) +
                             (route == Route::Path ? ", by path" : ", from the recent list"));
                const QString x = dataFile(u("x.qns"), samples::SampleFile(e, {u("元の会社"), u("ｶﾅ"), u("3"), QString()}));
                prompts.clear();
                if (s.save == Save::Overwrite) {
                    data.mnuFileOpen_Click(x, QString());
                    ASSERT_EQ(gCurrentDataFile, x);
                } else {
                    data.NewDataFile();
                    ASSERT_NE(gCurrentDataFile, x);
                }
                gKihonData.CorpName[0] = u("保存した会社");
                gDataChanged = true;
                prompts.answer(platform::vbYes);  // …は変更されています。変更を保存しますか？
                if (s.save != Save::Overwrite) {
                    // The system's chooser asks itself before it names a file that exists.
                    choosers.answer(x, s.save == Save::SaveAs2002 ? 1 : s.save == Save::SaveAs2000 ? 2 : 0);
                } else if (gDataFileIsOldFormat) {
                    prompts.answer(platform::vbYes);  // 最新のファイル形式で上書きします。
                }

                if (route == Route::Path) {
                    data.mnuFileOpen_Click(x, QString());
                } else {
                    setRecentFiles({x});
                    data.OpenRecentFile(1);
                }

                expectOnlyQuestions();
                const DataFileVersion now = GetDataFileVersion(x, true);
                EXPECT_EQ(now, s.written);
                EXPECT_EQ(gCurrentDataFile, x);
                EXPECT_FALSE(gDataChanged);
                EXPECT_EQ(gKihonData.CorpName[0], u("保存した会社"));
                DataFileOpen::Document fresh;
                ASSERT_TRUE(DataFileOpen::ReadDocument(x, now, fresh).ok());
                EXPECT_TRUE(gRecordSet == fresh.records);
                EXPECT_EQ(gDataFileIsOldFormat, fresh.oldFormat);
                QFile::remove(x);
            }
        }
    }
}

// A layout of every older version, opened again (書式 > 開く or the recent list) after the layout
// question was answered はい: an overwrite of the opened file, or the save-as of layout sheets that
// came from no file, writes the newest version over it, and the layout then is what a fresh read of
// that file gives, not the file read a second time as its old version (whose references would be
// converted again).
TEST_F(ReopenAfterSaveTest, LayoutIsReadInTheVersionTheSaveWrote)
{
    for (Ver v : {Ver::V40, Ver::V50, Ver::V80}) {
        for (Save save : {Save::Overwrite, Save::SaveAsNewest}) {
            for (Route route : {Route::Path, Route::Recent}) {
                SCOPED_TRACE(std::string(layoutfixtures::verName(v)) + ", " + saveName(save) +
                             (route == Route::Path ? ", by 開く" : ", from the recent list"));
                const QString x = write(root + u("x.stn"), layoutfixtures::fixture(v));
                prompts.clear();
                QList<int> answers{platform::vbYes};  // …は変更されています。保存しますか?
                if (save == Save::Overwrite) {
                    choosers.answer(x);
                    layout.OpenStyleFile();
                    ASSERT_EQ(gStyleFile, x);
                    ASSERT_TRUE(gStyleFileIsOldFormat);
                    answers << platform::vbYes;  // 最新のファイル形式で上書きします。
                } else {
                    gStyleFile.clear();
                    gStyleLoaded = false;
                    gStyleFileIsOldFormat = false;
                    mdlInitializeDesign::InitDesignSheets();
                }
                const QString renamed = u("保存したシート");
                ASSERT_TRUE(gDesignSheets().Rename(gDesignSheets().Item(gDesignSheets().Count())->Name, renamed));
                gDesignChanged = true;
                prompts.clear();
                for (int a : answers)
                    prompts.answer(a);

                if (route == Route::Path) {
                    choosers.answer(x);
                    if (save != Save::Overwrite)
                        choosers.answer(x);  // the save-as chooser, asked after the open's
                    layout.OpenStyleFile();
                } else {
                    if (save != Save::Overwrite)
                        choosers.answer(x);
                    setRecentStyles({x});
                    layout.OpenRecentStyle(1);
                }

                expectOnlyQuestions();
                EXPECT_EQ(mdlDesignFileIOBasic::GetDesignFileVersion(x).code, mdlDesignFileIOBasic::DesignFormat81);
                EXPECT_EQ(gStyleFile, x);
                EXPECT_FALSE(gDesignChanged);
                EXPECT_FALSE(gStyleFileIsOldFormat);
                EXPECT_TRUE(sheetNames().contains(renamed));
                CDesignSheets fresh;
                QFile f(x);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                ASSERT_TRUE(bool(layoutfixtures::readAs(Ver::V81, f.readAll(), fresh)));
                EXPECT_EQ(bytesOf(gDesignSheets()), bytesOf(fresh));
                QFile::remove(x);
            }
        }
    }
}
