/*
 * Tests the plain helpers used at start-up, with string inputs and outputs and no boxes. They
 * split paths on either separator, cut text at a NUL and report the program folder. They also
 * convert between numbers, texts and booleans and pull the data-file path out of a command line.
 * StartupDataFile chains these: it takes the path from the command line and checks that the file
 * exists. A missing file is reported through an ErrorInfo out-parameter.
 */
#include "shell/MdlMainHelpers.h"

#include "platform/ProgramFolder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(MdlMain, PathPiecesAcceptBothSeparators)
{
    EXPECT_EQ(MdlMain::GetParentPath(QStringLiteral("C:\\data\\a.qns")), QStringLiteral("C:\\data"));
    EXPECT_EQ(MdlMain::GetParentPath(QStringLiteral("/home/u/a.qns")), QStringLiteral("/home/u"));
    // A name with no separator comes back whole from GetParentPath as well as from
    // GetPathFileName.
    EXPECT_EQ(MdlMain::GetParentPath(QStringLiteral("a.qns")), QStringLiteral("a.qns"));
    EXPECT_EQ(MdlMain::GetPathFileName(QStringLiteral("C:\\data\\a.qns")), QStringLiteral("a.qns"));
    EXPECT_EQ(MdlMain::GetPathFileName(QStringLiteral("/x/y/書式.stn")), QStringLiteral("書式.stn"));
    EXPECT_EQ(MdlMain::GetPathFileName(QStringLiteral("plain")), QStringLiteral("plain"));
    // GetPathFolder drops the trailing backslash of a folder path.
    EXPECT_EQ(MdlMain::GetPathFolder(QStringLiteral("C:\\a\\b\\")), QStringLiteral("C:\\a\\b"));
    EXPECT_EQ(MdlMain::CutAtNul(QStringLiteral("abc") + QChar(u'\0') + QStringLiteral("junk")), QStringLiteral("abc"));
    EXPECT_EQ(MdlMain::CutAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    // The program path ends with a slash and resolves to the same folder the test environment
    // names as the program folder.
    EXPECT_TRUE(MdlMain::GetAppPath().endsWith(u'/'));
    EXPECT_EQ(QDir(MdlMain::GetAppPath()).canonicalPath(), QDir(testsupport::TestEnvironment::programFolder()).canonicalPath());
}

TEST(MdlMain, NumbersAndTexts)
{
    // Zero gives an empty string, not "0".
    EXPECT_EQ(MdlMain::LongToText(0), QString());
    EXPECT_EQ(MdlMain::LongToText(-12), QStringLiteral("-12"));
    // TextToLong trims spaces and gives 0 for trailing letters, empty text or anything past the
    // qint32 maximum (2147483647 passes, 2147483648 does not). Halves round to even, so "2.5"
    // gives 2 and "3.5" gives 4, and exponent form works ("1e3" gives 1000).
    const struct {
        const char *text;
        qint32 value;
    } rows[] = {
        {"123", 123}, {" -45 ", -45}, {"12a", 0}, {"", 0}, {"2.5", 2}, {"3.5", 4},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"1e3", 1000}, {"abc", 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(MdlMain::TextToLong(QString::fromLatin1(row.text)), row.value) << row.text;

    // Matching ignores case. -1 and 0 are also accepted, and any other word gives nullopt rather
    // than false.
    EXPECT_EQ(MdlMain::TextToBoolean(QStringLiteral("tRUE")), std::optional<bool>(true));
    EXPECT_EQ(MdlMain::TextToBoolean(QStringLiteral("False")), std::optional<bool>(false));
    EXPECT_EQ(MdlMain::TextToBoolean(QStringLiteral("-1")), std::optional<bool>(true));
    EXPECT_EQ(MdlMain::TextToBoolean(QStringLiteral("0")), std::optional<bool>(false));
    EXPECT_EQ(MdlMain::TextToBoolean(QStringLiteral("yes")), std::nullopt);
}

TEST(MdlMain, CommandLineTakesThePathBeforeTheFirstSwitch)
{
    // A quoted path keeps its spaces and stops at the closing quote. An unquoted path ends at the
    // first space, so later switches are dropped. A lone quote comes back as is, and an empty pair
    // of quotes gives an empty path.
    const struct {
        const char *line;
        const char *path;
    } rows[] = {
        {"", ""},
        {"\"/home/u/会社 A.qns\" /x", "/home/u/会社 A.qns"},
        {"/home/u/a.qns", "/home/u/a.qns"},
        {"  \"/home/u/a.qns\"  ", "/home/u/a.qns"},
        {"/home/u/a.qns /p /q", "/home/u/a.qns"},
        {"\"", "\""},
        {"\"\"", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(MdlMain::CommandLinePath(QString::fromUtf8(row.line)), QString::fromUtf8(row.path)) << row.line;
    // CommandLineFromArguments skips leading dash options and takes the first other argument. A
    // space inside an argument survives the round trip, and "--" ends the options, so "-a.qns"
    // becomes the path.
    const struct {
        QStringList arguments;
        const char *path;
    } argumentRows[] = {
        {{"/d/a b.qns", "/s"}, "/d/a b.qns"},
        {{"-x", "a.qns"}, "a.qns"},
        {{"--verbose", "-x", "/d/a.qns", "-y"}, "/d/a.qns"},
        {{"-x"}, ""},
        {{"--", "-a.qns"}, "-a.qns"},
    };
    for (const auto &row : argumentRows)
        EXPECT_EQ(MdlMain::CommandLinePath(MdlMain::CommandLineFromArguments(row.arguments)), QString::fromUtf8(row.path))
            << row.arguments.join(u' ').toStdString();
}

TEST(MdlMain, StartupDataFileMustExist)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString file = folder + QStringLiteral("/会社.qns");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // An empty command line is not an error and gives an empty path. A named file that does not
    // exist gives an empty path and errFileNotFound, whose message is the fixed not-found text.
    MdlErrTrap::ErrorInfo error;
    EXPECT_EQ(MdlMain::StartupDataFile(QStringLiteral("\"%1\" /a").arg(file), &error), file);
    EXPECT_FALSE(error.isError());
    EXPECT_EQ(MdlMain::StartupDataFile(QString(), &error), QString());
    EXPECT_FALSE(error.isError());
    EXPECT_EQ(MdlMain::StartupDataFile(folder + QStringLiteral("/none.qns"), &error), QString());
    EXPECT_EQ(error.number, MdlErrTrap::errFileNotFound);
    EXPECT_EQ(MdlErrTrap::MessageText(error), QStringLiteral("ﾌｧｲﾙが見つかりません。"));
}
