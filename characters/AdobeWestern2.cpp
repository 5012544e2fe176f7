/*
 * Builds, at compile time, the table of the character set's code points in index order, and maps
 * between an index and its code point both ways.
 */
#include "AdobeWestern2.h"

#include <array>

namespace characters {

namespace {

// The 56 code points past Latin-1, in ascending order; they fill the table's last places.
constexpr std::array<std::int32_t, 56> kBeyondLatin1 = {
    0x0131, 0x0141, 0x0142, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6, 0x02C7, 0x02D8,
    0x02D9, 0x02DA, 0x02DB, 0x02DC, 0x02DD, 0x03C0, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x2044, 0x20AC, 0x2113, 0x2122, 0x2126, 0x212E, 0x2202,
    0x2206, 0x220F, 0x2211, 0x2212, 0x221A, 0x221E, 0x222B, 0x2248, 0x2260, 0x2264, 0x2265, 0x25CA, 0xFB01, 0xFB02};

// 95 printable ASCII codes (0x20..0x7E), plus 94 of 0xA1..0xFF (95 less the soft hyphen), plus 56
// gives 245, every slot.
constexpr std::array<std::int32_t, kAdobeWestern2Count> MakeTable()
{
    std::array<std::int32_t, kAdobeWestern2Count> table{};
    std::size_t at = 0;
    for (std::int32_t code = 0x20; code <= 0x7E; ++code)
        table[at++] = code;
    for (std::int32_t code = 0xA1; code <= 0xFF; ++code)
        if (code != 0xAD)  // the soft hyphen is not in the set
            table[at++] = code;
    for (const std::int32_t code : kBeyondLatin1)
        table[at++] = code;
    return table;
}

constexpr std::array<std::int32_t, kAdobeWestern2Count> kTable = MakeTable();
// Fails the build if the parts do not add up to fill the last slot.
static_assert(kTable[kAdobeWestern2Count - 1] == 0xFB02);

} // namespace

std::int32_t AdobeWestern2Code(std::int32_t index)
{
    return index >= 0 && index < kAdobeWestern2Count ? kTable[static_cast<std::size_t>(index)] : -1;
}

// A linear search of the 245 entries that returns the first match.
std::int32_t AdobeWestern2Index(std::int32_t code)
{
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i] == code)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace characters
