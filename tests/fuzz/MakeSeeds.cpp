// Writes the seed corpora of the fuzz targets from the hand-built test fixtures and a few texts of
// the tests' own tables. Run by hand (ostrel_fuzz_seeds tests/fuzz/corpus) when a fixture changes,
// and commit what it wrote; ctest never runs it.

#include "DataFileFixture.h"
#include "LayoutFixtures.h"
#include "OldFixtures.h"
#include "entry/company/AddressFixture.h"
#include "import/QdtFileBuilder.h"
#include "support/ByteBuilder.h"

#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "data/mdlMaster.h"
#include "import/HyotenTable.h"
#include "platform/grid/GridFile.h"
#include "platform/Cp932.h"
#include "sheets/basSpread.h"
#include "support/MetafileFixtures.h"
#include "support/PictureFixtures.h"

#include "layout/StdPicture.h"
#include "layout/basDgUndoFileIO.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

namespace {

// Each generator function below builds byte strings for one or more fuzz targets, mostly with the
// test fixtures and byte builders. It hands every string to put, which writes it to the root
// folder, then the target's folder, then the seed's name, and counts it. main checks for exactly
// one argument, pins the clock so time-stamped headers come out the same on each run, stores the
// root in g_root, and then calls the generators in turn. g_root and g_written are the only shared
// state: g_root must be set before the first put, and g_written is read once at the end. A failed
// write ends the process at once with status 1.
QString g_root;
// Counts each put that wrote all its bytes. A second put of the same target and name truncates the
// first file and is counted again, so the total can exceed the number of files on disk.
int g_written = 0;

// Writes one seed file, creating the target's folder under g_root on the way, and returns only
// after every byte has been written.
void put(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = QDir(g_root).filePath(QString::fromLatin1(target));
    // The result of mkpath is not checked. If the folder can't be made, the open below fails and
    // reports it instead.
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    // A failed open or a short write stops the whole run with exit code 1, leaving the files
    // already written in place. WriteOnly truncates a file that already exists, so running it
    // again over an old corpus replaces seeds rather than appending to them.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", f.fileName().toLocal8Bit().constData());
        std::exit(1);
    }
    ++g_written;
}

// Writes each text as UTF-8 under the prefix and a two-digit running number that starts at 1. With
// prefix "date", the third text becomes "date_03", so the names sort in list order up to 99 texts.
void putTexts(const char *target, const char *prefix, const QStringList &texts)
{
    int n = 0;
    for (const QString &text : texts)
        put(target, QStringLiteral("%1_%2").arg(QString::fromLatin1(prefix)).arg(++n, 2, 10, QChar(u'0')), text.toUtf8());
}

// Data file seeds: builder output for format 9 at three minor versions, one with every list empty,
// the production encoder's output for a fresh document, that output cut short, and the
// older-format fixtures.
void dataFiles()
{
    for (int minor : {0, 1, 2}) {
        fixture::Options options;
        options.minor = minor;
        options.shortTags = true;
        put("data_file", QStringLiteral("format_9_%1.qns").arg(minor), fixture::DataFileBuilder(options).bytes());
    }
    // The same builder with every count set to zero, so the reader meets format 9.2 with each list
    // present but empty.
    fixture::Options none;
    none.staff = 0;
    none.offices = 0;
    none.pages = 0;
    none.destinations = 0;
    none.shortTags = true;
    put("data_file", QStringLiteral("format_9_2_no_lists.qns"), fixture::DataFileBuilder(none).bytes());

    // InitAllData gives a document in its initial state. Two roster records are then added, with
    // only the first one's two name fields filled, and the count and order are kept consistent
    // with the list size of 2.
    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gMeiboList = QList<MeiboRecord>(2);
    set.gMeiboList[0].Name[0] = layoutfixtures::u("山田");
    set.gMeiboList[0].Name[1] = layoutfixtures::u("太郎");
    set.gMeiboCount = 2;
    set.gMeiboOrder = {0, 1};
    DataFileHeader header;
    mdlData2007FileIO::SetHeader2007(header);
    QByteArray written;
    // Uses the real writer with a header from SetHeader2007, so the corpus holds the exact bytes
    // the application saves. The fixed clock in main keeps any time these headers hold the same on
    // every run.
    mdlData2007FileIO::EncodeDataFile2007(set, header, written);
    put("data_file", QStringLiteral("written_new_document.qns"), written);
    // The first half of the written file, for example 1000 of 2000 bytes, seeds the reader's
    // handling of a file that ends in the middle of a record.
    put("data_file", QStringLiteral("written_cut_short.qns"), written.left(written.size() / 2));

    oldfixtures::CompactTags compact;
    // The older fixtures each give one file per format and option shown in its name: an edition
    // file, formats 4.0 and 4.1, 5.0, 8.0 with and without the marker, and 8.1.
    put("data_file", QStringLiteral("edition_98_pem98.qns"), oldfixtures::File98(QStringLiteral("pem98")).bytes);
    put("data_file", QStringLiteral("format_4_0.qns"), oldfixtures::File2000(0).bytes);
    put("data_file", QStringLiteral("format_4_1.qns"), oldfixtures::File2000(1).bytes);
    put("data_file", QStringLiteral("format_5_0.qns"), oldfixtures::File2002().bytes);
    put("data_file", QStringLiteral("format_8_0.qns"), oldfixtures::File80(false).bytes);
    put("data_file", QStringLiteral("format_8_0_marker.qns"), oldfixtures::File80(true).bytes);
    put("data_file", QStringLiteral("format_8_1.qns"), oldfixtures::File81().bytes);
}

// Builds a V81 layout by hand from a list of names and one record per entry of records. Each
// record gets the same fixed numeric fields, a count of 1 and one empty page, so only the names
// and the counts differ between seeds.
QByteArray sheetsLayout(const QStringList &list, const QStringList &records)
{
    testsupport::ByteBuilder b;
    layoutfixtures::header(b, layoutfixtures::Ver::V81);
    // The list count is written twice, as a 16-bit and as a 32-bit value, taken from the same
    // size. A list of more than 32767 entries would make the two disagree, but the callers here
    // pass at most three.
    b.i16(int(list.size())).i16(1).i32(list.size()).i32(0);
    for (const QString &entry : list)
        b.str(entry);
    for (const QString &name : records) {
        b.str(name).i32(9).i32(11907).i32(16840).i32(1).i32(0).i32(0).i32(0).i32(0).i32(1);
        b.f32(0).f32(0).i32(0);
        b.i16(1);
        layoutfixtures::emptyPage(b, layoutfixtures::Ver::V81);
    }
    return b.bytes();
}

void layoutFiles()
{
    using layoutfixtures::Ver;
    using layoutfixtures::u;
    for (Ver v : {Ver::V40, Ver::V50, Ver::V80, Ver::V81})
        put("layout_file", QStringLiteral("version_%1.stn").arg(QString::fromLatin1(layoutfixtures::verName(v))),
            layoutfixtures::fixture(v));
    // Two records with the same name "X", for code that looks sheets up by name.
    put("layout_file", QStringLiteral("records_share_a_name.stn"), sheetsLayout({u("A"), u("B")}, {u("X"), u("X")}));
    // Three empty list entries, plus record names that repeat and one that is empty.
    put("layout_file", QStringLiteral("empty_name_list.stn"),
        sheetsLayout({QString(), QString(), QString()}, {u("シート1"), QString(), u("シート1")}));
    // Zero list entries and zero records: a header followed by nothing but the counts.
    put("layout_file", QStringLiteral("no_sheets.stn"), sheetsLayout({}, {}));

    CDesignSheets sheets;
    // Reads the V81 fixture back through the layout reader, then writes each sheet it produced as
    // an undo snapshot. The seeds are numbered sheet_1.und, sheet_2.und and so on, without
    // padding, in reader order.
    layoutfixtures::readAs(Ver::V81, layoutfixtures::fixture(Ver::V81), sheets);
    int n = 0;
    for (const auto &sheet : sheets) {
        QByteArray bytes;
        basDgUndoFileIO::writeUndoSheet(*sheet, bytes);
        put("undo_snapshot", QStringLiteral("sheet_%1.und").arg(++n), bytes);
    }
}


// Sheet files built from the documented bytes, as the grid file tests build them.
testsupport::ByteBuilder gridSection(const char *tag, const testsupport::ByteBuilder &body)
{
    testsupport::ByteBuilder b;
    // A section is a 4-byte tag copied raw, a 32-bit length of the body, and then the body.
    // QByteArray(tag, 4) takes exactly four bytes, so each tag passed in must be at least four
    // characters long.
    b.raw(QByteArray(tag, 4)).i32(body.size()).raw(body.bytes());
    return b;
}

// The length written is the UTF-8 byte count, not the character count. "有" takes 3 bytes, so it is
// written as length 3 followed by three bytes, and an empty string as length 0 with no bytes. No
// terminator follows.
testsupport::ByteBuilder &gridText(testsupport::ByteBuilder &b, const QString &t)
{
    const QByteArray utf8 = t.toUtf8();
    return b.i32(utf8.size()).raw(utf8);
}

// Grid sheet seeds: hand-built files with chosen sections, and one file written by the production
// encoder from a fresh sheet.
void sheetFiles()
{
    using testsupport::ByteBuilder;
    ByteBuilder shape;
    shape.i32(3).i32(4).i32(1).i32(0).i32(960).i32(225);
    // Every file starts with the 8-character magic, a 16-bit 1 and a section count, followed by
    // the SHAP section built from shape above. The count adds 1 for that SHAP section, so
    // every_section.spr, with four sections passed, declares 5.
    auto file = [&](std::initializer_list<std::pair<const char *, ByteBuilder>> sections) {
        ByteBuilder b;
        b.raw("OSTRLGRD").i16(1).i32(int(sections.size() + 1)).raw(gridSection("SHAP", shape));
        for (const auto &[tag, body] : sections)
            b.raw(gridSection(tag, body));
        return QByteArray(b);
    };
    ByteBuilder emptyHeader;
    // Three integers and then a text of length zero, so the TEXT section holds one entry whose
    // string is empty.
    gridText(emptyHeader.i32(1).i32(2).i32(0), QString());
    put("sheet_file", QStringLiteral("empty_header_text.spr"), file({{"TEXT", emptyHeader}}));
    ByteBuilder widest;
    // Uses the layout's own upper bound, kMaxSizeTwips, so the value sits exactly at the limit the
    // grid code defines.
    widest.i32(1).i32(1).i32(platform::grid::GridLayout::kMaxSizeTwips).i32(0).i32(0);
    put("sheet_file", QStringLiteral("widest_column.spr"), file({{"SIZE", widest}}));
    ByteBuilder sizes;
    sizes.i32(1).i32(2).i32(1500).i32(1).i32(3).i32(400).i32(1).i32(4);
    ByteBuilder formats;
    formats.i32(1);
    formats.u8(4).u8(0).i32(200).u8(0).i64(-5).i64(99).i32(2);
    gridText(formats, QStringLiteral("有"));
    gridText(formats, QStringLiteral("無"));
    gridText(formats, QString()).u8(2).u8(1).u8(1).i32(0xFFFFFF00).i32(0);
    // Of the four sides, only the last (side 3) gets a 1 and a non-zero colour. The other three
    // are written as zero flag and zero colour.
    for (int side = 0; side < 4; ++side)
        formats.u8(side == 3 ? 1 : 0).i32(side == 3 ? 0xFF0000FF : 0);
    formats.u8(1).i32(0).i32(1).i32(2).i32(0).i32(1).i32(3).i32(0).i32(1).i32(2).i32(2).i32(0);
    ByteBuilder spans;
    spans.i32(3).i32(1).i32(3).i32(2).i32(1).i32(2).i32(1).i32(2).i32(2).i32(3).i32(2).i32(1).i32(100);
    ByteBuilder texts;
    // A count of 3 followed by three entries, each two integers and a text. The third text carries
    // CR LF and a tab, so control characters appear inside one cell's text.
    texts.i32(3);
    gridText(texts.i32(2).i32(0), QStringLiteral("見出し"));
    gridText(texts.i32(0).i32(2), QStringLiteral("行"));
    gridText(texts.i32(1).i32(1), QStringLiteral("一行目\r\n二行目\tタブ"));
    put("sheet_file", QStringLiteral("every_section.spr"),
        file({{"SIZE", sizes}, {"FMTS", formats}, {"SPAN", spans}, {"TEXT", texts}}));

    platform::grid::GridContent fresh;
    // The sheet's layout and cell store are both sized 30 by 500, with one cell of text at (2, 3).
    // encodeGrid then writes them as the application would, giving a seed that matches real
    // output.
    fresh.layout = basSpread::FreshSheetLayout(30, 500);
    fresh.cells.setShape(30, 500);
    fresh.cells.setText(2, 3, QStringLiteral("特殊入力"));
    put("sheet_file", QStringLiteral("new_sheet_written.spr"),
        platform::grid::encodeGrid({fresh.layout, fresh.cells}));
}

// For each method, 0 and 1, fills every table with values that follow a simple pattern, encodes
// it, and writes it. It then writes a copy with one float replaced by a quiet NaN.
void tableFiles()
{
    for (int method : {0, 1}) {
        HyotenTables t;
        // The size of the W table depends on the method and comes from WRecordCount. Each record
        // is {n, n + 100}, so record 5 holds {5, 105}.
        t.W = QList<HyotenWRecord>(hyotentable::WRecordCount(method));
        for (int n = 0; n < t.W.size(); ++n)
            t.W[n] = {n, qint16(n + 100)};
        for (size_t r = 0; r < t.Nensu.size(); ++r)
            t.Nensu[r] = {qint32(30 - r), qint16(r == 30 ? 7 : 60 - 2 * r)};
        for (size_t r = 0; r < t.Anzen.size(); ++r) {
            // Thresholds fall by 1000 a row from 9000. Value v of row r is (r + v) / 2, so row 1
            // holds 0.5, 1.0, … 3.5.
            t.Anzen[r].Threshold = qint32(1000 * (9 - r));
            for (size_t v = 0; v < 7; ++v)
                t.Anzen[r].Values[v] = float(r + v) / 2;
        }
        for (size_t r = 0; r < t.Keiri.size(); ++r) {
            // Thresholds fall by 500 a row from 3500. Each row holds the same six values, -1
            // through 4.
            t.Keiri[r].Threshold = qint32(500 * (7 - r));
            for (size_t v = 0; v < 6; ++v)
                t.Keiri[r].Values[v] = float(v) - 1;
        }
        // Cell (row, col) holds 10·col + row − 5. That gives -5 at (0, 0), 2 at (7, 0) and 22 at
        // (7, 2), so every cell differs.
        for (size_t row = 0; row < 8; ++row)
            for (size_t col = 0; col < 3; ++col)
                t.Fukushi[row][col] = float(10 * col + row) - 5;
        const QByteArray bytes = hyotentable::Encode(t, method);
        const QString name = hyotentable::FileName(method);
        put("hyoten_table", name, bytes);
        QByteArray nan = bytes;
        const float quiet = std::numeric_limits<float>::quiet_NaN();
        // The offset counts back from the end by 4·24 = 96 bytes, 30·7 = 210 bytes and 117 bytes
        // for each Table11 record, then forward 12 bytes. The four bytes there, one float three
        // floats into the span measured, are overwritten in place, so the file's size stays the
        // same.
        nan.replace(bytes.size() - 4 * 24 - 30 * 7 - hyotentable::Table11RecordCount(method) * (1 + 2 + 2 + 112) + 12, 4,
                    QByteArray(reinterpret_cast<const char *>(&quiet), 4));
        put("hyoten_table", QStringLiteral("nan_welfare_") + name, nan);
    }
}

// Converted-file seeds: a default fixture, one with more staff and other entries, and that second
// file cut to its first third.
void convertedFiles()
{
    qdtfixture::Fixture plain;
    put("qdt_file", QStringLiteral("one_staff.qdt"), qdtfixture::Build(plain).bytes);
    qdtfixture::Fixture more;
    // Three roster records, of which only the first has a name set. The first entry gets two
    // technical staff.
    more.staff = QList<MeiboRecord>(3);
    more.staff[0].Name[0] = layoutfixtures::u("山田");
    // otherCount is set to 1 while the others list holds 2 entries, and withOther is turned off.
    // The seed thus carries a count that differs from the number of entries built.
    more.otherCount = 1;
    more.others = QList<qdtfixture::Other>(2);
    more.entries[0].staff = QList<qdtfixture::TechnicalStaff>(2);
    more.withOther = false;
    const QByteArray bytes = qdtfixture::Build(more).bytes;
    put("qdt_file", QStringLiteral("three_staff_two_others.qdt"), bytes);
    // Truncating at a third of the length, for example 300 of 900 bytes, ends the file partway
    // through.
    put("qdt_file", QStringLiteral("cut_short.qdt"), bytes.left(bytes.size() / 3));
}

// Seeds for the title master file and for the minister names text. Where a file exists in the
// source tree, it is included as shipped.
void masterFiles()
{
    QByteArray reset;
    // The encoder's output for the reset title list, as the application itself would write it.
    mdlMaster::EncodeSyokuMaster(mdlMaster::ResetTitles(), reset);
    put("syoku_master", QStringLiteral("reset_titles.mst"), reset);
    // A count line with spaces around the number, followed by three CP932 titles, each ended by CR
    // LF, to match that count.
    put("syoku_master", QStringLiteral("three_titles.mst"),
        QByteArray(" 3 \r\n") + platform::cp932::encode(layoutfixtures::u("代表取締役\r\n専務\r\n部長\r\n")));
    // Declares 99 titles but supplies one line.
    put("syoku_master", QStringLiteral("count_too_large.mst"), QByteArray(" 99 \r\nA\r\n"));
    // The count line is not a number at all.
    put("syoku_master", QStringLiteral("count_not_a_number.mst"), QByteArray("x\r\nA\r\n"));

    // If the shipped names file can't be opened, it is skipped without a message, and the run
    // still succeeds with one seed fewer.
    QFile shipped(QStringLiteral(OSTREL_SOURCE_TREE "/src/resources/program/MinisterNames.txt"));
    if (shipped.open(QIODevice::ReadOnly))
        put("minister_names", QStringLiteral("shipped.txt"), shipped.readAll());
    // One text mixes a comment line, padded fields, lines with extra fields, and lines with too
    // few fields or a number of 0.
    put("minister_names", QStringLiteral("names.txt"),
        layoutfixtures::u("# 名前\n1|北 太郎\n13 | 関東 花子 \n57|新しい人|前の人|2024-04-01\n58|外\n0|外\n12|壊れた|行\n")
            .toUtf8());
}

// Builds two small address databases in a temporary folder with the address fixture writers, then
// copies their bytes into the corpus under the same file names.
void addressDatabases()
{
    // The temporary folder and both databases are deleted when scratch goes out of scope at the
    // end of the function, so the files must be read before then.
    QTemporaryDir scratch;
    const QString zip = scratch.filePath(QStringLiteral("ZipCode.dat"));
    // Two rows. The second passes an empty QVariant for its last field, so the database holds a
    // null there rather than a string.
    addressfixture::writeZipDatabase(zip, {{1, QStringLiteral("1000001"), layoutfixtures::u("東京都"),
                                            layoutfixtures::u("千代田区"), layoutfixtures::u("千代田")},
                                           {2, QStringLiteral("0600000"), layoutfixtures::u("北海道"),
                                            layoutfixtures::u("札幌市中央区"), QVariant()}});
    const QString city = scratch.filePath(QStringLiteral("Citycode.dat"));
    addressfixture::writeCityDatabase(city, {{QStringLiteral("13101"), layoutfixtures::u("東京都千代田区"), QString()},
                                             {QStringLiteral("01100"), layoutfixtures::u("北海道札幌市"), QString()}});
    // A file that can't be opened is skipped without a message, just like the shipped names file.
    for (const QString &path : {zip, city}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            put("address_db", QFileInfo(path).fileName(), f.readAll());
    }
    // Twenty bytes: the 16-byte SQLite header string with its NUL, then " cut". The explicit
    // length keeps the embedded NUL and everything after it.
    put("address_db", QStringLiteral("not_a_database.dat"), QByteArray("SQLite format 3\0 cut", 20));
}

// Text seeds for the parsers of dates, picture formats, cell references, settings, pasted rosters,
// tab-separated blocks and CP932 bytes, one file per string.
void texts()
{
    // Slash, dot, era and full-width forms, digit runs of every length from two to eight, and
    // values just past plausible ranges, such as era year 100, year 10000 and era year 0, plus a
    // string with no digits.
    putTexts("date_text", "date",
             {"2004/4/1", "2004.4.1", "平成16年4月1日", "令和08年04月01日", "16/4/1", "4/1", "２００４／４／１", "H16/04/01",
              "S640107", "160401", "1604", "412", "194", "13", "10", "1230", "999999", "20040401", "R100/1/1",
              "令和100年01月01日", "2118/1/1", "9999/12/31", "令和7981年12月31日", "10000/1/1", "平成0年1月1日", "abc"});
    // Each text has exactly one line feed, with a pattern before it and a number, date or nothing
    // after it. Cases include three-part patterns, empty parts, a very long run of zeros against
    // 1e300, and full-width digits.
    putTexts("format_picture", "picture",
             {"#,##0\n1234567", "0.00;-0.00;ゼロ\n-12.5", "#,###\n", "00\n７", "\\0#\n12", "#,##0.0#;(#,##0.0#)\n-0.05",
              "ggge年m月d日\n2004/4/1", "gg ee/mm/dd\n令和", "g.e.m.d\n", ";;\n0", "0000000000000000000000\n1e300",
              "#\n１，２３４．５", "\n 12 "});
    // Column letters, row digits and an optional P part, in lower case, full width, with
    // nine-digit numbers, padded with spaces, and with parts missing or out of order.
    putTexts("cell_reference", "ref",
             {"A1", "AB12P20", "a0p3", "ＺＺ９", "A999999999P999999999", "1A", "AAA1", "B", "C3P", " d4p1 "});
    // Five INI texts. Their values are out of range, fractional, empty, non-numeric, nan, inf or
    // far past 32-bit range, and include paths that end in backslashes.
    putTexts("settings", "ini",
             {"[Options]\nSpreadRows=99999\nSpreadCols=-3\nSprEntMove=1e300\nKeyMvNoShift=nan\n",
              "[Options]\nSpreadRows=12.5\nSpreadCols=256\nKeyMvShift=inf\nDblClick=99999999999\nPrtType=300\n",
              "[Options]\nSpreadRows=\nSpreadCols=abc\nSoshihonFlg=10\nFraction0=7\nKeishinCalcWay=-1\n",
              "[LoadQdtData]\nKihon0=True\nKihon1=2\nMeibo3=False\nSinsei99=True\n",
              "[Options]\nSpreadRows=32767\nSpreadCols=1\nDataPath=C:\\data\\\nStylePath=\nDefStyleFile=\\\\\n"});
    // Each text starts with a line of four numbers, one line with an extra word, followed by
    // tab-separated cells ended by CR. Variants use CR LF rows, negative numbers, empty cells and
    // a quoted cell that contains a line feed.
    putTexts("roster_paste", "paste",
             {"1 2 1 2\n山田\t太郎\tヤマダ\r", "2 2 10 7\na\tb\r\nc\td\r\n", "1 2 64 8 single\n1\t2\t3\t4\t5\t6\r",
              "30 3 33 3\nH16/4/1\tS50/1/1\t\t99999\r", "43 2 51 8\n1\t0\t○\t\t1\r1\r", "-1 -1 -1 -1\nx\ny\n",
              "5 2 5 2\n\"line\nbreak\"\tnext\r"});
    // Cells split by tabs, rows by CR, CR LF or a lone LF. The texts include quoted cells with
    // tabs, breaks and doubled quotes, empty rows, a backspace character and quotes that never
    // close.
    putTexts("block_text", "block",
             {"a\tb\rc\td\r", "a\tb\r\nc\n", "x\ny\n", "\"cell\nwith \"\"breaks\"\"\"\tnext\r", "\t\t\r\r",
              "lone\nLF\rin a cell\r", "株式会社\t東京都千代田区\r", "\"a\nb\"\tc\r\n\"d\te\"\t\"x\r\ny\"\r\n",
              "\"関東\t局\"\t北陸\t\"say \"\"hi\"\"\"\t\"四村\"\r", "\"lone\rCR\"\t\"\r\r\r\n\"\t\"a\r\nb\"\t\"\"\"\"\r",
              "行1\b行2\t\"\"\t\"\r\"x\"y\tz\r"});

    // Two strings run through the CP932 encoder, then raw byte strings given with explicit lengths
    // so each listed byte is kept, plain ASCII, and UTF-8 text holding characters that are not
    // CP932 bytes.
    QList<QByteArray> cp932 = {
        platform::cp932::encode(layoutfixtures::u("様式３-１ 業態調書－親子会社に関する調書")),
        platform::cp932::encode(layoutfixtures::u("～①Ⅰ㈱髙﨑")),
        QByteArray("\x81\x7C\x81\x60", 4),
        QByteArray("\xED\x40\xFA\x5C\x87\x40", 6),
        QByteArray("\x81", 1),
        QByteArray("\xA0\xFD\xFE\xFF", 4),
        QByteArray("plain ASCII text"),
        layoutfixtures::u("😀 and ¬∥").toUtf8(),
    };
    // Named text_01, text_02 and so on, in list order, like the names putTexts makes.
    int n = 0;
    for (const QByteArray &bytes : cp932)
        put("cp932_text", QStringLiteral("text_%1").arg(++n, 2, 10, QChar(u'0')), bytes);
}

// Picture seeds: encoded images of each common format, metafiles, headers that claim huge sizes,
// truncated files, and the same bytes wrapped as the layout picture container would store them.
void pictures()
{
    using testsupport::encoded;
    // A 6-by-4 image filled with one half-transparent colour, encoded through Qt's writers as BMP,
    // PNG, JPG and ICO.
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30, 128));
    const QByteArray bmp = encoded(image, "BMP"), png = encoded(image, "PNG"), jpg = encoded(image, "JPG");
    const QByteArray wmf = testsupport::placeableWmf(), emf = testsupport::simpleEmf();
    QByteArray indexes;
    // 96 palette indexes for a 12-by-8 GIF, each (i/5 + i/12) % 4, so each index is 0 to 3 and
    // fits the two-bit code size and four-colour table passed below. For example, i = 12 gives (2
    // + 1) % 4 = 3.
    for (int i = 0; i < 12 * 8; ++i)
        indexes.append(char((i / 5 + i / 12) % 4));
    const QByteArray gif = testsupport::gifOf(12, 8, {0, 0, 12, 8}, testsupport::gifLzw(indexes, 2),
                                              {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255)});
    // LZW data for a single pixel of index 0, used below for screens of 8000 by 8000 that draw one
    // pixel.
    const QByteArray dot = testsupport::gifLzw(QByteArray(1, '\0'), 2);
    const QByteArray svg = testsupport::svgOfFile(QStringLiteral("/etc/hostname"));
    // In the ICO layout, bytes 6 and 7 are the first directory entry's width and height, and a
    // zero there stands for 256. The image data starts at byte 22, after the 6-byte header and one
    // 16-byte entry.
    QByteArray icon = encoded(image, "ICO");
    icon[6] = 0;
    icon[7] = 0;
    // Puts 8000 and 16000 in the 32-bit fields 4 and 8 bytes into the image data, which a bitmap
    // info header reads as width and height. The small icon thus claims a very large bitmap.
    qToLittleEndian<quint32>(8000, icon.data() + 22 + 4);
    qToLittleEndian<quint32>(16000, icon.data() + 22 + 8);
    // svg_drawing.bmp and svgz_drawing.jpg hold SVG and gzipped SVG under other formats'
    // extensions. The other entries pair real encodings with headers that claim large sizes, files
    // cut short, and hand-built metafiles.
    const QList<std::pair<const char *, QByteArray>> files = {
        {"picture.gif", gif},
        {"gif_restoring.gif", testsupport::gifOf(12, 8, {2, 2, 6, 4}, testsupport::gifLzw(indexes.left(24), 2),
                                                 {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 3)},
        {"gif_screen_8000.gif", testsupport::gifOf(8000, 8000, {0, 0, 1, 1}, dot)},
        {"gif_cut.gif", gif.left(gif.size() - 12)},
        {"svg_drawing.bmp", svg},
        {"svgz_drawing.jpg", testsupport::gzipped(svg)},
        {"xbm_claiming.bmp", testsupport::xbmClaiming(800, 600)},
        {"jpeg_claiming.jpg", testsupport::jpegClaiming(8000, 8000, 2048, true)},
        {"png_claiming.png", testsupport::pngClaiming(8000, 8000)},
        {"icon_claiming.ico", icon},
        {"bitmap.bmp", bmp},
        {"picture.png", png},
        {"photo.jpg", jpg},
        {"icon.ico", encoded(image, "ICO")},
        {"short_bitmap.bmp", testsupport::shortBitmap()},
        {"rectangle.wmf", wmf},
        {"rectangle.emf", emf},
        {"text.emf", testsupport::textEmf({u'A', u'b', 0x56F3})},
        {"glyph_indexes.emf", testsupport::textEmf({0xFFFF, 0x7FFF, 0}, true)},
        {"huge_record.wmf", testsupport::wmfWithHugeRecord()},
        {"header_only.emf", emf.left(88)},
        {"cut_short.wmf", wmf.left(wmf.size() - 6)},
    };
    // Every entry goes to the picture_file target under its list name.
    for (const auto &[name, bytes] : files)
        put("picture_file", QString::fromLatin1(name), bytes);

    // As layouts hold them: our container, and the foreign bytes of earlier editions with an image inside.
    const QList<std::pair<const char *, QByteArray>> stored = {
        {"container_bmp", StdPicture::fromImageFile(bmp, QStringLiteral("BMP"))->storedBytes()},
        {"container_png", StdPicture::fromImageFile(png, QStringLiteral("PNG"))->storedBytes()},
        {"container_jpg", StdPicture::fromImageFile(jpg, QStringLiteral("JPG"))->storedBytes()},
        {"container_short_bitmap", StdPicture::fromImageFile(testsupport::shortBitmap(), QStringLiteral("BMP"))->storedBytes()},
        {"container_cut_short", StdPicture::fromImageFile(png, QStringLiteral("PNG"))->storedBytes().left(40)},
        {"foreign_png", QByteArray("\x6C\x74\x00\x00\x01\x00junk of another platform", 30) + png},
        {"foreign_bitmap", QByteArray(12, '\x01') + bmp},
        {"foreign_nothing", QByteArray("BM without a header of any known size")},
        {"container_gif", StdPicture::fromImageFile(gif, QStringLiteral("GIF"))->storedBytes()},
        {"container_svg", StdPicture::fromImageFile(svg, QStringLiteral("PNG"))->storedBytes()},
        {"foreign_gif_screen", QByteArray(12, '\x01') + testsupport::gifOf(8000, 8000, {0, 0, 1, 1}, dot)},
    };
    // Each stored form goes to layout_picture without an extension. Only the container_ entries
    // come from StdPicture; the foreign_ ones are prefixed bytes put together here.
    for (const auto &[name, bytes] : stored)
        put("layout_picture", QString::fromLatin1(name), bytes);

    // PNG of colour with a transparent colour that Qt's reader leaves rows of unwritten (16 bits a
    // channel; 8 where a palette follows the colour), and near ones: as files, as icons, and as
    // layouts store them.
    {
        using testsupport::deepColourWithKey;
        using testsupport::pngChunk;
        using testsupport::pngOfSamples;
        // A 64-by-64 image from deepColourWithKey with three 16-bit key components. It serves as a
        // file of its own and as the base that the two-key, palette and icon variants change.
        const QByteArray some = pngOfSamples(deepColourWithKey(64, 64, 0x1234, 0xABCD, 0x00FF, true));
        // The chunks given put after the header, or just before the image data.
        auto afterHeader = [](QByteArray png, const QByteArray &chunks) { return png.insert(33, chunks); };
        // indexOf finds the first "IDAT", and stepping back 4 bytes moves over that chunk's length
        // field, so the inserted chunks land just before the image data chunk.
        auto beforeData = [](QByteArray png, const QByteArray &chunks) { return png.insert(png.indexOf("IDAT") - 4, chunks); };
        // A PLTE chunk of six bytes, which the PNG format reads as two three-byte entries.
        const QByteArray palette = pngChunk("PLTE", QByteArray::fromHex("0a141ec86400"));
        testsupport::PngSamples fourBytes = deepColourWithKey(64, 64, 0, 0, 0, false);
        // Cuts the last two bytes from the transparency data, so the key written is two bytes
        // shorter than the one built.
        fourBytes.transparency.chop(2);
        testsupport::PngSamples eight{64, 64, 8, 2, {}, {}, QByteArray::fromHex("000a0014001e")};
        // Every third pixel (i % 3 == 0) is (10, 20, 30). The others are (i & 0xFF, (i >> 4) &
        // 0xFF, 30), since >> binds tighter than &. For example, i = 1 gives (1, 0, 30), and i =
        // 300 gives (44, 18, 30).
        for (int i = 0; i < 64 * 64; ++i)
            eight.samples.insert(eight.samples.end(), {quint16(i % 3 ? i & 0xFF : 10), quint16(i % 3 ? i >> 4 & 0xFF : 20), 30});
        const QList<std::pair<const char *, QByteArray>> keyed = {
            {"png_deep_colour_key_no_pixel.png", pngOfSamples(deepColourWithKey(64, 64, 0, 0, 0, false))},
            {"png_deep_colour_key_some_pixels.png", some},
            {"png_deep_colour_key_interlaced.png", pngOfSamples(deepColourWithKey(37, 21, 0x1234, 0xABCD, 0x00FF, true), true)},
            {"png_deep_colour_key_four_bytes.png", pngOfSamples(fourBytes)},
            {"png_deep_colour_two_keys.png", afterHeader(some, pngChunk("tRNS", QByteArray(6, '\0')))},
            {"png_deep_colour_key_then_palette.png", beforeData(some, palette)},
            {"png_colour_key_then_palette.png", beforeData(pngOfSamples(eight), palette)},
            {"ico_png_deep_colour_key.ico", testsupport::iconOfPng(some, 64, 64)},
        };
        // Each keyed seed is written as a file and as a container named container_ plus the name
        // up to its first dot. "PNG" is passed as the format even for the ICO entry.
        for (const auto &[name, bytes] : keyed) {
            put("picture_file", QString::fromLatin1(name), bytes);
            put("layout_picture", QStringLiteral("container_") + QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0),
                StdPicture::fromImageFile(bytes, QStringLiteral("PNG"))->storedBytes());
        }
        // Twelve bytes of 0x01 in front of the PNG, the same prefix foreign_bitmap uses above.
        put("layout_picture", QStringLiteral("foreign_png_deep_colour_key"), QByteArray(12, '\x01') + some);
    }

    // Bitmaps whose palette holds one colour and whose pixels name every index of their depth: as
    // files, and as layouts store them.
    {
        // The pixel at (x, y) gets index (x + 5y) mod 2^bits. At 4 bits, (3, 2) gives 13. With
        // only one palette entry, every index other than 0 lies past the end of the palette.
        auto spread = [](int bits) { return [bits](int x, int y) { return (x + 5 * y) % (1 << bits); }; };
        const QList<QRgb> one = {qRgb(200, 30, 40)};
        // The fourth argument is 0 for the three uncompressed depths, and 1 and 2 for the files
        // named rle8 and rle4. Their widths and heights vary so that rows don't all end on byte
        // boundaries.
        const QList<std::pair<const char *, QByteArray>> pastPalette = {
            {"bmp_past_palette_depth8.bmp", testsupport::bitmapOfIndexes(64, 64, 8, 0, one, spread(8))},
            {"bmp_past_palette_depth4.bmp", testsupport::bitmapOfIndexes(37, 21, 4, 0, one, spread(4))},
            {"bmp_past_palette_depth1.bmp", testsupport::bitmapOfIndexes(37, 21, 1, 0, one, spread(1))},
            {"bmp_past_palette_rle8.bmp", testsupport::bitmapOfIndexes(34, 192, 8, 1, one, spread(8))},
            {"bmp_past_palette_rle4.bmp", testsupport::bitmapOfIndexes(33, 50, 4, 2, one, spread(4))},
        };
        for (const auto &[name, bytes] : pastPalette) {
            put("picture_file", QString::fromLatin1(name), bytes);
            put("layout_picture", QStringLiteral("container_") + QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0),
                StdPicture::fromImageFile(bytes, QStringLiteral("BMP"))->storedBytes());
        }
    }

    // Headers claiming the largest pictures of their formats at every depth, and depths the formats
    // do not have: as files, and as layouts store them.
    for (const testsupport::ClaimingHeader &header : testsupport::headersAtTheLimits()) {
        // Each limit header is written as a file under its own name, and as a container whose
        // format comes from the text after the name's last dot, upper-cased, so "x.png" gives
        // "PNG".
        const QString name = QString::fromLatin1(header.name);
        put("picture_file", name, header.bytes);
        const QString format = name.section(QLatin1Char('.'), -1).toUpper();
        put("layout_picture", QStringLiteral("container_") + name.section(QLatin1Char('.'), 0, 0),
            StdPicture::fromImageFile(header.bytes, format)->storedBytes());
    }
}

// EMF pictures of path brackets and of records the library gives up on, for the converter's own
// rewriting (metafile) and for the whole way to a picture (picture_file); and SVG documents as the
// library writes them, well-formed and not.
void metafiles()
{
    using namespace testsupport;
    // A solid brush record shared by most of the EMFs below, so their shapes are filled with a
    // chosen brush rather than a default.
    const QByteArray brush = emfSolidBrush(1, 0x000000FF);
    // Each picture is the shared brush followed by records that test state handling: path records
    // out of order, a restore with nothing saved, 2000 saves then one restore, two saves against a
    // restore of -5 repeated 60 times, and mapping changes inside saved states.
    const QList<std::pair<const char *, QByteArray>> emfs = {
        {"path_bracket.emf", pathBracketEmf()},
        {"clip_path.emf", emfPicture(brush + emfRecord(EmfBeginPath) + emfEllipse(10, 10, 182, 86) + emfRecord(EmfEndPath)
                                     + emfUsePath(EmfSelectClipPath) + emfRectangle(0, 0, 192, 96))},
        {"paths_out_of_place.emf",
         emfPicture(brush + emfRecord(EmfEndPath) + emfRecord(EmfBeginPath) + emfRectangle(10, 10, 20, 20)
                    + emfRecord(EmfBeginPath) + emfRecord(EmfEndPath) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath)
                    + emfRecord(EmfAbortPath) + emfRecord(EmfCloseFigure) + emfRectangle(30, 10, 60, 40)
                    + emfRecord(EmfBeginPath) + emfRecord(54, {50, 50}))},
        {"restored_never_saved.emf", emfPicture(brush + emfRectangle(10, 10, 60, 86) + emfRecord(34, {-1})
                                                + emfRectangle(130, 10, 180, 86))},
        {"emf_plus_only.emf", emfPlusOnlyEmf()},
        {"saved_states_flood.emf",
         emfPicture(brush + emfSaveDc().repeated(2000) + emfScaleBy(4) + emfRestoreDc(1) + emfRectangle(10, 10, 60, 40))},
        {"save_twice_restore_five.emf",
         emfPicture(brush + (emfSaveDc() + emfSaveDc() + emfScaleBy(2) + emfRestoreDc(-5) + emfRectangle(4, 4, 10, 10)).repeated(60))},
        {"mapping_restored.emf",
         emfPicture(brush + emfSaveDc() + emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {200, 200})
                    + emfRecord(31, {3, 2, 3, 2}) + emfRecord(12, {5, 5}) + emfRestoreDc(-1) + emfSaveDc() + emfSaveDc()
                    + emfRestoreDc(-1) + emfRestoreDc(-1) + emfRectangle(10, 10, 60, 40))},
        {"default_objects.emf", emfPicture(emfRectangle(10, 10, 80, 80) + emfEllipse(100, 10, 180, 80))},
        // Extents set and scaled in every kind of map mode, in states saved and restored.
        {"mapping_in_every_mode.emf",
         emfPicture(brush + emfRecord(31, {1, 2, 1, 2}) + emfSaveDc() + emfRecord(11, {3, 3}) + emfRestoreDc(-1)
                    + emfRecord(17, {8}) + emfRecord(32, {2, 2, 2, 1}) + emfSaveDc() + emfRecord(12, {-38, 29}) + emfRecord(17, {2})
                    + emfRecord(9, {5, 5}) + emfRestoreDc(-1) + emfRectangle(10, 10, 60, 40) + emfRecord(17, {3}) + emfRecord(17, {7})
                    + emfRecord(31, {3, 1, 0, 1}) + emfRecord(32, {1, 0, 1, 1}) + emfRecord(9, {0, 4}) + emfEllipse(70, 5, 90, 45))},
        // States saved around shapes, alike and not: stock and made brushes and pens, a pen made where
        // a brush was, a delete, settings, a clip.
        {"states_alike.emf",
         emfPicture((emfStockObject(1) + emfSaveDc() + emfRectangle(1, 1, 5, 5) + emfRestoreDc(-1) + emfStockObject(8) + emfSaveDc()
                     + emfRectangle(6, 1, 9, 5) + emfRestoreDc(-1) + brush + emfRecord(38, {1, 0, 3, 0, 0xFF00}) + emfRecord(37, {1})
                     + emfRecord(24, {0xFF}) + emfRecord(57, {2}) + emfSaveDc() + emfRectangle(10, 1, 15, 5) + emfRestoreDc(-1)
                     + emfRecord(40, {1}) + emfRecord(57, {7}) + emfSaveDc() + emfRecord(30, {0, 0, 50, 50}) + emfRestoreDc(-1)
                     + emfRecord(30, {0, 0, 60, 60}) + emfSaveDc() + emfEllipse(1, 10, 9, 20) + emfRestoreDc(-1))
                        .repeated(3))},
        // A pattern brush selected after a state of another brush was restored, then saved; a world
        // transform that moves, then the mapping changed; rectangles turned about by a mapping and
        // given corners the other way round; an isotropic mapping up the page; rounded corners and a
        // pie under moved origins, in MM_TEXT and anisotropic.
        {"pattern_brush_in_states.emf",
         emfPicture(brush + emfSaveDc() + emfEllipse(4, 4, 9, 9) + emfRestoreDc(-1) + emfPatternBrush(2, 0x0000FF00, 0x00FF0000)
                    + emfSaveDc() + emfEllipse(12, 4, 17, 9) + emfRestoreDc(-1) + emfPatternBrush(2, 0, 0x00FFFFFF, true)
                    + emfSaveDc() + emfEllipse(20, 4, 25, 9) + emfRestoreDc(-1) + emfRectangle(10, 10, 180, 86))},
        {"mapping_after_world_and_origins.emf",
         emfPicture(brush + emfSetScale(1.5f) + emfRecord(17, {8}) + emfRecord(9, {50, 200}) + emfRecord(11, {100, 100})
                    + emfRecord(12, {20, 10}) + emfRoundRect(10, 10, 60, 40, 20, 14) + emfSaveDc() + emfRecord(10, {-5, -3})
                    + emfRecord(17, {1}) + emfRecord(47, {65, 5, 95, 45, 95, 25, 65, 25}) + emfRestoreDc(-1) + emfRecord(17, {7})
                    + emfRecord(9, {100, 100}) + emfRecord(11, {200, -100}) + emfRecord(12, {0, 90}) + emfRectangle(60, 40, 10, 10)
                    + emfRecord(17, {2}) + emfRecord(12, {0, 90}) + emfRectangle(10, -10, 300, -200))},
    };
    // Each EMF goes to both the metafile and the picture_file targets.
    for (const auto &[name, bytes] : emfs) {
        put("metafile", QString::fromLatin1(name), bytes);
        put("picture_file", QString::fromLatin1(name), bytes);
    }
    // WMF pictures of saved states and objects, which the converter reads as EMFs.
    const QByteArray shapes = wmfRectangle(100, 100, 600, 600) + wmfEllipse(800, 100, 1300, 600);
    // The body of a hand-built region record passed to wmfRecord below: eleven 16-bit values, all
    // zero except the second.
    ByteBuilder region;
    region.i16(0).i16(6).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);
    // Each WMF is built by wmfOf over a fixed frame. One holds 1000 saves followed by restores of
    // 1, -3 and 0, one draws text both before and after a font is selected, and one mixes objects,
    // a region and saved states.
    const QList<std::pair<const char *, QByteArray>> wmfs = {
        {"default_brush.wmf", wmfOf(shapes, 1440, 720, 1440, 1)},
        {"saved_states_flood.wmf",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfSaveDc().repeated(1000) + wmfRestoreDc(1) + wmfRestoreDc(-3)
                   + wmfRestoreDc(0) + shapes,
               1440, 720, 1440, 1)},
        {"text_before_font_selected.wmf",
         wmfOf(wmfSaveDc() + wmfCreateFont("Arial", 0, 600) + wmfTextOut("AB", 100, 100) + wmfSelectObject(0)
                   + wmfTextOut("AB", 1400, 100) + wmfRestoreDc(-1) + wmfTextOut("AB", 100, 900),
               2880, 1440, 1440, 1)},
        {"objects_and_regions.wmf",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfRecord(0x06FF, region.bytes()) + wmfSaveDc()
                   + wmfRecord(0x012C, QByteArray::fromHex("0100")) + wmfRecord(0x0228, QByteArray::fromHex("01000000"))
                   + wmfRecord(0x0429, QByteArray::fromHex("0100000001000100")) + wmfRestoreDc(-1)
                   + wmfRecord(0x01F0, QByteArray::fromHex("0000")) + shapes,
               1440, 720, 1440, 2)},
    };
    for (const auto &[name, bytes] : wmfs) {
        put("metafile", QString::fromLatin1(name), bytes);
        put("picture_file", QString::fromLatin1(name), bytes);
    }
    // WMFs carrying an EMF in comment escapes: whole, in chunks, and with a chunk's bytes changed
    // past its checksum.
    const QByteArray carried = emfOfBox(emfRecord(39, {1, 0, 0xFF0000, 0}) + emfRecord(37, {1}) + emfRectangle(0, 0, 720, 721)
                                        + emfRecord(3, {0, 0, 0, 0, 3, 0, 0, 40000, 0, -40000, 700}));
    // The same EMF split into 64-byte pieces, joined back without separators for the chunked
    // carrier.
    QList<QByteArray> chunks = emfChunks(carried, 64);
    const QByteArray after = wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfRectangle(720, 0, 1441, 721);
    QByteArray changedChunk = chunks.join();
    // XOR with 0x10 flips a single bit of byte 100 of the joined chunks and leaves every length
    // unchanged.
    changedChunk[100] = char(changedChunk[100] ^ 0x10);
    const QList<std::pair<const char *, QByteArray>> carriers = {
        {"carried_emf.wmf", wmfBare(emfChunks(carried).join() + after)},
        {"carried_emf_in_chunks.wmf", wmfBare(chunks.join() + after, {0, 0, 1440, 720}, 1440, 4, false)},
        {"carried_emf_changed.wmf", wmfBare(changedChunk + after)},
    };
    for (const auto &[name, bytes] : carriers)
        put("metafile", QString::fromLatin1(name), bytes);
    // Dotted and dashed pens, laid out and filled in bands where Qt lays out many dashes; curves whose
    // control points lie far beyond the picture.
    QByteArray dottedEllipses, dottedLines;
    // The records begin a path at (10, 10). The bezier below then runs through control points tens
    // of thousands of units outside the picture before the figure is closed and filled.
    QByteArray farCurves = emfRecord(59) + emfRecord(27, {10, 10});
    for (int i = 0; i < 4; ++i) {
        dottedEllipses += emfEllipse(2 + i, 1 + i, 190 - i, 94 - i);
        dottedLines += emfPolyline16({QPoint(5 + 40 * i, 2), QPoint(30 + 40 * i, 94)});
    }
    ByteBuilder bezier;
    // 28 header bytes (type, size, four bounds and the count) plus 6 points of two 16-bit values
    // give 28 + 24 = 52 bytes.
    bezier.i32(88).i32(28 + 4 * 6).i32(0).i32(0).i32(0).i32(0).i32(6);  // POLYBEZIERTO16
    // Control points reach ±30000 while the picture is about 192 by 96 units across. One end point
    // of each curve, (180, 90) and (20, 30), stays inside it.
    bezier.i16(20000).i16(-30000).i16(-20000).i16(30000).i16(180).i16(90);
    bezier.i16(-25000).i16(9000).i16(24000).i16(-30000).i16(20).i16(30);
    farCurves += bezier.bytes() + emfRecord(EmfCloseFigure) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath);
    // Fills thinner than a pixel, in logical units of a 64th of one: a bar, a slanting band, a lens of
    // curves and a thin pie, painted, inverted and XORed under a clip of bars, hatched over a
    // transparent background under R2_MASKPEN, and stroked and filled as a path; and a WMF's thin
    // polygons XORed.
    const QByteArray sixtyFourths = emfRecord(17, {8}) + emfRecord(9, {192 * 64, 96 * 64}) + emfRecord(11, {192, 96});
    ByteBuilder lens;
    lens.i32(88).i32(28 + 4 * 6).i32(0).i32(0).i32(0).i32(0).i32(6);  // POLYBEZIERTO16
    // Six 16-bit points: two curves of three points each, starting from the path's current point
    // (303, 1092), set just before these records are used.
    lens.i16(915).i16(925).i16(1526).i16(793).i16(2137).i16(698).i16(1526).i16(892).i16(915).i16(1024).i16(303).i16(1092);
    // The first bar spans 3200 − 640 = 2560 units, which is 40 device units wide, but only 56
    // units, 56/64 of one, tall. The slanting band is 20 units thick, under a third of one device
    // unit.
    const QByteArray thin = emfPolyline16({{640, 1000}, {3200, 1000}, {3200, 1056}, {640, 1056}}, 86)
                            + emfPolyline16({{100, 2000}, {9000, 5000}, {9000, 5020}, {100, 2020}}, 86)
                            + emfRecord(EmfBeginPath) + emfRecord(27, {303, 1092}) + lens.bytes() + emfRecord(EmfCloseFigure)
                            + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath) + emfRecord(47, {4000, 3000, 9000, 3090, 9000, 3000, 4000, 3045});
    ByteBuilder bars;
    // A 32-byte header counting 48 rectangles and 16 × 48 = 768 bytes of them, bounded by 0, 0,
    // 192, 96.
    bars.i32(32).i32(1).i32(48).i32(16 * 48).i32(0).i32(0).i32(192).i32(96);
    // Rectangle i covers x from 4i to 4i + 2 over the full height. Bar 10, for example, spans 40
    // to 42, leaving gaps of 2 between bars.
    for (int i = 0; i < 48; ++i)
        bars.i32(4 * i).i32(0).i32(4 * i + 2).i32(96);
    ByteBuilder clip;
    // The record's size is 16 plus the region data's 32 + 768 = 800 bytes, so 816. The region's
    // own size, 800, follows.
    clip.i32(75).i32(16 + int(bars.bytes().size())).i32(int(bars.bytes().size())).i32(5).raw(bars.bytes());
    ByteBuilder sliver;
    // A point count of 4 and a rectangle from (64, 100) to (320, 105), five units tall in a WMF
    // frame of 1440 units a side.
    sliver.i16(4).i16(64).i16(100).i16(320).i16(100).i16(320).i16(105).i16(64).i16(105);
    // The EMF draws the same thin shapes several times: plainly, under other raster settings,
    // inside a clip of the bars, hatched, and as a path stroked and filled. The WMF draws its
    // sliver twice with a setting changed between.
    const QList<std::pair<const char *, QByteArray>> thinFills = {
        {"thin_fills.emf",
         emfPicture(brush + emfStockObject(8) + sixtyFourths + thin + emfRecord(20, {6}) + thin + emfSaveDc() + clip.bytes()
                    + emfRecord(20, {7}) + thin + emfRestoreDc(-1) + emfRecord(18, {1}) + emfRecord(39, {2, 2, 0xFF0000, 5})
                    + emfRecord(37, {2}) + emfRecord(20, {9}) + thin + emfRecord(20, {13}) + emfStockObject(7) + emfRecord(EmfBeginPath)
                    + thin + emfRecord(EmfEndPath) + emfUsePath(EmfStrokeAndFillPath))},
        {"thin_fills.wmf", wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfRecord(0x0324, sliver.bytes())
                                     + wmfRecord(0x0104, QByteArray::fromHex("0700")) + wmfRecord(0x0324, sliver.bytes()),
                                 1440, 720, 1440, 1)},
    };
    for (const auto &[name, bytes] : thinFills) {
        put("metafile", QString::fromLatin1(name), bytes);
        put("picture_file", QString::fromLatin1(name), bytes);
    }
    // Pens of chosen styles over ellipses, lines and whole-page pictures. The last WMF uses its
    // own size and a line corner to corner.
    const QList<std::pair<const char *, QByteArray>> pens = {
        {"dotted_ellipses.emf", emfPicture(emfPen(2, 2, 1) + emfHollowBrush() + dottedEllipses)},
        {"dash_dotted_lines.emf", emfPicture(emfPen(2, 3, 2, true) + dottedLines)},
        {"dotted_ellipses_whole_page.emf", emfOnWholePage(emfPen(2, 2, 1) + emfHollowBrush() + dottedEllipses, 192, 96)},
        {"far_curves.emf", emfPicture(brush + farCurves)},
        {"dotted_ellipses.wmf", wmfOf(wmfPen(2, 1, 0) + wmfHollowBrush(1) + wmfEllipse(2, 2, 190, 94) + wmfEllipse(20, 10, 170, 80),
                                      192, 96, 96, 2)},
        {"dotted_ellipses_own_size.wmf",
         plainWmf(wmfPen(2, 15, 0) + wmfHollowBrush(1) + wmfEllipse(30, 30, 2850, 1400) + wmfPolyline({QPoint(0, 0), QPoint(2880, 1440)}),
                  2880, 1440)},
    };
    for (const auto &[name, bytes] : pens) {
        put("metafile", QString::fromLatin1(name), bytes);
        put("picture_file", QString::fromLatin1(name), bytes);
    }
    // These two also go to picture_file, from pictures; here they are added to the metafile
    // target.
    put("metafile", QStringLiteral("rectangle.emf"), simpleEmf());
    put("metafile", QStringLiteral("text.emf"), textEmf({u'A', u'b', 0x56F3}));
    // The first document is in the form the comment above the function ascribes to the library: an
    // XML declaration, a clip path and escaped text. The second puts quotes inside a path's d
    // attribute, which ends the attribute early. The third uses an svg: prefix but closes clipPath
    // without it.
    const QList<std::pair<const char *, QByteArray>> svgs = {
        {"library.svg",
         "<?xml version=\"1.0\"  encoding=\"UTF-8\" standalone=\"no\"?>\n<svg version=\"1.1\" "
         "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"191\" "
         "height=\"95\">\n<g transform=\"translate(-0, -0)\">\n<defs><clipPath id=\"clip-1\"><path d=\"M 0,0 L 5,5 Z\" "
         "/></clipPath></defs>\n<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" fill=\"#FF0000\" "
         "clip-path=\"url(#clip-1)\" />\n<text x=\"1\" y=\"9\" xml:space=\"preserve\">A &amp; &#x3042;</text>\n</g>\n</svg>\n"},
        {"shape_in_path_data.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"<rect x=\"10\" /> Z \" fill=\"red\" /></svg>"},
        {"prefixed.svg",
         "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:g><svg:clipPath id=\"c\"></clipPath></svg:g></svg:svg>"},
    };
    // The SVG texts go only to the metafile target, as raw bytes of the string literal.
    for (const auto &[name, text] : svgs)
        put("metafile", QString::fromLatin1(name), text);
}

}  // namespace

int main(int argc, char **argv)
{
    // The application object exists before any generator runs, ahead of the argument check.
    QGuiApplication app(argc, argv);
    // Anything other than exactly one folder argument prints usage and returns 2, before g_root is
    // set or anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // The same bytes on every run: headers carry the time of the write.
    const platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // Every put writes below this folder. A relative path is taken from the current working
    // directory.
    g_root = QString::fromLocal8Bit(argv[1]);
    // The generators write to separate target folders, but pictures and metafiles both add to
    // picture_file.
    dataFiles();
    layoutFiles();
    sheetFiles();
    tableFiles();
    convertedFiles();
    masterFiles();
    addressDatabases();
    texts();
    pictures();
    metafiles();
    // Only reached when every put succeeded, since a failed write exits earlier.
    std::printf("wrote %d seeds under %s\n", g_written, argv[1]);
    return 0;
}
