#include "import/ImportFixture.h"
#include "platform/ProgramFolder.h"
#include "support/ByteBuilder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <limits>

using testsupport::ByteBuilder;

namespace {

// A table file built from its documented layout: tables 1-4 and 10-11 empty, the W table mapping sum
// n to score n + 100, and a recognisable value in each of the other W tables.
QByteArray tableFile(int method)
{
    const int wRecords = method != 0 ? 104 : 101;
    const int table11 = method != 0 ? 107 : 106;
    ByteBuilder b;
    b.zeros(45 * 19).zeros(91 * 7).zeros(61 * 7).zeros(31 * 7);
    for (int n = 0; n < wRecords; ++n)
        b.u8(0).i32(n).i16(n + 100);
    for (int r = 0; r < 31; ++r)
        b.u8(0).i32(30 - r).i16(r == 30 ? 7 : 60 - 2 * r);
    for (int r = 0; r < 9; ++r) {
        b.u8(0).i32(1000 * (9 - r));
        for (int v = 0; v < 7; ++v)
            b.f32(float(r + v) / 2);
    }
    for (int r = 0; r < 7; ++r) {
        b.u8(0).i32(500 * (7 - r));
        for (int v = 0; v < 6; ++v)
            b.f32(float(v - 1));
    }
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 8; ++row)
            b.f32(float(10 * column + row));
    }
    b.zeros(30 * 7);
    for (int r = 0; r < table11; ++r)
        b.u8(0).i16(0).i16(0).zeros(112);
    return b;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// Removes both table files from the program folder when the test ends.
struct TableFiles {
    ~TableFiles()
    {
        for (const char *name : {"Sinhyo.dat", "Sinhyo2006.dat"})
            QFile::remove(platform::programFolder::file(QLatin1String(name)));
    }
};

}  // namespace

using HyotenTableTest = ImportTest;

TEST_F(HyotenTableTest, BothMethodsLoadFromTheLayout)
{
    TableFiles cleanup;
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        gKeishinCalcWay = method;
        gHyotenTablesMethod = -1;
        writeFile(platform::programFolder::file(hyotentable::FileName(method)), tableFile(method));
        const mdlDataFileIOBasic::HyotenLoadResult r = mdlDataFileIOBasic::LoadHyotenTable();
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(hyotentable::LoadedFor(method));
        const HyotenTables &t = gHyotenTables;
        ASSERT_EQ(t.W.size(), method != 0 ? 104 : 101);
        EXPECT_EQ(t.W.last().Sum, t.W.size() - 1);
        EXPECT_EQ(t.W.last().Score, t.W.size() + 99);
        EXPECT_EQ(t.Nensu[0].Threshold, 30);
        EXPECT_EQ(t.Nensu[30].Score, 7);
        EXPECT_EQ(t.Anzen[8].Threshold, 1000);
        EXPECT_EQ(t.Anzen[2].Values[6], 4.0f);
        EXPECT_EQ(t.Keiri[6].Threshold, 500);
        EXPECT_EQ(t.Keiri[0].Values[0], -1.0f);
        EXPECT_EQ(t.Fukushi[3][0], 3.0f);
        EXPECT_EQ(t.Fukushi[7][2], 27.0f);
        // The writer of the generator lays out the same bytes.
        EXPECT_EQ(hyotentable::Encode(t, method), tableFile(method));

        // Years below all thresholds score 7; the smallest size class scores 4 for no accidents; sum n
        // scores n + 100.
        gQdtRecords.gQdtShinsa[0].RoudouFukushi = {2, 2, 0, 2, 2, 2, 2};
        mdlCalcP::CalcW();
        EXPECT_EQ(mdlCalcP::gWNensu, 7);
        EXPECT_EQ(mdlCalcP::gWAnzen, 4);
        EXPECT_EQ(gHyotenW, std::optional<qint16>(7 + 4 + mdlCalcP::gWKeiri + 100));
    }
}

TEST_F(HyotenTableTest, AMissingOrDamagedFileKeepsTheTables)
{
    TableFiles cleanup;
    gKeishinCalcWay = 1;
    gHyotenTables = simpleTables(1);
    gHyotenTablesMethod = 1;
    const HyotenTables before = gHyotenTables;

    // Only the 2003 file: the 2006 method names its own file.
    writeFile(platform::programFolder::file(QStringLiteral("Sinhyo.dat")), tableFile(0));
    mdlDataFileIOBasic::HyotenLoadResult r = mdlDataFileIOBasic::LoadHyotenTable();
    EXPECT_EQ(r.status, mdlDataFileIOBasic::HyotenLoadResult::Missing);
    EXPECT_EQ(r.message(), QStringLiteral("評点Wの計算に必要なファイルSinhyo2006.datがないため、評点Wは計算できませんでした。登録されている評点Wをそのまま残します。"));
    EXPECT_TRUE(gHyotenTables == before);

    // A cut-off file is damaged.
    writeFile(platform::programFolder::file(QStringLiteral("Sinhyo2006.dat")), tableFile(1).left(2000));
    r = mdlDataFileIOBasic::LoadHyotenTable();
    EXPECT_EQ(r.status, mdlDataFileIOBasic::HyotenLoadResult::Damaged);
    EXPECT_FALSE(r.message().isEmpty());
    EXPECT_TRUE(gHyotenTables == before);
}

// A Single value that is not a number, or far beyond any point, score or threshold, makes the file
// damaged: the tables keep what they held, and W is computed from them.
TEST_F(HyotenTableTest, AFileWithValuesTheCalculationCannotHoldIsDamaged)
{
    TableFiles cleanup;
    gKeishinCalcWay = 1;
    const int wRecords = 104;
    const int anzen = 45 * 19 + 91 * 7 + 61 * 7 + 31 * 7 + wRecords * 7 + 31 * 7;
    const int keiri = anzen + 9 * 33;
    const int fukushi = keiri + 7 * 29;
    const struct {
        const char *name;
        int offset;
        float value;
    } cases[] = {
        {"NaN in the labour-welfare points", fukushi + 3 * 4, std::numeric_limits<float>::quiet_NaN()},
        {"infinite welfare points", fukushi + 9 * 4, std::numeric_limits<float>::infinity()},
        {"huge negative welfare points", fukushi + 2 * 4, -3e38f},
        {"NaN accident figure", anzen + 2 * 33 + 5 + 6 * 4, std::numeric_limits<float>::quiet_NaN()},
        {"huge safety score", anzen + 8 * 33 + 5, 1e30f},
        {"infinite staff number", keiri + 6 * 29 + 5 + 5 * 4, -std::numeric_limits<float>::infinity()},
        {"just beyond the largest value", keiri + 5, 1000001.0f},
    };
    const QString path = platform::programFolder::file(QStringLiteral("Sinhyo2006.dat"));
    writeFile(path, tableFile(1));
    ASSERT_TRUE(mdlDataFileIOBasic::LoadHyotenTable().ok());
    const HyotenTables before = gHyotenTables;
    gQdtRecords.gQdtShinsa[0].RoudouFukushi = {1, 0, 3, 1, 0, 2, 2};
    gHyotenW = std::nullopt;
    mdlCalcP::CalcW();
    const std::optional<qint16> w = gHyotenW;
    ASSERT_TRUE(w.has_value());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = tableFile(1);
        ByteBuilder value;
        value.f32(c.value);
        bytes.replace(c.offset, 4, value.bytes());
        writeFile(path, bytes);
        const mdlDataFileIOBasic::HyotenLoadResult r = mdlDataFileIOBasic::LoadHyotenTable();
        EXPECT_EQ(r.status, mdlDataFileIOBasic::HyotenLoadResult::Damaged);
        EXPECT_FALSE(r.message().isEmpty());
        EXPECT_TRUE(gHyotenTables == before);
        gHyotenW = std::nullopt;
        mdlCalcP::CalcW();
        EXPECT_EQ(gHyotenW, w);
    }
    // The largest value itself is taken.
    QByteArray bytes = tableFile(1);
    ByteBuilder largest;
    largest.f32(float(hyotentable::kLargestValue));
    bytes.replace(fukushi, 4, largest.bytes());
    writeFile(path, bytes);
    EXPECT_TRUE(mdlDataFileIOBasic::LoadHyotenTable().ok());
}

TEST_F(HyotenTableTest, SourcesReadIntoTheFileLayout)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    auto lines = [](int count, const std::function<QString(int)> &row) {
        QString text = QStringLiteral("# 平成6年建設省告示第1461号\n# 表\n\n");
        for (int i = 0; i < count; ++i)
            text += row(i) + u'\n';
        return text;
    };
    writeText(QDir(folder).filePath(QStringLiteral("w.csv")),
              lines(104, [](int n) { return QStringLiteral("%1, %2").arg(n).arg(n + 100); }));
    writeText(QDir(folder).filePath(QStringLiteral("nensu.csv")),
              lines(31, [](int r) { return QStringLiteral("%1,%2").arg(30 - r).arg(r == 30 ? 7 : 60 - 2 * r); }));
    writeText(QDir(folder).filePath(QStringLiteral("anzen.csv")), lines(9, [](int r) {
                  QStringList cells{QString::number(1000 * (9 - r))};
                  for (int v = 0; v < 7; ++v)
                      cells << QString::number(double(r + v) / 2);
                  return cells.join(u',');
              }));
    writeText(QDir(folder).filePath(QStringLiteral("keiri.csv")), lines(7, [](int r) {
                  return QStringLiteral("%1,-1,0,1,2,3,4").arg(500 * (7 - r));
              }));
    writeText(QDir(folder).filePath(QStringLiteral("fukushi.csv")), lines(8, [](int row) {
                  return QStringLiteral("%1,%2,%3").arg(row).arg(10 + row).arg(20 + row);
              }));

    HyotenTables t;
    ASSERT_EQ(hyotentable::ReadSources(folder, 1, t), QString());
    EXPECT_EQ(hyotentable::Encode(t, 1), tableFile(1));

    // A source with a row too few is refused, naming the file; the tables stay as they were.
    HyotenTables untouched;
    const QString error = hyotentable::ReadSources(folder, 0, untouched);
    EXPECT_TRUE(error.contains(QStringLiteral("w.csv")));
    EXPECT_TRUE(untouched == HyotenTables{});
}

// The shipped table files are exactly what the generator makes of their sources, and a method whose
// sources are not there ships no file.
TEST(HyotenTableFiles, ShippedFilesAreTheGeneratorsOutput)
{
    const QDir sources(QStringLiteral(OSTREL_SOURCE_TREE "/src/resources/hyoten"));
    const QDir shipped(QStringLiteral(OSTREL_STAGED_RESOURCES));
    for (int method : {0, 1}) {
        const QString name = hyotentable::FileName(method);
        SCOPED_TRACE(name.toStdString());
        const QString folder = sources.filePath(name.chopped(4));
        if (!QFile::exists(QDir(folder).filePath(QStringLiteral("w.csv")))) {
            EXPECT_FALSE(QFile::exists(shipped.filePath(name)));
            continue;
        }
        HyotenTables t;
        ASSERT_EQ(hyotentable::ReadSources(folder, method, t), QString());
        QFile file(shipped.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), hyotentable::Encode(t, method));
    }
}
