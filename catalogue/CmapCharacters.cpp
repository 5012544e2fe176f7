/*
 * Finds which code points a font's cmap table maps to a glyph other than 0, as a list of code
 * point ranges. CmapCoverage scans the encoding records once. It takes the first format 12
 * subtable with a full-repertoire platform and encoding, or failing that the first format 4
 * subtable with a BMP one, and decodes only that subtable. Every read goes through TBytes, which
 * answers 0 outside the table, so a truncated or inconsistent table gives fewer glyphs, not reads
 * past the buffer. Format 4 ranges come out ascending and merged; format 12 groups are kept one
 * range each, in table order.
 */
#include "CmapCharacters.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace catalogue {

namespace {

// The highest Unicode code point; format 12 group ends above it are cut down to it.
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// Big-endian reads that answer 0 past the end.
class TBytes {
public:
    // Only a reference is kept, so the QByteArray must outlive this object; CmapCoverage wraps its
    // own argument for the length of the call.
    explicit TBytes(const QByteArray& bytes) : FBytes(bytes) {}

    qsizetype Size() const { return FBytes.size(); }
    std::uint32_t U8(qsizetype at) const
    {
        return at >= 0 && at < FBytes.size() ? static_cast<std::uint8_t>(FBytes[at]) : 0u;
    }
    // Most significant byte first: bytes 0x01 0x02 give 0x0102. A pair that straddles the end
    // reads its missing byte as 0.
    std::uint32_t U16(qsizetype at) const { return (U8(at) << 8) | U8(at + 1); }
    std::uint32_t U32(qsizetype at) const { return (U16(at) << 16) | U16(at + 2); }

private:
    const QByteArray& FBytes;
};

// One encoding record: platform ID, encoding ID and the subtable's offset from the start of the
// cmap table.
struct TRecord {
    std::uint32_t Platform = 0;
    std::uint32_t Encoding = 0;
    std::uint32_t Offset = 0;
};

template <class Visit>
void ForEachRecord(const TBytes& bytes, Visit visit)
{
    const std::uint32_t count = bytes.U16(2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype at = 4 + qsizetype(i) * 8;
        // Stops at the first record that does not fit whole, so an overstated count is cut short:
        // a 20-byte table holds the records at 4 and 12, and the one at 20 would need 28 bytes.
        if (at + 8 > bytes.Size())
            return;
        visit(TRecord{bytes.U16(at), bytes.U16(at + 2), bytes.U32(at + 4)});
    }
}

// The position of idRangeOffset is kept rather than its value, because a nonzero offset counts
// from that position.
struct TFormat4Segment {
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
    std::uint32_t Delta = 0;
    qsizetype RangeOffsetAt = 0;  // where the segment's idRangeOffset lies
};

// The code points of a format 4 subtable that reach a glyph other than 0.
void Format4Ranges(const TBytes& bytes, qsizetype at, std::vector<TCodePointRange>& ranges)
{
    // segCountX2 sits at offset 6. The endCode array follows the 14-byte header, and a 2-byte pad
    // precedes startCode, idDelta and idRangeOffset. With segCount 3 they start at 14, 22, 28 and
    // 34, and the arrays end at 40.
    const qsizetype segCount = bytes.U16(at + 6) / 2;
    const qsizetype ends = at + 14;
    const qsizetype starts = ends + 2 * segCount + 2;
    const qsizetype deltas = starts + 2 * segCount;
    const qsizetype rangeOffsets = deltas + 2 * segCount;
    // All four arrays must lie inside the table. The glyph index array beyond them is not checked
    // here, since its reads answer 0.
    if (segCount == 0 || rangeOffsets + 2 * segCount > bytes.Size())
        return;
    std::vector<TFormat4Segment> segments;
    segments.reserve(static_cast<std::size_t>(segCount));
    for (qsizetype i = 0; i < segCount; ++i)
        segments.push_back({bytes.U16(starts + 2 * i), bytes.U16(ends + 2 * i), bytes.U16(deltas + 2 * i),
                            rangeOffsets + 2 * i});
    // In order of their starts, each code point is looked at once however the segments
    // overlap: a hostile table cannot make this walk longer than the BMP.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const TFormat4Segment& a, const TFormat4Segment& b) { return a.Start < b.Start; });
    // The lowest code point no earlier segment has covered; a later overlapping segment resumes
    // from here.
    std::uint32_t unvisited = 0;
    for (const TFormat4Segment& segment : segments) {
        const std::uint32_t rangeOffset = bytes.U16(segment.RangeOffsetAt);
        const std::uint32_t first = std::max(segment.Start, unvisited);
        // 0xFFFF is never reported: the walk of a segment stops there. A segment ending below
        // first does nothing.
        for (std::uint32_t c = first; c <= segment.End && c != 0xFFFF; ++c) {
            std::uint32_t glyph = 0;
            if (rangeOffset == 0) {
                // The sum wraps modulo 65536: c 0x41 with delta 0xFFE0 gives glyph 0x21.
                glyph = (c + segment.Delta) & 0xFFFF;
            } else {
                // Past the table's end the index reads as 0: no glyph.
                glyph = bytes.U16(segment.RangeOffsetAt + rangeOffset + 2 * qsizetype(c - segment.Start));
                // The delta is added only to a nonzero index from the glyph index array; an index
                // of 0 stays missing.
                if (glyph != 0)
                    glyph = (glyph + segment.Delta) & 0xFFFF;
            }
            if (glyph == 0)
                continue;
            // A code point right after the last range extends it; since c only grows, this merging
            // keeps the ranges ascending.
            if (!ranges.empty() && ranges.back().Last + 1 == c)
                ranges.back().Last = c;
            else
                ranges.push_back({c, c});
        }
        // max keeps unvisited from moving back when a segment lies inside an earlier, longer one.
        unvisited = std::max(unvisited, segment.End + 1);
    }
}

// Each group is 12 bytes (start code, end code, first glyph) after a 16-byte header that holds the
// group count at offset 12.
void Format12Ranges(const TBytes& bytes, qsizetype at, std::vector<TCodePointRange>& ranges)
{
    const qsizetype groups = at + 16;
    // The count is capped by the groups the bytes can hold, so an inflated count cannot
    // over-reserve: 40 bytes after the header give 3.
    const std::int64_t available = std::max<qsizetype>(0, bytes.Size() - groups) / 12;
    const std::int64_t groupCount = std::min<std::int64_t>(bytes.U32(at + 12), available);
    ranges.reserve(ranges.size() + static_cast<std::size_t>(groupCount));
    for (std::int64_t i = 0; i < groupCount; ++i) {
        const qsizetype group = groups + qsizetype(i) * 12;
        std::uint32_t start = bytes.U32(group);
        const std::uint32_t end = std::min(bytes.U32(group + 4), kLastCodePoint);
        // Only the first code point of a group can reach glyph 0.
        if (bytes.U32(group + 8) == 0)
            ++start;
        // Drops inverted groups, and a one-code-point group whose only glyph is 0.
        if (start <= end)
            ranges.push_back({start, end});
    }
}

bool IsFullRepertoire(const TRecord& record)
{
    return (record.Platform == 3 && record.Encoding == 10) || (record.Platform == 0 && record.Encoding >= 4 && record.Encoding <= 6);
}

bool IsBmpRepertoire(const TRecord& record)
{
    return (record.Platform == 3 && record.Encoding == 1) || (record.Platform == 0 && record.Encoding <= 3);
}

} // namespace

TCharacterCoverage CmapCoverage(const QByteArray& cmap)
{
    const TBytes bytes(cmap);
    std::uint32_t fullOffset = 0;
    std::uint32_t bmpOffset = 0;
    ForEachRecord(bytes, [&](const TRecord& record) {
        // Offsets of 0 or past the end are skipped; 0 also marks "none found" for fullOffset and
        // bmpOffset.
        if (record.Offset == 0 || record.Offset >= static_cast<std::uint32_t>(bytes.Size()))
            return;
        const std::uint32_t format = bytes.U16(record.Offset);
        // The first matching record of each kind wins, and later ones are ignored.
        if (fullOffset == 0 && format == 12 && IsFullRepertoire(record))
            fullOffset = record.Offset;
        else if (bmpOffset == 0 && format == 4 && IsBmpRepertoire(record))
            bmpOffset = record.Offset;
    });
    std::vector<TCodePointRange> ranges;
    // A full-repertoire subtable is preferred even when the BMP record comes first. With neither,
    // the coverage is empty.
    if (fullOffset != 0)
        Format12Ranges(bytes, fullOffset, ranges);
    else if (bmpOffset != 0)
        Format4Ranges(bytes, bmpOffset, ranges);
    return TCharacterCoverage(std::move(ranges));
}

} // namespace catalogue
