// The character mappings of a face over generated "cmap" tables: kinds, available blocks,
// lookups, the n-th character and the grid geometry.

#include "CmapBuilder.h"

#include "characters/CharacterCells.h"
#include "characters/CharacterDatabase.h"
#include "characters/FontCharacterMappings.h"

#include "support/BcxResourceGroup.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using characters::TFontCharacterMappings;
using namespace cmaptest;

// Copies the builder's bytes into the QByteArray form that LoadFromCmap and IsSymbolCmap read.
QByteArray AsBytes(const TByteVector& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Renders each available block as its name, its first code in lower-case hex without a prefix, and
// its count, so one QStringList comparison checks the whole block list in order.
QStringList BlocksOf(const TFontCharacterMappings& mappings)
{
    QStringList blocks;
    for (int i = 0; i < mappings.AvailableBlockCount(); ++i) {
        const characters::TAvailableUnicodeBlock& block = mappings.AvailableBlock(i);
        blocks << QStringLiteral("%1 %2 %3").arg(block.Block->Name).arg(block.FirstCode, 0, 16).arg(block.Count);
    }
    return blocks;
}

// Each segment gets idDelta 0 and no glyph array, so every code maps to the glyph of the same
// number, 0x41 to glyph 0x41.
std::vector<TSegment> Ranges(std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> ranges)
{
    std::vector<TSegment> segments;
    for (const auto& [start, end] : ranges)
        segments.push_back({start, end, 0, {}});
    return segments;
}

// Counts follow from the ranges: 0x20..0x7E is 95 codes and 0xA0..0xFF is 96. The three-block case
// splits 0x7E..0x250 into 2 + 128 + 128 + 208 + 1 = 467 codes, the whole range. With a (3, 10)
// record only its format 12 groups are walked. A group ending at 0xFFFFFFFF is cut at 0x10FFFF,
// which leaves 16 codes. A numGroups far beyond the bytes still yields the one group present.
TEST(FontCharacterMappings, BlocksOfGeneratedTables)
{
    const struct {
        const char* Case;
        TByteVector Cmap;
        int Kind;
        QStringList Blocks;  // name, first code (hex) and count of each available block
    } cases[] = {
        {"Unicode BMP, format 4", Cmap({{3, 1, Format4(Ranges({{0x20, 0x7E}, {0xA0, 0xFF}}))}}), 1,
         {"Basic Latin 20 95", "Latin-1 Supplement a0 96"}},
        {"(3, 10) is walked and (3, 1) is not",
         Cmap({{3, 1, Format4(Ranges({{0x20, 0x7E}}))}, {3, 10, Format12({{0x41, 0x42}, {0x1F600, 0x1F64F}})}}), 2,
         {"Basic Latin 41 2", "Reserved 1f600 80"}},
        {"symbol face at 0xF020..0xF0FF", Cmap({{3, 0, Format4(Ranges({{0xF020, 0xF0FF}}))}}), 3, {"Symbol f020 224"}},
        {"symbol beside Unicode", Cmap({{3, 0, Format4(Ranges({{0xF020, 0xF0FF}}))}, {3, 1, Format4(Ranges({{0x41, 0x5A}}))}}),
         1, {"Basic Latin 41 26"}},
        {"a segment across a block boundary", Cmap({{3, 1, Format4(Ranges({{0x70, 0x8F}}))}}), 1,
         {"Basic Latin 70 16", "Latin-1 Supplement 80 16"}},
        {"a segment over three blocks", Cmap({{3, 1, Format4(Ranges({{0x7E, 0x250}}))}}), 1,
         {"Basic Latin 7e 2", "Latin-1 Supplement 80 128", "Latin Extended-A 100 128", "Latin Extended-B 180 208",
          "IPA Extensions 250 1"}},
        {"code points mapped to glyph 0 count", Cmap({{3, 1, Format4({{0x41, 0x43, 0, {0, 0, 0}}})}}), 1,
         {"Basic Latin 41 3"}},
        {"blocks in the order they are met", Cmap({{3, 10, Format12({{0x100, 0x101}, {0x41, 0x41}, {0x102, 0x102}})}}), 2,
         {"Latin Extended-A 100 3", "Basic Latin 41 1"}},
        {"a code point in a gap of the table", Cmap({{3, 1, Format4(Ranges({{0x0870, 0x0871}}))}}), 1, {"Reserved 870 2"}},
        {"ShiftJIS, format 4", Cmap({{3, 2, Format4(Ranges({{0x8140, 0x8141}}))}}), 4,
         {"CJK Unified Ideographs 8140 2"}},
        {"Macintosh only: the ANSI set", Cmap({{1, 0, Format4(Ranges({{0x20, 0x7E}}))}}), 0, {"ANSI character set 0 256"}},
        {"format 12 in a BMP record is not walked", Cmap({{3, 1, Format12({{0x20, 0x7E}})}}), 1, {}},
        {"a reversed segment is left out", Cmap({{3, 1, Format4(Ranges({{0x50, 0x40}, {0x60, 0x61}}))}}), 1,
         {"Basic Latin 60 2"}},
        {"segment count beyond the table", Cmap({{3, 1, Format4(Ranges({{0x20, 0x7E}}), 30000)}}), 1, {}},
        {"a group beyond the last code point", Cmap({{3, 10, Format12({{0x10FFF0, 0xFFFFFFFF}})}}), 2,
         {"Supplementary Private Use Area-B 10fff0 16"}},
        {"a group wholly beyond the last code point", Cmap({{3, 10, Format12({{0x110000, 0x110010}})}}), 2, {}},
        {"group count beyond the table", Cmap({{3, 10, Format12({{0x20, 0x21}}, 0xFFFFFFFF)}}), 2, {"Basic Latin 20 2"}},
        {"a record offset outside the table", {0, 0, 0, 1, 0, 3, 0, 1, 0xFF, 0xFF, 0xFF, 0}, 1, {}},
    };
    // A fresh object per case, with BuildAvailableBlocks after LoadFromCmap because the blocks are
    // built from the loaded mappings.
    for (const auto& c : cases) {
        TFontCharacterMappings mappings;
        mappings.LoadFromCmap(AsBytes(c.Cmap), false);
        mappings.BuildAvailableBlocks();
        EXPECT_EQ(mappings.CmapKind(), c.Kind) << c.Case;
        EXPECT_EQ(BlocksOf(mappings), c.Blocks) << c.Case;
        std::int32_t sum = 0;
        for (int i = 0; i < mappings.AvailableBlockCount(); ++i)
            sum += mappings.AvailableBlock(i).Count;
        // The grid holds each available character once, so at 16 columns its count equals the sum
        // of the block counts, 0 when no block is found.
        EXPECT_EQ(mappings.GridSize(16).Characters, sum) << c.Case;
    }
}

TEST(FontCharacterMappings, SymbolAndCombinedTablesAreRecognised)
{
    // Only a (3, 0) record alone counts as symbol; a (3, 1) record beside it, or no bytes at all,
    // gives false.
    EXPECT_TRUE(characters::IsSymbolCmap(AsBytes(Cmap({{3, 0, Format4(Ranges({{0xF020, 0xF0FF}}))}}))));
    EXPECT_FALSE(characters::IsSymbolCmap(
        AsBytes(Cmap({{3, 0, Format4(Ranges({{0xF020, 0xF0FF}}))}, {3, 1, Format4(Ranges({{0x41, 0x5A}}))}}))));
    EXPECT_FALSE(characters::IsSymbolCmap(QByteArray()));
}

TEST(FontCharacterMappings, LookUpAndNthCharacter)
{
    TFontCharacterMappings mappings;
    // idDelta 0xFFE3 is -29 modulo 65536, so 0x20 maps to glyph 3 and 0x7E to 0x61; the second
    // segment takes glyphs 7, 0 and 9 from its own array.
    mappings.LoadFromCmap(AsBytes(Cmap({{3, 1, Format4({{0x20, 0x7E, 0xFFE3, {}},  // glyph = code - 29
                                                        {0xA0, 0xA2, 0, {7, 0, 9}}})}})),
                          false);
    mappings.BuildAvailableBlocks();
    // Index is the code's ordinal among the mapped codes: 0x20..0x7E are 0 to 94, so 0xA0 is 95,
    // and 0xA1 keeps an ordinal though it maps to glyph 0. Unmapped codes get -1 for glyph and
    // index but still report their neighbours; -1 marks no neighbour past either end.
    const struct {
        std::int32_t Code;
        std::int32_t Glyph;
        std::int32_t Index;
        std::int32_t Previous;
        std::int32_t Next;
    } lookups[] = {
        {0x1F, -1, -1, -1, 0x20}, {0x20, 3, 0, -1, 0x21},  {0x41, 0x24, 0x21, 0x40, 0x42},
        {0x7E, 0x61, 94, 0x7D, 0xA0}, {0x7F, -1, -1, 0x7E, 0xA0}, {0xA0, 7, 95, 0x7E, 0xA1},
        {0xA1, 0, 96, 0xA0, 0xA2}, {0xA2, 9, 97, 0xA1, -1},   {0xA3, -1, -1, 0xA2, -1},
    };
    for (const auto& l : lookups) {
        const characters::TCharacterMappingInfo info = mappings.LookUp(l.Code);
        EXPECT_EQ(info.GlyphIndex, l.Glyph) << l.Code;
        EXPECT_EQ(info.UnicodeMappingIndex, l.Index) << l.Code;
        EXPECT_EQ(info.PreviousCode, l.Previous) << l.Code;
        EXPECT_EQ(info.NextCode, l.Next) << l.Code;
    }
    // From the first mapped code at or after Start, N codes on: from 0x80 that is 0xA0, so N = 2
    // gives 0xA2. There are 98 codes, so N = 98 from 0x20 is past the end and gives code -1 and
    // glyph -2.
    const struct {
        std::int32_t Start;
        std::int32_t N;
        std::int32_t Code;
        std::int32_t Glyph;
    } nth[] = {{0x20, 0, 0x20, 3}, {0x00, 0, 0x20, 3}, {0x20, 94, 0x7E, 0x61}, {0x20, 95, 0xA0, 7},
               {0x80, 0, 0xA0, 7}, {0x80, 2, 0xA2, 9}, {0x20, 98, -1, -2},     {0xA3, 0, -1, -2}};
    for (const auto& n : nth) {
        const characters::TCellCharacter cell = mappings.NthCharacter(n.Start, n.N);
        EXPECT_EQ(cell.Code, n.Code) << n.Start << '+' << n.N;
        EXPECT_EQ(cell.GlyphIndex, n.Glyph) << n.Start << '+' << n.N;
    }
}

TEST(FontCharacterMappings, SegmentsOutOfOrderAreWalkedInTableOrder)
{
    TFontCharacterMappings mappings;
    mappings.LoadFromCmap(AsBytes(Cmap({{3, 1, Format4(Ranges({{0xA0, 0xA2}, {0x20, 0x7E}}))}})), false);
    mappings.BuildAvailableBlocks();
    // Blocks follow the order in which the segments are met, not code order, since the 0xA0
    // segment comes first in the table.
    EXPECT_EQ(BlocksOf(mappings), (QStringList{"Latin-1 Supplement a0 3", "Basic Latin 20 95"}));
    const characters::TCharacterMappingInfo info = mappings.LookUp(0x41);
    EXPECT_EQ(info.UnicodeMappingIndex, 0x21);  // the later segment's codes are not counted before it
    EXPECT_EQ(info.PreviousCode, 0x40);
    EXPECT_EQ(info.NextCode, 0x42);
    EXPECT_EQ(mappings.LookUp(0xA1).UnicodeMappingIndex, 1);  // ordinals in table order
    EXPECT_EQ(mappings.LookUp(0xA1).PreviousCode, 0x7E);
}

TEST(FontCharacterMappings, ASymbolFaceIsLookedUpInItsArea)
{
    TFontCharacterMappings mappings;
    // idDelta 0x1000 wraps, so 0xF041 maps to glyph 0x41.
    mappings.LoadFromCmap(AsBytes(Cmap({{3, 0, Format4({{0xF020, 0xF0FF, 0x1000, {}}})}})), false);
    mappings.BuildAvailableBlocks();
    EXPECT_TRUE(mappings.SymbolFace());
    // Code 0x41 is looked up at 0xF041, with ordinal 0x41 - 0x20 = 0x21, while 0xF041 itself is
    // not found.
    EXPECT_EQ(mappings.LookUp(0x41).GlyphIndex, (0xF041 + 0x1000) & 0xFFFF);
    EXPECT_EQ(mappings.LookUp(0x41).UnicodeMappingIndex, 0x21);
    EXPECT_EQ(mappings.LookUp(0xF041).GlyphIndex, -1);
    EXPECT_EQ(mappings.LookUp(0xF041).UnicodeMappingIndex, -1);
    EXPECT_EQ(mappings.BlockCaption(16, 0), QStringLiteral("Symbol (224 of 224)"));
    // Ordinal 33 at 16 columns lies at row 2, column 1, and the cell reports the code as the table
    // stores it.
    EXPECT_EQ(mappings.CellCharacter(16, 1, 2).Code, 0xF041);
    EXPECT_EQ(characters::CellOfCode(mappings, 16, 0x41), (characters::TGridCell{1, 2}));
}

TEST(FontCharacterMappings, GridGeometry)
{
    TFontCharacterMappings mappings;
    mappings.LoadFromCmap(AsBytes(Cmap({{3, 1, Format4(Ranges({{0x20, 0x7E}, {0xA0, 0xFF}}))}})), false);
    mappings.BuildAvailableBlocks();
    EXPECT_EQ(mappings.GridSize(16).Rows, 12);  // 95 and 96 characters: six rows each
    EXPECT_EQ(mappings.GridSize(16).Characters, 191);
    // Zero columns give no rows; at 1000 columns each block fits in one row.
    EXPECT_EQ(mappings.GridSize(0).Rows, 0);
    EXPECT_EQ(mappings.GridSize(1000).Rows, 2);
    // Captions give the codes found out of the block's 128. Row 12 lies past the grid, yet it
    // still reports the last block, with RowInBlock counted on to 6.
    const struct {
        std::int32_t Row;
        bool First;
        const char* Caption;
        std::int32_t RowInBlock;
    } rows[] = {{0, true, "Basic Latin (95 of 128)", 0},         {5, false, "Basic Latin (95 of 128)", 5},
                {6, true, "Latin-1 Supplement (96 of 128)", 0}, {11, false, "Latin-1 Supplement (96 of 128)", 5},
                {12, true, "Latin-1 Supplement (96 of 128)", 6}};
    for (const auto& r : rows) {
        EXPECT_EQ(mappings.IsBlockFirstRow(16, r.Row), r.First) << r.Row;
        EXPECT_EQ(mappings.BlockCaption(16, r.Row), QString::fromLatin1(r.Caption)) << r.Row;
        EXPECT_EQ(mappings.BlockAtRow(16, r.Row).RowInBlock, r.RowInBlock) << r.Row;
    }
    // 95 = 5 * 16 + 15, so the last Basic Latin row has 15 cells and column 15 is empty. Row 11 is
    // Latin-1 row 5, and 5 * 16 + 15 = 95 codes past 0xA0 is 0xFF.
    const struct {
        std::int32_t Column;
        std::int32_t Row;
        std::int32_t Code;
    } cells[] = {{0, 0, 0x20}, {1, 0, 0x21}, {14, 5, 0x7E}, {15, 5, -1}, {0, 6, 0xA0}, {15, 11, 0xFF}, {0, 12, -1}};
    for (const auto& c : cells) {
        const characters::TCellCharacter cell = mappings.CellCharacter(16, c.Column, c.Row);
        EXPECT_EQ(cell.Code, c.Code) << c.Column << ',' << c.Row;
        EXPECT_EQ(cell.Empty(), c.Code < 0) << c.Column << ',' << c.Row;
        if (c.Code >= 0)
            EXPECT_EQ(characters::CellOfCode(mappings, 16, c.Code), (characters::TGridCell{c.Column, c.Row}));
    }
    EXPECT_EQ(characters::CellOfCode(mappings, 16, 0x7F), std::nullopt);
    // A code the face lacks goes to the nearest block at or before its block.
    EXPECT_EQ(characters::NearestBlockRow(mappings, characters::CharacterDatabase().Blocks(), 16, 0x7F), 0);
    // 0x0410 lies past both available blocks, so it goes to Latin-1 Supplement, which starts at
    // row 6.
    EXPECT_EQ(characters::NearestBlockRow(mappings, characters::CharacterDatabase().Blocks(), 16, 0x0410), 6);
}

TEST(FontCharacterMappings, TheFallbackSetsOfFacesWithoutACmap)
{
    TFontCharacterMappings ansi;
    // With no table bytes and false the face falls back to the 256-code ANSI set, where a cell
    // index equals its code: 0x41 = 65 is row 4, column 1, and 0x141 is outside the set.
    ansi.LoadFromCmap(QByteArray(), false);
    ansi.BuildAvailableBlocks();
    EXPECT_EQ(ansi.BlockCaption(16, 0), QStringLiteral("ANSI character set (256 of 256)"));
    EXPECT_EQ(ansi.GridSize(16).Rows, 16);
    for (std::int32_t cell = 0; cell < 256; cell += 37)
        EXPECT_EQ(ansi.CellCharacter(16, cell % 16, cell / 16).Code, cell);
    EXPECT_EQ(ansi.LookUp(0x41).UnicodeMappingIndex, 0x41);
    EXPECT_EQ(characters::CellOfCode(ansi, 16, 0x41), (characters::TGridCell{1, 4}));
    EXPECT_EQ(characters::CellOfCode(ansi, 16, 0x141), std::nullopt);

    TFontCharacterMappings type1;
    // True chooses a 245-code set instead, whose neighbours follow the set's own order, so 0xFB01
    // lies between 0x25CA and 0xFB02.
    type1.LoadFromCmap(QByteArray(), true);
    type1.BuildAvailableBlocks();
    EXPECT_EQ(type1.BlockCaption(16, 0), QStringLiteral("Adobe Western 2 (245 of 245)"));
    EXPECT_EQ(type1.GridSize(16).Characters, 245);
    EXPECT_EQ(type1.CellCharacter(16, 0, 0).Code, 0x20);
    EXPECT_EQ(type1.CellCharacter(16, 4, 15).Code, 0xFB02);  // index 244
    EXPECT_TRUE(type1.CellCharacter(16, 5, 15).Empty());
    const characters::TCharacterMappingInfo fi = type1.LookUp(0xFB01);
    EXPECT_EQ(fi.PreviousCode, 0x25CA);
    EXPECT_EQ(fi.NextCode, 0xFB02);
    EXPECT_EQ(type1.LookUp(0xAD).UnicodeMappingIndex, -1);  // no soft hyphen in the set
    EXPECT_EQ(characters::CellOfCode(type1, 16, 0xA1), (characters::TGridCell{15, 5}));  // index 95

    // Never loaded: the caption reports no font, and no cell or code is found.
    TFontCharacterMappings none;
    EXPECT_EQ(none.BlockCaption(16, 0), QStringLiteral("Font not available"));
    EXPECT_TRUE(none.CellCharacter(16, 0, 0).Empty());
    EXPECT_EQ(characters::CellOfCode(none, 16, 0x41), std::nullopt);
}

// A database whose block table ends early, so that code points past it lie in no block.
characters::TCharacterDatabase ShortDatabase()
{
    const std::string blocks = "0000..007F; Basic Latin\n";
    const std::string names = "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n";
    // The two text files are packed into a resource group and stored as the bytes that the
    // database constructor reads; its block table covers only 0x0000..0x007F.
    support::TbcxResourceGroupInline group;
    group.Group().Assign(support::TbcxResourceGroup::Build(
        {{"Blocks.txt", "", {blocks.begin(), blocks.end()}}, {"UnicodeData.txt", "", {names.begin(), names.end()}}}));
    const std::vector<std::uint8_t> stored = group.StoreData();
    return characters::TCharacterDatabase(stored);
}

TEST(FontCharacterMappings, CodePointsInNoBlockGetUnknownBlocksOfTheirOwn)
{
    const characters::TCharacterDatabase database = ShortDatabase();
    TFontCharacterMappings mappings(database);
    mappings.LoadFromCmap(AsBytes(Cmap({{3, 1, Format4(Ranges({{0x7F, 0x81}}))}})), false);
    mappings.BuildAvailableBlocks();
    // 0x80 and 0x81 lie in no block, so each gets an Unknown block of one code; at 4 columns each
    // block takes one row, so row 1 is the first Unknown block and row 2 holds 0x81.
    EXPECT_EQ(BlocksOf(mappings), (QStringList{"Basic Latin 7f 1", "Unknown 80 1", "Unknown 81 1"}));
    EXPECT_EQ(mappings.BlockCaption(4, 1), QStringLiteral("Unknown (1 of 1)"));
    EXPECT_EQ(mappings.CellCharacter(4, 0, 2).Code, 0x81);
}

TEST(FontCharacterMappings, EveryPrefixOfATableIsReadWithinItsBytes)
{
    // Holds all three record kinds: a delta segment and a glyph-array segment, two format 12
    // groups, and a symbol segment.
    const TByteVector full = Cmap({{3, 1, Format4({{0x20, 0x7E, 0, {}}, {0x100, 0x102, 5, {1, 2, 3}}})},
                                   {3, 10, Format12({{0x20, 0x7E}, {0x10000, 0x10010}})},
                                   {3, 0, Format4(Ranges({{0xF020, 0xF0FF}}))}});
    // Each prefix, from zero bytes to the whole table, must load, lay out and answer lookups
    // within its bytes.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        TFontCharacterMappings mappings;
        mappings.LoadFromCmap(AsBytes(TByteVector(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length))), false);
        mappings.BuildAvailableBlocks();
        const characters::TGridSize size = mappings.GridSize(7);
        // The bound adds the 95 and 17 codes of the format 12 groups to the 256 of the ANSI
        // fallback.
        EXPECT_LE(size.Characters, 95 + 17 + 256) << length;
        // Rows runs one past the last row, so an out-of-range row is asked for too.
        for (std::int32_t row = 0; row <= size.Rows; ++row)
            for (std::int32_t column = 0; column < 7; ++column)
                mappings.CellCharacter(7, column, row);
        // One code from each segment or group, with 0x41 for the symbol lookup.
        for (std::int32_t code : {0x20, 0x101, 0x10005, 0x41, 0xF041})
            mappings.LookUp(code);
    }
}

} // namespace
