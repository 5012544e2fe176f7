#pragma once

// The search of a character by part of its name, over the characters of one face. Every
// search ends: a start that comes round again finishes it (in a symbol face the jumps over
// absent characters can lead back to a start already tried).

#include <QString>

#include <cstdint>

namespace characters {

class TFontCharacterMappings;
class TUnicodeNames;

// Where the next search starts after one that found nothing: the far end of the direction.
inline constexpr std::int32_t kSearchRestartUp = 0xFFFFFF;
inline constexpr std::int32_t kSearchRestartDown = -1;

struct TCharacterSearchResult {
    bool Found = false;
    std::int32_t Code = -1;  // the match, or the restart code when nothing was found
};

// The text searched for: the field's trimmed text; a single ASCII letter becomes
// "letter " and the letter.
QString CharacterSearchText(const QString& fieldText);

TCharacterSearchResult FindCharacter(const TUnicodeNames& names, const TFontCharacterMappings& mappings,
                                     const QString& fieldText, std::int32_t from, bool upwards);

} // namespace characters
