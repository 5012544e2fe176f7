/*
 * Places code points in the character grid and parses the code points the user types. Cells run
 * block by block in the order of the face's available blocks. Each block starts on the row after
 * the previous block's rows. CellOfCode walks the blocks, subtracting counts until the ordinal
 * falls inside one, and NearestBlockRow walks them summing rows. Both take block heights from
 * RowsOf with the same column count.
 */
#include "CharacterCells.h"

#include "AdobeWestern2.h"
#include "FontCharacterMappings.h"
#include "UnicodeBlocks.h"

namespace characters {

namespace {

constexpr std::int32_t kLastCodePoint = 0x10FFFF;

// Index 10 with 4 columns and first row 3 gives column 2, row 5.
TGridCell CellOfIndex(std::int64_t index, std::int32_t columns, std::int64_t firstRow)
{
    return {static_cast<std::int32_t>(index % columns), static_cast<std::int32_t>(firstRow + index / columns)};
}

} // namespace

std::optional<TGridCell> CellOfCode(const TFontCharacterMappings& mappings, std::int32_t columns, std::int32_t code)
{
    if (columns <= 0 || mappings.AvailableBlockCount() == 0)
        return std::nullopt;
    const TCharacterMappingInfo info = mappings.LookUp(code);
    if (info.UnicodeMappingIndex < 0)
        return std::nullopt;
    // A standard-character-set face lays its cells out in Adobe Western 2 index order from row 0.
    if (mappings.StandardCharacterSet())
        return CellOfIndex(AdobeWestern2Index(code), columns, 0);
    // With a first block of 5 characters, ordinal 7 leaves 2, placed in the second block from the
    // row after the first block's rows.
    std::int64_t ordinal = info.UnicodeMappingIndex;
    std::int64_t row = 0;
    for (int i = 0; i < mappings.AvailableBlockCount(); ++i) {
        const TAvailableUnicodeBlock& block = mappings.AvailableBlock(i);
        if (ordinal < block.Count)
            return CellOfIndex(ordinal, columns, row);
        ordinal -= block.Count;
        row += TFontCharacterMappings::RowsOf(block, columns);
    }
    return std::nullopt;
}

std::int32_t NearestBlockRow(const TFontCharacterMappings& mappings, const TKdUnicodeBlocks& blocks,
                             std::int32_t columns, std::int32_t code)
{
    const TKdUnicodeBlock* block = blocks.BlockOf(code);
    if (!block)
        return 0;
    std::int32_t nearestRow = -1;
    std::int32_t nearestStart = -1;
    std::int64_t row = 0;
    for (int i = 0; i < mappings.AvailableBlockCount(); ++i) {
        const TAvailableUnicodeBlock& available = mappings.AvailableBlock(i);
        const std::int32_t start = available.Block->StartCode;
        // The available block starting latest at or before the code's block wins; blocks starting
        // after it are skipped.
        if (start <= block->StartCode && start > nearestStart) {
            nearestStart = start;
            nearestRow = static_cast<std::int32_t>(row);
        }
        row += TFontCharacterMappings::RowsOf(available, columns);
    }
    return nearestRow < 0 ? 0 : nearestRow;
}

std::optional<std::int32_t> ParseCodePoint(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const uint first = trimmed.at(0).unicode();
    // A single non-digit is the code itself; a single digit is read as a number, so "7" gives 7,
    // not U+0037.
    if (trimmed.size() == 1 && !(first >= '0' && first <= '9'))
        return static_cast<std::int32_t>(first);
    if (trimmed.size() == 2 && trimmed.at(0).isHighSurrogate() && trimmed.at(1).isLowSurrogate())
        return static_cast<std::int32_t>(QChar::surrogateToUcs4(trimmed.at(0), trimmed.at(1)));
    bool ok = false;
    qlonglong value = 0;
    // "U+00E9" and "0xe9" both give 0xE9; "233" gives 233.
    if (trimmed.startsWith(QLatin1String("U+"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toLongLong(&ok, 16);
    else
        value = trimmed.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > kLastCodePoint)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace characters
