#pragma once

// The characters of one face by Unicode block: a copy of the face's "cmap" table, the blocks
// in which the face has characters, and the operations that turn a grid cell into a
// character and a code point into its place among the face's characters. The copy is walked
// segment by segment; no table of every character is built.

#include "CmapSegments.h"
#include "UnicodeBlocks.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

namespace platform {
class TDisplayFont;
class TFontTables;
}

namespace characters {

class TCharacterDatabase;

struct TAvailableUnicodeBlock {
    const TKdUnicodeBlock* Block = nullptr;
    std::int32_t FirstCode = 0;  // first code point of the face met in the block
    std::int32_t Count = 0;      // code points of the face inside the block
};

struct TCharacterMappingInfo {
    std::int32_t GlyphIndex = -1;
    std::int32_t UnicodeMappingIndex = -1;  // ordinal among the face's code points
    std::int32_t PreviousCode = -1;
    std::int32_t NextCode = -1;
};

struct TCellCharacter {
    std::int32_t GlyphIndex = -2;
    std::int32_t Code = -1;

    bool Empty() const { return GlyphIndex < 0 && Code < 0; }
};

struct TGridSize {
    std::int32_t Rows = 0;
    std::int32_t Characters = 0;
};

struct TBlockAtRow {
    std::int32_t RowInBlock = -1;
    const TAvailableUnicodeBlock* Block = nullptr;
};

// Statuses of reading a face's cmap.
enum TCmapReadStatus : int {
    CmapRead = 0,
    CmapMissing = -2,
    CmapUnreadable = -3,
    NoDisplayFont = -4,
};

class TFontCharacterMappings {
public:
    // Blocks come from the process-wide character database unless another is given.
    TFontCharacterMappings();
    explicit TFontCharacterMappings(const TCharacterDatabase& database);
    TFontCharacterMappings(const TFontCharacterMappings&) = delete;
    TFontCharacterMappings& operator=(const TFontCharacterMappings&) = delete;

    // The face's cmap through its display font at 12 points (none when it could not be
    // created). fontKind 3 (PostScript Type 1) gives the Adobe Western 2 set.
    int LoadFromFont(std::uint8_t fontKind, const platform::TDisplayFont* displayFont);
    // The copying step alone: statuses 0, -2, -3 or -4.
    int ReadCmap(const platform::TFontTables& displayFont);
    // A cmap table given as bytes (an empty one for a face without).
    void LoadFromCmap(const QByteArray& cmap, bool standardCharacterSet);
    void Clear();

    int CmapKind() const { return FCmapKind; }
    bool StandardCharacterSet() const { return FStandardCharacterSet; }
    bool SymbolFace() const { return FCmapKind == 3; }
    const QByteArray& Cmap() const { return FCmap; }

    void BuildAvailableBlocks();
    int AvailableBlockCount() const { return static_cast<int>(FAvailableBlocks.size()); }
    const TAvailableUnicodeBlock& AvailableBlock(int index) const { return FAvailableBlocks[static_cast<std::size_t>(index)]; }
    const TAvailableUnicodeBlock* AvailableBlockOf(std::int32_t code) const;

    TCharacterMappingInfo LookUp(std::int32_t code) const;
    // The n-th code point of the face counting from start (0: start itself or the first
    // after it), with its glyph; glyph -2 and code -1 when there is none.
    TCellCharacter NthCharacter(std::int32_t start, std::int32_t n) const;

    TGridSize GridSize(std::int32_t columns) const;
    TBlockAtRow BlockAtRow(std::int32_t columns, std::int32_t row) const;
    TCellCharacter CellCharacter(std::int32_t columns, std::int32_t column, std::int32_t row) const;
    QString BlockCaption(std::int32_t columns, std::int32_t row) const;
    bool IsBlockFirstRow(std::int32_t columns, std::int32_t row) const;
    // Grid rows of an available block.
    static std::int32_t RowsOf(const TAvailableUnicodeBlock& block, std::int32_t columns);

private:
    TAvailableUnicodeBlock* AvailableBlockFor(std::int32_t code, bool symbolMode);
    TCharacterMappingInfo LookUpOrdered(std::int32_t code, TCharacterMappingInfo info) const;
    void AddRange(std::int32_t start, std::int32_t end, bool symbolMode);

    const TCharacterDatabase* FDatabase = nullptr;
    QByteArray FCmap;
    int FCmapKind = 0;
    TCmapSegments FSegments;
    bool FStandardCharacterSet = false;
    TKdUnicodeBlocks FBlockCopy;
    std::deque<TKdUnicodeBlock> FUnknownBlocks;  // stable addresses for AvailableBlocks
    std::vector<TAvailableUnicodeBlock> FAvailableBlocks;
    std::size_t FLastFound = 0;  // the available block the walk met last
};

} // namespace characters
