/*
 * Checks the binary codec's byte layout by writing values with BinaryWriter, comparing the bytes
 * with hex built by fromHex, and reading the same bytes back with BinaryReader. Strings are a
 * two-byte little-endian byte count followed by code page 932 bytes, numbers are little-endian,
 * and a variant is a two-byte tag before its value. Reader tests cover overruns that pad with
 * zeros, malformed tags and counts, and canHold checks before allocating. Device tests read from a
 * QIODevice's current position, and sink tests check that a writer's streamed pieces join to what
 * an in-memory writer holds.
 */
#include "platform/BinaryCodec.h"
#include "support/ByteBuilder.h"

#include <QBuffer>
#include <gtest/gtest.h>

using platform::BinaryReader;
using platform::BinaryWriter;
using platform::VbVariant;
using testsupport::fromHex;

namespace {

struct StringCase {
    const char *utf8;
    // The count is in bytes, not characters: four kanji give 08 00 followed by eight bytes.
    const char *hex;
};

// The empty string still writes its two-byte zero count; 「ｶﾞ」 is two half-width characters of one
// byte each, so its count is 02 00 like the single full-width ones.
const StringCase kStringCases[] = {
    {"", "00 00"},
    {"abc", "03 00 61 62 63"},
    {"株式会社", "08 00 8A 94 8E AE 89 EF 8E D0"},
    {"－", "02 00 81 7C"},
    {"～", "02 00 81 60"},
    {"ｶﾞ", "02 00 B6 DE"},
};

}  // namespace

TEST(BinaryCodec, StringsEncodeAsCountAndCodePage932Bytes)
{
    for (const StringCase &c : kStringCases) {
        const QString text = QString::fromUtf8(c.utf8);
        BinaryWriter w;
        w.writeString(text);
        EXPECT_TRUE(w.ok()) << c.utf8;
        EXPECT_EQ(w.data(), fromHex(c.hex)) << c.utf8;

        BinaryReader r(fromHex(c.hex));
        EXPECT_EQ(r.readString(), text) << c.utf8;
        EXPECT_TRUE(r.ok());
        // atEnd shows the reader took exactly the count's bytes and no more.
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(BinaryCodec, NumbersAreLittleEndianWithVbWidths)
{
    BinaryWriter w;
    w.writeByte(0xAB);
    w.writeInteger(-2);
    w.writeLong(0x01020304);
    w.writeSingle(1.5f);
    w.writeDouble(-0.25);
    w.writeBoolean(true);
    w.writeBoolean(false);
    // Widths are byte 1, Integer 2, Long 4, Single 4, Double 8 and Boolean 2, with true written as
    // FFFF and false as 0000; the Integer -2 is FE FF.
    EXPECT_EQ(w.data(), fromHex("AB FEFF 04030201 0000C03F 000000000000D0BF FFFF 0000"));

    BinaryReader r(w.data());
    EXPECT_EQ(r.readByte(), 0xAB);
    EXPECT_EQ(r.readInteger(), -2);
    EXPECT_EQ(r.readLong(), 0x01020304);
    EXPECT_EQ(r.readSingle(), 1.5f);
    EXPECT_EQ(r.readDouble(), -0.25);
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean());
    EXPECT_TRUE(r.ok());
}

TEST(BinaryCodec, AnyNonZeroFlagReadsTrue)
{
    // 0100 is 1 and 0080 is 0x8000; neither is FFFF, yet both read true.
    BinaryReader r(fromHex("0100 0080"));
    EXPECT_TRUE(r.readBoolean());
    EXPECT_TRUE(r.readBoolean());
}

TEST(BinaryCodec, VariantsCarryTheirTypeTag)
{
    struct Case {
        VbVariant value;
        const char *hex;
    };
    // Each case is the tag's two bytes, then the value's own encoding; empty and null carry only
    // the tag, and the string case repeats the string layout after tag 8.
    const Case cases[] = {
        {VbVariant(), "0000"},
        {VbVariant::null(), "0100"},
        {VbVariant::fromInteger(7), "0200 0700"},
        {VbVariant::fromLong(-1), "0300 FFFFFFFF"},
        {VbVariant::fromSingle(2.0f), "0400 00000040"},
        {VbVariant::fromDouble(1.0), "0500 000000000000F03F"},
        {VbVariant::fromCurrency(12345), "0600 3930000000000000"},
        {VbVariant::fromDate(2.0), "0700 0000000000000040"},
        {VbVariant::fromString(QStringLiteral("株")), "0800 0200 8A94"},
        {VbVariant::fromBoolean(true), "0B00 FFFF"},
        {VbVariant::fromByte(200), "1100 C8"},
    };
    for (const Case &c : cases) {
        BinaryWriter w;
        w.writeVariant(c.value);
        EXPECT_EQ(w.data(), fromHex(c.hex)) << c.hex;
        BinaryReader r(fromHex(c.hex));
        EXPECT_EQ(r.readVariant(), c.value) << c.hex;
        EXPECT_TRUE(r.ok() && r.atEnd()) << c.hex;
    }
}

TEST(BinaryCodec, UnknownVariantTagMarksTheStreamMalformed)
{
    // 0C20 is tag 0x200C, which none of the cases above uses; the reader gives an empty variant
    // and flags the stream.
    BinaryReader r(fromHex("0C20 0000"));
    EXPECT_TRUE(r.readVariant().isEmpty());
    EXPECT_TRUE(r.malformed());
    EXPECT_FALSE(r.ok());
}

TEST(BinaryCodec, StringRunningPastTheEndReportsAndReturnsWhatIsThere)
{
    // The count asks for ten bytes but only three follow; readString returns those three and sets
    // overrun.
    BinaryReader r(fromHex("0A00 61 62 63"));
    EXPECT_EQ(r.readString(), QStringLiteral("abc"));
    EXPECT_TRUE(r.overrun());
    EXPECT_FALSE(r.ok());
    // Later reads give zeros and empty texts.
    EXPECT_EQ(r.readLong(), 0);
    EXPECT_EQ(r.readString(), QString());
}

TEST(BinaryCodec, NumbersPastTheEndReadAsZeroPaddedAndReport)
{
    BinaryReader r(fromHex("0102"));
    // Only two bytes exist, so the Long takes them as its low bytes with zero high bytes: 0x0201.
    EXPECT_EQ(r.readLong(), 0x0201);
    EXPECT_TRUE(r.overrun());
    EXPECT_EQ(r.remaining(), 0);
}

TEST(BinaryCodec, CountChecksGuardAllocations)
{
    BinaryReader r(QByteArray(100, '\0'));
    // With 100 bytes, 50 items of 2 fit exactly and 51 would need 102; a negative count never
    // fits, 0x7FFFFFFF times 2 must not pass, and zero items fit at any size.
    EXPECT_TRUE(r.canHold(50, 2));
    EXPECT_FALSE(r.canHold(51, 2));
    EXPECT_FALSE(r.canHold(-1, 1));
    EXPECT_FALSE(r.canHold(0x7FFFFFFF, 2));
    EXPECT_TRUE(r.canHold(0, 1000));
}

TEST(BinaryCodec, WriterRefusesTextsThatCannotBeStored)
{
    BinaryWriter notEncodable;
    // The first field encodes, so failure and failedField belong to the second, whose character
    // the writer cannot encode.
    notEncodable.writeString(QStringLiteral("abc"), QStringLiteral("商号"));
    notEncodable.writeString(QString::fromUtf8("\xF0\xA0\xAE\xB7"), QStringLiteral("代表者氏名"));  // 𠮷
    EXPECT_EQ(notEncodable.failure(), BinaryWriter::Failure::NotEncodable);
    EXPECT_EQ(notEncodable.failedField(), QStringLiteral("代表者氏名"));
    EXPECT_TRUE(notEncodable.failureMessage().contains(QStringLiteral("代表者氏名")));

    BinaryWriter tooLong;
    // 40000 characters of 「あ」 at two bytes each make 80000 bytes, above the 65535 a two-byte count
    // can hold.
    tooLong.writeString(QString(40000, QChar(u'あ')), QStringLiteral("備考"));
    EXPECT_EQ(tooLong.failure(), BinaryWriter::Failure::TooLong);
    EXPECT_TRUE(tooLong.failureMessage().contains(QStringLiteral("備考")));

    // 65,535 bytes is the largest String the count can say.
    BinaryWriter longest;
    longest.writeString(QString(0xFFFF, QChar(u'a')));
    EXPECT_TRUE(longest.ok());
    BinaryReader r(longest.data());
    EXPECT_EQ(r.readString().size(), 0xFFFF);
    EXPECT_TRUE(r.ok());
}

TEST(BinaryCodec, ArrayDescriptor)
{
    BinaryWriter w;
    w.writeArrayDescriptor(5, 0);
    // One dimension (0100), then that dimension's element count and lower bound as four-byte
    // Longs.
    EXPECT_EQ(w.data(), fromHex("0100 05000000 00000000"));
    BinaryReader r(w.data());
    const auto bounds = r.readArrayDescriptor();
    ASSERT_EQ(bounds.size(), 1);
    EXPECT_EQ(bounds[0].elements, 5);
    EXPECT_EQ(bounds[0].lowerBound, 0);

    // A dimension count of 0x7FFF asks for far more than the four bytes that follow, so the reader
    // returns no bounds and marks the stream malformed.
    BinaryReader huge(fromHex("FF7F 0000"));
    EXPECT_TRUE(huge.readArrayDescriptor().isEmpty());
    EXPECT_TRUE(huge.malformed());
}

TEST(BinaryCodec, ReaderTakesTheRestOfADevice)
{
    QByteArray bytes = fromHex("FFFF 0300 616263");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // The reader starts at the device's current position, so the two FF bytes before it are never
    // read.
    buffer.seek(2);
    BinaryReader r = BinaryReader::fromDevice(buffer);
    EXPECT_EQ(r.readString(), QStringLiteral("abc"));
}

namespace {

// A file that was cut short while it was read: it claims more bytes than it gives.
class ShortDevice : public QBuffer {
public:
    ShortDevice(QByteArray *bytes, qint64 claimed) : QBuffer(bytes), m_claimed(claimed) {}
    // Reports the claimed size, not the buffer's, so the device says it holds 1000 bytes while the
    // buffer gives seven.
    qint64 size() const override { return m_claimed; }

private:
    qint64 m_claimed;
};

}  // namespace

// A reader of a device takes it a piece at a time: a text that straddles two pieces, a text longer
// than a piece, a seek back into bytes already let go and one far ahead all read as from memory.
TEST(BinaryCodec, ReaderOfADeviceReadsAsFromMemory)
{
    BinaryWriter w;
    for (int i = 0; i < 40000; ++i) {
        w.writeLong(i);
        w.writeString(QStringLiteral("東京都千代田区%1").arg(i));
    }
    w.writeString(QString(30000, QChar(u'あ')));
    w.writeDouble(2.5);
    QByteArray bytes = fromHex("FFFF") + w.data();
    // Guards that the data stays over 786,432 bytes, so a change to the records cannot quietly
    // shrink it.
    ASSERT_GT(bytes.size(), 3 * 256 * 1024);

    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    buffer.seek(2);
    BinaryReader streamed = BinaryReader::fromDevice(buffer);
    BinaryReader whole(w.data());
    // size() counts from where the device stood, so it equals the in-memory data without the two
    // leading FF bytes.
    EXPECT_EQ(streamed.size(), whole.size());
    for (int i = 0; i < 40000; ++i) {
        ASSERT_EQ(streamed.readLong(), whole.readLong()) << i;
        ASSERT_EQ(streamed.readStringView(), whole.readStringView()) << i;
    }
    EXPECT_EQ(streamed.readString(), QString(30000, QChar(u'あ')));
    EXPECT_EQ(streamed.readDouble(), 2.5);
    EXPECT_TRUE(streamed.ok() && streamed.atEnd());

    // After reading to the end, each seek goes back to the start, to the middle or to offset 4,
    // and both readers must agree at the same place.
    for (const qint64 at : {qint64(0), whole.size() / 2, qint64(4)}) {
        streamed.seek(at);
        whole.seek(at);
        EXPECT_EQ(streamed.readLong(), whole.readLong()) << at;
        EXPECT_EQ(streamed.readString(), whole.readString()) << at;
    }
    EXPECT_TRUE(streamed.ok());
}

TEST(BinaryCodec, DeviceThatEndsEarlyReportsAnOverrun)
{
    QByteArray bytes = fromHex("0300 616263 0700");
    ShortDevice device(&bytes, 1000);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    BinaryReader r = BinaryReader::fromDevice(device);
    EXPECT_EQ(r.readString(), QStringLiteral("abc"));
    // Only 07 00 remains, so the Long reads 7 with zero high bytes, and the device's early end is
    // reported as an overrun.
    EXPECT_EQ(r.readLong(), 7);
    EXPECT_TRUE(r.overrun());
    EXPECT_EQ(r.readString(), QString());
}

// With a sink the writer hands its bytes on in pieces of about the chunk size; together they are
// what a writer without one holds. A sink that fails takes nothing more.
TEST(BinaryCodec, WriterHandsLongOutputToItsSink)
{
    auto fill = [](BinaryWriter &w) {
        for (int i = 0; i < 500; ++i) {
            w.writeLong(i);
            w.writeString(QStringLiteral("東京都%1").arg(i));
        }
    };
    BinaryWriter whole;
    fill(whole);

    QList<QByteArray> pieces;
    BinaryWriter streamed;
    streamed.setSink([&pieces](const QByteArray &piece) {
        pieces << piece;
        return true;
    }, 1000);
    fill(streamed);
    EXPECT_TRUE(streamed.flush());
    EXPECT_GT(pieces.size(), 5);
    EXPECT_EQ(pieces.join(), whole.data());
    EXPECT_EQ(streamed.size(), whole.size());
    // Bytes handed to the sink are not kept, yet size() still counts every byte written.
    EXPECT_TRUE(streamed.data().isEmpty());

    int calls = 0;
    BinaryWriter failing;
    // Returns false on the first call only; since a failed sink takes nothing more, calls stays 1.
    failing.setSink([&calls](const QByteArray &) { return ++calls > 1 ? true : false; }, 1000);
    fill(failing);
    EXPECT_FALSE(failing.flush());
    EXPECT_TRUE(failing.sinkFailed());
    EXPECT_EQ(calls, 1);
}
