#include "shell/mdlCheckUpdate.h"

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class UpdateRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::settings::setStorageFolder(testsupport::TestEnvironment::freshFolder());
        platform::clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    }
    void TearDown() override
    {
        platform::clock::reset();
        platform::settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder());
    }
    static void set(const char *name, const QString &text)
    {
        mdlRegControl::SaveSetting(QStringLiteral("Ostrel"), QStringLiteral("Update"), QLatin1String(name), text);
    }
    static QString get(const char *name)
    {
        return mdlRegControl::GetSetting(QStringLiteral("Ostrel"), QStringLiteral("Update"), QLatin1String(name));
    }
    static void moveTo(const QDate &day) { platform::clock::setFixed(QDateTime(day, QTime(9, 0))); }

    platform::ScriptedPrompts prompts;
};

}  // namespace

TEST_F(UpdateRule, UnreadableOrMissingDateIsDueToday)
{
    for (const QString &stored : {QStringLiteral("not a date"), QString()}) {
        set("UpdateCheckDate", stored);
        platform::ScopedPromptService scope(&prompts);
        prompts.clear();
        prompts.answer(platform::vbCancel);
        EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().text, mdlCheckUpdate::DueQuestion());
        EXPECT_EQ(prompts.shown().first().style, platform::vbOKCancel | platform::vbInformation);
        // Cancelled: asked again after the interval.
        EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/06/22"));
    }
}

TEST_F(UpdateRule, AcceptedCheckAsksAgainAfterTheInterval)
{
    platform::ScopedPromptService scope(&prompts);
    prompts.answer(platform::vbOK);
    EXPECT_TRUE(mdlCheckUpdate::IsUpdateCheckDue());
    EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/06/22"));  // default interval 7 days

    moveTo(QDate(2026, 6, 21));
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());  // asks nothing before the day
    EXPECT_EQ(prompts.shown().size(), 1);

    moveTo(QDate(2026, 6, 22));
    prompts.answer(platform::vbOK);
    EXPECT_TRUE(mdlCheckUpdate::IsUpdateCheckDue());
    EXPECT_EQ(prompts.shown().size(), 2);
}

// Cancel shows the interval choice; the question does not come back at the next start but after the
// interval: the one stored, or the one chosen in the dialog.
TEST_F(UpdateRule, CancelAsksAgainAfterTheIntervalKeptOrChosen)
{
    set("UpdateCheckDate", QStringLiteral("2026/06/10"));
    platform::ScopedPromptService scope(&prompts);
    prompts.answer(platform::vbCancel);
    int dialogs = 0;
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue([&dialogs] { ++dialogs; }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/06/22"));

    moveTo(QDate(2026, 6, 16));
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
    EXPECT_EQ(prompts.shown().size(), 1);

    moveTo(QDate(2026, 6, 22));
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue([] { mdlCheckUpdate::StoreChoice(5); }));
    EXPECT_EQ(get("UpdateInterval"), QStringLiteral("30"));
    EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/07/22"));
}

TEST_F(UpdateRule, SwitchedOffAsksNothing)
{
    platform::ScopedPromptService scope(&prompts);
    set("UpdateCheck", QStringLiteral("0"));
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
    set("UpdateCheck", QStringLiteral("1"));
    set("UpdateInterval", QStringLiteral("0"));
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
    set("UpdateCheck", QStringLiteral("x"));  // unreadable counts as 0
    set("UpdateInterval", QStringLiteral("7"));
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(UpdateRule, UnreadableIntervalTakesTheCheckValue)
{
    set("UpdateCheck", QStringLiteral("3"));
    set("UpdateInterval", QStringLiteral("often"));
    platform::ScopedPromptService scope(&prompts);
    prompts.answer(platform::vbOK);
    EXPECT_TRUE(mdlCheckUpdate::IsUpdateCheckDue());
    EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/06/18"));
}

TEST_F(UpdateRule, IntervalChoicesStoreAndSelect)
{
    const auto &choices = mdlCheckUpdate::IntervalChoices();
    ASSERT_EQ(choices.size(), 6);
    EXPECT_EQ(choices.at(0).text, QStringLiteral("確認しない"));
    EXPECT_EQ(choices.at(5).text, QStringLiteral("30日毎"));

    EXPECT_EQ(mdlCheckUpdate::CurrentChoiceIndex(), 3);  // defaults: on, 7 days
    const struct {
        const char *interval;
        int index;
    } selection[] = {{"10", 3}, {"100", 5}, {"1", 1}, {"0", 0}, {"-2", -1}};
    for (const auto &s : selection) {
        set("UpdateInterval", QLatin1String(s.interval));
        EXPECT_EQ(mdlCheckUpdate::CurrentChoiceIndex(), s.index) << s.interval;
    }

    set("UpdateInterval", QStringLiteral("7"));
    set("UpdateCheckDate", QStringLiteral("2026/01/01"));
    mdlCheckUpdate::StoreChoice(0);  // only switches the check off
    EXPECT_EQ(get("UpdateCheck"), QStringLiteral("0"));
    EXPECT_EQ(get("UpdateInterval"), QStringLiteral("7"));
    EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/01/01"));
    EXPECT_EQ(mdlCheckUpdate::CurrentChoiceIndex(), 0);

    mdlCheckUpdate::StoreChoice(4);
    EXPECT_EQ(get("UpdateCheck"), QStringLiteral("1"));
    EXPECT_EQ(get("UpdateInterval"), QStringLiteral("15"));
    EXPECT_EQ(get("UpdateCheckDate"), QStringLiteral("2026/06/30"));

    // The next question comes on the day the choice set.
    platform::ScopedPromptService scope(&prompts);
    moveTo(QDate(2026, 6, 29));
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
    moveTo(QDate(2026, 6, 30));
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(mdlCheckUpdate::IsUpdateCheckDue());
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(UpdateRule, UpdaterStartsOnlyWhenInstalledAndRequested)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    mdlCheckUpdate::SetUpdaterFolder(folder);
    EXPECT_EQ(mdlCheckUpdate::UpdaterPath(), QString());
    EXPECT_FALSE(mdlCheckUpdate::RequestUpdaterAtExit());
    {
        // A check asked for with no updater says so instead of doing nothing.
        platform::ScopedPromptService scope(&prompts);
        prompts.answer(platform::vbOK);
        EXPECT_FALSE(mdlCheckUpdate::RunUpdater());
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text,
                  QStringLiteral("アップデートを確認するプログラム（ostrel-update）がインストールされていないため、"
                                 "確認できませんでした。\r\n何もダウンロードされていません。"));
        EXPECT_EQ(prompts.shown()[0].icon(), platform::vbInformation);
    }
    EXPECT_FALSE(mdlCheckUpdate::StartRequestedUpdater());

    QFile updater(folder + QStringLiteral("/ostrel-update"));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\nexit 0\n");
    updater.close();
    EXPECT_EQ(mdlCheckUpdate::UpdaterPath(), QString());  // not executable: not an installed program
    updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(mdlCheckUpdate::UpdaterPath(), updater.fileName());

    EXPECT_TRUE(mdlCheckUpdate::RequestUpdaterAtExit());
    mdlCheckUpdate::CancelUpdaterRequest();
    EXPECT_FALSE(mdlCheckUpdate::StartRequestedUpdater());
    EXPECT_TRUE(mdlCheckUpdate::RunUpdater());
    EXPECT_TRUE(mdlCheckUpdate::IsUpdaterRequested());
    EXPECT_TRUE(mdlCheckUpdate::StartRequestedUpdater());
    EXPECT_FALSE(mdlCheckUpdate::IsUpdaterRequested());
    mdlCheckUpdate::SetUpdaterFolder(QString());
}
