/*
 * Holds the Unicode block list read from Blocks.txt text, plus fixed blocks for symbol faces and
 * two legacy sets, and finds the block of a code point. A caller loads or builds the list, may
 * make a gap-filled copy with CopyWithGaps, and then fills each CharacterCount from a name table.
 * FindBlock and BlockOf search the list in its order, so the first block that holds a code wins.
 */
#include "UnicodeBlocks.h"

#include "UnicodeNames.h"
#include "UnicodeTextFields.h"

#include <algorithm>
#include <cstdint>

namespace characters {

namespace {

constexpr std::int32_t kSmallestListedRange = 2;

} // namespace

TKdUnicodeBlocks::TKdUnicodeBlocks()
    : FSymbolLowArea{0x0000, 0xEFFF, QStringLiteral("Reserved"), 0}
    , FSymbolArea{0xF000, 0xF0FF, QStringLiteral("Symbol"), 224}
    , FSymbolHighArea{0xF100, 0xFFFF, QStringLiteral("Reserved"), 0}
    , FAnsiSet{0, 255, QStringLiteral("ANSI character set"), 256}
    , FStandardType1Set{0, 244, QStringLiteral("Adobe Western 2"), 245}
{
}

void TKdUnicodeBlocks::LoadFromText(std::string_view blocksText)
{
    ForEachTextLine(blocksText, [&](std::string_view line) {
        // "0370..03FF; Greek and Coptic" gives start 0x370, end 0x3FF and that name, with the
        // count 0 until CountNamedCharacters. Empty lines and # comment lines have an empty or '#'
        // start and are skipped.
        const std::size_t dots = line.find("..");
        const std::string_view startText = line.substr(0, dots);
        if (startText.empty() || startText.front() == '#')
            return;
        const std::string_view rest = dots == std::string_view::npos ? std::string_view() : line.substr(dots + 2);
        const std::size_t semicolon = rest.find(';');
        const std::string_view endText = TrimLeft(rest.substr(0, semicolon));
        const std::string_view name = semicolon == std::string_view::npos ? std::string_view()
                                                                           : Trim(rest.substr(semicolon + 1));
        FBlocks.push_back({HexOrZero(startText), HexOrZero(endText),
                           QString::fromLatin1(name.data(), qsizetype(name.size())), 0});
    });
}

const TKdUnicodeBlock* TKdUnicodeBlocks::FindBlock(std::int32_t code, const TKdUnicodeBlock* hint, bool symbolMode) const
{
    if (symbolMode) {
        for (const TKdUnicodeBlock* area : {&FSymbolLowArea, &FSymbolArea, &FSymbolHighArea})
            if (area->Holds(code))
                return area;
        return nullptr;
    }
    if (hint && hint->Holds(code))
        return hint;
    return BlockOf(code);
}

const TKdUnicodeBlock* TKdUnicodeBlocks::BlockOf(std::int32_t code) const
{
    for (const TKdUnicodeBlock& block : FBlocks)
        if (block.Holds(code))
            return &block;
    return nullptr;
}

void TKdUnicodeBlocks::CopyWithGaps(const TKdUnicodeBlocks& source)
{
    FBlocks.clear();
    FBlocks.reserve(source.FBlocks.size() * 2);
    // Held in 64 bits because the code after a block ending at INT32_MAX does not fit 32 bits.
    std::int64_t running = 0;
    for (const TKdUnicodeBlock& block : source.FBlocks) {
        // Blocks 0000..007F then 0100..017F give a Reserved block 0080..00FF counting its 0x80
        // codes. A block starting at or before running gets no gap, and nothing is added after the
        // last block.
        if (running < block.StartCode) {
            const auto start = static_cast<std::int32_t>(running);
            FBlocks.push_back({start, block.StartCode - 1, QStringLiteral("Reserved"), block.StartCode - start});
        }
        FBlocks.push_back(block);
        running = std::int64_t{block.EndCode} + 1;
    }
}

void TKdUnicodeBlocks::CountNamedCharacters(const TUnicodeNames& names)
{
    for (TKdUnicodeBlock& block : FBlocks)
        block.CharacterCount = 0;
    // Names in code order usually fall in the previous name's block, so that block is tried before
    // a full scan.
    TKdUnicodeBlock* hint = nullptr;
    for (int i = 0; i < names.Count(); ++i) {
        const std::int32_t code = names.Item(i).Code;
        if (!hint || !hint->Holds(code)) {
            hint = nullptr;
            for (TKdUnicodeBlock& block : FBlocks)
                if (block.Holds(code)) {
                    hint = &block;
                    break;
                }
        }
        if (hint)
            ++hint->CharacterCount;
    }
    // Blocks with no names, Reserved gaps included, also get their whole size: a block
    // 0x3400..0x4DBF holding two entries counts 0x4DBF - 0x3400 + 1 = 6592.
    for (TKdUnicodeBlock& block : FBlocks)
        if (block.CharacterCount <= kSmallestListedRange)
            block.CharacterCount = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::int64_t{block.EndCode} - block.StartCode + 1, INT32_MAX));
}

} // namespace characters
