#include "data/MasterCommands.h"
#include "data/RecordSet.h"
#include "data/frmSaveTypeMst.h"
#include "data/mdlMaster.h"
#include "platform/Cp932.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/MDIMain.h"
#include "shell/basShell.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The export runs against scripted dialogs, a roster of one member and a recording opener.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = gRecordSet;
        MeiboRecord r;
        r.SyokuinNo = QStringLiteral("001");
        r.Name = {QStringLiteral("山田"), QStringLiteral("太郎"), QString(), QString()};
        gMeiboList = {r};
        gMeiboCount = 1;
        gMeiboOrder = {0};
        folder = testsupport::TestEnvironment::freshFolder();
        prompts.onUnscripted = [](const platform::PromptRequest &p) { ADD_FAILURE() << p.text.toStdString(); };
        files.onUnscripted = [](const platform::FileDialogRequest &r) { ADD_FAILURE() << r.title.toStdString(); };
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << d.metaObject()->className(); };
        basShell::SetDocumentOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        basShell::SetDocumentOpener({});
        gRecordSet = saved;
    }

    // frmSaveTypeMst answered OK with the split or joined form.
    void chooseForm(bool split)
    {
        modals.script([split](QDialog &d) {
            auto &form = dynamic_cast<frmSaveTypeMst &>(d);
            EXPECT_TRUE(form.optSep->isChecked());
            (split ? form.optSep : form.optJoin)->setChecked(true);
            form.cmdOK->click();
            return d.result();
        });
    }
    QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    RecordSet saved;
    QString folder;
    QStringList opened;
    DataMasterCommands commands;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService promptScope{&prompts};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService fileScope{&files};
    platform::ScriptedModals modals;
    platform::ScopedModalRunner modalScope{&modals};
};

}  // namespace

TEST_F(ExportTest, WritesTheChosenFileWithCsvAddedAndOffersToOpenIt)
{
    chooseForm(false);
    files.answer(QDir(folder).filePath(QStringLiteral("名簿")));
    prompts.answer(platform::vbYes);
    commands.ExportMeiboCsv();

    ASSERT_EQ(files.shown().size(), 1);
    const platform::FileDialogRequest &asked = files.shown()[0];
    EXPECT_EQ(asked.title, QStringLiteral("職員名簿データの保存"));
    EXPECT_EQ(asked.fileName, QStringLiteral("職員名簿"));
    EXPECT_EQ(asked.folder, platform::programFolder::path());
    EXPECT_EQ(asked.kind, platform::FileDialogRequest::SaveFile);
    EXPECT_TRUE(asked.filter.startsWith(QStringLiteral("区切り記号付きテキストファイル (*.csv)")));

    const QString written = QDir(folder).filePath(QStringLiteral("名簿.csv"));
    const QByteArray bytes = bytesOf(written);
    EXPECT_TRUE(bytes.contains(platform::cp932::encode(QStringLiteral("\"山田　太郎\""))));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("保存したファイルを開きますか？　"));
    EXPECT_EQ(prompts.shown()[0].style, platform::vbQuestion + platform::vbYesNo);
    EXPECT_EQ(opened, QStringList{written});
}

TEST_F(ExportTest, OverwriteIsAskedForTheNameReallyWritten)
{
    const QString existing = QDir(folder).filePath(QStringLiteral("名簿.csv"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // No to overwriting: the chooser comes back; then a new name.
    chooseForm(true);
    files.answer(QDir(folder).filePath(QStringLiteral("名簿")));
    prompts.answer(platform::vbNo);
    files.answer(QDir(folder).filePath(QStringLiteral("新しい名簿.txt")));
    prompts.answer(platform::vbNo);
    commands.ExportMeiboCsv();

    ASSERT_EQ(files.shown().size(), 2);
    EXPECT_FALSE(files.shown()[0].overwritePrompt);
    EXPECT_EQ(files.shown()[1].fileName, QStringLiteral("名簿.csv"));
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("名簿.csv は既に存在します。")));
    EXPECT_EQ(bytesOf(existing), QByteArray("old"));
    EXPECT_TRUE(bytesOf(QDir(folder).filePath(QStringLiteral("新しい名簿.txt"))).startsWith("\"No\""));
    EXPECT_TRUE(opened.isEmpty());

    // Yes replaces it.
    chooseForm(true);
    files.answer(existing);
    prompts.answer(platform::vbYes);
    prompts.answer(platform::vbNo);
    commands.ExportMeiboCsv();
    EXPECT_TRUE(bytesOf(existing).startsWith("\"No\""));
}

TEST_F(ExportTest, CancelOrAFailedWriteEndsWithoutTheOpenQuestion)
{
    // The name form cancelled.
    modals.script([](QDialog &d) {
        dynamic_cast<frmSaveTypeMst &>(d).cmdCancel->click();
        return d.result();
    });
    commands.ExportMeiboCsv();
    EXPECT_TRUE(files.shown().isEmpty());

    // The chooser cancelled.
    chooseForm(true);
    files.cancel();
    commands.ExportMeiboCsv();
    EXPECT_TRUE(prompts.shown().isEmpty());

    // A file that cannot be written: reported, and the file of that name is not offered.
    const QString blocked = QDir(folder).filePath(QStringLiteral("blocked.csv"));
    QDir().mkpath(blocked);
    chooseForm(true);
    files.answer(blocked);
    prompts.answer(platform::vbYes);  // overwrite question for the name that exists
    prompts.answer(platform::vbOK);   // the error
    commands.ExportMeiboCsv();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_NE(prompts.shown()[1].text, QStringLiteral("保存したファイルを開きますか？　"));
    EXPECT_TRUE(opened.isEmpty());

    // Text outside code page 932: refused, naming the member and the column; no file.
    prompts.clear();
    gMeiboList[0].Name[1] = QStringLiteral("太郎😀");
    chooseForm(true);
    files.answer(QDir(folder).filePath(QStringLiteral("refused.csv")));
    prompts.answer(platform::vbOK);
    commands.ExportMeiboCsv();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("No.「001」の「氏名（名）」")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("refused.csv"))));
    EXPECT_TRUE(opened.isEmpty());
}

TEST(MasterCommands, CsvExtensionIsAddedOnlyToNamesWithoutOne)
{
    EXPECT_EQ(masterCommands::WithCsvExtension(QStringLiteral("/a/名簿")), QStringLiteral("/a/名簿.csv"));
    EXPECT_EQ(masterCommands::WithCsvExtension(QStringLiteral("/a/名簿.txt")), QStringLiteral("/a/名簿.txt"));
    EXPECT_EQ(masterCommands::WithCsvExtension(QStringLiteral("/a.b/名簿")), QStringLiteral("/a.b/名簿.csv"));
}

TEST(MasterCommands, InstalledIntoTheFrame)
{
    frameCommands::installSubsystems();
    gSyokuList = {QStringLiteral("x")};
    gSyokuCount = 1;
    frameCommands::masters().InitSyokuMaster();
    EXPECT_EQ(gSyokuCount, 15);
    frameCommands::setMasters(nullptr);
}

TEST(MasterCommands, FrameToolsOpenTheDialogs)
{
    frameCommands::installSubsystems();
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    auto cancel = [](QDialog &d) {
        d.reject();
        return d.result();
    };
    for (int i = 0; i < 3; ++i)
        modals.script(cancel);
    {
        MDIMain frame;
        frame.ToolClick(QStringLiteral("IDM_MNUTOOLSYOMAS"));
        frame.ToolClick(QStringLiteral("IDM_MNUTOOLDOCUMAKER"));
        frame.ToolClick(QStringLiteral("IDM_MNUEXSYOKUIN"));
    }
    EXPECT_EQ(modals.shown(), (QList<QString>{"frmYakushoku", "frmDocuMaker", "frmSaveTypeMst"}));
    frameCommands::setMasters(nullptr);
}
