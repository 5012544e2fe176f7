/*
 * Reads Type 1 faces into one item from a text metrics file (AFM), a binary printer metrics file
 * (PFM) or an outline file, and checks whether a metrics file and an outline file make a pair. A
 * metrics file is told apart by its first bytes: one that starts like AFM text is read as such,
 * any other as PFM. Every load marks the item as a PostScript Type 1 face with device type bits
 * before it reads any name, so a file whose names cannot be found still yields a typed item.
 */
#include "Type1FontLight.h"

#include "AdobeFontMetrics.h"
#include "BufferedFontStream.h"
#include "ByteText.h"
#include "FileNames.h"
#include "PrinterFontMetrics.h"
#include "Type1OutlineHeader.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string_view>
#include <vector>

namespace fontfile {

namespace {

// The first bytes of a file, at most limit of them.
std::vector<std::byte> ReadFileStart(TFontStream& stream, std::size_t limit)
{
    // The vector is sized to the smaller of file size and limit. The seek makes the result
    // independent of earlier reads, and the loop covers reads that return fewer bytes than asked;
    // a zero read ends it, and the vector shrinks to what was read.
    std::vector<std::byte> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(stream.Size(), limit)));
    stream.Seek(0);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t read = stream.Read(bytes.data() + got, bytes.size() - got);
        if (read == 0)
            break;
        got += read;
    }
    bytes.resize(got);
    return bytes;
}

// The clear text of an outline file: most end within a few kilobytes, so the rest of the
// limit is read only for one that does not.
std::vector<std::byte> ReadOutlineStart(TFontStream& stream)
{
    constexpr std::size_t kFirstRead = 16 * 1024;
    std::vector<std::byte> bytes = ReadFileStart(stream, kFirstRead);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Only a file that filled the first 16 KiB without showing "eexec" is read again from its
    // start, up to kMaxType1HeaderFileBytes.
    if (bytes.size() == kFirstRead && text.find("eexec") == std::string_view::npos)
        bytes = ReadFileStart(stream, kMaxType1HeaderFileBytes);
    return bytes;
}

bool StartsLikeAfm(TFontStream& stream)
{
    return LooksLikeAfm(ReadFileStart(stream, kAfmSignatureBytes));
}

// A family name the metrics file leaves out: the PostScript name up to its style part
// ("Family-Style"), else the full name.
std::string FamilyNameOf(const std::string& familyName, const std::string& postScriptName, const std::string& fullName)
{
    if (!familyName.empty())
        return familyName;
    // Example: "Helvetica-BoldOblique" gives "Helvetica"; a name without '-' is kept whole, since
    // find answers npos.
    if (!postScriptName.empty())
        return postScriptName.substr(0, postScriptName.find('-'));
    return fullName;
}

} // namespace

bool TType1FontLight::IsValidPair(const std::string& metricsFile, const std::string& outlineFile)
{
    try {
        TFileFontStream stream(metricsFile);
        // An AFM metrics file needs nothing more than an existing outline file.
        if (StartsLikeAfm(stream))
            return IsExistingFile(outlineFile);
        // A file too short to hold the PFM header and its extension is no pair.
        if (stream.Size() < kPfmHeaderSize + kPfmExtensionSize)
            return false;
        const TPfmHeader header = ReadPfmHeader(stream);
        // Only a file that says it is metrics gets past a foreign extension.
        if (!HasExtension(metricsFile, ".PFM")
            && ((header.Version & 0x100) == 0 || header.Size != stream.Size()))
            return false;
        // Under any extension, only a PFM of the PostScript type pairs.
        if (header.Type != kPfmPostScriptType)
            return false;
        return IsExistingFile(outlineFile);
    } catch (const std::exception&) {
        // Any error opening or reading the metrics file answers no pair.
        return false;
    }
}

bool TType1FontLight::IsValidOutline(const std::string& outlineFile)
{
    try {
        TFileFontStream stream(outlineFile);
        return LooksLikeType1Outline(ReadFileStart(stream, kType1SignatureBytes));
    } catch (const std::exception&) {
        return false;
    }
}

void TType1FontLight::SetNames(const std::u16string& familyName, const std::u16string& postScriptName)
{
    std::u16string registryName = postScriptName;
    // Example: "Times-Bold" becomes the registry name "Times Bold"; the family name is stored
    // untrimmed, the other two trimmed.
    std::replace(registryName.begin(), registryName.end(), u'-', u' ');
    FItem.SetFamilyName(familyName);
    FItem.SetRegistryName(registryName);
    FItem.SetFaceFullName(postScriptName);
}

void TType1FontLight::LoadFromFile(const std::string& metricsFile)
{
    TFileFontStream file(metricsFile);
    // Any metrics file that does not start like AFM text is read as PFM.
    if (!StartsLikeAfm(file)) {
        LoadFromPfm(metricsFile);
        return;
    }
    const std::optional<TAfmHeader> header = ReadAfmHeader(ReadFileStart(file, kMaxAfmBytes));
    FItem.SetGdiTypeBits(GdiTypeBits::Device);
    FItem.SetFontKind(FontKind::PostScriptType1);
    if (!header)
        return;  // the file changed since its first bytes were read
    // A metrics file without a PostScript name still names the face by its full name.
    const std::string& postScriptName = header->FontName.empty() ? header->FullName : header->FontName;
    SetNames(TextFileTextToWide(FamilyNameOf(header->FamilyName, header->FontName, header->FullName)),
             TextFileTextToWide(postScriptName));
    FItem.SetFullName(TextFileTextToWide(header->FullName));
    FItem.SetWeightClass(Type1WeightClass(header->Weight));
    FItem.SetItalic(header->IsItalic());
    FItem.SetIsSymbol(header->IsSymbol());
    FItem.ApplyDerivedStyle();
}

void TType1FontLight::LoadFromPfm(const std::string& metricsFile)
{
    TFileFontStream file(metricsFile);
    TBufferedFontStream stream(file, TBufferedFontStream::kLightReadWindowSize);
    const TPfmHeader header = ReadPfmHeader(stream);

    FItem.SetGdiTypeBits(GdiTypeBits::Device);
    FItem.SetFontKind(FontKind::PostScriptType1);
    // Names are read only when the face offset lies past the header; otherwise the item gets
    // weight and style but no names. Each name is a zero-terminated ANSI string of at most
    // kPfmMaxNameLength bytes.
    if (header.FaceOffset > kPfmHeaderSize) {
        stream.Seek(header.FaceOffset);
        const std::u16string faceName = AnsiToWide(ReadZeroTerminated(stream, kPfmMaxNameLength));
        stream.Seek(header.DriverInfoOffset);
        const std::u16string postScriptName = AnsiToWide(ReadZeroTerminated(stream, kPfmMaxNameLength));
        SetNames(faceName, postScriptName);
    }
    FItem.SetWeightClass(header.Weight);
    FItem.SetItalic(header.Italic != 0);
    FItem.ApplyDerivedStyle();
}

void TType1FontLight::LoadFromOutline(const std::string& outlineFile)
{
    TFileFontStream file(outlineFile);
    const std::optional<TType1OutlineNames> names = ReadType1OutlineNames(ReadOutlineStart(file));
    FItem.SetGdiTypeBits(GdiTypeBits::Device);
    FItem.SetFontKind(FontKind::PostScriptType1);
    if (names) {
        const std::string& postScriptName = names->FontName.empty() ? names->FullName : names->FontName;
        SetNames(TextFileTextToWide(FamilyNameOf(names->FamilyName, names->FontName, names->FullName)),
                 TextFileTextToWide(postScriptName));
        FItem.SetFullName(TextFileTextToWide(names->FullName));
        FItem.SetWeightClass(Type1WeightClass(names->Weight));
        FItem.SetItalic(names->IsItalic());
    } else {
        // Without names the weight comes from an empty weight text, so a style is still derived.
        FItem.SetWeightClass(Type1WeightClass({}));
    }
    FItem.ApplyDerivedStyle();
}

void TType1FontLight::ReadExtendedInfo(const std::string& fontFile, TExtendedFontInfoRecord& record)
{
    TFileFontStream stream(fontFile);
    // The order matches the loads: AFM by its first bytes, then outline text, and PFM last when
    // neither yields a header.
    if (StartsLikeAfm(stream)) {
        if (const auto header = ReadAfmHeader(ReadFileStart(stream, kMaxAfmBytes))) {
            // A metrics file lists every pair the font has: none listed is none.
            record.KerningPairs = std::max(header->KernPairs, 0);
            record.CopyrightNotice = TextFileTextToWide(header->Notice);
        }
        return;
    }
    if (const auto names = ReadType1OutlineNames(ReadOutlineStart(stream))) {
        record.CopyrightNotice = TextFileTextToWide(names->Notice);
        return;
    }
    const TPfmHeader header = ReadPfmHeader(stream);
    // A face offset that does not lie past the header yields neither kerning pairs nor a notice.
    if (header.FaceOffset <= kPfmHeaderSize)
        return;
    record.KerningPairs = ReadPfmKernPairs(stream, header.ExtMetricsOffset);
    record.CopyrightNotice = AnsiToWide(header.Copyright);
}

} // namespace fontfile
