// Text in files: code page 932 bytes decoded, and text encoded. A text that encodes decodes to the
// same text; the data files' cached codec agrees with the plain one; the byte length the entry
// windows count is the length of the encoding.

#include "FuzzSupport.h"

#include "data/RecordCodec.h"
#include "platform/Cp932.h"

namespace {

const char kTarget[] = "cp932_text";

void expectRoundTrip(const QString &text)
{
    bool ok = false;
    const QByteArray bytes = platform::cp932::encode(text, &ok);
    FUZZ_EXPECT(kTarget, ok == platform::cp932::canEncode(text), text);
    bool cachedOk = false;
    const QByteArray cached = recordcodec::encodeText(text, &cachedOk);
    FUZZ_EXPECT(kTarget, cachedOk == ok, text);
    if (!ok)
        return;
    FUZZ_EXPECT(kTarget, cached == bytes, text);
    FUZZ_EXPECT(kTarget, platform::cp932::decode(bytes) == text, text);
    FUZZ_EXPECT(kTarget, AnsiByteLength(text) == bytes.size(), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzsupport::bytesOf(data, size);
    // The input as file bytes.
    const QString decoded = platform::cp932::decode(input);
    FUZZ_EXPECT(kTarget, recordcodec::decodeText(input) == decoded, decoded);
    expectRoundTrip(decoded);
    // The input as typed text.
    expectRoundTrip(QString::fromUtf8(input));
    return 0;
}
