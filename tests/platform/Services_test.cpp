#include "platform/Clock.h"
#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/picture/PictureLoader.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/ServiceSlot.h"
#include "platform/Twips.h"
#include "platform/mdlRegControl.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <ctime>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <optional>

using namespace platform;

TEST(Prompts, ScriptedAnswerIsReturnedAndRecorded)
{
    ScriptedPrompts script;
    ScopedPromptService scope(&script);
    script.answer(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("保存しますか？"), vbYesNoCancel + vbQuestion), vbNo);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("保存しますか？"));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Ostrel"));
    EXPECT_EQ(script.shown()[0].icon(), vbQuestion);
}

TEST(Prompts, UnscriptedPromptFailsTheTestInsteadOfWaiting)
{
    // The environment's service reports unscripted prompts as test failures.
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("予期しない"), vbYesNo), "unscripted prompt");
}

TEST(Prompts, DismissedBoxAnswersCancelOrTheSafeButton)
{
    EXPECT_EQ(dismissAnswer(vbYesNoCancel), vbCancel);
    EXPECT_EQ(dismissAnswer(vbYesNo), vbNo);
    EXPECT_EQ(dismissAnswer(vbOKOnly + vbCritical), vbOK);
}

static FileDialogRequest request(FileDialogRequest::Kind kind, const QString &title)
{
    FileDialogRequest r;
    r.kind = kind;
    r.title = title;
    return r;
}

TEST(FileDialogs, ScriptedChoiceAndUnscriptedFailure)
{
    ScriptedFileDialogs script;
    {
        ScopedFileDialogService scope(&script);
        script.answer(QStringLiteral("/tmp/a.qns"));
        FileDialogResult r = chooseFile(request(FileDialogRequest::OpenFile, QStringLiteral("開く")));
        EXPECT_TRUE(r.accepted);
        EXPECT_EQ(r.path, QStringLiteral("/tmp/a.qns"));
    }
    EXPECT_NONFATAL_FAILURE(chooseFile(request(FileDialogRequest::SaveFile, QStringLiteral("保存"))),
                            "unscripted file dialog");
}

TEST(FileDialogs, SavePathAsksAboutTheCompletedNameAndOffersTheChooserAgainOnNo)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QFile existing(QDir(folder).filePath(QStringLiteral("a.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const auto withCsv = [](const QString &path) {
        return path.endsWith(QStringLiteral(".csv")) ? path : path + QStringLiteral(".csv");
    };
    const auto question = [](const QString &path) { return QFileInfo(path).fileName() + QStringLiteral(" を上書き?"); };

    struct Case {
        QStringList chosen;      // the chooser's answers, "" for a cancel
        QList<int> answers;      // the answers to the overwrite question
        QString expected;        // file name returned, "" for none
        int choosersShown;
    };
    const QList<Case> cases{
        {{QStringLiteral("b")}, {}, QStringLiteral("b.csv"), 1},
        {{QStringLiteral("a")}, {vbYes}, QStringLiteral("a.csv"), 1},
        {{QStringLiteral("a"), QStringLiteral("b")}, {vbNo}, QStringLiteral("b.csv"), 2},
        {{QStringLiteral("a"), QString()}, {vbNo}, QString(), 2},
        {{QString()}, {}, QString(), 1},
    };
    for (const Case &c : cases) {
        ScriptedFileDialogs files;
        ScopedFileDialogService fileScope(&files);
        ScriptedPrompts prompts;
        ScopedPromptService promptScope(&prompts);
        for (const QString &name : c.chosen) {
            if (name.isEmpty())
                files.cancel();
            else
                files.answer(QDir(folder).filePath(name));
        }
        for (int answer : c.answers)
            prompts.answer(answer);
        FileDialogRequest request;
        request.title = QStringLiteral("保存");
        request.folder = QStringLiteral("/start");
        request.fileName = QStringLiteral("初め");
        const QString path = chooseSavePath(request, withCsv, question, QStringLiteral("書き出し"));

        SCOPED_TRACE(qPrintable(c.chosen.join(u',')));
        EXPECT_EQ(path, c.expected.isEmpty() ? QString() : QDir(folder).filePath(c.expected));
        ASSERT_EQ(files.shown().size(), c.choosersShown);
        for (const FileDialogRequest &shown : files.shown()) {
            EXPECT_EQ(shown.kind, FileDialogRequest::SaveFile);
            EXPECT_FALSE(shown.overwritePrompt);
        }
        EXPECT_EQ(files.shown()[0].fileName, QStringLiteral("初め"));
        if (c.choosersShown > 1) {
            // The chooser opens again on the name that was refused, with its extension.
            EXPECT_EQ(QDir(files.shown()[1].folder).absolutePath(), QDir(folder).absolutePath());
            EXPECT_EQ(files.shown()[1].fileName, QStringLiteral("a.csv"));
        }
        ASSERT_EQ(prompts.shown().size(), c.answers.size());
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("a.csv を上書き?"));
            EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("書き出し"));
            EXPECT_EQ(prompts.shown()[0].style, vbYesNo + vbExclamation + vbDefaultButton2);
        }
    }
}

TEST(ColorDialogs, ScriptedChoiceCancelAndUnscriptedFailure)
{
    ScriptedColorDialogs script;
    {
        ScopedColorDialogService scope(&script);
        script.answer(0xFFFF8000);
        script.cancel();
        const ColorDialogResult chosen = chooseColor({QStringLiteral("色の設定"), 0xFFFFFFFF});
        EXPECT_TRUE(chosen.accepted);
        EXPECT_EQ(chosen.color, 0xFFFF8000u);
        EXPECT_FALSE(chooseColor({QStringLiteral("色の設定")}).accepted);
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("色の設定"));
    }
    EXPECT_NONFATAL_FAILURE(chooseColor({QStringLiteral("色")}), "unscripted colour dialog");
}

namespace {

struct Greeter {
    QString name;
};

Greeter gBuiltIn{QStringLiteral("built-in")};
ServiceSlot<Greeter> gGreeters(gBuiltIn);
Greeter &greeter() { return gGreeters.get(); }
void setGreeter(Greeter *g) { gGreeters.set(g); }
using ScopedGreeter = ScopedService<Greeter, &greeter, &setGreeter>;

}  // namespace

TEST(ServiceSlot, FallbackUntilInstalledAndScopesNestBack)
{
    Greeter outer{QStringLiteral("outer")}, inner{QStringLiteral("inner")};
    EXPECT_EQ(greeter().name, QStringLiteral("built-in"));
    {
        ScopedGreeter a(&outer);
        EXPECT_EQ(greeter().name, QStringLiteral("outer"));
        {
            ScopedGreeter b(&inner);
            EXPECT_EQ(greeter().name, QStringLiteral("inner"));
            // Installing nothing puts the fallback in, not the service of the scope around.
            setGreeter(nullptr);
            EXPECT_EQ(greeter().name, QStringLiteral("built-in"));
        }
        EXPECT_EQ(greeter().name, QStringLiteral("outer"));
    }
    EXPECT_EQ(greeter().name, QStringLiteral("built-in"));
}

TEST(ServiceSlot, ScriptedAnswersComeInOrderThenTheUnansweredOne)
{
    ScriptedAnswers<QString, int> answers;
    QStringList unscripted;
    const auto report = [&](const QString &request) { unscripted << request; };
    answers.add(1);
    answers.add(2);
    EXPECT_EQ(answers.pending(), 2);
    EXPECT_EQ(answers.take(QStringLiteral("a"), report, -1), 1);
    EXPECT_EQ(answers.take(QStringLiteral("b"), report, -1), 2);
    EXPECT_EQ(answers.take(QStringLiteral("c"), report, -1), -1);
    EXPECT_EQ(answers.take(QStringLiteral("d"), nullptr, -2), -2);
    EXPECT_EQ(answers.shown(), (QList<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                               QStringLiteral("d")}));
    EXPECT_EQ(unscripted, QStringList{QStringLiteral("c")});
    answers.add(3);
    answers.clear();
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST(Settings, EmptyOrMissingValueGivesTheDefault)
{
    using namespace mdlRegControl;
    EXPECT_EQ(GetSetting("Ostrel", "Options", "Missing", "既定"), QStringLiteral("既定"));
    SaveSetting("Ostrel", "Options", "DataPath", QStringLiteral("C:\\データ\\"));
    EXPECT_EQ(GetSetting("Ostrel", "Options", "DataPath", "x"), QStringLiteral("C:\\データ\\"));
    SaveSetting("Ostrel", "Options", "DataPath", QString());
    EXPECT_EQ(GetSetting("Ostrel", "Options", "DataPath", "x"), QStringLiteral("x"));
    // Titles are separate stores.
    SaveSetting("Talvor", "DocuMaker", "Name", QStringLiteral("代理"));
    EXPECT_EQ(GetSetting("Ostrel", "DocuMaker", "Name"), QString());
    EXPECT_TRUE(QFileInfo::exists(settings::fileForTitle("Talvor")));
    EXPECT_TRUE(settings::fileForTitle("Talvor").startsWith(testsupport::TestEnvironment::settingsFolder()));
}

// Writes inside a batch are read back at once and reach the files together when the outermost batch
// ends; a removal too.
TEST(Settings, ABatchOfWritesReachesTheFilesWhenItEnds)
{
    using namespace mdlRegControl;
    settings::setStorageFolder(testsupport::TestEnvironment::freshFolder());
    SaveSetting("Ostrel", "Options", "Gone", QStringLiteral("1"));
    const auto onDisk = [](const char *title) {
        QFile f(settings::fileForTitle(QLatin1String(title)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    {
        settings::WriteBatch outer;
        {
            settings::WriteBatch inner;
            SaveSetting("Ostrel", "Options", "DataPath", QStringLiteral("/データ/"));
            DeleteSetting("Ostrel", "Options", "Gone");
            SaveSetting("Talvor", "DocuMaker", "Name", QStringLiteral("代理"));
        }
        EXPECT_EQ(GetSetting("Ostrel", "Options", "DataPath"), QStringLiteral("/データ/"));
        EXPECT_EQ(GetSetting("Ostrel", "Options", "Gone"), QString());
        EXPECT_EQ(GetSetting("Talvor", "DocuMaker", "Name"), QStringLiteral("代理"));
        EXPECT_FALSE(onDisk("Ostrel").contains(QStringLiteral("DataPath")));
        EXPECT_TRUE(onDisk("Talvor").isEmpty());
    }
    EXPECT_TRUE(onDisk("Ostrel").contains(QStringLiteral("DataPath")));
    EXPECT_FALSE(onDisk("Ostrel").contains(QStringLiteral("Gone")));
    EXPECT_TRUE(onDisk("Talvor").contains(QStringLiteral("DocuMaker")));
    settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder());
}

// Values read by key path: texts that fit the 1024-byte buffer with their NUL, numbers as decimal
// text, anything else empty.
TEST(Settings, ReadRegValueGivesTextsThatFitAndNumbersAsText)
{
    using namespace mdlRegControl;
    const QString key = QStringLiteral("Software\\Velk Corporation\\Ostrel\\Options");
    struct Case {
        const char *what;
        QVariant stored;
        QString expected;
    };
    const QString fits = QString(1023, u'a');
    const QString wideFits = QString(511, u'あ') + u'a';  // 1023 bytes of code page 932
    const Case cases[] = {
        {"plain text", QStringLiteral("C:\\データ\\"), QStringLiteral("C:\\データ\\")},
        {"1023 bytes", fits, fits},
        {"1024 bytes", QString(1024, u'a'), QString()},
        {"1023 bytes of double-byte text", wideFits, wideFits},
        {"1024 bytes of double-byte text", QString(512, u'あ'), QString()},
        {"text up to the first NUL", QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), QStringLiteral("abc")},
        {"a DWORD", QVariant(quint32(4000000000u)), QStringLiteral("4000000000")},
        {"binary data", QVariant(QByteArray("\x01\x02", 2)), QString()},
        {"a list", QVariant(QStringList{"a", "b"}), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QSettings store(settings::fileForTitle("Ostrel"), QSettings::IniFormat);
            store.setValue("Options/Probe", c.stored);
        }
        EXPECT_EQ(ReadRegValue(Root::CurrentUser, key, "Probe"), c.expected);
    }
    EXPECT_EQ(ReadRegValue(Root::CurrentUser, key, "Missing"), QString());
    EXPECT_EQ(ReadRegValue(Root::CurrentUser, "Software\\Velk Corporation\\Ostrel\\Nowhere", "Probe"), QString());
    EXPECT_EQ(ReadRegValue(Root::LocalMachine, key, "Probe"), QString());
}

TEST(Settings, WriteRegStringStoresWhatGetSettingReads)
{
    using namespace mdlRegControl;
    struct Case {
        Root root;
        QString key;
        bool stored;
    };
    const Case cases[] = {
        {Root::CurrentUser, QStringLiteral("Software\\Velk Corporation\\Talvor\\DocuMaker"), true},
        {Root::CurrentUser, QStringLiteral("SOFTWARE\\velk corporation\\Talvor\\DocuMaker\\"), true},
        {Root::CurrentUser, QStringLiteral("Software\\Other Maker\\Talvor\\DocuMaker"), false},
        {Root::CurrentUser, QStringLiteral("Software\\Velk Corporation\\Talvor"), false},
        {Root::LocalMachine, QStringLiteral("Software\\Velk Corporation\\Talvor\\DocuMaker"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        SaveSetting("Talvor", "DocuMaker", "Agent", QString());
        EXPECT_EQ(WriteRegString(c.root, c.key, "Agent", QStringLiteral("代理人")), c.stored);
        EXPECT_EQ(GetSetting("Talvor", "DocuMaker", "Agent"), c.stored ? QStringLiteral("代理人") : QString());
        EXPECT_EQ(ReadRegValue(c.root, c.key, "Agent"), c.stored ? QStringLiteral("代理人") : QString());
    }
    // A store that cannot be written reports it.
    const QString blocker = testsupport::TestEnvironment::freshFolder() + "/file";
    QFile(blocker).open(QIODevice::WriteOnly);
    settings::setStorageFolder(blocker + "/settings");
    EXPECT_FALSE(WriteRegString(Root::CurrentUser, "Software\\Velk Corporation\\Ostrel\\Options", "A", "x"));
    settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder());
}

// Titles, sections and value names match in any letter case, as registry keys do; a value written
// in another case goes into the file, section and name already there.
TEST(Settings, KeyPathsMatchInAnyLetterCase)
{
    using namespace mdlRegControl;
    struct Spelling {
        QString title, section, name;
    };
    struct Case {
        const char *what;
        bool existing;      // the value is stored first as Ostrel / Options / DataPath
        bool byKeyPath;     // written through WriteRegString, else SaveSetting
        Spelling written, read;
        QString fileName;   // the one file there afterwards
        QString storedKey;  // the one key in it
    };
    const Spelling program{"Ostrel", "Options", "DataPath"};
    const Case cases[] = {
        {"a key path in capitals into the program's file", true, true, {"OSTREL", "OPTIONS", "DATAPATH"}, program,
         "Ostrel.ini", "Options/DataPath"},
        {"a new file read in another case", false, true, {"OSTREL", "OPTIONS", "DATAPATH"}, program, "OSTREL.ini",
         "OPTIONS/DATAPATH"},
        {"a section in lower case", true, false, {"Ostrel", "options", "DataPath"}, program, "Ostrel.ini",
         "Options/DataPath"},
        {"a value name in lower case", true, false, {"Ostrel", "Options", "datapath"}, program, "Ostrel.ini",
         "Options/DataPath"},
        {"\"other\" finds \"Other\"", false, false, {"Ostrel", "Other", "Name"}, {"ostrel", "other", "name"},
         "Ostrel.ini", "Other/Name"},
        {"a new value in an existing section", true, false, {"Ostrel", "OPTIONS", "StylePath"},
         {"OSTREL", "options", "stylepath"}, "Ostrel.ini", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testsupport::TestEnvironment::freshFolder();
        settings::setStorageFolder(folder);
        if (c.existing)
            SaveSetting(program.title, program.section, program.name, QStringLiteral("前"));
        if (c.byKeyPath) {
            EXPECT_TRUE(WriteRegString(Root::CurrentUser,
                                       "SOFTWARE\\Velk Corporation\\" + c.written.title + "\\" + c.written.section,
                                       c.written.name, QStringLiteral("C:\\データ\\")));
        } else {
            SaveSetting(c.written.title, c.written.section, c.written.name, QStringLiteral("C:\\データ\\"));
        }
        EXPECT_EQ(GetSetting(c.read.title, c.read.section, c.read.name), QStringLiteral("C:\\データ\\"));
        EXPECT_EQ(ReadRegValue(Root::CurrentUser,
                               "software\\velk corporation\\" + c.read.title.toLower() + "\\" + c.read.section.toLower(),
                               c.read.name.toUpper()),
                  QStringLiteral("C:\\データ\\"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{c.fileName});
        QSettings store(folder + "/" + c.fileName, QSettings::IniFormat);
        if (!c.storedKey.isEmpty()) {
            EXPECT_EQ(store.allKeys(), QStringList{c.storedKey});
        } else {
            EXPECT_EQ(store.childGroups(), QStringList{"Options"});
        }
    }
    // A value deleted in another case is gone.
    SaveSetting("Ostrel", "Options", "Gone", QStringLiteral("1"));
    DeleteSetting("OSTREL", "options", "GONE");
    EXPECT_EQ(GetSetting("Ostrel", "Options", "Gone"), QString());
    settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder());
}

// A hand-edited file may hold one value in several spellings. A write keeps the spelling a read finds
// (the writer's own when it is stored, else the first stored) and removes the others, so that none
// comes back at the next read in any spelling; a removal removes them all. Inside a batch the same.
TEST(Settings, EverySpellingOfAValueIsWrittenOrRemoved)
{
    using namespace mdlRegControl;
    struct Spelling {
        QString section, name;
    };
    struct Case {
        const char *what;
        bool batch;
        bool remove;
        Spelling written;
        QString kept;  // the one key left
    };
    const Case cases[] = {
        {"written in a stored spelling", false, false, {"options", "datapath"}, "options/datapath"},
        {"written in the other stored spelling", false, false, {"Options", "DataPath"}, "Options/DataPath"},
        {"written in a spelling not stored", false, false, {"OPTIONS", "DATAPATH"}, "Options/DataPath"},
        {"written inside a batch", true, false, {"OPTIONS", "dataPath"}, "Options/DataPath"},
        {"removed in a stored spelling", false, true, {"Options", "DataPath"}, QString()},
        {"removed in a spelling not stored", false, true, {"OPTIONS", "DATAPATH"}, QString()},
        {"removed inside a batch", true, true, {"options", "datapath"}, QString()},
    };
    const QList<Spelling> reads = {{"Options", "DataPath"}, {"options", "datapath"}, {"oPTIONS", "DATAPATH"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testsupport::TestEnvironment::freshFolder();
        settings::setStorageFolder(folder);
        const QString file = folder + "/Ostrel.ini";
        {
            QFile ini(file);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Options]\nDataPath=C:\\\\old1\\\\\nOther=1\n[options]\ndatapath=C:\\\\old2\\\\\nDATAPATH=old3\n");
        }
        ASSERT_EQ(GetSetting("Ostrel", "Options", "DataPath"), QStringLiteral("C:\\old1\\"));
        {
            std::optional<settings::WriteBatch> batch;
            if (c.batch)
                batch.emplace();
            if (c.remove)
                DeleteSetting("Ostrel", c.written.section, c.written.name);
            else
                SaveSetting("Ostrel", c.written.section, c.written.name, QStringLiteral("新"));
            for (const Spelling &r : reads)
                EXPECT_EQ(GetSetting("Ostrel", r.section, r.name, "既定"), c.remove ? QStringLiteral("既定") : QStringLiteral("新"));
        }
        for (const Spelling &r : reads)
            EXPECT_EQ(GetSetting("Ostrel", r.section, r.name, "既定"), c.remove ? QStringLiteral("既定") : QStringLiteral("新"));
        QSettings store(file, QSettings::IniFormat);
        QStringList left = store.allKeys();
        left.removeAll(QStringLiteral("Options/Other"));
        EXPECT_EQ(left, c.kept.isEmpty() ? QStringList() : QStringList{c.kept});
        EXPECT_EQ(store.value("Options/Other").toString(), QStringLiteral("1"));
    }
    settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder());
}

TEST(ProgramFolder, SeedsShippedFilesWithoutReplacingTheUsers)
{
    const QString shipped = testsupport::TestEnvironment::freshFolder();
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QFile a(shipped + "/a.stn");
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("shipped");
    a.close();
    QDir().mkpath(shipped + "/sub");
    QFile b(shipped + "/sub/b.dat");
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();

    qputenv("OSTREL_RESOURCE_DIR", shipped.toLocal8Bit());
    programFolder::setOverride(folder);
    QFile mine(folder + "/a.stn");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();

    const QStringList copied = programFolder::seed();
    EXPECT_EQ(copied, QStringList{QStringLiteral("sub/b.dat")});
    QFile check(folder + "/a.stn");
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("mine"));
    EXPECT_EQ(programFolder::file("x"), folder + "/x");

    qunsetenv("OSTREL_RESOURCE_DIR");
    programFolder::setOverride(testsupport::TestEnvironment::programFolder());
}

// The program runs its helper programs (the metafile converters) from beside itself and from
// nowhere else: a path where the build once wrote them may hold anything on another machine. Only
// the test programs, which the build writes elsewhere, name another folder.
TEST(ProgramFolder, HelperProgramsRunOnlyFromBesideTheProgram)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const auto write = [&](const QString &name, QFileDevice::Permissions permissions) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(permissions);
    };
    write("helper", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    write("not-runnable", QFileDevice::ReadOwner);

    programFolder::setCompanionFolderForTests(QString());
    EXPECT_EQ(programFolder::companionProgram("helper").toStdString(), "");
    EXPECT_EQ(platform::pictures::drawProgram().toStdString(), "") << "the program's own folder holds no drawing program";
    EXPECT_FALSE(platform::pictures::metafilesSupported(platform::pictures::Kind::Emf));

    programFolder::setCompanionFolderForTests(folder);
    EXPECT_EQ(programFolder::companionProgram("helper"), folder + "/helper");
    EXPECT_EQ(programFolder::companionProgram("not-runnable"), QString());
    EXPECT_EQ(programFolder::companionProgram("missing"), QString());

    testsupport::TestEnvironment::useBuiltHelpers();
}

TEST(Clock, FixedMomentAndOleDates)
{
    {
        clock::ScopedFixedClock fixed(QDateTime(QDate(2026, 4, 1), QTime(12, 0)));
        EXPECT_EQ(clock::today(), QDate(2026, 4, 1));
    }
    EXPECT_NE(clock::now().date(), QDate(2026, 4, 1).addYears(-50));

    struct Case {
        QDateTime moment;
        double ole;
    } const cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(6, 0)), 2.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2019, 5, 1), QTime(0, 0)), 43586.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(clock::toOleDate(c.moment), c.ole);
        EXPECT_EQ(clock::fromOleDate(c.ole), c.moment);
    }
    EXPECT_FALSE(clock::fromOleDate(1e300).isValid());
}

TEST(Clock, OleDateTimeIsTheClockTimeOnSummerTimeDays)
{
    // 31 March 2024 noon, where clocks jumped from 2:00 to 3:00 that morning.
    const QByteArray savedTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QDateTime noon(QDate(2024, 3, 31), QTime(12, 0));
    EXPECT_DOUBLE_EQ(clock::toOleDate(noon), 45382.5);
    EXPECT_EQ(clock::fromOleDate(45382.5).time(), QTime(12, 0));
    EXPECT_EQ(clock::fromOleDate(45382.5).date(), QDate(2024, 3, 31));
    if (hadTz)
        qputenv("TZ", savedTz);
    else
        qunsetenv("TZ");
    tzset();
}

TEST(Twips, ConvertAtAResolution)
{
    EXPECT_DOUBLE_EQ(twips::toPixels(1440, 96), 96);
    EXPECT_DOUBLE_EQ(twips::fromPixels(96, 96), 1440);
    EXPECT_DOUBLE_EQ(twips::perPixel(96), 15);
    EXPECT_DOUBLE_EQ(twips::toPixels(567, 600), 236.25);
}
