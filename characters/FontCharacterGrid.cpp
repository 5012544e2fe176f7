// The grid geometry of the face's characters: every available block starts on a new row.

#include "FontCharacterMappings.h"

#include "AdobeWestern2.h"

#include <algorithm>
#include <limits>

namespace characters {

namespace {

constexpr std::int32_t kMaximum = std::numeric_limits<std::int32_t>::max();

std::int32_t Capped(std::int64_t value)
{
    // Caps 64-bit sums at the int32 maximum, so row counts, character counts and cell numbers
    // never wrap.
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kMaximum));
}

} // namespace

std::int32_t TFontCharacterMappings::RowsOf(const TAvailableUnicodeBlock& block, std::int32_t columns)
{
    if (block.Count <= 0 || columns <= 0)
        return 0;
    // Rounds up: 17 characters in 8 columns take 16 / 8 + 1 = 3 rows.
    return (block.Count - 1) / columns + 1;
}

TGridSize TFontCharacterMappings::GridSize(std::int32_t columns) const
{
    // Summing in 64 bits before capping keeps many large blocks from overflowing the totals.
    std::int64_t rows = 0;
    std::int64_t characters = 0;
    for (const TAvailableUnicodeBlock& block : FAvailableBlocks) {
        rows += RowsOf(block, columns);
        characters += block.Count;
    }
    return {Capped(rows), Capped(characters)};
}

TBlockAtRow TFontCharacterMappings::BlockAtRow(std::int32_t columns, std::int32_t row) const
{
    TBlockAtRow result;
    std::int64_t firstRow = 0;
    for (const TAvailableUnicodeBlock& block : FAvailableBlocks) {
        // Each block stays the answer until a later block starts after the row, so the last block
        // starting at or before it wins. A row past every block stays in the last block, with
        // RowInBlock beyond its rows. A negative row, or no blocks at all, leaves Block null.
        if (firstRow > row)
            break;
        result.Block = &block;
        result.RowInBlock = static_cast<std::int32_t>(row - firstRow);
        firstRow += RowsOf(block, columns);
    }
    return result;
}

TCellCharacter TFontCharacterMappings::CellCharacter(std::int32_t columns, std::int32_t column, std::int32_t row) const
{
    TCellCharacter cell;
    if (columns <= 0 || column < 0 || row < 0 || column >= columns)
        return {-1, -1};
    // A Type 1 standard set lays the Adobe Western 2 codes out cell by cell, ignoring blocks, and
    // leaves the glyph at -1.
    if (FStandardCharacterSet) {
        cell.GlyphIndex = -1;
        cell.Code = AdobeWestern2Code(Capped(std::int64_t{column} + std::int64_t{columns} * row));
        return cell;
    }
    const TBlockAtRow at = BlockAtRow(columns, row);
    if (at.Block) {
        const std::int64_t index = std::int64_t{column} + std::int64_t{columns} * at.RowInBlock;
        // Cells past the block's count in its last row stay blank: glyph -1 and code -1.
        if (index < at.Block->Count)
            cell = NthCharacter(at.Block->Block->StartCode, static_cast<std::int32_t>(index));
        else
            cell.GlyphIndex = -1;
    }
    // Glyph -2 is the default, so this is reached when no block covers the row or NthCharacter
    // found nothing. Without a cmap, NthCharacter always finds nothing.
    if (cell.GlyphIndex == -2) {
        // Without a cmap the face shows the ANSI set: the code is the cell number.
        if (FCmap.isEmpty() && !FAvailableBlocks.empty())
            cell.Code = Capped(std::int64_t{column} + std::int64_t{columns} * row);
        else
            cell = {-1, -1};
    }
    return cell;
}

QString TFontCharacterMappings::BlockCaption(std::int32_t columns, std::int32_t row) const
{
    if (FAvailableBlocks.empty())
        return QStringLiteral("Font not available");
    const TBlockAtRow at = BlockAtRow(columns, row);
    if (!at.Block)
        return {};
    const TAvailableUnicodeBlock& block = *at.Block;
    // The total shown is never below the face's own count for the block, even when the database
    // counts fewer named characters there.
    return QStringLiteral("%1 (%2 of %3)")
        .arg(block.Block->Name)
        .arg(block.Count)
        .arg(std::max(block.Block->CharacterCount, block.Count));
}

bool TFontCharacterMappings::IsBlockFirstRow(std::int32_t columns, std::int32_t row) const
{
    if (row == 0)
        return true;
    std::int64_t firstRow = 0;
    for (std::size_t i = 0; i < FAvailableBlocks.size(); ++i) {
        if (i > 0 && firstRow == row)
            return true;
        firstRow += RowsOf(FAvailableBlocks[i], columns);
    }
    // After the loop, firstRow is the total row count, so the row just past the last block also
    // answers true.
    return !FAvailableBlocks.empty() && firstRow == row;
}

} // namespace characters
