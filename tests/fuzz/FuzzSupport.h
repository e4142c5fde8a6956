#pragma once

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput; libFuzzer or the plain
// replay driver (ReplayMain.cpp) calls it once per input.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzzsupport {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Splits an input into the texts of a target that takes more than one (a picture and a value, say):
// the parts are separated by line feeds, the last part takes the rest, missing parts are empty.
QString part(const QByteArray &input, int index, int parts);

// Ends the run when something a user relies on does not hold: libFuzzer keeps the input as a crash,
// the replay driver names the file it was replaying.
[[noreturn]] void fail(const char *target, const char *what, const QString &detail = QString());

// The name of the input being replayed, for fail(); empty under libFuzzer.
void setCurrentInput(const QString &name);
// Whether the inputs are the committed corpus replayed (the plain driver), not libFuzzer's: a target
// may then check what costs too much to do for every input libFuzzer makes.
bool replaying();
void setReplaying(bool replaying);

// Writes a mark over freed memory of about so many bytes (blocks of that size and a little more,
// taken and given back): a decoder that then takes it and leaves pixels unwritten makes another
// picture than before.
void dirtyFreedMemory(qsizetype bytes);

// Whether two readings of a picture made the same image: its size, format and colours, and every
// bit of its pixels (QImage's own comparison looks up each index of a palette, past its end too).
bool sameImage(const QImage &a, const QImage &b);

}  // namespace fuzzsupport

#define FUZZ_EXPECT(target, condition, detail)                                                                    \
    do {                                                                                                          \
        if (!(condition))                                                                                         \
            fuzzsupport::fail(target, #condition, detail);                                                        \
    } while (0)
