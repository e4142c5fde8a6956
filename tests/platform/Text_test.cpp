#include "data/RecordCodec.h"
#include "platform/Cp932.h"
#include "platform/TextIntake.h"
#include "platform/WidthConv.h"

#include <gtest/gtest.h>

TEST(Cp932, AnsiByteLengthCountsCodePageBytes)
{
    struct Case {
        const char *utf8;
        int bytes;
    } const cases[] = {
        {"", 0}, {"abc", 3}, {"株式会社", 8}, {"ｶﾞ", 2}, {"A株ｱ", 4}, {"\xF0\xA0\xAE\xB7", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnsiByteLength(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
}

TEST(Cp932, EncodingReportsCharactersOutsideTheCodePage)
{
    bool ok = true;
    platform::cp932::encode(QStringLiteral("é"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(platform::cp932::canEncode(QStringLiteral("①髙﨑")));
}

// The converter writes U+F86F as 87 82, which reads back as №: a text that would not come back as it
// was written is no text of the code page, whatever bytes the converter gives it.
TEST(Cp932, ACharacterThatReadsBackAsAnotherIsOutsideTheCodePage)
{
    for (const QString &text : {QStringLiteral("No\uF86F1"), QStringLiteral("\uF86F")}) {
        bool ok = true;
        platform::cp932::encode(text, &ok);
        EXPECT_FALSE(ok) << text.toStdString();
        EXPECT_FALSE(platform::cp932::canEncode(text));
    }
    EXPECT_EQ(platform::cp932::decode(QByteArray("\x87\x82")), QStringLiteral("\u2116"));
    EXPECT_TRUE(platform::cp932::canEncode(QStringLiteral("No\u21161\uFF5E\uE000")));
}

TEST(Cp932, EveryByteBelow0x80IsItsOwnCodePointBothWays)
{
    // Control codes too (the converter behind the name trades 0x1A, 0x1C and 0x7F around), in the
    // plain codec and in the data files' tables alike, alone and between double-byte characters.
    for (int b = 0; b < 0x80; ++b) {
        const QByteArray byte(1, char(b));
        const QString one = QString(QChar(char16_t(b)));
        EXPECT_EQ(platform::cp932::decode(byte), one) << b;
        EXPECT_EQ(recordcodec::decodeText(byte), one) << b;
        bool ok = false;
        EXPECT_EQ(platform::cp932::encode(one, &ok), byte) << b;
        EXPECT_TRUE(ok) << b;
        EXPECT_EQ(recordcodec::encodeText(one, &ok), byte) << b;

        const QString mixed = QStringLiteral("様式") + one + QStringLiteral("株");
        const QByteArray mixedBytes = platform::cp932::encode(mixed, &ok);
        EXPECT_TRUE(ok) << b;
        EXPECT_EQ(mixedBytes, QByteArray("\x97\x6C\x8E\xAE") + byte + QByteArray("\x8A\x94")) << b;
        EXPECT_EQ(platform::cp932::decode(mixedBytes), mixed) << b;
        EXPECT_EQ(recordcodec::decodeText(mixedBytes), mixed) << b;
    }
}

TEST(WidthConv, ConvertsBothWays)
{
    struct Case {
        const char *narrow;
        const char *wide;
    } const cases[] = {
        {"ABC xyz 019", "ＡＢＣ　ｘｙｚ　０１９"},
        {"ｶﾞｷﾞﾊﾟｳﾞ", "ガギパヴ"},
        {"ｱｲｳｴｵ", "アイウエオ"},
        {"ｰ｡｢｣､･", "ー。「」、・"},
        {"(株)-1", "（株）－１"},
        // The file's byte 5C is the yen sign of a Japanese keyboard and screen: widened, it is the
        // full-width yen sign, which narrows back to it.
        {"\\100", "￥１００"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::width::toWide(QString::fromUtf8(c.narrow)), QString::fromUtf8(c.wide)) << c.narrow;
        EXPECT_EQ(platform::width::toNarrow(QString::fromUtf8(c.wide)), QString::fromUtf8(c.narrow)) << c.wide;
    }
}

// A yen sign typed or pasted (U+00A5, or the yen key's backslash) is the file's 5C; widened it is
// the full-width yen sign 81 8F, never the full-width backslash 81 5F, and narrowed it is 5C again.
TEST(WidthConv, TheFilesYenSignWidensToTheFullWidthYenSign)
{
    const QString wide = QStringLiteral("\uFFE5");
    for (const QString &brought : {QStringLiteral("\\"), QStringLiteral("\u00A5")}) {
        const QString widened = platform::width::toWide(platform::intake::fileFormOf(brought));
        EXPECT_EQ(widened, wide) << brought.toStdString();
    }
    bool ok = false;
    EXPECT_EQ(recordcodec::encodeText(wide, &ok), QByteArray("\x81\x8F"));
    EXPECT_TRUE(ok);
    for (const QString &wideForm : {wide, QStringLiteral("\uFF3C")}) {
        const QString narrow = platform::width::toNarrow(wideForm);
        EXPECT_EQ(recordcodec::encodeText(narrow, &ok), QByteArray("\x5C")) << wideForm.toStdString();
        EXPECT_TRUE(ok);
    }
}

TEST(WidthConv, LeavesKanjiAndHiraganaAlone)
{
    const QString text = QStringLiteral("建設あいう");
    EXPECT_EQ(platform::width::toWide(text), text);
    EXPECT_EQ(platform::width::toNarrow(text), text);
    // A lone sound mark that follows a kana without a voiced form stays a separate mark.
    EXPECT_EQ(platform::width::toWide(QStringLiteral("ｱﾞ")), QStringLiteral("ア゛"));
}

TEST(WidthConv, WideFormsCanAlwaysBeStored)
{
    // Every half-width character, alone and followed by each sound mark, widens to text that code
    // page 932 holds, so a widened entry never blocks a save.
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        EXPECT_TRUE(platform::cp932::canEncode(platform::width::toWide(QString(QChar(c))))) << int(c);
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        const QString kana(QChar{c});
        for (const QString &text : {kana, kana + QChar(u'ﾞ'), kana + QChar(u'ﾟ')})
            EXPECT_TRUE(platform::cp932::canEncode(platform::width::toWide(text))) << int(c);
    }
    EXPECT_EQ(platform::width::toWide(QStringLiteral("ﾜﾞｦﾞ")), QStringLiteral("ワ゛ヲ゛"));
    EXPECT_EQ(platform::width::toNarrow(QStringLiteral("ヷヺ")), QStringLiteral("ﾜﾞｦﾞ"));
}
