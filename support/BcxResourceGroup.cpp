/*
 * Packs named files into one block of bytes and reads them back. Build writes a 16-bit entry
 * count, one table entry per file (name, source, 32-bit offset, 32-bit size) and then all the
 * files' bytes. GetResource walks that table with TGroupReader, a little-endian reader that checks
 * every read against the end. The stored form is a length-prefixed signature, the 32-bit
 * decompressed size and a zlib body; StoreData writes it and LoadData checks and inflates it. On
 * any failure LoadData puts kCorruptText in place of the group, so the problem appears as
 * EResourceNotFound at lookup rather than during loading.
 */
#include "BcxResourceGroup.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace support {

namespace {

// The stored size of a group is trusted up to this much; the Unicode data needs a few MB.
constexpr std::uint32_t kMaximumGroupSize = 64u * 1024 * 1024;

// Little-endian reads that stop at the end of the bytes.
class TGroupReader {
public:
    explicit TGroupReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

    bool U16(std::uint32_t& value)
    {
        // Compares what remains instead of adding to FAt, so a position near the end cannot
        // overflow. On failure neither value nor position changes.
        if (FBytes.size() - FAt < 2)
            return false;
        // Low byte first: bytes 0x34, 0x12 give 0x1234.
        value = FBytes[FAt] | (std::uint32_t{FBytes[FAt + 1]} << 8);
        FAt += 2;
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        // Checks all four bytes first, so a tail of two or three bytes does not use up the low
        // half.
        if (FBytes.size() - FAt < 4 || !U16(low) || !U16(high))
            return false;
        // A low half of 0x5678 and a high half of 0x1234 give 0x12345678.
        value = low | (high << 16);
        return true;
    }
    // A 16-bit length and that many single-byte characters.
    bool ShortString(std::string& value)
    {
        std::uint32_t length = 0;
        // When the length fits but the text does not, the two length bytes have already been
        // consumed; callers stop reading at any false.
        if (!U16(length) || FBytes.size() - FAt < length)
            return false;
        value.assign(FBytes.begin() + static_cast<std::ptrdiff_t>(FAt),
                     FBytes.begin() + static_cast<std::ptrdiff_t>(FAt + length));
        FAt += length;
        return true;
    }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FAt = 0;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutShortString(std::vector<std::uint8_t>& out, const std::string& text)
{
    // The limit is what the 16-bit length can hold. The message shows at most 64 characters of the
    // name.
    if (text.size() > 0xFFFF)
        throw std::length_error("Resource name too long: " + text.substr(0, 64));
    PutU16(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Only A to Z are folded; every other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

} // namespace

void TbcxResourceGroup::Clear()
{
    // Swapping with an empty vector releases the capacity, which clear() would keep.
    std::vector<std::uint8_t>().swap(FStream);
}

void TbcxResourceGroup::GetResource(std::string_view name, std::vector<std::uint8_t>& out) const
{
    out.clear();
    TGroupReader reader(FStream);
    std::uint32_t count = 0;
    if (!FStream.empty() && reader.U16(count)) {
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string entryName;
            std::string source;
            std::uint32_t offset = 0;
            std::uint32_t size = 0;
            if (!reader.ShortString(entryName) || !reader.ShortString(source) || !reader.U32(offset) ||
                !reader.U32(size))
                break;  // a damaged table ends the walk
            if (!EqualIgnoringAsciiCase(entryName, name))
                continue;
            // offset is compared first so that the subtraction cannot wrap. With a stream of 100
            // bytes, offset 90 and size 20, only 10 bytes remain, so the walk stops and the name
            // is reported as not found.
            if (offset > FStream.size() || FStream.size() - offset < size)
                break;
            out.assign(FStream.begin() + offset, FStream.begin() + offset + size);
            return;
        }
    }
    // Reached on an empty stream, when no name matches, when the table is damaged or when the
    // matching entry points past the end.
    throw EResourceNotFound("Resource " + std::string(name) + " not found.");
}

std::vector<std::uint8_t> TbcxResourceGroup::Build(const std::vector<TbcxResourceEntry>& entries)
{
    if (entries.size() > 0xFFFF)
        throw std::length_error("Too many resources in one group");
    // Each entry takes 2 + name + 2 + source + 8 bytes. For one entry named "a" with an empty
    // source, this gives 2 + 13 = 15, so its data starts at offset 15. Offsets count from the
    // start of the stream.
    std::size_t tableSize = 2;
    for (const TbcxResourceEntry& entry : entries)
        tableSize += 2 + entry.Name.size() + 2 + entry.Source.size() + 8;
    std::vector<std::uint8_t> out;
    PutU16(out, static_cast<std::uint32_t>(entries.size()));
    std::size_t offset = tableSize;
    for (const TbcxResourceEntry& entry : entries) {
        // Checked before the entry is written, so a group that is too large throws and returns
        // nothing.
        if (offset + entry.Data.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Resource group larger than 4 GB");
        PutShortString(out, entry.Name);
        PutShortString(out, entry.Source);
        PutU32(out, static_cast<std::uint32_t>(offset));
        PutU32(out, static_cast<std::uint32_t>(entry.Data.size()));
        offset += entry.Data.size();
    }
    // The data follows in table order, so each stored offset matches where the bytes land.
    for (const TbcxResourceEntry& entry : entries)
        out.insert(out.end(), entry.Data.begin(), entry.Data.end());
    return out;
}

std::string TbcxResourceGroupInline::Signature()
{
    std::string text = "BcxResourceGroupInline v1.0 - (c) 2004 Brindlecote";
    // Padded with spaces, or cut, to exactly kSignatureLength characters.
    text.resize(kSignatureLength, ' ');
    return text;
}

void TbcxResourceGroupInline::SetCorrupt()
{
    FGroup.Assign(std::vector<std::uint8_t>(kCorruptText.begin(), kCorruptText.end()));
}

void TbcxResourceGroupInline::LoadData(std::span<const std::uint8_t> stored)
{
    if (stored.empty())
        return SetCorrupt();
    // The first byte gives the signature's length, from 0 to 255.
    const std::size_t length = stored[0];
    if (stored.size() - 1 < length)
        return SetCorrupt();
    const std::string_view signature(reinterpret_cast<const char*>(stored.data() + 1), length);
    // The signature only has to contain kMaker; it need not equal Signature() or be 63 characters
    // long.
    if (signature.find(kMaker) == std::string_view::npos)
        return SetCorrupt();
    const auto rest = stored.subspan(1 + length);
    // Nothing after the signature means an empty group, which is how StoreData writes one.
    if (rest.empty()) {
        FGroup.Clear();
        return;
    }
    std::uint32_t size = 0;
    TGroupReader reader(rest);
    // The size is limited before the buffer is allocated.
    if (!reader.U32(size) || size > kMaximumGroupSize)
        return SetCorrupt();
    const auto body = rest.subspan(4);
    std::vector<std::uint8_t> group(size);
    uLongf produced = size;
    const int status = uncompress(group.data(), &produced, body.data(), static_cast<uLong>(body.size()));
    // The body must inflate to exactly the recorded size; fewer bytes count as corrupt too.
    if (status != Z_OK || produced != size)
        return SetCorrupt();
    FGroup.Assign(std::move(group));
}

std::vector<std::uint8_t> TbcxResourceGroupInline::StoreData() const
{
    const std::string signature = Signature();
    // Sized first: GCC 12 at -O3 misreads a push_back followed by an insert as out of bounds.
    std::vector<std::uint8_t> out(1 + kSignatureLength);
    out[0] = static_cast<std::uint8_t>(kSignatureLength);
    std::copy(signature.begin(), signature.end(), out.begin() + 1);
    const std::vector<std::uint8_t>& group = FGroup.Stream();
    if (group.empty())
        return out;
    // Uses the same limit as LoadData, so anything stored can be loaded again.
    if (group.size() > kMaximumGroupSize)
        throw std::length_error("Resource group too large to store");
    PutU32(out, static_cast<std::uint32_t>(group.size()));
    // Allocates the worst case that compressBound gives, then shrinks to the length compress2
    // wrote back into bound.
    uLongf bound = compressBound(static_cast<uLong>(group.size()));
    const std::size_t bodyAt = out.size();
    out.resize(bodyAt + bound);
    if (compress2(out.data() + bodyAt, &bound, group.data(), static_cast<uLong>(group.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("Compressing the resource group failed");
    out.resize(bodyAt + bound);
    return out;
}

} // namespace support
