#pragma once

// The parts of an Adobe font metrics file (.afm: text lines "Key value") that the Type 1 reader
// uses: the names and style keys of the global section, the notice and the number of kerning
// pairs. The reader is lenient: unknown keys, comments, any line ending, a missing end and
// damaged values are passed over; only a file that does not start with "StartFontMetrics" is
// no metrics file at all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fontfile {

struct TAfmHeader {
    std::string FontName;        // FontName: the PostScript name
    std::string FullName;        // FullName: the name of the face for people
    std::string FamilyName;      // FamilyName
    std::string Weight;          // Weight: "Roman", "Bold", "Light", ...
    std::optional<double> ItalicAngle;  // ItalicAngle: degrees counter-clockwise from upright
    bool IsFixedPitch = false;   // IsFixedPitch
    std::string EncodingScheme;  // EncodingScheme: "AdobeStandardEncoding", "FontSpecific", ...
    std::string Notice;          // Notice: the trademark or copyright text
    std::int32_t KernPairs = -1; // StartKernPairs (or StartKernPairs0): -1 without kerning data

    bool IsItalic() const { return ItalicAngle.has_value() && *ItalicAngle != 0; }
    // A font whose characters follow no standard encoding (a symbol or pi font).
    bool IsSymbol() const { return EncodingScheme == "FontSpecific"; }
};

// Only this much of a file is looked at; the kerning count comes after the character metrics,
// which of large fonts fill a few hundred kilobytes.
inline constexpr std::size_t kMaxAfmBytes = 4 * 1024 * 1024;
// Values are cut to this many bytes, as the names of printer font metrics files are.
inline constexpr std::size_t kMaxAfmValueLength = 256;
// Bytes of the file start that LooksLikeAfm needs.
inline constexpr std::size_t kAfmSignatureBytes = 64;

// True when data starts like a metrics file (white space and a UTF-8 byte order mark may come
// before "StartFontMetrics").
bool LooksLikeAfm(std::span<const std::byte> data);

// The keys of a metrics file; nothing when data is no metrics file. Never raises.
std::optional<TAfmHeader> ReadAfmHeader(std::span<const std::byte> data);

// The weight class of a Type 1 weight text ("Light" 300, "Bold" 700, ...; 400 when unknown).
std::uint16_t Type1WeightClass(std::string_view weight);

} // namespace fontfile
