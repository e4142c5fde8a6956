#include "data/RecordCodec.h"
#include "data/RecordSet.h"
#include "platform/Cp932.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

using platform::BinaryReader;
using platform::BinaryWriter;
using testsupport::ByteBuilder;

// The smallest encoding of each record (every String empty) follows from the field tables: a String
// is at least its 2-byte count, numbers keep their VB widths, alignment gaps are not stored.
TEST(Records, EmptyRecordsTakeTheDocumentedNumberOfBytes)
{
    using recordcodec::minimumSize;
    EXPECT_EQ(minimumSize<EraDate>(), 2 + 2 + 1 + 1);
    EXPECT_EQ(minimumSize<KihonData>(), 55 * 2 + 2);
    EXPECT_EQ(minimumSize<KessankiData>(), 60 * 2);
    EXPECT_EQ(minimumSize<KyokaGyoshuData>(), 31 * 4 + 31 * 2);
    EXPECT_EQ(minimumSize<KihonOtherData>(), 21 * 2 + 21 * 2 + 21 * 4);
    EXPECT_EQ(minimumSize<ReserveData>(), 51 * 2 + 51 * 2 + 51 * 4);
    EXPECT_EQ(minimumSize<KojiUtiData>(), 14 * 2 + 406 * 8 + 28 * 8 + 8);
    EXPECT_EQ(minimumSize<KojiUtiOtherData>(), 120);
    EXPECT_EQ(minimumSize<SikakuCell>(), 2 + 4 + 2);
    EXPECT_EQ(minimumSize<MeiboRecord>(), 57 * 2 + 12 * 4 + 2 + 31 + 31 + 16);
    EXPECT_EQ(minimumSize<MeiboRecord2005>(), 49 * 2 + 12 * 4 + 2 + 31 + 31 + 16);
    EXPECT_EQ(minimumSize<TeiData>(), 2 + 2 + 2);
    EXPECT_EQ(minimumSize<EigyoHeaderData>(), 2 + 22 * 2 + 3 * 2);
    EXPECT_EQ(minimumSize<TaxData>(), 6 + 2 + 2 + 5 * 2 + 2 + 4 + 4 * 2 + 4 + 6 + 2);
    EXPECT_EQ(minimumSize<DataFileHeader>(), 2 + 5 * 2 + 8);
}

TEST(Records, RecordReadsAndWritesFieldsInDeclaredOrder)
{
    const QByteArray bytes = ByteBuilder().i16(-1).str("国土交通省").str("大臣");
    BinaryReader r(bytes);
    TeiData tei;
    recordcodec::read(r, tei);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(tei.Selected, -1);
    EXPECT_EQ(tei.Kikan, QStringLiteral("国土交通省"));
    EXPECT_EQ(tei.Daihyo, QStringLiteral("大臣"));

    BinaryWriter w;
    recordcodec::WriteContext c(w);
    recordcodec::write(c, tei, QStringLiteral("提出先"));
    EXPECT_TRUE(c.failure.isEmpty());
    EXPECT_EQ(w.data(), bytes);
}

TEST(Records, UnstorableTextIsNamedByRecordAndField)
{
    MeiboRecord m;
    m.Name[1] = QStringLiteral("😀");
    BinaryWriter w;
    recordcodec::WriteContext c(w);
    recordcodec::write(c, m, QStringLiteral("職員名簿 1件目"));
    EXPECT_FALSE(w.ok());
    EXPECT_TRUE(c.failure.contains(QStringLiteral("職員名簿 1件目 Name[1]"))) << c.failure.toStdString();
}

TEST(Records, GlobalNamesReferToTheCurrentSet)
{
    RecordSet fresh;
    fresh.gKihonData.CorpName[0] = QStringLiteral("新会社");
    fresh.gMeiboList.resize(2);
    gRecordSet = std::move(fresh);
    EXPECT_EQ(gKihonData.CorpName[0], QStringLiteral("新会社"));
    EXPECT_EQ(gMeiboList.size(), 2);
    gRecordSet = RecordSet();
    EXPECT_TRUE(gKihonData.CorpName[0].isEmpty());
}

TEST(Records, TextCodecAgreesWithTheCodePage)
{
    const char *texts[] = {"", "abc", "C:\\データ\\会社.qns", "~", "－～", "ｶﾞｲﾄﾞ", "髙橋", "①②", "株式会社　東京"};
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        bool ok = false;
        const QByteArray bytes = recordcodec::encodeText(text, &ok);
        EXPECT_TRUE(ok) << t;
        EXPECT_EQ(bytes, platform::cp932::encode(text)) << t;
        EXPECT_EQ(recordcodec::decodeText(bytes), platform::cp932::decode(bytes)) << t;
    }
    bool ok = true;
    recordcodec::encodeText(QStringLiteral("a🙂"), &ok);
    EXPECT_FALSE(ok);
    recordcodec::encodeText(QStringLiteral("b"), &ok);
    EXPECT_TRUE(ok);
    recordcodec::encodeText(QStringLiteral("株🙂"), &ok);
    EXPECT_FALSE(ok);
}

// The texts of the data files go through lookup tables; they must agree with the code page on every
// character and every pair of bytes, valid or not.
TEST(Records, TextTablesAgreeWithTheCodePageEverywhere)
{
    int mismatches = 0;
    for (int c = 0; c < 0x10000 && mismatches < 10; ++c) {
        if (QChar::isSurrogate(char32_t(c)))
            continue;
        const QString text = QString(QChar(char16_t(c)));
        bool ours = false, theirs = false;
        const QByteArray a = recordcodec::encodeText(text, &ours);
        const QByteArray b = platform::cp932::encode(text, &theirs);
        if (ours != theirs || (ours && a != b)) {
            ++mismatches;
            ADD_FAILURE() << "U+" << std::hex << c;
        }
    }
    for (int hi = 0; hi < 256 && mismatches < 10; ++hi) {
        for (int lo = 0; lo < 256; ++lo) {
            const char two[2] = {char(hi), char(lo)};
            const QByteArray bytes(two, 2);
            if (recordcodec::decodeText(bytes) != platform::cp932::decode(bytes)) {
                ++mismatches;
                ADD_FAILURE() << std::hex << hi << " " << lo;
            }
        }
        const QByteArray one(1, char(hi));
        EXPECT_EQ(recordcodec::decodeText(one), platform::cp932::decode(one)) << hi;
    }
    EXPECT_EQ(mismatches, 0);
}
