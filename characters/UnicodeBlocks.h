#pragma once

// The Unicode block table of "Blocks.txt" and the five fixed blocks of symbol and legacy
// faces.

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace characters {

class TUnicodeNames;

struct TKdUnicodeBlock {
    std::int32_t StartCode = 0;
    std::int32_t EndCode = 0;  // inclusive
    QString Name;
    std::int32_t CharacterCount = 0;

    bool Holds(std::int32_t code) const { return code >= StartCode && code <= EndCode; }
};

class TKdUnicodeBlocks {
public:
    TKdUnicodeBlocks();
    // Blocks point into each other's tables; a copy is made with CopyWithGaps.
    TKdUnicodeBlocks(const TKdUnicodeBlocks&) = delete;
    TKdUnicodeBlocks& operator=(const TKdUnicodeBlocks&) = delete;

    // Appends the blocks of the file's text. A line that cannot be read is skipped; numbers
    // that are not hexadecimal read as 0.
    void LoadFromText(std::string_view blocksText);
    void Add(TKdUnicodeBlock block) { FBlocks.push_back(std::move(block)); }
    void Clear() { FBlocks.clear(); }

    int Count() const { return static_cast<int>(FBlocks.size()); }
    bool Empty() const { return FBlocks.empty(); }
    const TKdUnicodeBlock& Item(int index) const { return FBlocks[static_cast<std::size_t>(index)]; }

    // Symbol mode: the three symbol areas of 0..0xFFFF. Otherwise the hint when it holds the
    // code, else the first block that does; none when no block holds it.
    const TKdUnicodeBlock* FindBlock(std::int32_t code, const TKdUnicodeBlock* hint, bool symbolMode) const;
    // The first block of the list that holds the code, or none.
    const TKdUnicodeBlock* BlockOf(std::int32_t code) const;

    // This table becomes source with "Reserved" blocks filling the gaps before its blocks.
    void CopyWithGaps(const TKdUnicodeBlocks& source);
    // Every block's count of named characters; a block of two or fewer names (a range given
    // by its first and last entry) counts its whole size.
    void CountNamedCharacters(const TUnicodeNames& names);

    const TKdUnicodeBlock& SymbolLowArea() const { return FSymbolLowArea; }
    const TKdUnicodeBlock& SymbolArea() const { return FSymbolArea; }
    const TKdUnicodeBlock& SymbolHighArea() const { return FSymbolHighArea; }
    const TKdUnicodeBlock& AnsiSet() const { return FAnsiSet; }
    const TKdUnicodeBlock& StandardType1Set() const { return FStandardType1Set; }

private:
    std::vector<TKdUnicodeBlock> FBlocks;
    TKdUnicodeBlock FSymbolLowArea;
    TKdUnicodeBlock FSymbolArea;
    TKdUnicodeBlock FSymbolHighArea;
    TKdUnicodeBlock FAnsiSet;
    TKdUnicodeBlock FStandardType1Set;
};

} // namespace characters
