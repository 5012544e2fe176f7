#pragma once

// A compressed resource group: several named files packed into one block of bytes that
// travels inside the program. TbcxResourceGroup is the decompressed group (an entry table and
// the files' bytes); TbcxResourceGroupInline is its stored form (a signature, the size and the
// zlib-compressed group). Standard C++ and zlib only, so that the build's packing tool links
// the same code that reads the group at run time.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class EResourceNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file to pack: its name (looked up at run time), the path it was packed from (kept, not
// used at run time) and its bytes.
struct TbcxResourceEntry {
    std::string Name;
    std::string Source;
    std::vector<std::uint8_t> Data;
};

class TbcxResourceGroup {
public:
    // The decompressed group, laid out as Build writes it.
    void Assign(std::vector<std::uint8_t> group) { FStream = std::move(group); }
    const std::vector<std::uint8_t>& Stream() const { return FStream; }
    bool Empty() const { return FStream.empty(); }
    // Releases the group's memory; every later lookup fails.
    void Clear();

    // Empties out and copies the named file into it; the first entry whose name equals name
    // without regard to ASCII case wins. Raises EResourceNotFound when no entry matches (also
    // when the group is empty or its table is damaged).
    void GetResource(std::string_view name, std::vector<std::uint8_t>& out) const;

    // The decompressed group of the entries: count, entry table, then the files' bytes.
    static std::vector<std::uint8_t> Build(const std::vector<TbcxResourceEntry>& entries);

private:
    std::vector<std::uint8_t> FStream;
};

class TbcxResourceGroupInline {
public:
    static constexpr std::size_t kSignatureLength = 63;
    static constexpr std::string_view kMaker = "Brindlecote";
    // What the group holds after corrupt stored data: every lookup then fails.
    static constexpr std::string_view kCorruptText = "Corrupt resource data.";

    // Reads the stored form. Corrupt data is not reported here; it shows as missing
    // resources later.
    void LoadData(std::span<const std::uint8_t> stored);
    // The stored form of the group: signature, size, body at zlib's fastest level.
    std::vector<std::uint8_t> StoreData() const;

    TbcxResourceGroup& Group() { return FGroup; }
    const TbcxResourceGroup& Group() const { return FGroup; }

    // The 63 characters of the signature (without its length byte).
    static std::string Signature();

private:
    void SetCorrupt();

    TbcxResourceGroup FGroup;
};

} // namespace support
