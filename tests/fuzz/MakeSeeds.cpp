// Writes the seed corpora of the fuzz targets from the hand-built test fixtures and a few texts of
// the tests' own tables. Run by hand (ostrel_fuzz_seeds tests/fuzz/corpus) when a fixture changes,
// and commit what it wrote; ctest never runs it.

#include "DataFileFixture.h"
#include "LayoutFixtures.h"
#include "OldFixtures.h"
#include "support/MetafileFixtures.h"

#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "layout/StdPicture.h"
#include "layout/basDgUndoFileIO.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QFile>
#include <cstdio>

namespace {

QString g_root;
int g_written = 0;

void put(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = QDir(g_root).filePath(QString::fromLatin1(target));
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", f.fileName().toLocal8Bit().constData());
        std::exit(1);
    }
    ++g_written;
}

void putTexts(const char *target, const char *prefix, const QStringList &texts)
{
    int n = 0;
    for (const QString &text : texts)
        put(target, QStringLiteral("%1_%2").arg(QString::fromLatin1(prefix)).arg(++n, 2, 10, QChar(u'0')), text.toUtf8());
}

void dataFiles()
{
    for (int minor : {0, 1, 2}) {
        fixture::Options options;
        options.minor = minor;
        options.shortTags = true;
        put("data_file", QStringLiteral("format_9_%1.qns").arg(minor), fixture::DataFileBuilder(options).bytes());
    }
    fixture::Options none;
    none.staff = 0;
    none.offices = 0;
    none.pages = 0;
    none.destinations = 0;
    none.shortTags = true;
    put("data_file", QStringLiteral("format_9_2_no_lists.qns"), fixture::DataFileBuilder(none).bytes());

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
    mdlData2007FileIO::EncodeDataFile2007(set, header, written);
    put("data_file", QStringLiteral("written_new_document.qns"), written);
    put("data_file", QStringLiteral("written_cut_short.qns"), written.left(written.size() / 2));

    oldfixtures::CompactTags compact;
    put("data_file", QStringLiteral("edition_98_pem98.qns"), oldfixtures::File98(QStringLiteral("pem98")).bytes);
    put("data_file", QStringLiteral("format_4_0.qns"), oldfixtures::File2000(0).bytes);
    put("data_file", QStringLiteral("format_4_1.qns"), oldfixtures::File2000(1).bytes);
    put("data_file", QStringLiteral("format_5_0.qns"), oldfixtures::File2002().bytes);
    put("data_file", QStringLiteral("format_8_0.qns"), oldfixtures::File80(false).bytes);
    put("data_file", QStringLiteral("format_8_0_marker.qns"), oldfixtures::File80(true).bytes);
    put("data_file", QStringLiteral("format_8_1.qns"), oldfixtures::File81().bytes);
}

QByteArray sheetsLayout(const QStringList &list, const QStringList &records)
{
    testsupport::ByteBuilder b;
    layoutfixtures::header(b, layoutfixtures::Ver::V81);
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
    put("layout_file", QStringLiteral("records_share_a_name.stn"), sheetsLayout({u("A"), u("B")}, {u("X"), u("X")}));
    put("layout_file", QStringLiteral("empty_name_list.stn"),
        sheetsLayout({QString(), QString(), QString()}, {u("シート1"), QString(), u("シート1")}));
    put("layout_file", QStringLiteral("no_sheets.stn"), sheetsLayout({}, {}));

    CDesignSheets sheets;
    layoutfixtures::readAs(Ver::V81, layoutfixtures::fixture(Ver::V81), sheets);
    int n = 0;
    for (const auto &sheet : sheets) {
        QByteArray bytes;
        basDgUndoFileIO::writeUndoSheet(*sheet, bytes);
        put("undo_snapshot", QStringLiteral("sheet_%1.und").arg(++n), bytes);
    }
}

void texts()
{
    putTexts("date_text", "date",
             {"2004/4/1", "2004.4.1", "平成16年4月1日", "令和08年04月01日", "16/4/1", "4/1", "２００４／４／１", "H16/04/01",
              "S640107", "160401", "1604", "412", "194", "13", "10", "1230", "999999", "20040401", "R100/1/1",
              "令和100年01月01日", "2118/1/1", "9999/12/31", "令和7981年12月31日", "10000/1/1", "平成0年1月1日", "abc"});
    putTexts("format_picture", "picture",
             {"#,##0\n1234567", "0.00;-0.00;ゼロ\n-12.5", "#,###\n", "00\n７", "\\0#\n12", "#,##0.0#;(#,##0.0#)\n-0.05",
              "ggge年m月d日\n2004/4/1", "gg ee/mm/dd\n令和", "g.e.m.d\n", ";;\n0", "0000000000000000000000\n1e300",
              "#\n１，２３４．５", "\n 12 "});
    putTexts("cell_reference", "ref",
             {"A1", "AB12P20", "a0p3", "ＺＺ９", "A999999999P999999999", "1A", "AAA1", "B", "C3P", " d4p1 "});
    putTexts("block_text", "block",
             {"a\tb\rc\td\r", "a\tb\r\nc\n", "x\ny\n", "cell\x08with\x08breaks\tnext\r", "\t\t\r\r", "lone\nLF\rin a cell\r",
              "株式会社\t東京都千代田区\r"});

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
    int n = 0;
    for (const QByteArray &bytes : cp932)
        put("cp932_text", QStringLiteral("text_%1").arg(++n, 2, 10, QChar(u'0')), bytes);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void pictures()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30, 128));
    const QByteArray bmp = encoded(image, "BMP"), png = encoded(image, "PNG"), jpg = encoded(image, "JPG");
    const QByteArray wmf = testsupport::placeableWmf(), emf = testsupport::simpleEmf();
    const QList<std::pair<const char *, QByteArray>> files = {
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
    };
    for (const auto &[name, bytes] : stored)
        put("layout_picture", QString::fromLatin1(name), bytes);
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // The same bytes on every run: headers carry the time of the write.
    const platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    g_root = QString::fromLocal8Bit(argv[1]);
    dataFiles();
    layoutFiles();
    texts();
    pictures();
    std::printf("wrote %d seeds under %s\n", g_written, argv[1]);
    return 0;
}
