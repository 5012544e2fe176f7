/*
 * Writes a face's table details to the kept-reads bytes and reads them back, field by field, in
 * one fixed order that both directions share. Any field that is added or moved must change the
 * writer and the reader together, or every later field is read into the wrong member. Local
 * helpers code the name texts and the character coverage. A kept entry puts its two-part key and
 * the stamp it was read under before the details. Reading goes on through damage, and the caller
 * checks in.Ok() once the whole entry has been read.
 */
#include "catalogue/TableDetailsCoding.h"

#include <vector>

namespace catalogue {

namespace {

// The bytes each coded range takes, two 32-bit code points, passed to Count along with the range
// count.
constexpr std::size_t kRangeBytes = 8;

void WriteNames(TKeptBytesWriter& out, const fontfile::TAdditionalFontNameInfo& names)
{
    // The ten name texts are written in this order, and ReadNames lists the same members in the
    // same order.
    for (const std::u16string* text : {&names.Copyright, &names.Trademark, &names.Version, &names.Description,
                                       &names.Manufacturer, &names.VendorURL, &names.Designer, &names.DesignerURL,
                                       &names.License, &names.LicenseURL})
        out.Text(*text);
}

fontfile::TAdditionalFontNameInfo ReadNames(TKeptBytesReader& in)
{
    fontfile::TAdditionalFontNameInfo names;
    // Same members and order as WriteNames; a mismatch would swap texts silently.
    for (std::u16string* text : {&names.Copyright, &names.Trademark, &names.Version, &names.Description,
                                 &names.Manufacturer, &names.VendorURL, &names.Designer, &names.DesignerURL,
                                 &names.License, &names.LicenseURL})
        *text = in.Text16();
    return names;
}

void WriteCoverage(TKeptBytesWriter& out, const TCharacterCoverage& coverage)
{
    // The range count comes first so ReadCoverage knows how many first/last pairs follow.
    out.U32(static_cast<std::uint32_t>(coverage.Ranges().size()));
    for (const TCodePointRange& range : coverage.Ranges()) {
        out.U32(static_cast<std::uint32_t>(range.First));
        out.U32(static_cast<std::uint32_t>(range.Last));
    }
}

TCharacterCoverage ReadCoverage(TKeptBytesReader& in)
{
    const std::uint32_t count = in.Count(kRangeBytes);
    std::vector<TCodePointRange> ranges;
    ranges.reserve(count);
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        TCodePointRange range;
        range.First = static_cast<char32_t>(in.U32());
        range.Last = static_cast<char32_t>(in.U32());
        // A backwards range (First 0x41, Last 0x40) or one past U+10FFFF marks the reader failed;
        // the range is still pushed, and the loop ends at its next in.Ok() test.
        if (range.Last < range.First || range.Last > 0x10FFFF)
            in.Fail();
        ranges.push_back(range);
    }
    return TCharacterCoverage(std::move(ranges));
}

} // namespace

void WriteTableDetails(TKeptBytesWriter& out, const TFontTableDetails& details)
{
    out.Bool(details.OS2Read);
    // One byte per digit with no count, so writer and reader rely on the same array size.
    for (const std::uint8_t digit : details.Panose)
        out.U8(digit);
    out.U16(details.EmbeddingBits);
    out.U16(details.WidthClass);
    out.I32(details.WinAscent);
    out.I32(details.WinDescent);
    out.Text(details.VendorID);
    out.Bool(details.OS2Regular);
    out.Bool(details.NoOS2CodePages);
    out.Bool(details.Symbol);
    out.U16(details.UnitsPerEm);
    out.Double(details.FontRevision);
    out.DateTime(details.Created);
    out.DateTime(details.Modified);
    out.Bool(details.HeadMagicValid);
    out.I32(details.GlyphCount);
    WriteNames(out, details.NameInfo);
    out.Bool(details.Monospaced);
    out.Bool(details.HasCmap);
    out.I32(details.CharacterCount);
    WriteCoverage(out, details.Coverage);
    out.Bool(details.HasDSIG);
    out.Bool(details.HasCFF);
}

// Fields come back in exactly the order WriteTableDetails wrote them; after damage the remaining
// fields take whatever the reader yields.
TFontTableDetails ReadTableDetails(TKeptBytesReader& in)
{
    TFontTableDetails details;
    details.OS2Read = in.Bool();
    for (std::uint8_t& digit : details.Panose)
        digit = in.U8();
    details.EmbeddingBits = in.U16();
    details.WidthClass = in.U16();
    details.WinAscent = in.I32();
    details.WinDescent = in.I32();
    details.VendorID = in.Text();
    details.OS2Regular = in.Bool();
    details.NoOS2CodePages = in.Bool();
    details.Symbol = in.Bool();
    details.UnitsPerEm = in.U16();
    details.FontRevision = in.Double();
    details.Created = in.DateTime();
    details.Modified = in.DateTime();
    details.HeadMagicValid = in.Bool();
    details.GlyphCount = in.I32();
    details.NameInfo = ReadNames(in);
    details.Monospaced = in.Bool();
    details.HasCmap = in.Bool();
    details.CharacterCount = in.I32();
    details.Coverage = ReadCoverage(in);
    details.HasDSIG = in.Bool();
    details.HasCFF = in.Bool();
    return details;
}

void WriteKeptTableDetails(TKeptBytesWriter& out, const TTableDetailsStore::TEntry& entry)
{
    // The key is written as text then number, then the stamp, then the details, the order
    // ReadKeptTableDetails reads them in.
    out.Text(entry.Of.first);
    out.I32(entry.Of.second);
    out.Stamp(entry.ReadUnder);
    WriteTableDetails(out, entry.Read);
}

TTableDetailsStore::TEntry ReadKeptTableDetails(TKeptBytesReader& in)
{
    TTableDetailsStore::TEntry entry;
    entry.Of.first = in.Text();
    entry.Of.second = in.I32();
    entry.ReadUnder = in.Stamp();
    entry.Read = ReadTableDetails(in);
    return entry;
}

} // namespace catalogue
