#include "shell/mdlfunc.h"

#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(mdlfunc, RoundingRows)
{
    const struct {
        const char *what;
        std::optional<double> result;
        double expected;
    } rows[] = {
        {"RoundOff(2.5, 1)", mdlfunc::RoundOff(2.5, 1), 3},
        {"RoundOff(-2.5, 1)", mdlfunc::RoundOff(-2.5, 1), -3},
        {"RoundOff(2.45, 2)", mdlfunc::RoundOff(2.45, 2), 2.5},
        {"RoundOff(1234, 0)", mdlfunc::RoundOff(1234.0, 0), 1230},
        {"RoundOff(1235, 0)", mdlfunc::RoundOff(1235.0, 0), 1240},
        {"RoundOff(-1235, 0)", mdlfunc::RoundOff(-1235.0, 0), -1240},
        {"RoundOff(1249.99, -1)", mdlfunc::RoundOff(1249.99, -1), 1200},
        {"RoundOff(1.005, 3)", mdlfunc::RoundOff(1.005, 3), 1.01},
        {"RoundOff(2.675f, 3)", mdlfunc::RoundOff(2.675f, 3), 2.68},
        {"RoundOff(0.1234, 10)", mdlfunc::RoundOff(0.1234, 10), 0.1234},
        {"RoundOff(0.0000004, 2)", mdlfunc::RoundOff(0.0000004, 2), 0},
        {"RoundOff(0, 1)", mdlfunc::RoundOff(0.0, 1), 0},
        {"RoundUp(12.01, 1)", mdlfunc::RoundUp(12.01, 1), 13},
        {"RoundUp(-12.01, 1)", mdlfunc::RoundUp(-12.01, 1), -13},
        {"RoundUp(12, 1)", mdlfunc::RoundUp(12.0, 1), 12},
        {"RoundUp(1.1f, 2)", mdlfunc::RoundUp(1.1f, 2), 1.2},
        {"RoundUp(1.1, 2)", mdlfunc::RoundUp(1.1, 2), 1.1},
        {"RoundUp(1201, 0)", mdlfunc::RoundUp(1201.0, 0), 1210},
        {"RoundUp(0, 1)", mdlfunc::RoundUp(0.0, 1), 0},
        {"RoundDown(12.99, 1)", mdlfunc::RoundDown(12.99, 1), 12},
        {"RoundDown(-12.99, 1)", mdlfunc::RoundDown(-12.99, 1), -12},
        {"RoundDown(1.13, 3)", mdlfunc::RoundDown(1.13, 3), 1.12},
        {"RoundDown(1299, -1)", mdlfunc::RoundDown(1299.0, -1), 1200},
    };
    for (const auto &row : rows) {
        ASSERT_TRUE(row.result.has_value()) << row.what;
        EXPECT_DOUBLE_EQ(*row.result, row.expected) << row.what;
    }
}

// The decimal forms read the value as the decimal number it shows before rounding, where the binary
// forms see the double's tail.
TEST(mdlfunc, DecimalRoundingUpAndDown)
{
    const double scaled = 161.0 / 5 * 1000;  // 32200.000000000004 as a double
    EXPECT_EQ(*mdlfunc::RoundUp(scaled, 1), 32201);
    EXPECT_EQ(*mdlfunc::RoundUpDecimal(scaled, 1), 32200);
    const struct {
        double value;
        int n;
        double up, down;
    } rows[] = {
        {1234567.1, 1, 1234568, 1234567},
        {-12.01, 1, -13, -12},
        {12.99, 1, 13, 12},
        {12, 1, 12, 12},
        {1.13, 3, 1.13, 1.13},
        {1234, 0, 1240, 1230},
        {0, 1, 0, 0},
        {1e-30, 1, 1, 0},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(*mdlfunc::RoundUpDecimal(r.value, r.n), r.up) << r.value;
        EXPECT_EQ(*mdlfunc::RoundDownDecimal(r.value, r.n), r.down) << r.value;
    }
}

TEST(mdlfunc, NotANumberIsReportedAndGivesNoResult)
{
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope(&prompts);
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(mdlfunc::RoundUp(std::numeric_limits<double>::quiet_NaN(), 1).has_value());
    EXPECT_FALSE(mdlfunc::RoundDown(std::numeric_limits<double>::infinity(), 1).has_value());
    EXPECT_FALSE(mdlfunc::RoundOff(std::numeric_limits<double>::quiet_NaN(), 1).has_value());
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown().at(0).text, QStringLiteral("型が一致しません。"));
    EXPECT_EQ(prompts.shown().at(0).title, QStringLiteral("mdlfunc"));
}

TEST(mdlfunc, MakeFoldersCreatesEveryMissingLevel)
{
    QTemporaryDir root;
    const QString base = root.path();
    EXPECT_TRUE(mdlfunc::MakeFolders(base + QStringLiteral("/a/b/c")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/a/b/c")).isDir());
    // Backslashes separate as well; existing levels are left alone.
    QString windowsStyle = base + QStringLiteral("\\a\\x\\y\\");
    EXPECT_TRUE(mdlfunc::MakeFolders(windowsStyle));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/a/x/y")).isDir());

    EXPECT_FALSE(mdlfunc::MakeFolders(QString()));
    EXPECT_FALSE(mdlfunc::MakeFolders(QStringLiteral("a\\b")));
    EXPECT_FALSE(mdlfunc::MakeFolders(QStringLiteral("C:\\a\\b")));
    EXPECT_FALSE(mdlfunc::MakeFolders(QStringLiteral("\\\\srv\\share\\x")));

    // A file in the way stops the creation.
    QFile blocker(base + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(mdlfunc::MakeFolders(base + QStringLiteral("/file/sub")));
    // Also when the file stands where the last folder should be: the folder is not there.
    EXPECT_FALSE(mdlfunc::MakeFolders(base + QStringLiteral("/file")));
}
