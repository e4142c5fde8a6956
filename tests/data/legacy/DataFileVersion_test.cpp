#include "data/legacy/DataFileVersion.h"

#include "platform/Prompts.h"
#include "support/ByteBuilder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mdlDataFileIOBasic;
using testsupport::ByteBuilder;

namespace {

const QString kNewer = QStringLiteral(
    "このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"
    "最新のシステムを入手してください。");
const QString kUnknown = QStringLiteral(
    "このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。");

QByteArray header(const QString &magic, int major, int minor)
{
    return ByteBuilder().str(magic).i16(9).i16(0).i16(3).i16(major).i16(minor).f64(45000.5);
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = testsupport::TestEnvironment::freshFolder() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

enum MessageKind { None, NotData, NotFound, Newer, Unknown };

struct Case {
    const char *what;
    QString name;
    QByteArray bytes;  // null: no file is made
    DataFileVersion expected;
    MessageKind message;
};

QString expectedMessage(MessageKind kind, const QString &path)
{
    switch (kind) {
    case None: return QString();
    case NotData: return path + QStringLiteral("は入札データファイルではありません。");
    case NotFound: return path + QStringLiteral("が見つかりません。");
    case Newer: return kNewer;
    case Unknown: return kUnknown;
    }
    return QString();
}

}  // namespace

TEST(GetDataFileVersion, TableOfHeadersAndPaths)
{
    const QString T = QStringLiteral("Talvor");
    const QList<Case> cases = {
        {"9.0", "a.qns", header(T, 9, 0), dfv90, None},
        {"9.1", "a.qns", header(T, 9, 1), dfv91, None},
        {"9.2 with a mixed-case extension", "a.QnS", header(T, 9, 2), dfv92, None},
        {"9.3 is newer", "a.qns", header(T, 9, 3), dfvUnknown, Newer},
        {"9.-1", "a.qns", header(T, 9, -1), dfvUnknown, Unknown},
        {"8.0", "a.qns", header(T, 8, 0), dfv80, None},
        {"8.1", "a.qns", header(T, 8, 1), dfv81, None},
        {"8.2 is newer", "a.qns", header(T, 8, 2), dfvUnknown, Newer},
        {"8.-3", "a.qns", header(T, 8, -3), dfvUnknown, Unknown},
        {"5.0", "a.qns", header(T, 5, 0), dfv50, None},
        {"5.1", "a.qns", header(T, 5, 1), dfvUnknown, Unknown},
        {"4.0", "a.qns", header(T, 4, 0), dfv40, None},
        {"4.1", "a.qns", header(T, 4, 1), dfv41, None},
        {"4.2", "a.qns", header(T, 4, 2), dfvUnknown, Unknown},
        {"7.x is unknown", "a.qns", header(T, 7, 0), dfvUnknown, Unknown},
        {"6.x is unknown", "a.qns", header(T, 6, 5), dfvUnknown, Unknown},
        {"10.0 is newer", "a.qns", header(T, 10, 0), dfvUnknown, Newer},
        {"1.x", "a.qns", header(T, 1, 9), dfv98, None},
        {"'98 magic, any minor", "a.qns", header("pem98", 1, 3), dfv98, None},
        {"'98 magic in capitals", "a.qns", header("PEM98", 1, 0), dfv98, None},
        {"magic compared without case", "a.qns", header("TALVOR", 9, 2), dfv92, None},
        {"magic judged by its first six characters", "a.qns", header("Talvor2", 9, 2), dfv92, None},
        {"PEM98xyz is foreign", "a.qns", header("PEM98xyz", 1, 0), dfvUnknown, NotData},
        {"foreign magic", "a.qns", header("Brambel", 9, 2), dfvUnknown, NotData},
        {"major 0", "a.qns", header(T, 0, 0), dfvUnknown, Unknown},
        {"major 2", "a.qns", header(T, 2, 0), dfvUnknown, Unknown},
        {"major 3", "a.qns", header(T, 3, 1), dfvUnknown, Unknown},
        {"negative major", "a.qns", header(T, -1, 0), dfvUnknown, Unknown},
        {"header cut after the magic", "a.qns", ByteBuilder().str(T).i16(9).i16(0), dfvUnknown,
         Unknown},
        {"empty file", "a.qns", QByteArray(""), dfvUnknown, NotData},
        {"magic count past the end", "a.qns", ByteBuilder().i16(400).raw("Talvor"), dfvUnknown,
         Unknown},
        {"other extension", "a.qns.bak", header(T, 9, 2), dfvUnknown, NotData},
        {"no extension", "qns", header(T, 9, 2), dfvUnknown, NotData},
        {"missing file", "missing.qns", QByteArray(), dfvUnknown, NotFound},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.bytes.isNull()
            ? testsupport::TestEnvironment::freshFolder() + QLatin1Char('/') + c.name
            : writeFile(c.name, c.bytes);

        platform::ScriptedPrompts quietScript;
        {
            platform::ScopedPromptService scope(&quietScript);
            EXPECT_EQ(GetDataFileVersion(path, true), c.expected);
        }
        EXPECT_TRUE(quietScript.shown().isEmpty());

        platform::ScriptedPrompts script;
        script.answer(platform::vbOK);
        {
            platform::ScopedPromptService scope(&script);
            EXPECT_EQ(GetDataFileVersion(path, false), c.expected);
        }
        const QString message = expectedMessage(c.message, path);
        if (message.isEmpty()) {
            EXPECT_TRUE(script.shown().isEmpty());
        } else {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].text, message);
            EXPECT_EQ(script.shown()[0].icon(), platform::vbExclamation);
            EXPECT_EQ(script.shown()[0].buttons(), platform::vbOKOnly);
        }
    }
}

TEST(GetDataFileVersion, FolderNamedLikeADataFileIsNotFound)
{
    const QString path = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/dir.qns");
    ASSERT_TRUE(QDir().mkpath(path));
    const DataFileProbe p = ProbeDataFile(path);
    EXPECT_EQ(p.version, dfvUnknown);
    EXPECT_EQ(p.message, path + QStringLiteral("が見つかりません。"));
}
