#pragma once

// Where a code point sits in the character grid, and the code points the user types.

#include <QString>

#include <cstdint>
#include <optional>

namespace characters {

class TFontCharacterMappings;
class TKdUnicodeBlocks;

struct TGridCell {
    std::int32_t Column = 0;
    std::int32_t Row = 0;

    bool operator==(const TGridCell&) const = default;
};

// The cell of a code point of the face; none when the face lacks it. (A symbol face is asked
// with the displayed code point: 0x41 finds the cell of 0xF041.)
std::optional<TGridCell> CellOfCode(const TFontCharacterMappings& mappings, std::int32_t columns, std::int32_t code);

// Row of the first cell of the nearest available block that starts at or before the block
// of the global table holding code; 0 when there is none.
std::int32_t NearestBlockRow(const TFontCharacterMappings& mappings, const TKdUnicodeBlocks& blocks,
                             std::int32_t columns, std::int32_t code);

// A code point as the user writes it: decimal, "0x" hex, "U+" hex, or the character itself
// (one character or one surrogate pair). None for anything else or beyond U+10FFFF.
std::optional<std::int32_t> ParseCodePoint(const QString& text);

} // namespace characters
