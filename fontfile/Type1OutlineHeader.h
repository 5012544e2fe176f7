#pragma once

// The clear-text part of a PostScript Type 1 outline file (.pfb segments, or .pfa/.t1 text):
// the font matrix and the font bounding box, and the names of the font information, found
// without decrypting the private part. Enough to know a face's vertical metrics and names
// without loading its outlines.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <span>

namespace fontfile {

struct TType1OutlineHeader {
    std::array<double, 6> FontMatrix{};  // [a b c d tx ty]
    std::array<double, 4> FontBBox{};    // xMin yMin xMax yMax in font units
};

// The font's names and style entries (the FontInfo dictionary and FontName).
struct TType1OutlineNames {
    std::string FontName;    // /FontName, else the name on the first line
    std::string FullName;    // /FullName
    std::string FamilyName;  // /FamilyName
    std::string Weight;      // /Weight
    std::string Notice;      // /Notice, else /Copyright
    std::optional<double> ItalicAngle;  // /ItalicAngle
    bool IsFixedPitch = false;          // /isFixedPitch

    bool IsItalic() const { return ItalicAngle.has_value() && *ItalicAngle != 0; }
};

// Names are cut to this many bytes.
inline constexpr std::size_t kMaxType1NameLength = 256;

// Looks only at the first clear-text segment (up to "eexec"), at most this many bytes.
inline constexpr std::size_t kMaxType1HeaderBytes = 64 * 1024;
// The bytes of a file that hold that much clear text, after a .pfb segment header.
inline constexpr std::size_t kMaxType1HeaderFileBytes = kMaxType1HeaderBytes + 6;

// Bytes of the file start that LooksLikeType1Outline needs.
inline constexpr std::size_t kType1SignatureBytes = 32;

// True when data starts like a Type 1 outline file (a .pfb segment marker or "%!PS-AdobeFont" /
// "%!FontType1").
bool LooksLikeType1Outline(std::span<const std::byte> data);

// The header's matrix and box; nothing when data is not a Type 1 outline file or either entry
// is missing or not a plain array of numbers. Never raises.
std::optional<TType1OutlineHeader> ReadType1OutlineHeader(std::span<const std::byte> data);

// The names of the clear text; nothing when data is not a Type 1 outline file. Entries that are
// missing or not plain strings, names, numbers or booleans stay empty. Never raises.
std::optional<TType1OutlineNames> ReadType1OutlineNames(std::span<const std::byte> data);

} // namespace fontfile
