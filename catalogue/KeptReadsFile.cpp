/*
 * Encodes the three kinds of kept reads into one byte array and decodes them back, checking the
 * whole file before any entry is used. Decoding checks the magic, then the version, then the
 * checksum over everything before the last four bytes, then reads each section in order through
 * ReadSection, which bounds each count by both the bytes left and the store's limit. Any failure
 * returns a Damaged outcome with empty reads; another version returns OtherVersion without the
 * rest being checked.
 */
#include "catalogue/KeptReadsFile.h"

#include "catalogue/EngineDetailsCoding.h"
#include "catalogue/KeptFontReadCoding.h"
#include "catalogue/TableDetailsCoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace catalogue {

namespace {

// Eight bytes with no terminator; with the version, three empty section counts and the checksum, a
// file without entries is 8 + 4 + 3 × 4 + 4 = 28 bytes.
constexpr char kMagic[8] = {'Q', 'M', 'K', 'R', 'E', 'A', 'D', 'S'};
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 4;
constexpr std::size_t kChecksumBytes = 4;

// The least bytes an entry of each kind takes (all of its texts empty).
constexpr std::size_t kMinFontReadBytes = 23;
constexpr std::size_t kMinTableDetailsBytes = 148;
constexpr std::size_t kMinEngineDetailsBytes = 177;

// Feeding the buffer in pieces gives the same CRC as a single call over all of it; a 3 GiB buffer
// goes as three pieces of 2^30 bytes.
std::uint32_t Crc32(const char* data, std::size_t size)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    constexpr std::size_t kChunk = 1u << 30;
    while (size > 0) {
        const std::size_t part = std::min(size, kChunk);
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(part));
        data += part;
        size -= part;
    }
    return static_cast<std::uint32_t>(crc);
}

template <typename Entry, typename ReadOne>
bool ReadSection(TKeptBytesReader& in, std::size_t minEntryBytes, std::size_t bound, std::vector<Entry>& entries,
                 ReadOne readOne)
{
    // in.Count bounds the count by the bytes left and bound caps it at the store's own limit, so
    // the reserve below never exceeds what either allows.
    const std::uint32_t count = in.Count(minEntryBytes);
    if (!in.Ok() || count > bound)
        return false;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each entry is checked right after it is read, so the first failing entry ends the
        // section and the whole decode.
        entries.push_back(readOne(in));
        if (!in.Ok())
            return false;
    }
    return true;
}

TKeptReadsDecoding Damaged(const QString& what)
{
    TKeptReadsDecoding decoding;
    decoding.Outcome = TKeptReadsDecoding::TOutcome::Damaged;
    decoding.Damage = what;
    return decoding;
}

} // namespace

QByteArray EncodeKeptReads(const TKeptReads& reads)
{
    TKeptBytesWriter out;
    // The magic goes in raw, not as a counted string, so the decoder can compare the first eight
    // bytes directly.
    out.Data().append(kMagic, sizeof(kMagic));
    out.U32(kKeptReadsVersion);
    out.U32(static_cast<std::uint32_t>(reads.FontReads.size()));
    for (const TKeptFontRead& kept : reads.FontReads)
        WriteKeptFontRead(out, kept);
    out.U32(static_cast<std::uint32_t>(reads.TableDetails.size()));
    for (const auto& entry : reads.TableDetails)
        WriteKeptTableDetails(out, entry);
    out.U32(static_cast<std::uint32_t>(reads.EngineDetails.size()));
    for (const auto& entry : reads.EngineDetails)
        WriteKeptEngineDetails(out, entry);
    // The CRC covers every byte written so far, magic and version included, and is appended last.
    out.U32(Crc32(out.Data().constData(), static_cast<std::size_t>(out.Data().size())));
    return out.Data();
}

TKeptReadsDecoding DecodeKeptReads(const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    // Fewer than 16 bytes cannot hold the magic, the version and the checksum.
    if (size < kHeaderBytes + kChecksumBytes)
        return Damaged(QStringLiteral("shorter than its header"));
    if (std::memcmp(bytes.constData(), kMagic, sizeof(kMagic)) != 0)
        return Damaged(QStringLiteral("not a kept-reads file"));
    // The version is read before the checksum so that a file of another version is reported as
    // OtherVersion rather than damaged, whatever its layout.
    TKeptBytesReader header(bytes.constData() + sizeof(kMagic), 4);
    if (header.U32() != kKeptReadsVersion) {
        TKeptReadsDecoding decoding;
        decoding.Outcome = TKeptReadsDecoding::TOutcome::OtherVersion;
        return decoding;
    }
    // The last four bytes hold the CRC of every byte before them.
    const std::size_t body = size - kChecksumBytes;
    TKeptBytesReader checksum(bytes.constData() + body, kChecksumBytes);
    if (checksum.U32() != Crc32(bytes.constData(), body))
        return Damaged(QStringLiteral("checksum mismatch"));

    TKeptReadsDecoding decoding;
    // The entry reader starts after the header and ends before the checksum, so no section can
    // read into either.
    TKeptBytesReader in(bytes.constData() + kHeaderBytes, body - kHeaderBytes);
    TKeptReads& reads = decoding.Reads;
    if (!ReadSection(in, kMinFontReadBytes, kMaxKeptFontReads, reads.FontReads, ReadKeptFontRead)
        || !ReadSection(in, kMinTableDetailsBytes, std::size_t(TTableDetailsStore::kMaxItems), reads.TableDetails,
                        ReadKeptTableDetails)
        || !ReadSection(in, kMinEngineDetailsBytes, std::size_t(TEngineDetailsStore::kMaxItems), reads.EngineDetails,
                        ReadKeptEngineDetails))
        return Damaged(QStringLiteral("entries damaged"));
    // Bytes left after the third section mean the counts and the body disagree.
    if (in.Left() != 0)
        return Damaged(QStringLiteral("bytes after the entries"));
    decoding.Outcome = TKeptReadsDecoding::TOutcome::Read;
    return decoding;
}

} // namespace catalogue
