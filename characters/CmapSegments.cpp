/*
 * Parses the bytes of a font's cmap table. The header's encoding records pick out the Windows
 * subtables, and format 4 and format 12 subtables become ranges of code points with what each
 * needs to compute its glyphs. Read keeps a copy of the bytes and gathers segments from every
 * matching subtable. Index then records whether the segments strictly rise and the running count
 * of code points before each segment, which the binary searches rely on. GlyphOf reads back into
 * the kept copy, so Read must come first.
 */
#include "CmapSegments.h"

#include <algorithm>
#include <limits>

namespace characters {

namespace {

constexpr std::int32_t kLastCodePoint = 0x10FFFF;
constexpr std::int64_t kEncodingRecordSize = 8;
constexpr std::int64_t kFormat4HeaderSize = 14;
constexpr std::int64_t kFormat12HeaderSize = 16;
constexpr std::int64_t kFormat12GroupSize = 12;

// Big-endian reads that answer 0 outside the table.
class TTableBytes {
public:
    // Holds a reference, so the array must outlive the reader; each reader here is built over
    // FCmap or over an argument for the length of one call.
    explicit TTableBytes(const QByteArray& bytes) : FBytes(bytes) {}

    std::int64_t Size() const { return FBytes.size(); }
    std::uint32_t U8(std::int64_t at) const
    {
        return at >= 0 && at < FBytes.size() ? static_cast<std::uint8_t>(FBytes[static_cast<qsizetype>(at)]) : 0u;
    }
    std::uint32_t U16(std::int64_t at) const { return (U8(at) << 8) | U8(at + 1); }
    std::uint32_t U32(std::int64_t at) const { return (U16(at) << 16) | U16(at + 2); }

private:
    const QByteArray& FBytes;
};

struct TEncodingRecord {
    std::uint32_t Platform = 0;
    std::uint32_t Encoding = 0;
    std::uint32_t Offset = 0;
};

template <class Visit>
void ForEachEncodingRecord(const TTableBytes& bytes, Visit visit)
{
    const std::uint32_t count = bytes.U16(2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Records start at byte 4, after version and count, and take 8 bytes each: record 2 sits
        // at 4 + 2 × 8 = 20.
        const std::int64_t at = 4 + std::int64_t{i} * kEncodingRecordSize;
        // Stops at the first record that would end past the table, so a count larger than the
        // bytes allow is cut short.
        if (at + kEncodingRecordSize > bytes.Size())
            return;
        visit(TEncodingRecord{bytes.U16(at), bytes.U16(at + 2), bytes.U32(at + 4)});
    }
}

bool OfFamily(const TEncodingRecord& record, int kind)
{
    if (record.Platform != 3)
        return false;
    switch (kind) {
    case 1: return record.Encoding == 1;
    case 2: return record.Encoding == 10;
    case 3: return record.Encoding == 0;
    case 4: return record.Encoding == 2;
    default: return false;
    }
}

} // namespace

int CmapKindOf(const QByteArray& cmap)
{
    if (cmap.isEmpty())
        return 0;
    int kind = 0;
    ForEachEncodingRecord(TTableBytes(cmap), [&](const TEncodingRecord& record) {
        if (record.Platform != 3)
            return;
        switch (record.Encoding) {
        case 1: kind = 1; break;
        case 0: kind = 3; break;
        case 10: kind = 2; break;
        case 2: kind = 4; break;
        default: break;
        }
    });
    return kind;
}

bool IsSymbolCmap(const QByteArray& cmap)
{
    bool symbol = false;
    bool unicodeOrShiftJis = false;
    ForEachEncodingRecord(TTableBytes(cmap), [&](const TEncodingRecord& record) {
        if (record.Platform != 3)
            return;
        symbol = symbol || record.Encoding == 0;
        unicodeOrShiftJis = unicodeOrShiftJis || record.Encoding == 1 || record.Encoding == 10 || record.Encoding == 2;
    });
    return symbol && !unicodeOrShiftJis;
}

void TCmapSegments::Read(const QByteArray& cmap, int kind)
{
    // The copy is stored before Clear, which does not touch FCmap, so the segment reads and later
    // GlyphOf calls all use this copy.
    FCmap = cmap;
    Clear();
    const TTableBytes bytes(FCmap);
    ForEachEncodingRecord(bytes, [&](const TEncodingRecord& record) {
        if (!OfFamily(record, kind) || record.Offset >= bytes.Size())
            return;
        const std::uint32_t format = bytes.U16(record.Offset);
        if (format == 4)
            ReadFormat4(record.Offset);
        else if (format == 12 && (kind == 2 || kind == 4))
            ReadFormat12(record.Offset);
    });
    Index();
}

void TCmapSegments::Index()
{
    FOrdered = true;
    // FCodesBefore gets one more entry than there are segments, and the last entry is the total.
    // For example, segments of 3 and 5 codes give 0, 3, 8.
    FCodesBefore.assign(1, 0);
    for (std::size_t i = 0; i < FSegments.size(); ++i) {
        if (i > 0 && FSegments[i].Start <= FSegments[i - 1].End)
            FOrdered = false;
        FCodesBefore.push_back(FCodesBefore.back() + FSegments[i].Size());
    }
}

std::size_t TCmapSegments::SegmentOfOrdinal(std::int64_t ordinal) const
{
    if (ordinal < 0)
        return FSegments.size();
    const auto after = std::upper_bound(FCodesBefore.begin(), FCodesBefore.end(), ordinal);
    const auto i = static_cast<std::size_t>(after - FCodesBefore.begin());
    // upper_bound finds the first running total above the ordinal, and the segment before it holds
    // the ordinal. With totals 0, 3, 8, ordinal 4 stops at index 2 and gives segment 1. Ordinal 8
    // reaches the end (index 3, more than 2 segments) and gives none.
    return i == 0 || i > FSegments.size() ? FSegments.size() : i - 1;
}

std::size_t TCmapSegments::FirstEndingAtOrAfter(std::int32_t code) const
{
    const auto found = std::lower_bound(FSegments.begin(), FSegments.end(), code,
                                        [](const TCmapSegment& segment, std::int32_t c) { return segment.End < c; });
    return static_cast<std::size_t>(found - FSegments.begin());
}

void TCmapSegments::ReadFormat4(std::int64_t at)
{
    const TTableBytes bytes(FCmap);
    // segCountX2 sits at offset 6, and halving it gives the segment count. A single segment is
    // only the terminator, so nothing is read.
    const std::int64_t segCount = bytes.U16(at + 6) / 2;
    if (segCount <= 1)
        return;
    const std::int64_t ends = at + kFormat4HeaderSize;
    // Format 4 arrays follow the 14-byte header: end codes, a 2-byte pad, then start codes, deltas
    // and range offsets, each 2 × segCount bytes. With segCount 3 at offset 0 they begin at 14,
    // 22, 28 and 34.
    const std::int64_t starts = ends + 2 * segCount + 2;  // past reservedPad
    const std::int64_t deltas = starts + 2 * segCount;
    const std::int64_t rangeOffsets = deltas + 2 * segCount;
    // The start codes must be inside the table; later arrays read as 0 where a short table
    // cuts them.
    if (deltas > bytes.Size())
        return;
    for (std::int64_t i = 0; i + 1 < segCount; ++i) {  // the last segment is the 0xFFFF terminator
        TCmapSegment segment;
        segment.Start = static_cast<std::int32_t>(bytes.U16(starts + 2 * i));
        segment.End = static_cast<std::int32_t>(bytes.U16(ends + 2 * i));
        if (segment.End < segment.Start)
            continue;
        segment.Delta = bytes.U16(deltas + 2 * i);
        segment.RangeOffsetAt = rangeOffsets + 2 * i;
        segment.RangeOffset = bytes.U16(segment.RangeOffsetAt);
        FSegments.push_back(segment);
    }
}

void TCmapSegments::ReadFormat12(std::int64_t at)
{
    const TTableBytes bytes(FCmap);
    const std::int64_t groups = at + kFormat12HeaderSize;
    const std::int64_t fitting = std::max<std::int64_t>(0, bytes.Size() - groups) / kFormat12GroupSize;
    // The header's group count at offset 12 is capped by how many 12-byte groups fit after the
    // 16-byte header: 100 bytes left fit 8 groups.
    const std::int64_t count = std::min<std::int64_t>(bytes.U32(at + 12), fitting);
    FSegments.reserve(FSegments.size() + static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t group = groups + i * kFormat12GroupSize;
        const std::uint32_t start = bytes.U32(group);
        // Ends above U+10FFFF are cut there, which keeps both values within int32. A group that
        // starts above that limit is then dropped by the check below.
        const std::uint32_t end = std::min<std::uint32_t>(bytes.U32(group + 4), kLastCodePoint);
        if (start > end)
            continue;
        TCmapSegment segment;
        segment.Start = static_cast<std::int32_t>(start);
        segment.End = static_cast<std::int32_t>(end);
        segment.Format12 = true;
        segment.StartGlyph = bytes.U32(group + 8);
        FSegments.push_back(segment);
    }
}

std::int32_t TCmapSegments::GlyphOf(const TCmapSegment& segment, std::int32_t code) const
{
    if (segment.Format12) {
        const std::int64_t glyph = std::int64_t{segment.StartGlyph} + code - segment.Start;
        return static_cast<std::int32_t>(std::min<std::int64_t>(glyph, std::numeric_limits<std::int32_t>::max()));
    }
    if (segment.RangeOffset == 0)
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(code) + segment.Delta) & 0xFFFFu);
    const TTableBytes bytes(FCmap);
    // The glyph entry's address is counted from where idRangeOffset itself was read, plus two
    // bytes for each code past the segment's start.
    const std::int64_t address = segment.RangeOffsetAt + segment.RangeOffset + 2 * (std::int64_t{code} - segment.Start);
    std::uint32_t glyph = bytes.U16(address);
    if (glyph != 0 && segment.Delta != 0)
        glyph = (glyph + segment.Delta) & 0xFFFFu;
    return static_cast<std::int32_t>(glyph);
}

} // namespace characters
