#pragma once

// The captions and value names of the ten PANOSE digits, by the face's family kind (digit 1).

#include <QString>

#include <array>
#include <cstdint>

namespace catalogue {

inline constexpr int kPanoseDigitCount = 10;

// The caption of digit (1..10) for a face of this family kind.
QString PanoseDigitCaption(std::uint8_t familyKind, int digit);
// The name of the value of digit (1..10) of panose; digits out of range give an empty text.
QString PanoseDigitValue(const std::array<std::uint8_t, 10>& panose, int digit);

} // namespace catalogue
