#pragma once

// The 245 code points of the Adobe Western 2 character set, the characters of a PostScript
// Type 1 face, in index order.

#include <cstdint>

namespace characters {

inline constexpr int kAdobeWestern2Count = 245;

// The code point of an index; -1 out of range.
std::int32_t AdobeWestern2Code(std::int32_t index);
// The index of a code point; -1 when the set lacks it.
std::int32_t AdobeWestern2Index(std::int32_t code);

} // namespace characters
