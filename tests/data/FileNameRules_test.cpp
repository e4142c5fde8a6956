#include "data/FileNameRules.h"
#include "data/RecentList.h"
#include "platform/Prompts.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace FileNameRules;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class FileNameChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
        folder = testsupport::TestEnvironment::freshFolder() + u'/';
    }
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scoped{&prompts};
    QString folder;
};

}  // namespace

TEST(FileNameRules, ExtensionsOfSaveAndCopy)
{
    struct Case {
        const char *name;
        const char *extension;
        const char *saved;
        const char *copied;
    } cases[] = {
        {"会社A", ".qns", "会社A.qns", "会社A.qns"},
        {"会社A.QNS", ".qns", "会社A.QNS", "会社A.QNS"},
        {"a.qn", ".qns", "a.qn.qns", "a.qn.qns"},
        {".qns", ".qns", ".qns", ".qns.qns"},
        {"a.stn", ".stn", "a.stn", "a.stn"},
        {"report.STN", ".stn", "report.STN", "report.STN"},
        {"x.qns.bak", ".qns", "x.qns.bak.qns", "x.qns.bak.qns"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithExtension(u(c.name), u(c.extension)), u(c.saved));
        EXPECT_EQ(CopyName(u(c.name), u(c.extension)), u(c.copied));
    }
}

TEST(FileNameRules, ForbiddenCharacterIsTheFirstOne)
{
    EXPECT_TRUE(ForbiddenCharacter(u("普通の名前.qns")).isNull());
    EXPECT_EQ(ForbiddenCharacter(u("re:port")), QChar(u':'));
    EXPECT_EQ(ForbiddenCharacter(u("a/b:c")), QChar(u'/'));
    EXPECT_EQ(ForbiddenCharacter(u("..\\x")), QChar(u'\\'));
    EXPECT_EQ(ForbiddenCharacterMessage(QChar(u':')), u("' : 'はファイル名で使用することはできません。"));
}

TEST_F(FileNameChecks, SaveNameChecksInOrder)
{
    touch(folder + u("x.qns"));
    struct Case {
        const char *typed;
        int answer;            // 0: no prompt expected
        const char *message;   // start of the prompt text
        const char *result;    // file name in the folder, "" for staying open
    } cases[] = {
        {"   ", platform::vbOK, "ファイル名を入力してください。", ""},
        {"re:port", platform::vbOK, "' : 'はファイル名で使用することはできません。", ""},
        {"../up", platform::vbOK, "' / 'はファイル名で使用することはできません。", ""},
        {"report", 0, "", "report.qns"},
        {" report.QNS ", 0, "", "report.QNS"},
        {"x", platform::vbNo, "", ""},
        {"x.qns", platform::vbYes, "", "x.qns"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.clear();
        if (c.answer)
            prompts.answer(c.answer);
        const QString path = CheckSaveName(u(c.typed), folder, u(".qns"));
        EXPECT_EQ(path, *c.result ? folder + u(c.result) : QString());
        ASSERT_EQ(prompts.shown().size(), c.answer ? 1 : 0);
        if (c.answer && *c.message) {
            EXPECT_EQ(prompts.shown()[0].text, u(c.message));
        }
        if (c.answer == platform::vbNo || c.answer == platform::vbYes) {
            EXPECT_EQ(prompts.shown()[0].text, OverwriteQuestion(folder + u("x.qns")));
            EXPECT_EQ(prompts.shown()[0].title, u("ファイル保存"));
        }
    }
}

// The copy commands: the name's extension rule, then no forbidden character and no name that is
// listed or exists in the folder in any letter case.
TEST_F(FileNameChecks, CopyNamesStayInTheFolderAndOverwriteNothing)
{
    touch(folder + u("abc.qns"));
    touch(folder + u("unlisted.qns"));
    const QStringList listed{u("abc.qns")};
    struct Case {
        const char *entered;
        const char *accepted;  // "" refused
        const char *message;
    } cases[] = {
        {"new", "new.qns", ""},
        {"ABC.QNS", "", "同じファイル名が存在します。ファイル名を変更して下さい　"},
        {"a.qn", "a.qn.qns", ""},
        {"../x", "", "' / 'はファイル名で使用することはできません。"},
        {"..\\x", "", "' \\ 'はファイル名で使用することはできません。"},
        {"unlisted", "", "同じファイル名が存在します。ファイル名を変更して下さい　"},
        {"Unlisted.QNS", "", "同じファイル名が存在します。ファイル名を変更して下さい　"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entered);
        prompts.clear();
        if (*c.message)
            prompts.answer(platform::vbOK);
        EXPECT_EQ(CheckCopyName(u(c.entered), folder, listed, u(".qns")), u(c.accepted));
        ASSERT_EQ(prompts.shown().size(), *c.message ? 1 : 0);
        if (*c.message) {
            EXPECT_EQ(prompts.shown()[0].text, u(c.message));
        }
    }
}

// A name chosen in the system's chooser gets its extension; the chooser asked about the name it
// returned, so the longer name is asked about here.
TEST_F(FileNameChecks, ChosenNameAskedAboutOnceItsExtensionIsAdded)
{
    touch(folder + u("x.qns"));
    prompts.answer(platform::vbNo);
    EXPECT_EQ(FinalChosenName(folder + u("x"), u(".qns")), QString());
    prompts.answer(platform::vbYes);
    EXPECT_EQ(FinalChosenName(folder + u("x"), u(".qns")), folder + u("x.qns"));
    EXPECT_EQ(prompts.shown().size(), 2);
    // Names the chooser itself asked about, and new names, are not asked about again.
    EXPECT_EQ(FinalChosenName(folder + u("x.qns"), u(".qns")), folder + u("x.qns"));
    EXPECT_EQ(FinalChosenName(folder + u("y"), u(".qns")), folder + u("y.qns"));
    EXPECT_EQ(prompts.shown().size(), 2);
}

TEST(RecentList, MovesAPathUpOrPushesANewOne)
{
    QStringList captions{u("&1 X"), u("&2 Y"), u("&3 Z"), u("&4 W")};
    RecentList::Push(captions, u("Z"));
    EXPECT_EQ(captions, (QStringList{u("&1 Z"), u("&2 X"), u("&3 Y"), u("&4 W")}));
    RecentList::Push(captions, u("V"));
    EXPECT_EQ(captions, (QStringList{u("&1 V"), u("&2 Z"), u("&3 X"), u("&4 Y")}));
    // Letter case and blanks around a stored path are ignored; the path given replaces it.
    captions = QStringList{u("&1 /a/one.qns"), u("&2 /a/Two.qns "), u("&3 "), u("&4 ")};
    RecentList::Push(captions, u("/a/TWO.qns"));
    EXPECT_EQ(captions, (QStringList{u("&1 /a/TWO.qns"), u("&2 /a/one.qns"), u("&3 "), u("&4 ")}));
    EXPECT_EQ(RecentList::PathOf(captions[0]), u("/a/TWO.qns"));
}

TEST(RecentList, FillsAnEmptyList)
{
    QStringList captions;
    RecentList::Push(captions, u("P"));
    EXPECT_EQ(captions, (QStringList{u("&1 P"), u("&2 "), u("&3 "), u("&4 ")}));
}
