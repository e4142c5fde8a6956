#pragma once

#include <QtGlobal>

// The code page 932 tables of the data files' texts, generated when the program is built (see
// TextTablesGen.cpp): what each single byte and each lead byte and trail byte stand for, and the
// characters for which the converter writes another code than the first one that stands for them.
namespace recordcodec::texttables {

// Lead bytes 81-9F and E0-FC; trail bytes 40-FC.
constexpr int kLeads = 60;
constexpr int kFirstTrail = 0x40;
constexpr int kTrails = 0xFD - kFirstTrail;

constexpr bool isLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr int leadIndex(int lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }
constexpr int pairIndex(int lead, int trail) { return leadIndex(lead) * kTrails + trail - kFirstTrail; }

struct Override {
    char16_t ch;
    quint16 code;
    quint8 width;  // 0: the converter has no code for it
};

// False when the converter was missing at build time: the tables are then read off it at run time.
extern const bool kAvailable;
extern const char16_t kSingle[256];          // 0: not a character on its own (except byte 0)
extern const char16_t kPair[kLeads * kTrails];  // 0: not a character
extern const Override kOverrides[];
extern const int kOverrideCount;

}  // namespace recordcodec::texttables
