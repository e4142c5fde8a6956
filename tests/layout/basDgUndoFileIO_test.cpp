#include "LayoutFixtures.h"

#include "layout/basDgUndoFileIO.h"
#include "layout/mdlDesign2005FileIO.h"
#include "platform/Cp932.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

using namespace layoutfixtures;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray sheetBytes(const CDesignSheet &s)
{
    QByteArray b;
    EXPECT_TRUE(basDgUndoFileIO::writeUndoSheet(s, b));
    return b;
}

// gDesignSheets holding the two sheets of the 8.1 fixture, the first given a third page.
void loadFixture()
{
    QBuffer buf;
    buf.setData(fixture(Ver::V81));
    buf.open(QIODevice::ReadOnly);
    CDesignSheets sheets;
    ASSERT_TRUE(mdlDesign2005FileIO::readDesignFile(buf, 1, sheets));
    auto s = sheets.Item(1);
    s->DPages->Add()->Labels->Add()->Text = u("3ページ目");
    s->DPages->Add(1)->Lines->Add();
    gDesignSheets() = std::move(sheets);
}

}  // namespace

TEST(basDgUndoFileIO, SnapshotThenRestoreGivesTheSheetBackByteIdentical)
{
    loadFixture();
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath("UndoDesignFile.und");
    auto sheet = gDesignSheets().Item(u("表紙"));
    sheet->DPages->Item(2)->Labels->Item(1)->Reduce = 1;
    const QByteArray before = sheetBytes(*sheet);

    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(path, u("表紙")));
    EXPECT_EQ(fileBytes(path), before);
    // No header and no name list: the snapshot begins with the sheet record.
    EXPECT_TRUE(before.startsWith(QByteArray("\x04\x00", 2) + platform::cp932::encode(u("表紙"))));

    // Edits after the snapshot.
    sheet->DPages->Item(2)->Labels->Item(1)->Text = u("changed");
    sheet->DPages->Remove(1);
    sheet->SizeNo = 8;
    sheet->Margin->X = 99;
    const auto keepSize = sheet->SIZE;

    ASSERT_TRUE(basDgUndoFileIO::LoadUndoSheet(path, u("表紙")));
    EXPECT_EQ(sheetBytes(*sheet), before);
    EXPECT_EQ(sheet->DPages->Count(), 3);
    EXPECT_EQ(sheet->DPages->Item(2)->Labels->Item(1)->Reduce, 1);
    EXPECT_EQ(sheet->SIZE.get(), keepSize.get());  // the same objects, refilled
    EXPECT_EQ(gDesignSheets().Item(1).get(), sheet.get());
    EXPECT_EQ(gDesignSheets().Item(u("表紙")).get(), sheet.get());

    // Reading the same snapshot again changes nothing more.
    ASSERT_TRUE(basDgUndoFileIO::LoadUndoSheet(path, u("表紙")));
    EXPECT_EQ(sheetBytes(*sheet), before);
    gDesignSheets().clear();
}

TEST(basDgUndoFileIO, SnapshotLivesInTheProgramFolder)
{
    loadFixture();
    gUndoFile = basDgUndoFileIO::UndoFilePath();
    EXPECT_TRUE(gUndoFile.endsWith(u("/UndoDesignFile.und")));
    EXPECT_TRUE(gUndoFile.startsWith(testsupport::TestEnvironment::programFolder()));
    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(gUndoFile, u("Sheet2")));
    EXPECT_TRUE(basDgUndoFileIO::LoadUndoSheet(gUndoFile, u("sheet2")));
    QFile::remove(gUndoFile);
    gDesignSheets().clear();
}

TEST(basDgUndoFileIO, RestoringIntoAnotherSheetIsRefused)
{
    loadFixture();
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath("UndoDesignFile.und");
    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(path, u("表紙")));
    auto other = gDesignSheets().Item(u("Sheet2"));
    const QByteArray before = sheetBytes(*other);
    const DesignFileResult r = basDgUndoFileIO::LoadUndoSheet(path, u("Sheet2"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(u("表紙")));
    EXPECT_EQ(sheetBytes(*other), before);

    // Letter case of the key does not matter.
    EXPECT_TRUE(basDgUndoFileIO::LoadUndoSheet(path, u("表紙")));
    EXPECT_FALSE(basDgUndoFileIO::LoadUndoSheet(path, u("no such sheet")));
    EXPECT_FALSE(basDgUndoFileIO::SaveUndoSheet(path, u("no such sheet")));
    gDesignSheets().clear();
}

TEST(basDgUndoFileIO, DamagedOrMissingSnapshotLeavesTheSheetAsItWas)
{
    loadFixture();
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString path = QDir(folder).filePath("UndoDesignFile.und");
    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(path, u("表紙")));
    const QByteArray whole = fileBytes(path);
    auto sheet = gDesignSheets().Item(u("表紙"));
    sheet->DPages->Remove(1);
    const QByteArray edited = sheetBytes(*sheet);

    for (qsizetype n = 0; n < whole.size(); n += 7) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole.left(n));
        f.close();
        EXPECT_FALSE(basDgUndoFileIO::LoadUndoSheet(path, u("表紙"))) << n;
        EXPECT_EQ(sheetBytes(*sheet), edited) << n;
    }
    const DesignFileResult missing = basDgUndoFileIO::LoadUndoSheet(QDir(folder).filePath("gone.und"), u("表紙"));
    EXPECT_EQ(missing.errorNumber, designfile::ErrFileNotFound);
    gDesignSheets().clear();
}

TEST(basDgUndoFileIO, FailedSnapshotKeepsThePreviousOne)
{
    loadFixture();
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath("UndoDesignFile.und");
    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(path, u("Sheet2")));
    const QByteArray previous = fileBytes(path);
    gDesignSheets().Item(u("Sheet2"))->DPages->Item(1)->Labels->Add()->Text = u("😀");
    const DesignFileResult r = basDgUndoFileIO::SaveUndoSheet(path, u("Sheet2"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fileBytes(path), previous);
    gDesignSheets().clear();
}

TEST(basDgUndoFileIO, SnapshotCutShortByAFullDiskKeepsThePreviousOne)
{
    loadFixture();
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString path = QDir(folder).filePath("UndoDesignFile.und");
    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(path, u("表紙")));
    const QByteArray previous = fileBytes(path);

    auto sheet = gDesignSheets().Item(u("表紙"));
    sheet->DPages->Item(1)->Labels->Add()->Text = QString(2000, QChar(u'あ'));
    const QByteArray edited = sheetBytes(*sheet);
    ASSERT_GT(edited.size(), previous.size() + 1000);
    {
        // The disk fills up half-way through the new snapshot.
        testsupport::FileSizeLimit limit(previous.size() + (edited.size() - previous.size()) / 2);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(basDgUndoFileIO::SaveUndoSheet(path, u("表紙")));
    }
    EXPECT_EQ(fileBytes(path), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u("UndoDesignFile.und")});

    // Undo still brings back the sheet of the last complete snapshot.
    ASSERT_TRUE(basDgUndoFileIO::LoadUndoSheet(path, u("表紙")));
    EXPECT_EQ(sheetBytes(*sheet), previous);

    // With room again, the next snapshot replaces it.
    sheet->DPages->Item(1)->Labels->Add()->Text = u("次の編集");
    ASSERT_TRUE(basDgUndoFileIO::SaveUndoSheet(path, u("表紙")));
    EXPECT_EQ(fileBytes(path), sheetBytes(*sheet));
    gDesignSheets().clear();
}
