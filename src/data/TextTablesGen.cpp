// Writes the code page 932 lookup tables of the data files as a source file, read off the
// platform's converter when the program is built, so that the running program does not ask the
// converter for each of its thousands of characters before its first read or write.
// Usage: ostrel_texttables_gen <output.cpp>
#include "data/TextTablesData.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>

#include <vector>

namespace {

using namespace recordcodec::texttables;

constexpr const char *kCodePage = "windows-31j";

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream s(&out);
    s << "// Generated from the platform's code page 932 converter when the program was built.\n"
         "#include \"data/TextTablesData.h\"\n\nnamespace recordcodec::texttables {\n\n";

    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid()) {
        s << "const bool kAvailable = false;\nconst char16_t kSingle[256] = {};\n"
             "const char16_t kPair[kLeads * kTrails] = {};\nconst Override kOverrides[1] = {};\n"
             "const int kOverrideCount = 0;\n\n}  // namespace recordcodec::texttables\n";
        return 0;
    }

    std::vector<char16_t> single(256, 0);
    for (int b = 0; b < 256; ++b) {
        if (isLeadByte(b))
            continue;
        const QString t = decoder.decode(QByteArray(1, char(b)));
        decoder.resetState();
        if (t.size() == 1 && t[0] != QChar::ReplacementCharacter)
            single[size_t(b)] = t[0].unicode();
    }
    std::vector<char16_t> pair(size_t(kLeads * kTrails), 0);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(lead))
            continue;
        for (int trail = kFirstTrail; trail < kFirstTrail + kTrails; ++trail) {
            if (trail == 0x7F)
                continue;
            const char two[2] = {char(lead), char(trail)};
            const QString t = decoder.decode(QByteArray(two, 2));
            decoder.resetState();
            if (t.size() == 1 && t[0] != QChar::ReplacementCharacter && !t[0].isSurrogate())
                pair[size_t(pairIndex(lead, trail))] = t[0].unicode();
        }
    }

    // The program inverts the decoding tables, the first code of a character winning; where the
    // converter writes another code for it (or none), that is listed.
    std::vector<quint32> inverse(65536, 0);  // code + 1, 0 none; bit 16 set for two bytes
    for (int b = 0; b < 256; ++b) {
        if (!isLeadByte(b) && (single[size_t(b)] != 0 || b == 0) && inverse[single[size_t(b)]] == 0)
            inverse[single[size_t(b)]] = quint32(b) + 1;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(lead))
            continue;
        for (int trail = kFirstTrail; trail < kFirstTrail + kTrails; ++trail) {
            const char16_t c = pair[size_t(pairIndex(lead, trail))];
            if (c != 0 && inverse[c] == 0)
                inverse[c] = (quint32(lead << 8 | trail) + 1) | 0x10000u;
        }
    }

    s << "const bool kAvailable = true;\n\nconst char16_t kSingle[256] = {";
    for (int b = 0; b < 256; ++b)
        s << (b % 16 == 0 ? "\n    " : " ") << "0x" << Qt::hex << int(single[size_t(b)]) << Qt::dec << ',';
    s << "\n};\n\nconst char16_t kPair[kLeads * kTrails] = {";
    for (size_t i = 0; i < pair.size(); ++i)
        s << (i % 16 == 0 ? "\n    " : " ") << "0x" << Qt::hex << int(pair[i]) << Qt::dec << ',';
    s << "\n};\n\nconst Override kOverrides[] = {";
    int overrides = 0;
    for (int c = 0; c < 65536; ++c) {
        if (inverse[size_t(c)] == 0)
            continue;
        const QByteArray bytes = encoder.encode(QString(QChar(char16_t(c))));
        const bool encodable = !encoder.hasError() && (bytes.size() == 1 || bytes.size() == 2);
        encoder.resetState();
        const quint32 mine = inverse[size_t(c)];
        const int myWidth = (mine & 0x10000u) ? 2 : 1;
        const quint16 myCode = quint16((mine & 0xFFFFu) - 1);
        const int width = encodable ? int(bytes.size()) : 0;
        const quint16 code = width == 2 ? quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]))
                             : width == 1 ? quint8(bytes[0])
                                          : 0;
        if (width == myWidth && code == myCode)
            continue;
        s << "\n    {0x" << Qt::hex << c << ", 0x" << code << Qt::dec << ", " << width << "},";
        ++overrides;
    }
    if (overrides == 0)
        s << "{0, 0, 0}";
    s << "\n};\n\nconst int kOverrideCount = " << overrides << ";\n\n}  // namespace recordcodec::texttables\n";
    return s.status() == QTextStream::Ok ? 0 : 1;
}
