#pragma once

// The ranges of code points of a face's "cmap" subtables (format 4 segments, format 12
// groups) for one Windows subtable family, read once from the table's bytes. Every read is
// bounded by the table: reads past its end answer 0, counts are capped by what the bytes can
// hold, and code points end at U+10FFFF.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace characters {

// 0 none, 1 Unicode BMP (3, 1), 2 Unicode full repertoire (3, 10), 3 symbol (3, 0),
// 4 ShiftJIS (3, 2). The last platform-3 record in table order decides.
int CmapKindOf(const QByteArray& cmap);
// A subtable for platform 3 encoding 0 and none for platform 3 encodings 1, 10 or 2.
bool IsSymbolCmap(const QByteArray& cmap);

struct TCmapSegment {
    std::int32_t Start = 0;
    std::int32_t End = 0;   // inclusive, not below Start
    bool Format12 = false;
    std::uint32_t Delta = 0;          // format 4 idDelta
    std::uint32_t RangeOffset = 0;    // format 4 idRangeOffset
    std::int64_t RangeOffsetAt = 0;   // format 4: where idRangeOffset was read in the table
    std::uint32_t StartGlyph = 0;     // format 12

    std::int64_t Size() const { return std::int64_t{End} - Start + 1; }
};

class TCmapSegments {
public:
    // The segments of every subtable of the kind's family, in table order. Format 4 for every
    // kind; format 12 for kinds 2 and 4. Segments whose end lies below their start are left out.
    void Read(const QByteArray& cmap, int kind);
    void Clear()
    {
        FSegments.clear();
        FCodesBefore.clear();
        FOrdered = true;
    }

    const std::vector<TCmapSegment>& Items() const { return FSegments; }
    // True when every segment starts after the end of the one before (real fonts): lookups
    // may then search instead of walking.
    bool Ordered() const { return FOrdered; }
    // Ordered segments only: the first segment whose end is at or above code (Items().size()
    // when none), and the number of code points in the segments before segment i.
    std::size_t FirstEndingAtOrAfter(std::int32_t code) const;
    std::int64_t CodesBefore(std::size_t i) const { return FCodesBefore[i]; }
    // Ordered segments only: the segment holding the ordinal-th code point (counted from 0),
    // Items().size() when there are fewer.
    std::size_t SegmentOfOrdinal(std::int64_t ordinal) const;
    // Glyph of a code point inside the segment, by the rules of the segment's format.
    std::int32_t GlyphOf(const TCmapSegment& segment, std::int32_t code) const;

private:
    void ReadFormat4(std::int64_t at);
    void ReadFormat12(std::int64_t at);

    void Index();

    QByteArray FCmap;
    std::vector<TCmapSegment> FSegments;
    bool FOrdered = true;
    std::vector<std::int64_t> FCodesBefore;
};

} // namespace characters
