// The character count and the symbol test of a face's cmap, on tables built here.

#include "catalogue/CmapCharacters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using TRange = std::pair<std::uint32_t, std::uint32_t>;

// Big-endian, high byte first, as sfnt tables store their numbers; only the low 16 bits of value
// are written, so 0x1234 appends 0x12 and then 0x34.
void Put16(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    // The high half goes first, so 0x00010203 is written as the bytes 00 01 02 03.
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

// A format 4 subtable of the ranges, the 0xFFFF terminator added.
QByteArray Format4(std::vector<TRange> ranges, int segCountOverride = -1)
{
    ranges.push_back({0xFFFF, 0xFFFF});
    // A segCountOverride of 0 or more is written in place of the real count, so segCountX2 can
    // disagree with the arrays that follow.
    const auto segCount = static_cast<std::uint32_t>(segCountOverride >= 0 ? segCountOverride : int(ranges.size()));
    QByteArray out;
    Put16(out, 4);                                           // format
    // Seven header words and reservedPad make 16 bytes, then each segment adds one word to each of
    // four arrays; one range plus the terminator gives 16 + 16 = 32.
    Put16(out, static_cast<std::uint32_t>(16 + 8 * ranges.size()));  // length
    Put16(out, 0);                                           // language
    Put16(out, segCount * 2);                                // segCountX2
    Put16(out, 0);                                           // searchRange (not used)
    Put16(out, 0);                                           // entrySelector
    Put16(out, 0);                                           // rangeShift
    for (const auto& range : ranges) Put16(out, range.second);  // endCode
    Put16(out, 0);                                           // reservedPad
    for (const auto& range : ranges) Put16(out, range.first);   // startCode
    for (std::size_t i = 0; i < ranges.size(); ++i) Put16(out, 0);  // idDelta: glyph 0 still counts
    for (std::size_t i = 0; i < ranges.size(); ++i) Put16(out, 0);  // idRangeOffset
    return out;
}

QByteArray Format12(const std::vector<TRange>& groups, std::uint32_t groupCountOverride = 0)
{
    QByteArray out;
    Put16(out, 12);                                           // format
    Put16(out, 0);                                            // reserved
    // A 16-byte header plus 12 bytes per group: one group gives 28, the fixed length
    // Format12Glyphs writes.
    Put32(out, static_cast<std::uint32_t>(16 + 12 * groups.size()));  // length
    Put32(out, 0);                                            // language
    // Zero means no override, so a count of 0 cannot be forced; any other value replaces
    // groups.size() and can claim more groups than the bytes hold.
    Put32(out, groupCountOverride ? groupCountOverride : static_cast<std::uint32_t>(groups.size()));
    for (const auto& group : groups) {
        Put32(out, group.first);   // startCharCode
        Put32(out, group.second);  // endCharCode
        // Every group starts at glyph 1, so none of its code points reaches glyph 0.
        Put32(out, 1);             // startGlyphID
    }
    return out;
}

struct TSubtable {
    std::uint32_t Platform;
    std::uint32_t Encoding;
    QByteArray Data;
};

QByteArray Cmap(const std::vector<TSubtable>& subtables)
{
    QByteArray out;
    Put16(out, 0);  // version
    Put16(out, static_cast<std::uint32_t>(subtables.size()));
    // The first subtable follows the 4-byte header and one 8-byte record per subtable; with two
    // subtables the first starts at 20 and the second at 20 plus the first one's size.
    std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(subtables.size());
    for (const TSubtable& subtable : subtables) {
        Put16(out, subtable.Platform);
        Put16(out, subtable.Encoding);
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(subtable.Data.size());
    }
    // The data goes in the same order as the records, so each offset computed above lands on its
    // own subtable.
    for (const TSubtable& subtable : subtables)
        out.append(subtable.Data);
    return out;
}

// A format 4 segment with its own delta, or with glyph ids through idRangeOffset.
struct TSegment {
    std::uint32_t Start;
    std::uint32_t End;
    std::uint32_t Delta = 0;
    // One glyph id per code point, in order from Start; the offsets computed in Format4Glyphs
    // count these entries.
    std::vector<std::uint32_t> Glyphs = {};  // empty: idRangeOffset 0
};

QByteArray Format4Glyphs(std::vector<TSegment> segments)
{
    // The terminator's delta of 1 maps 0xFFFF to (0xFFFF + 1) mod 0x10000 = 0, glyph 0, so the
    // terminator adds no character.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const auto segCount = static_cast<std::uint32_t>(segments.size());
    QByteArray out;
    Put16(out, 4);             // format
    Put16(out, 0);             // length (not read)
    Put16(out, 0);             // language
    Put16(out, segCount * 2);  // segCountX2
    Put16(out, 0);             // searchRange
    Put16(out, 0);             // entrySelector
    Put16(out, 0);             // rangeShift
    for (const TSegment& segment : segments) Put16(out, segment.End);
    Put16(out, 0);  // reservedPad
    for (const TSegment& segment : segments) Put16(out, segment.Start);
    // The mask keeps the low 16 bits, so a negative delta wraps: 0x10000 - 0x42 is written as
    // 0xFFBE, and 0x42 + 0xFFBE wraps to glyph 0.
    for (const TSegment& segment : segments) Put16(out, segment.Delta & 0xFFFF);
    // idRangeOffset: from the segment's own offset word to its glyphs after the array.
    std::uint32_t glyphsBefore = 0;
    for (std::uint32_t i = 0; i < segCount; ++i) {
        const TSegment& segment = segments[i];
        // From word i to the end of the offset array are segCount - i words, then the glyphs of
        // earlier segments; with two segments and glyphs on segment 0 the offset is 2 * 2 + 0 = 4
        // bytes.
        Put16(out, segment.Glyphs.empty() ? 0 : 2 * (segCount - i) + 2 * glyphsBefore);
        glyphsBefore += static_cast<std::uint32_t>(segment.Glyphs.size());
    }
    for (const TSegment& segment : segments)
        for (std::uint32_t glyph : segment.Glyphs) Put16(out, glyph);
    return out;
}

// A fixed 28-byte table of one group that maps start..end to startGlyph onward.
QByteArray Format12Glyphs(std::uint32_t start, std::uint32_t end, std::uint32_t startGlyph)
{
    QByteArray out;
    Put16(out, 12);  // format
    Put16(out, 0);   // reserved
    Put32(out, 28);  // length
    Put32(out, 0);   // language
    Put32(out, 1);   // numGroups
    Put32(out, start);
    Put32(out, end);
    Put32(out, startGlyph);
    return out;
}

// Copies the coverage into plain pairs so that EXPECT_EQ can compare it with the expected lists.
std::vector<TRange> RangesOf(const catalogue::TCharacterCoverage& coverage)
{
    std::vector<TRange> ranges;
    for (const catalogue::TCodePointRange& range : coverage.Ranges())
        ranges.push_back({range.First, range.Last});
    return ranges;
}

TEST(CmapCharacters, CoverageIsWhatReachesAGlyph)
{
    // In the expected ranges a (3,10) or (0,4) format 12 subtable wins over a BMP one, code points
    // reaching glyph 0 drop out, a group running past 0x10FFFF is cut there, symbol (3,0) and
    // Macintosh (1,0) subtables yield nothing, and overlapping or unsorted segments come back
    // merged and sorted.
    const struct {
        const char* Case;
        QByteArray Cmap;
        std::vector<TRange> Ranges;
    } cases[] = {
        {"no cmap", QByteArray(), {}},
        {"BMP by delta", Cmap({{3, 1, Format4Glyphs({{0x41, 0x43, 10}, {0x61, 0x62, 20}})}}), {{0x41, 0x43}, {0x61, 0x62}}},
        // 0x42 + delta wraps to glyph 0: the missing glyph is no character of the face.
        {"delta reaching glyph 0", Cmap({{3, 1, Format4Glyphs({{0x41, 0x43, 0x10000 - 0x42}})}}), {{0x41, 0x41}, {0x43, 0x43}}},
        {"glyph ids with holes", Cmap({{3, 1, Format4Glyphs({{0xE80, 0xE83, 0, {5, 0, 7, 8}}})}}), {{0xE80, 0xE80}, {0xE82, 0xE83}}},
        {"Unicode platform BMP", Cmap({{0, 3, Format4Glyphs({{0x30, 0x39, 1}})}}), {{0x30, 0x39}}},
        {"full repertoire before BMP",
         Cmap({{3, 1, Format4Glyphs({{0x41, 0x5A, 1}})}, {3, 10, Format12Glyphs(0x1000, 0x1002, 4)}}), {{0x1000, 0x1002}}},
        {"Unicode platform full repertoire", Cmap({{0, 4, Format12Glyphs(0x10330, 0x1034A, 2)}}), {{0x10330, 0x1034A}}},
        {"group starting at glyph 0", Cmap({{3, 10, Format12Glyphs(0x20, 0x22, 0)}}), {{0x21, 0x22}}},
        {"group beyond the last code point", Cmap({{3, 10, Format12Glyphs(0x10FFFE, 0xFFFFFFFF, 3)}}), {{0x10FFFE, 0x10FFFF}}},
        {"symbol only", Cmap({{3, 0, Format4Glyphs({{0xF020, 0xF0FF, 1}})}}), {}},
        {"Macintosh only", Cmap({{1, 0, Format4Glyphs({{0x20, 0x7E, 1}})}}), {}},
        {"overlapping segments", Cmap({{3, 1, Format4Glyphs({{0x40, 0x50, 1}, {0x45, 0x60, 1}, {0x30, 0x31, 1}})}}),
         {{0x30, 0x31}, {0x40, 0x60}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangesOf(catalogue::CmapCoverage(c.Cmap)), c.Ranges) << c.Case;

    // Segments that all span the whole BMP cost one walk over it, not one per segment.
    std::vector<TSegment> hostile(8000, TSegment{0, 0xFFFE, 1});
    // Delta 1 maps every code point from 0 to 0xFFFE to its successor, and 0xFFFE + 1 is 0xFFFF,
    // not 0, so the whole stretch counts as one range.
    EXPECT_EQ(RangesOf(catalogue::CmapCoverage(Cmap({{3, 1, Format4Glyphs(hostile)}}))),
              (std::vector<TRange>{{0, 0xFFFE}}));
}

TEST(CmapCharacters, EveryPrefixOfATableIsReadSafely)
{
    // All three subtables map nothing above 0x7E; the third maps 0x41..0x44, with 0x42 reaching
    // glyph 0.
    const QByteArray cmap = Cmap({{3, 1, Format4({{0x20, 0x7E}})}, {3, 10, Format12({{0x20, 0x7E}})},
                                  {0, 3, Format4Glyphs({{0x41, 0x44, 0, {1, 0, 2, 3}}})}});
    // The length runs from 0 to the full size inclusive, so the empty table and the complete one
    // are decoded too, and each prefix must give only ranges ending at or below 0x7E.
    for (qsizetype length = 0; length <= cmap.size(); ++length) {
        const QByteArray prefix = cmap.left(length);
        const catalogue::TCharacterCoverage coverage = catalogue::CmapCoverage(prefix);
        for (const catalogue::TCodePointRange& range : coverage.Ranges())
            EXPECT_LE(range.Last, 0x7Eu) << length;
    }
}

} // namespace
