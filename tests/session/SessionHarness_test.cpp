// The scripted user of the session test must fail the test when the program asks something the step
// did not expect, or when a step's answer was never used: otherwise a stray answer would stay queued
// and silently answer another question later on.

#include "SessionHarness.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <utility>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

platform::PromptRequest question(const char *text)
{
    return {u(text), platform::vbYesNo + platform::vbQuestion, u("Ostrel")};
}

struct PromptCase {
    const char *name;
    QList<std::pair<const char *, int>> queued;  // the text each answer is for, and the button
    QList<const char *> asked;                   // the boxes the program shows, in order
    QList<int> answered;                         // what each of them gets
    const char *whileAsked;                      // the failure reported while asking; nullptr: none
    const char *atStepEnd;                       // the failure reported when the step ends; nullptr: none
};

const PromptCase promptCases[] = {
    {"the expected question gets its answer",
     {{"保存しますか", platform::vbYes}},
     {"変更を保存しますか？"},
     {platform::vbYes},
     nullptr,
     nullptr},
    {"answers are used in order",
     {{"保存しますか", platform::vbNo}, {"削除しますか", platform::vbYes}},
     {"変更を保存しますか？", "この行を削除しますか？"},
     {platform::vbNo, platform::vbYes},
     nullptr,
     nullptr},
    {"a question nobody expected", {}, {"この行を削除しますか？"}, {platform::vbNo}, "unexpected question", nullptr},
    {"an answer meant for another question answers nothing",
     {{"保存しますか", platform::vbYes}},
     {"この行を削除しますか？"},
     {platform::vbNo},
     "the next answer is for: 保存しますか",
     "answer left over in step \"roster\" for the question: 保存しますか"},
    {"questions in another order than expected",
     {{"保存しますか", platform::vbYes}, {"削除しますか", platform::vbYes}},
     {"この行を削除しますか？", "変更を保存しますか？"},
     {platform::vbNo, platform::vbYes},
     "unexpected question in step \"roster\": この行を削除しますか？",
     "answer left over in step \"roster\" for the question: 削除しますか"},
    {"an answer never used",
     {{"職員一覧の最終行に職員を追加します", platform::vbYes}},
     {},
     {},
     nullptr,
     "answer left over in step \"roster\" for the question: 職員一覧の最終行に職員を追加します"},
};

TEST(SessionHarness, QuestionsGetOnlyTheAnswersMeantForThem)
{
    for (const PromptCase &c : promptCases) {
        SCOPED_TRACE(c.name);
        const QString step = u("roster");
        sessionHarness::Prompts prompts(step);
        for (const auto &[text, button] : c.queued)
            prompts.expect(u(text), button);
        QList<int> answered;
        auto ask = [&] {
            for (const char *text : c.asked)
                answered << prompts.show(question(text));
        };
        if (c.whileAsked)
            EXPECT_NONFATAL_FAILURE(ask(), c.whileAsked);
        else
            ask();
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(prompts.shown.size(), c.asked.size());
        if (c.atStepEnd)
            EXPECT_NONFATAL_FAILURE(prompts.expectAllUsed(), c.atStepEnd);
        else
            prompts.expectAllUsed();
    }
}

// An answer left over fails its own step and is dropped there: the same question in a later step
// is one nobody expected.
TEST(SessionHarness, AnAnswerLeftOverAnswersNothingInALaterStep)
{
    sessionHarness::Harness harness;
    harness.step(u("roster"));
    harness.prompts.expect(u("職員一覧の最終行に職員を追加します"), platform::vbYes);
    EXPECT_NONFATAL_FAILURE(harness.step(u("save")), "answer left over in step \"roster\"");
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = platform::MsgBox(u("職員一覧の最終行に職員を追加します。よろしいですか？"),
                                                      platform::vbYesNo + platform::vbQuestion),
                            "unexpected question in step \"save\"");
    EXPECT_EQ(answer, platform::vbNo);
}

// Dialogs and file choosers keep to the same rule: a script is for the dialog of its class, a file
// name for the chooser of its title, in order, and none may be left over.
TEST(SessionHarness, DialogsAndChoosersGetOnlyTheAnswersMeantForThem)
{
    sessionHarness::Harness harness;
    harness.step(u("print"));
    bool scriptRan = false;
    harness.modals.on("frmPrintDlg", [&](QDialog &) {
        scriptRan = true;
        return int(QDialog::Accepted);
    });
    QDialog other;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = platform::modalRunner().run(other),
                            "unexpected dialog in step \"print\": QDialog; the next answer is for: frmPrintDlg");
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(scriptRan);

    harness.files.answer(u("PDFファイルの保存"), u("/tmp/a.pdf"));
    platform::FileDialogRequest open;
    open.title = u("ファイルを開く");
    platform::FileDialogResult chosen{true, u("x"), 0};
    EXPECT_NONFATAL_FAILURE(chosen = platform::chooseFile(open),
                            "unexpected file chooser in step \"print\": ファイルを開く");
    EXPECT_FALSE(chosen.accepted);

    EXPECT_NONFATAL_FAILURE(harness.modals.expectAllUsed(), "answer left over in step \"print\" for the dialog: frmPrintDlg");
    EXPECT_NONFATAL_FAILURE(harness.files.expectAllUsed(),
                            "answer left over in step \"print\" for the file chooser: PDFファイルの保存");
    EXPECT_FALSE(harness.modals.pending());
    EXPECT_FALSE(harness.files.pending());
}

}  // namespace
