/*
 * Tests basShell and basHtmlHelp with their effects redirected: prompts go to a ScriptedPrompts
 * through ScopedPromptService, and SetDocumentOpener installs a lambda that records the path it
 * gets. Each test that installs an opener sets it back to nullptr before it ends. RunAndWait runs
 * a real shell script written into a fresh folder.
 */
#include "shell/basShell.h"

#include "platform/Prompts.h"
#include "shell/basHtmlHelp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Writes run.sh with a /bin/sh line in front of body and makes it readable, writable and runnable
// by its owner only.
QString writeScript(const QString &folder, const QByteArray &body)
{
    const QString path = folder + QStringLiteral("/run.sh");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

TEST(basShell, MissingFileOpensNothingAndSaysNothing)
{
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    // The last argument asks for an error prompt, yet a missing file returns 0 and shows none.
    EXPECT_EQ(basShell::ShellOpen(QStringLiteral("/no/such/file.pdf"), {}, {}, true), 0);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(basShell, DocumentsGoToTheDesktopOpenerWithoutAShell)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    // Spaces, a semicolon and $( ) in the name would change a shell command; the opener must get
    // the path unchanged.
    const QString document = folder + QStringLiteral("/a b;$(x).pdf");
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QString opened;
    basShell::SetDocumentOpener([&opened](const QString &path) {
        opened = path;
        return true;
    });
    // A result above 32 means the document was handed over.
    EXPECT_GT(basShell::ShellOpen(document), 32);
    EXPECT_EQ(opened, document);

    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    prompts.answer(platform::vbOK);
    basShell::SetDocumentOpener([](const QString &) { return false; });
    // A refusing opener gives SE_ERR_NOASSOC; with the prompt flag set, one prompt shows the text
    // for code 31, which the script answers with OK.
    EXPECT_EQ(basShell::ShellOpen(document, {}, {}, true), basShell::SE_ERR_NOASSOC);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, QStringLiteral("システム"));
    EXPECT_EQ(prompts.shown().first().text, basShell::ShellErrorText(31));
    basShell::SetDocumentOpener(nullptr);
}

TEST(basShell, ShellErrorTexts)
{
    EXPECT_EQ(basShell::ShellErrorText(2), QStringLiteral("指定されたファイルが見つかりませんでした。"));
    EXPECT_EQ(basShell::ShellErrorText(26), QStringLiteral("共有違反が発生しました。"));
    // Codes without a text give an empty string, and ShowShellError shows nothing for them or for
    // 0.
    EXPECT_EQ(basShell::ShellErrorText(33), QString());
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    basShell::ShowShellError(0);
    basShell::ShowShellError(42);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(basShell, RunAndWaitRunsInTheProgramsFolderUntilItEnds)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString program = writeScript(folder, "pwd > ran.txt\n");
    std::vector<bool> owner;
    // The callback switches the owner: false before the program starts, true after it ends.
    EXPECT_TRUE(basShell::RunAndWait(program, [&owner](bool enabled) { owner.push_back(enabled); }));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/ran.txt")));  // finished, in its own folder
    EXPECT_EQ(owner, (std::vector<bool>{false, true}));

    owner.clear();
    // A program that does not exist fails before the callback is ever called, so the owner is
    // never switched off.
    EXPECT_FALSE(basShell::RunAndWait(folder + QStringLiteral("/none"), [&owner](bool e) { owner.push_back(e); }));
    EXPECT_TRUE(owner.empty());
}

TEST(basHtmlHelp, PagesOpenWhenPresentAndMissingOnesDoNothing)
{
    QStringList opened;
    basShell::SetDocumentOpener([&opened](const QString &path) {
        opened << path;
        return true;
    });
    // Without the contents page neither the contents nor topic 1000 opens anything.
    QFile::remove(basHtmlHelp::HelpPage(0));
    basHtmlHelp::ShowHelpContents();
    basHtmlHelp::ShowHelpTopic(1000);
    EXPECT_TRUE(opened.isEmpty());

    QDir().mkpath(QFileInfo(basHtmlHelp::HelpPage(0)).absolutePath());
    // Empty files are enough, since only whether a page exists is checked.
    for (const int id : {0, 3001}) {
        QFile page(basHtmlHelp::HelpPage(id));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    basHtmlHelp::ShowHelpTopic(0, QStringLiteral("other.chm"));  // the contents, whatever file is named
    basHtmlHelp::ShowHelpTopic(3001);
    basHtmlHelp::ShowHelpTopic(3000);  // no page
    // Reset before the ASSERT, so that a failing assertion does not leave the recording opener
    // installed.
    basShell::SetDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened.at(0).endsWith(QStringLiteral("/help/mokuji.htm")));
    EXPECT_TRUE(opened.at(1).endsWith(QStringLiteral("/help/3001.htm")));
    QFile::remove(basHtmlHelp::HelpPage(0));
    QFile::remove(basHtmlHelp::HelpPage(3001));
}
