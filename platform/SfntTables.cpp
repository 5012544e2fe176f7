/*
 * Reads the table directory of an sfnt font file, or of one member of a collection, and serves
 * table bytes from the file on demand. OpenSfntTables checks the header and, for a collection,
 * follows the member's directory offset. It keeps only table records that lie within the file and
 * requires head and maxp. The resulting object shares the open descriptor and reads each requested
 * range with pread. An empty tag stands for the whole font.
 */
#include "platform/SfntTables.h"

#include "platform/FileDescriptor.h"
#include "platform/FontFileBytes.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// More tables than this and the directory is not a font's.
constexpr std::uint32_t kMaxTables = 1024;
// Members of a collection beyond this are not looked at.
constexpr std::uint32_t kMaxMembers = 65536;

std::uint32_t Tag(std::string_view tag)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(i < tag.size() ? tag[i] : ' ');
    return value;
}

std::uint32_t U32(const std::uint8_t* bytes)
{
    // Big-endian, as every sfnt integer is.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

std::uint16_t U16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

bool IsSfntVersion(std::uint32_t version)
{
    // 0x00010000 marks TrueType outlines, and "OTTO" marks CFF outlines.
    return version == 0x00010000u || version == Tag("OTTO") || version == Tag("true") || version == Tag("typ1");
}

// Reads exactly size bytes at offset; false on a short read or an error.
bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t size)
{
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        // An interrupted read is retried. A return of 0 at the end of the file counts as failure,
        // so a truncated file never yields partial data.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

struct TTableEntry {
    std::uint32_t Tag = 0;
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
};

class TSfntTables final : public TFontTables {
public:
    TSfntTables(std::shared_ptr<TFileDescriptor> fd, std::vector<TTableEntry> tables, bool collection,
                std::uint64_t fileSize)
        : FFd(std::move(fd)), FTables(std::move(tables)), FCollection(collection), FFileSize(fileSize)
    {
    }

    std::optional<QByteArray> FontData(std::string_view tag) const override
    {
        if (tag.empty())
            return FCollection ? std::nullopt : ReadRange(0, FFileSize);
        const TTableEntry* entry = Find(tag);
        if (!entry)
            return std::nullopt;
        return ReadRange(entry->Offset, entry->Length);
    }

    std::optional<std::uint32_t> FontDataSize(std::string_view tag) const override
    {
        if (tag.empty()) {
            // A member counts as the font file made of its tables would.
            std::uint64_t size = FCollection ? 12 : FFileSize;
            if (FCollection)
                for (const TTableEntry& entry : FTables)
                    size += 16 + ((std::uint64_t{entry.Length} + 3u) & ~std::uint64_t{3});
            // The result is clamped because the interface answers in 32 bits.
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX));
        }
        const TTableEntry* entry = Find(tag);
        return entry ? std::optional<std::uint32_t>(entry->Length) : std::nullopt;
    }

    std::optional<QByteArray> FontDataPrefix(std::string_view tag, std::uint32_t maxBytes) const override
    {
        if (tag.empty())
            return TFontTables::FontDataPrefix(tag, maxBytes);
        const TTableEntry* entry = Find(tag);
        if (!entry)
            return std::nullopt;
        // At most maxBytes are read, never the rest of the table.
        return ReadRange(entry->Offset, std::min(entry->Length, maxBytes));
    }

private:
    // The first table of the tag, as the font engine's lookup answers a repeated one.
    const TTableEntry* Find(std::string_view tag) const
    {
        const std::uint32_t wanted = Tag(tag);
        const auto found = std::find_if(FTables.begin(), FTables.end(),
                                        [&](const TTableEntry& entry) { return entry.Tag == wanted; });
        return found == FTables.end() ? nullptr : &*found;
    }

    std::optional<QByteArray> ReadRange(std::uint64_t offset, std::uint64_t length) const
    {
        // Lengths above kMaxFontFileBytes are refused before the buffer is allocated.
        if (length > static_cast<std::uint64_t>(kMaxFontFileBytes))
            return std::nullopt;
        QByteArray data(static_cast<qsizetype>(length), Qt::Uninitialized);
        if (length > 0 && !ReadAt(FFd->Get(), offset, data.data(), static_cast<std::size_t>(length)))
            return std::nullopt;
        return data;
    }

    std::shared_ptr<TFileDescriptor> FFd;
    std::vector<TTableEntry> FTables;
    bool FCollection;
    std::uint64_t FFileSize;
};

} // namespace

std::unique_ptr<TFontTables> OpenSfntTables(const QString& file, int faceIndex)
{
    // The descriptor is shared with the returned object, which keeps it open for later reads.
    auto fd = std::make_shared<TFileDescriptor>(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Only regular files are accepted, so a pipe or a device is never read.
    if (fd->Get() < 0 || ::fstat(fd->Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);

    std::array<std::uint8_t, 12> header{};
    if (!ReadAt(fd->Get(), 0, header.data(), header.size()))
        return nullptr;
    std::uint64_t directory = 0;
    const bool collection = U32(header.data()) == Tag("ttcf");
    if (collection) {
        // A collection header holds the member count at byte 8 and 4-byte member offsets from byte
        // 12.
        const std::uint32_t members = U32(header.data() + 8);
        if (faceIndex < 0 || members > kMaxMembers || static_cast<std::uint32_t>(faceIndex) >= members)
            return nullptr;
        std::array<std::uint8_t, 4> offset{};
        if (!ReadAt(fd->Get(), 12 + 4 * std::uint64_t(faceIndex), offset.data(), offset.size()))
            return nullptr;
        directory = U32(offset.data());
        if (!ReadAt(fd->Get(), directory, header.data(), header.size()))
            return nullptr;
    } else if (faceIndex > 0) {
        // A single font has only face 0.
        return nullptr;
    }
    if (!IsSfntVersion(U32(header.data())))
        return nullptr;
    // The table count sits at byte 4 of the offset table; its 16-byte records follow at byte 12:
    // tag, checksum, offset, length.
    const std::uint16_t count = U16(header.data() + 4);
    if (count == 0 || count > kMaxTables)
        return nullptr;
    std::vector<std::uint8_t> records(std::size_t{count} * 16);
    if (!ReadAt(fd->Get(), directory + 12, records.data(), records.size()))
        return nullptr;
    std::vector<TTableEntry> tables;
    tables.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t* record = records.data() + std::size_t{i} * 16;
        const TTableEntry entry{U32(record), U32(record + 8), U32(record + 12)};
        // The sum is taken in 64 bits so it cannot wrap. A record reaching past the end of the
        // file is dropped instead of failing the face, and lookups then treat it as missing.
        if (std::uint64_t{entry.Offset} + entry.Length <= fileSize)
            tables.push_back(entry);
    }
    // Without these no font engine opens the face.
    for (const char* required : {"head", "maxp"})
        if (std::none_of(tables.begin(), tables.end(), [&](const TTableEntry& entry) { return entry.Tag == Tag(required); }))
            return nullptr;
    return std::make_unique<TSfntTables>(std::move(fd), std::move(tables), collection, fileSize);
}

} // namespace platform
