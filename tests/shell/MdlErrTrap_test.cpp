/*
 * Tests the error-reporting helpers and the wait pointer. MakeError builds an error record from a
 * number, a source and a description. ShowError turns that record into one exclamation box with an
 * OK button, titled with the source. FromErrno and FromFile map system errors and failed QFile
 * opens onto the same numbers. Boxes are caught by a ScriptedPrompts installed through
 * ScopedPromptService, so each answer must be queued before the call that shows a box. The last
 * test checks that Hourglass objects nest: the wait pointer stays set until the outermost one
 * ends.
 */
#include "shell/MdlErrTrap.h"

#include "platform/Prompts.h"
#include "shell/Hourglass.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace MdlErrTrap;

// Each listed number has a fixed text, and the description passed in ("ignored") must never
// appear. Numbers 52 and 64 share one text.
TEST(MdlErrTrap, FixedMessagesByNumberTitledWithTheSource)
{
    const struct {
        int number;
        const char *text;
    } rows[] = {
        {6, "入力ﾃﾞｰﾀが不正です。計算は正しく行われませんでした。"},
        {7, "メモリが不足しています。\n他のウインドウを閉じてもう一度実行してください。"},
        {52, "ﾌｧｲﾙ名が正しくありません。"},
        {64, "ﾌｧｲﾙ名が正しくありません。"},
        {53, "ﾌｧｲﾙが見つかりません。"},
        {54, "このｱｸｾｽ ﾓｰﾄﾞではﾌｧｲﾙを開けません。"},
        {55, "ﾌｧｲﾙは既に開いています。"},
        {57, "ﾃﾞｨｽｸがいっぱいです。"},
        {68, "ﾃﾞﾊﾞｲｽが準備されていません。"},
        {71, "ﾃﾞｨｽｸが準備されていません。"},
        {76, "指定されたﾊﾟｽが存在しません。"},
    };
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    // Clearing the record and queuing one OK before each row lets every number be checked on its
    // own single box.
    for (const auto &row : rows) {
        prompts.clear();
        prompts.answer(platform::vbOK);
        ShowError(MakeError(row.number, QStringLiteral("mdlDataFileIO"), QStringLiteral("ignored")));
        ASSERT_EQ(prompts.shown().size(), 1) << row.number;
        const platform::PromptRequest &box = prompts.shown().first();
        EXPECT_EQ(box.text, QString::fromUtf8(row.text)) << row.number;
        EXPECT_EQ(box.title, QStringLiteral("mdlDataFileIO"));
        EXPECT_EQ(box.icon(), platform::vbExclamation);
        EXPECT_EQ(box.buttons(), platform::vbOKOnly);
    }
}

TEST(MdlErrTrap, OtherNumbersShowTheirDescription)
{
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    // A number with no fixed text shows its description as given.
    ShowError(MakeError(61, QStringLiteral("x"), QStringLiteral("容量不足")));  // 61 has no fixed text
    // 20477 appends a second line to its description, and 30001, given no description, must still
    // produce some non-empty text.
    ShowError(MakeError(20477, QStringLiteral("cdlMain"), QStringLiteral("ファイル名が無効です。")));
    ShowError(MakeError(30001, QStringLiteral("dwPen")));
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown().at(0).text, QStringLiteral("容量不足"));
    EXPECT_EQ(prompts.shown().at(1).text,
              QStringLiteral("ファイル名が無効です。\nﾌｧｲﾙ名、ﾃﾞｨﾚｸﾄﾘが正しいか確認して下さい。"));
    EXPECT_FALSE(prompts.shown().at(2).text.isEmpty());
}

TEST(MdlErrTrap, NoErrorAndCancelledDialogShowNothingButResetThePointer)
{
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    // Neither 0 nor 32755 shows a box; no answer is queued, so a box would show up in the record.
    // Each call still sets the pointer back from Wait to Default.
    for (const int number : {0, 32755}) {
        Hourglass::SetMousePointer(Hourglass::Wait);
        ShowError(MakeError(number, QStringLiteral("x")));
        EXPECT_EQ(Hourglass::MousePointer(), Hourglass::Default);
    }
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(MdlErrTrap, SystemErrorsMapOntoTheReportedNumbers)
{
    const struct {
        int systemError;
        int number;
    } rows[] = {
        {ENOENT, errFileNotFound}, {ENOTDIR, errPathNotFound}, {ENOSPC, errDeviceIO},
        {EIO, errDeviceIO},        {EACCES, errPermissionDenied}, {ENAMETOOLONG, errBadFileName},
        {ENOMEM, errOutOfMemory},  {ENXIO, errDeviceUnavailable}, {ENOMEDIUM, errDiskNotReady},
    };
    // ENOSPC and EIO both map to errDeviceIO. An errno of 0 yields a record that is not an error.
    for (const auto &row : rows)
        EXPECT_EQ(FromErrno(row.systemError, QStringLiteral("s")).number, row.number) << row.systemError;
    EXPECT_FALSE(FromErrno(0, QStringLiteral("s")).isError());
}

TEST(MdlErrTrap, FailedOpensTellMissingFileFromMissingFolder)
{
    // A file missing from an existing folder gives errFileNotFound, while a path through missing
    // folders gives errPathNotFound. Opening the directory itself gives some error, and a
    // successful open gives none.
    QTemporaryDir dir;
    QFile missingFile(dir.path() + QStringLiteral("/none.qns"));
    ASSERT_FALSE(missingFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromFile(missingFile, QStringLiteral("s")).number, errFileNotFound);

    QFile missingFolder(dir.path() + QStringLiteral("/no/such/folder.qns"));
    ASSERT_FALSE(missingFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromFile(missingFolder, QStringLiteral("s")).number, errPathNotFound);

    QFile folder(dir.path());
    ASSERT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_TRUE(FromFile(folder, QStringLiteral("s")).isError());

    QFile fine(dir.path() + QStringLiteral("/ok"));
    ASSERT_TRUE(fine.open(QIODevice::WriteOnly));
    EXPECT_FALSE(FromFile(fine, QStringLiteral("s")).isError());
}

TEST(Hourglass, HoldsTheWaitPointerForItsScope)
{
    std::vector<int> seen;
    // The hook records every shape that is set. This shows Wait was set at some point, even though
    // leaving the inner scope leaves Wait in place and only the end of the outer scope restores
    // Default.
    Hourglass::SetPointerHook([&seen](int shape) { seen.push_back(shape); });
    Hourglass::SetMousePointer(Hourglass::Default);
    {
        Hourglass outer;
        EXPECT_EQ(Hourglass::MousePointer(), Hourglass::Wait);
        {
            Hourglass inner;
        }
        EXPECT_EQ(Hourglass::MousePointer(), Hourglass::Wait);
    }
    EXPECT_EQ(Hourglass::MousePointer(), Hourglass::Default);
    Hourglass::SetPointerHook(nullptr);
    // The first recorded shape comes from the explicit SetMousePointer(Default) call made before
    // the scopes.
    EXPECT_EQ(seen.front(), Hourglass::Default);
    EXPECT_EQ(seen.back(), Hourglass::Default);
    EXPECT_NE(std::find(seen.begin(), seen.end(), int(Hourglass::Wait)), seen.end());
}
