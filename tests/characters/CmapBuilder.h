#pragma once

// Builds "cmap" tables as bytes: format 4 and format 12 subtables under encoding records.
// Header-only and standard C++, shared by the tests and the fuzz seed writer.

#include "SfntBuilder.h"

#include <cstdint>
#include <vector>

namespace cmaptest {

using sfnttest::TByteVector;

// A format 4 segment: [Start, End] mapped by idDelta, or through its own glyph array when
// Glyphs is given (one glyph per code point, idRangeOffset pointing at it).
struct TSegment {
    std::uint16_t Start = 0;
    std::uint16_t End = 0;
    std::uint16_t Delta = 0;
    std::vector<std::uint16_t> Glyphs;
};

// A format 4 subtable of the segments, the 0xFFFF terminator added. segCountOverride writes
// another segCountX2 / 2 than the arrays hold.
inline TByteVector Format4(std::vector<TSegment> segments, int segCountOverride = -1)
{
    segments.push_back({0xFFFF, 0xFFFF, 1, {}});
    const auto segCount = static_cast<std::uint16_t>(segments.size());
    std::size_t glyphCount = 0;
    for (const TSegment& segment : segments)
        glyphCount += segment.Glyphs.size();
    sfnttest::TBytes out;
    out.U16(4)                                                               // format
        .U16(static_cast<std::uint16_t>(16 + 8 * segCount + 2 * glyphCount)) // length
        .U16(0)                                                              // language
        .U16(static_cast<std::uint16_t>(2 * (segCountOverride >= 0 ? segCountOverride : segCount)))  // segCountX2
        .U16(0).U16(0).U16(0);                                               // searchRange, entrySelector, rangeShift
    for (const TSegment& segment : segments) out.U16(segment.End);          // endCode[]
    out.U16(0);                                                              // reservedPad
    for (const TSegment& segment : segments) out.U16(segment.Start);        // startCode[]
    for (const TSegment& segment : segments) out.U16(segment.Delta);        // idDelta[]
    std::size_t glyphsBefore = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {                     // idRangeOffset[]
        if (segments[i].Glyphs.empty()) {
            out.U16(0);
            continue;
        }
        // From this idRangeOffset entry to the segment's first glyph in glyphIdArray.
        out.U16(static_cast<std::uint16_t>(2 * (segments.size() - i + glyphsBefore)));
        glyphsBefore += segments[i].Glyphs.size();
    }
    for (const TSegment& segment : segments)                                 // glyphIdArray[]
        for (const std::uint16_t glyph : segment.Glyphs) out.U16(glyph);
    return out.Data();
}

struct TGroup {
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
    std::uint32_t StartGlyph = 1;
};

inline TByteVector Format12(const std::vector<TGroup>& groups, std::uint32_t groupCountOverride = 0)
{
    sfnttest::TBytes out;
    out.U16(12)                                                              // format
        .U16(0)                                                              // reserved
        .U32(static_cast<std::uint32_t>(16 + 12 * groups.size()))           // length
        .U32(0)                                                              // language
        .U32(groupCountOverride ? groupCountOverride : static_cast<std::uint32_t>(groups.size()));  // numGroups
    for (const TGroup& group : groups)
        out.U32(group.Start).U32(group.End).U32(group.StartGlyph);           // startCharCode, endCharCode, startGlyphID
    return out.Data();
}

struct TSubtable {
    std::uint16_t Platform = 3;
    std::uint16_t Encoding = 1;
    TByteVector Data;
};

inline TByteVector Cmap(const std::vector<TSubtable>& subtables)
{
    sfnttest::TBytes out;
    out.U16(0)                                                               // version
        .U16(static_cast<std::uint16_t>(subtables.size()));                 // numTables
    auto offset = static_cast<std::uint32_t>(4 + 8 * subtables.size());
    for (const TSubtable& subtable : subtables) {
        out.U16(subtable.Platform).U16(subtable.Encoding).U32(offset);      // platformID, encodingID, subtableOffset
        offset += static_cast<std::uint32_t>(subtable.Data.size());
    }
    for (const TSubtable& subtable : subtables)
        out.Raw(subtable.Data);
    return out.Data();
}

} // namespace cmaptest
