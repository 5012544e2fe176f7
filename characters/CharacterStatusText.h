#pragma once

// How a character is named in the status bar and which code point the user is shown.

#include <QString>

#include <cstdint>

namespace characters {

class TFontCharacterMappings;
class TUnicodeNames;

// The code point shown for a cell's code: a symbol face's area 0xF000..0xF0FF shows as
// code − 0xF000.
std::int32_t DisplayedCode(const TFontCharacterMappings& mappings, std::int32_t cellCode);

// The status bar's name of a displayed code point: the Unicode name (a symbol face:
// "Symbol code 0x41 (…)") in lower case, with the letter after "capital letter " and the
// first character upper-cased. Empty for a negative code.
QString CharacterStatusName(const TUnicodeNames& names, std::int32_t displayedCode, bool symbolFace);

} // namespace characters
