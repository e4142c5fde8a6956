#include "data/RecordCodec.h"

#include "data/TextTablesData.h"
#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

// Code page 932 by lookup tables, for the hundreds of thousands of texts of a large roster. The
// tables are read off the converter once, so both agree on every character; whatever the tables do
// not hold (invalid bytes, characters without a form) goes to platform::cp932 itself.

namespace recordcodec {

namespace {

constexpr const char *kCodePage = "windows-31j";

using texttables::isLeadByte;

struct Tables {
    bool usable = false;
    char16_t single[256] = {};       // 0 = not a character on its own (except for byte 0)
    std::vector<char16_t> pair;      // index lead * 256 + trail; 0 = not a character
    std::vector<quint16> bytes;      // per UTF-16 unit: the code (one or two bytes); see width
    std::vector<quint8> width;       // 0 = no form known here

    Tables() : pair(65536, 0), bytes(65536, 0), width(65536, 0)
    {
        if (texttables::kAvailable)
            fromGenerated();
        else
            build();
        if (usable)
            asciiIsItself();
    }

    // Below 0x80 every byte is its own code point: the converter moves three control codes, and
    // platform::cp932 puts them back, so the tables do too.
    void asciiIsItself()
    {
        for (char16_t c : {u'\x1A', u'\x1C', u'\x7F'}) {
            for (char16_t &moved : single)
                if (moved == c)
                    moved = 0;
            single[c] = c;
            bytes[c] = c;
            width[c] = 1;
        }
    }

    // The tables made when the program was built: the decoding tables as they are, the encoding
    // tables as their inverse (the first code of a character wins) corrected where the converter
    // writes another code.
    void fromGenerated()
    {
        using namespace texttables;
        for (int b = 0; b < 256; ++b)
            single[b] = kSingle[b];
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(lead))
                continue;
            for (int trail = kFirstTrail; trail < kFirstTrail + kTrails; ++trail)
                pair[size_t(lead * 256 + trail)] = kPair[pairIndex(lead, trail)];
        }
        for (int b = 0; b < 256; ++b) {
            const char16_t c = single[b];
            if (!isLeadByte(b) && (c != 0 || b == 0) && width[c] == 0) {
                bytes[c] = quint16(b);
                width[c] = 1;
            }
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            for (int trail = kFirstTrail; isLeadByte(lead) && trail < kFirstTrail + kTrails; ++trail) {
                const char16_t c = pair[size_t(lead * 256 + trail)];
                if (c != 0 && width[c] == 0) {
                    bytes[c] = quint16(lead << 8 | trail);
                    width[c] = 2;
                }
            }
        }
        for (int i = 0; i < kOverrideCount; ++i) {
            bytes[kOverrides[i].ch] = kOverrides[i].code;
            width[kOverrides[i].ch] = kOverrides[i].width;
        }
        usable = true;
    }

    // Without generated tables: read off the converter now.
    void build()
    {
        QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            return;
        for (int b = 0; b < 256; ++b) {
            if (isLeadByte(b))
                continue;
            const QString s = decoder.decode(QByteArray(1, char(b)));
            decoder.resetState();
            if (s.size() == 1 && s[0] != QChar::ReplacementCharacter)
                single[b] = s[0].unicode();
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(lead))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char two[2] = {char(lead), char(trail)};
                const QString s = decoder.decode(QByteArray(two, 2));
                decoder.resetState();
                if (s.size() == 1 && s[0] != QChar::ReplacementCharacter && !s[0].isSurrogate())
                    pair[size_t(lead * 256 + trail)] = s[0].unicode();
            }
        }

        // The encoder's choice for every character the decoder yields: several byte pairs can stand
        // for one character, and only the encoder knows which one it writes.
        QString all;
        QList<char16_t> chars;
        auto add = [&](char16_t c) {
            if (c == u'\n' || width[c] == 0xFF)
                return;
            width[c] = 0xFF;  // listed
            chars.append(c);
            all += QChar(c);
            all += QLatin1Char('\n');
        };
        for (int b = 0; b < 256; ++b)
            if (single[b] != 0 || b == 0)
                add(single[b]);
        for (char16_t c : pair)
            if (c != 0)
                add(c);
        std::fill(width.begin(), width.end(), 0);

        QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
        const QByteArray encoded = encoder.encode(all);
        if (encoder.hasError())
            return;
        const QList<QByteArray> parts = encoded.split('\n');
        if (parts.size() != chars.size() + 1)
            return;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const QByteArray &p = parts[i];
            if (p.size() == 1) {
                bytes[chars[i]] = quint8(p[0]);
                width[chars[i]] = 1;
            } else if (p.size() == 2) {
                bytes[chars[i]] = quint16(quint8(p[0]) << 8 | quint8(p[1]));
                width[chars[i]] = 2;
            }
        }
        bytes[u'\n'] = 0x0A;
        width[u'\n'] = single[0x0A] == u'\n' ? 1 : 0;
        usable = true;
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

}  // namespace

QString decodeText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    const Tables &t = tables();
    if (t.usable) {
        // Decoded into a buffer first, so that the text takes only the room its characters need (a
        // two-byte character is one): a large roster holds hundreds of thousands of texts.
        constexpr qsizetype kOnStack = 512;
        char16_t onStack[kOnStack];
        std::vector<char16_t> onHeap;
        char16_t *o = onStack;
        if (bytes.size() > kOnStack) {
            onHeap.resize(size_t(bytes.size()));
            o = onHeap.data();
        }
        qsizetype n = 0;
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
        const qsizetype size = bytes.size();
        qsizetype i = 0;
        for (; i < size; ++i) {
            const uchar b = p[i];
            if (isLeadByte(b)) {
                if (i + 1 >= size)
                    break;
                const char16_t c = t.pair[size_t(b * 256 + p[i + 1])];
                if (c == 0)
                    break;
                o[n++] = c;
                ++i;
            } else if (t.single[b] != 0 || b == 0) {
                o[n++] = t.single[b];
            } else {
                break;
            }
        }
        if (i == size)
            return QString(reinterpret_cast<const QChar *>(o), n);
    }
    return platform::cp932::decode(bytes.toByteArray());
}

QByteArray encodeText(const QString &text, bool *ok)
{
    QByteArray out;
    encodeTextInto(text, out, ok);
    return out;
}

void encodeTextInto(const QString &text, QByteArray &out, bool *ok)
{
    if (text.isEmpty()) {
        out.clear();
        *ok = true;
        return;
    }
    const Tables &t = tables();
    if (t.usable) {
        out.resize(text.size() * 2);
        char *o = out.data();
        qsizetype n = 0;
        bool complete = true;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            const quint8 w = t.width[c];
            if (w == 1) {
                o[n++] = char(t.bytes[c]);
            } else if (w == 2) {
                o[n++] = char(t.bytes[c] >> 8);
                o[n++] = char(t.bytes[c] & 0xFF);
            } else {
                complete = false;
                break;
            }
        }
        if (complete) {
            out.truncate(n);
            *ok = true;
            return;
        }
    }
    out = platform::cp932::encode(text, ok);
}

}  // namespace recordcodec
