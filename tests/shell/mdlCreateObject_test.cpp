#include "FrameFixture.h"

#include "platform/FileDialogs.h"
#include "shell/VKSHBF.h"
#include "shell/mdlCreateObject.h"

#include <QFile>

using namespace shelltest;

namespace {

struct Converter : mdlCreateObject::Component {};

class ComponentTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        mdlCreateObject::RegisterFactory(QStringLiteral("vkcustks.FileControl"), nullptr);
    }
    void TearDown() override
    {
        mdlCreateObject::RegisterFactory(QStringLiteral("vkcustks.FileControl"), nullptr);
        FrameTest::TearDown();
    }
};

}  // namespace

TEST_F(ComponentTest, ARegisteredComponentIsCreatedWithoutAMessage)
{
    mdlCreateObject::RegisterFactory(QStringLiteral("vkcustks.FileControl"),
                                     [] { return std::make_unique<Converter>(); });
    EXPECT_NE(mdlCreateObject::CreateCalcDataConverter(), nullptr);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(ComponentTest, AMissingComponentIsReportedOnceByItsFileName)
{
    const struct {
        bool fileExists;
    } cases[] = {{false}, {true}};
    for (const auto &c : cases) {
        prompts.clear();
        const QString dll = platform::programFolder::file(QStringLiteral("VKCUSTKS.DLL"));
        if (c.fileExists) {
            QFile f(dll);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        prompts.answer(platform::vbOK);
        EXPECT_EQ(mdlCreateObject::CreateCalcDataConverter(), nullptr);
        ASSERT_EQ(prompts.shown().size(), 1) << "file exists: " << c.fileExists;
        EXPECT_EQ(prompts.shown()[0].text,
                  QStringLiteral("このアプリケーションを正常に動作させるために必要なファイル 'VKCUSTKS.DLL' "
                                 "が見つからないか登録されていません。\r\nアプリケーションを再インストールして下さい。"));
        EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Ostrel"));
    }
}

TEST_F(ComponentTest, TrailingBackslashesAreTrimmed)
{
    EXPECT_EQ(mdlCreateObject::TrimTrailingBackslashes(QStringLiteral("C:\\WINDOWS\\system32\\\\")),
              QStringLiteral("C:\\WINDOWS\\system32"));
    EXPECT_EQ(mdlCreateObject::TrimTrailingBackslashes(QStringLiteral("C:")), QStringLiteral("C:"));
}

TEST_F(ComponentTest, FolderBrowserReturnsTheChosenFolderOrNothing)
{
    platform::ScriptedFileDialogs dialogs;
    platform::ScopedFileDialogService scoped(&dialogs);
    VKSHBF::CSHBF browser;
    browser.Title = QStringLiteral("データの場所（フォルダ）を選択してください");
    browser.Path = QStringLiteral("C:\\データ");
    dialogs.answer(QStringLiteral("/home/user/データ"));
    EXPECT_EQ(browser.Show(), QStringLiteral("/home/user/データ"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, platform::FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.shown()[0].title, browser.Title);
    EXPECT_EQ(dialogs.shown()[0].folder, QStringLiteral("C:/データ"));
    dialogs.cancel();
    EXPECT_EQ(browser.Show(), QString());
}
