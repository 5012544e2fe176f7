/*
 * Loads a face's cmap and answers questions about its characters. ReadCmap copies the table from
 * the display font, and LoadFromCmap classifies it and reads its segments. BuildAvailableBlocks
 * then spreads the segments over a gapless copy of the block table, counting the face's code
 * points in each block. LookUp places a code point among the face's code points, and NthCharacter
 * goes the other way; both search ordered segments and walk unordered ones. The grid functions see
 * a newly loaded face only after BuildAvailableBlocks runs again.
 */
#include "FontCharacterMappings.h"

#include "AdobeWestern2.h"
#include "CharacterDatabase.h"

#include "platform/FontEngine.h"

#include <algorithm>
#include <limits>

namespace characters {

namespace {

constexpr std::uint8_t kPostScriptType1Kind = 3;
constexpr std::int32_t kSymbolAreaStart = 0xF000;
constexpr std::int32_t kSymbolAreaEnd = 0xF0FF;
constexpr std::int32_t kSymbolLookUpLimit = 255;

std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

TFontCharacterMappings::TFontCharacterMappings() = default;

TFontCharacterMappings::TFontCharacterMappings(const TCharacterDatabase& database)
    : FDatabase(&database)
{
}

int TFontCharacterMappings::LoadFromFont(std::uint8_t fontKind, const platform::TDisplayFont* displayFont)
{
    // The flag is set before the null check, so it holds even when the mappings are cleared.
    FStandardCharacterSet = fontKind == kPostScriptType1Kind;
    if (!displayFont) {
        Clear();
        return NoDisplayFont;
    }
    return ReadCmap(*displayFont);
}

int TFontCharacterMappings::ReadCmap(const platform::TFontTables& displayFont)
{
    const bool standard = FStandardCharacterSet;
    // Starting from an empty table means any failure below leaves the face with no cmap, while
    // keeping the standard-set flag.
    LoadFromCmap(QByteArray(), standard);
    // The size asked for with no table name must exist and be non-zero; otherwise the status is
    // NoDisplayFont.
    const std::optional<std::uint32_t> wholeSize = displayFont.FontDataSize({});
    if (!wholeSize || *wholeSize == 0)
        return NoDisplayFont;
    if (!displayFont.FontDataSize("cmap"))
        return CmapMissing;
    const std::optional<QByteArray> cmap = displayFont.FontData("cmap");
    if (!cmap)
        return CmapUnreadable;
    LoadFromCmap(*cmap, standard);
    return CmapRead;
}

void TFontCharacterMappings::LoadFromCmap(const QByteArray& cmap, bool standardCharacterSet)
{
    FCmap = cmap;
    FStandardCharacterSet = standardCharacterSet;
    FCmapKind = CmapKindOf(FCmap);
    FSegments.Read(FCmap, FCmapKind);
}

void TFontCharacterMappings::Clear()
{
    FCmap.clear();
    FCmapKind = 0;
    FSegments.Clear();
    FAvailableBlocks.clear();
    FUnknownBlocks.clear();
    // Dropping the block copy makes the next BuildAvailableBlocks copy the database blocks again.
    FBlockCopy.Clear();
    FLastFound = 0;
}

const TAvailableUnicodeBlock* TFontCharacterMappings::AvailableBlockOf(std::int32_t code) const
{
    for (auto it = FAvailableBlocks.rbegin(); it != FAvailableBlocks.rend(); ++it)
        if (it->Block->Holds(code))
            return &*it;
    return nullptr;
}

TAvailableUnicodeBlock* TFontCharacterMappings::AvailableBlockFor(std::int32_t code, bool symbolMode)
{
    // Blocks of one table never overlap, so at most one available block holds the code: the
    // one met last usually does.
    if (FLastFound < FAvailableBlocks.size() && FAvailableBlocks[FLastFound].Block->Holds(code))
        return &FAvailableBlocks[FLastFound];
    if (const TAvailableUnicodeBlock* found = AvailableBlockOf(code)) {
        FLastFound = static_cast<std::size_t>(found - FAvailableBlocks.data());
        return &FAvailableBlocks[FLastFound];
    }
    const TKdUnicodeBlock* block = FBlockCopy.FindBlock(code, nullptr, symbolMode);
    // A code in no block of the copy gets a new "Unknown" block built from the code itself.
    if (!block)
        block = &FUnknownBlocks.emplace_back(TKdUnicodeBlock{code, code, QStringLiteral("Unknown"), 1});
    // A newly met block records the code that led to it, and its count starts at 0 for AddRange to
    // add to.
    FAvailableBlocks.push_back({block, code, 0});
    FLastFound = FAvailableBlocks.size() - 1;
    return &FAvailableBlocks.back();
}

void TFontCharacterMappings::AddRange(std::int32_t start, std::int32_t end, bool symbolMode)
{
    std::int32_t code = start;
    // Splits the range at block ends. For example, 0x70..0x90 across a block ending at 0x7F adds
    // 16 codes to that block, then continues at 0x80 in the next one.
    while (true) {
        TAvailableUnicodeBlock* available = AvailableBlockFor(code, symbolMode);
        const std::int32_t blockEnd = available->Block->EndCode;
        if (blockEnd < end) {
            available->Count = SaturatedAdd(available->Count, std::int64_t{blockEnd} - code + 1);
            code = blockEnd + 1;
        } else {
            available->Count = SaturatedAdd(available->Count, std::int64_t{end} - code + 1);
            return;
        }
    }
}

void TFontCharacterMappings::BuildAvailableBlocks()
{
    FAvailableBlocks.clear();
    FUnknownBlocks.clear();
    FLastFound = 0;
    const TCharacterDatabase& database = FDatabase ? *FDatabase : CharacterDatabase();
    if (FBlockCopy.Empty())
        FBlockCopy.CopyWithGaps(database.Blocks());
    // With no Windows subtable, the face shows one whole set, either the Type 1 standard set or
    // the ANSI set, with that set's full count.
    if (FCmapKind == 0) {
        const TKdUnicodeBlock& set = FStandardCharacterSet ? FBlockCopy.StandardType1Set() : FBlockCopy.AnsiSet();
        FAvailableBlocks.push_back({&set, set.StartCode, set.CharacterCount});
        return;
    }
    // The symbol search for blocks applies only to format 4 segments of a symbol (3, 0) table.
    const bool symbolMode = FCmapKind == 3;
    for (const TCmapSegment& segment : FSegments.Items())
        AddRange(segment.Start, segment.End, symbolMode && !segment.Format12);
}

TCharacterMappingInfo TFontCharacterMappings::LookUp(std::int32_t code) const
{
    TCharacterMappingInfo info;
    // For the standard set, the ordinal is the code itself, and the neighbours are the Adobe
    // Western 2 codes at the adjacent indices.
    if (FStandardCharacterSet) {
        const std::int32_t index = AdobeWestern2Index(code);
        info.GlyphIndex = index;
        if (index < 0)
            return info;
        info.UnicodeMappingIndex = code;
        info.PreviousCode = AdobeWestern2Code(index - 1);
        info.NextCode = AdobeWestern2Code(index + 1);
        return info;
    }
    // Without a cmap every code counts as present, with an ordinal equal to the code and no glyph.
    if (FCmap.isEmpty()) {
        info.UnicodeMappingIndex = code;
        return info;
    }
    // A symbol face hides its own 0xF000..0xF0FF area and maps 0..255 onto it, so code 0x41 is
    // looked up as 0xF041.
    if (FCmapKind == 3) {
        if (code >= kSymbolAreaStart && code <= kSymbolAreaEnd)
            return info;
        if (code >= 0 && code <= kSymbolLookUpLimit)
            code += kSymbolAreaStart;
    }
    if (FSegments.Ordered())
        return LookUpOrdered(code, info);
    // The walk keeps the end of the last segment passed as the previous code, the start of the
    // first segment not reached as the next code, and the sizes passed so far. A segment holding
    // the code then overrides the neighbours with code − 1 and code + 1 inside its range.
    std::int64_t sum = 0;
    for (const TCmapSegment& segment : FSegments.Items()) {
        if (code > segment.End) {
            info.PreviousCode = segment.End;
            sum += segment.Size();
        } else if (code < segment.Start) {
            if (info.NextCode == -1)
                info.NextCode = segment.Start;
        } else {
            // The ordinal is the sizes of the segments passed plus the offset inside this segment,
            // capped at the int32 maximum.
            info.UnicodeMappingIndex = static_cast<std::int32_t>(
                std::min<std::int64_t>(sum + code - segment.Start, std::numeric_limits<std::int32_t>::max()));
            info.GlyphIndex = FSegments.GlyphOf(segment, code);
            info.PreviousCode = code > segment.Start ? code - 1 : info.PreviousCode;
            info.NextCode = code < segment.End ? code + 1 : info.NextCode;
        }
    }
    return info;
}

// The walk of LookUp over ordered segments, found by binary search: the segments before the
// first one ending at or after the code are exactly those the walk passes above their end.
TCharacterMappingInfo TFontCharacterMappings::LookUpOrdered(std::int32_t code, TCharacterMappingInfo info) const
{
    const std::vector<TCmapSegment>& segments = FSegments.Items();
    const std::size_t i = FSegments.FirstEndingAtOrAfter(code);
    if (i > 0)
        info.PreviousCode = segments[i - 1].End;
    if (i == segments.size())
        return info;
    const TCmapSegment& segment = segments[i];
    if (code < segment.Start) {
        info.NextCode = segment.Start;
        return info;
    }
    info.UnicodeMappingIndex = static_cast<std::int32_t>(
        std::min<std::int64_t>(FSegments.CodesBefore(i) + code - segment.Start, std::numeric_limits<std::int32_t>::max()));
    info.GlyphIndex = FSegments.GlyphOf(segment, code);
    if (code > segment.Start)
        info.PreviousCode = code - 1;
    // At a segment's end, the next code is the following segment's start, as the walk would find
    // it.
    if (code < segment.End)
        info.NextCode = code + 1;
    else if (i + 1 < segments.size())
        info.NextCode = segments[i + 1].Start;
    return info;
}

TCellCharacter TFontCharacterMappings::NthCharacter(std::int32_t start, std::int32_t n) const
{
    TCellCharacter result;
    if (FCmap.isEmpty())
        return result;
    std::int64_t from = start;
    std::int64_t remaining = n;
    const std::vector<TCmapSegment>& segments = FSegments.Items();
    if (FSegments.Ordered() && n >= 0) {
        // Over ordered segments the walk counts code points: the answer is the segment
        // holding the ordinal of the start's first code point plus n.
        const std::size_t first = FSegments.FirstEndingAtOrAfter(start);
        if (first == segments.size())
            return result;
        // A start between segments counts from the next segment's first code. With segments
        // 0x20..0x7E and 0xA0..0xFF, start 0x80 with n 2 gives ordinal 95 + 0 + 2 = 97 and code
        // 0xA0 + 2 = 0xA2.
        const std::int64_t offset = std::max<std::int64_t>(start, segments[first].Start) - segments[first].Start;
        const std::int64_t ordinal = FSegments.CodesBefore(first) + offset + n;
        const std::size_t i = FSegments.SegmentOfOrdinal(ordinal);
        if (i == segments.size())
            return result;
        result.Code = static_cast<std::int32_t>(segments[i].Start + (ordinal - FSegments.CodesBefore(i)));
        result.GlyphIndex = FSegments.GlyphOf(segments[i], result.Code);
        return result;
    }
    // The unordered walk moves from up to each segment's start and carries what is left of n past
    // each segment's end. For example, from 0x7D with n 3 past an end of 0x7E, it goes on at 0xA0
    // with 1 left and answers 0xA1.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TCmapSegment& segment = segments[i];
        if (from < segment.Start && remaining >= 0)
            from = segment.Start;
        if (from >= segment.Start && from <= segment.End) {
            const std::int64_t target = from + remaining;
            if (target > segment.End) {
                remaining = target - segment.End - 1;
                from = segment.End;
            } else if (remaining >= 0) {
                const auto code = static_cast<std::int32_t>(target);
                result.Code = code;
                result.GlyphIndex = FSegments.GlyphOf(segment, code);
                break;  // later segments are skipped
            }
        }
    }
    return result;
}

} // namespace characters
