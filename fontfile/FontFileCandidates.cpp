#include "FontFileCandidates.h"

#include "FileNames.h"
#include "FontStream.h"

#include <array>
#include <exception>
#include <memory>

namespace fontfile {

namespace {

constexpr std::array<std::string_view, 11> kFontExtensions = {
    ".TTF", ".OTF", ".TTC", ".OTC", ".FON", ".FNT", ".PFM", ".PFB", ".PFA", ".AFM", ".T1",
};

// Leading bytes of the formats the readers know. The two-byte versions of a metrics or bitmap
// file are weak signatures; the readers make the real check.
constexpr std::array<std::string_view, 14> kSignatures = {
    std::string_view("\x00\x01\x00\x00", 4),  // TrueType outlines
    "OTTO",                                   // OpenType with PostScript outlines
    "true",                                   // TrueType (Apple)
    "typ1",                                   // Type 1 in an SFNT wrapper
    "ttcf",                                   // collection
    "MZ",                                     // font resource file
    std::string_view("\x00\x01", 2),          // printer font metrics, version 1.0
    std::string_view("\x00\x02", 2),          // bitmap font, version 2
    std::string_view("\x00\x03", 2),          // bitmap font, version 3
    "\x80\x01",                               // Type 1 outline, binary segments
    "%!PS-AdobeFont",                         // Type 1 outline, clear text
    "%!FontType1",
    "StartFontMetrics",                       // font metrics in text
    "StartCompFontMetrics",
};

constexpr std::size_t kSignatureBytes = 20;

} // namespace

bool HasFontFileExtension(std::string_view fileName)
{
    const std::string extension = UpperCased(FileExtension(fileName));
    for (std::string_view known : kFontExtensions)
        if (extension == known)
            return true;
    return false;
}

bool StartsLikeFontFile(const std::string& fileName)
{
    const std::unique_ptr<TFileFontStream> file = TFileFontStream::OpenRegularFile(fileName);
    if (!file)
        return false;
    char bytes[kSignatureBytes] = {};
    std::size_t got = 0;
    try {
        got = file->Read(bytes, sizeof bytes);
    } catch (const std::exception&) {
        return false;
    }
    const std::string_view start(bytes, got);
    for (std::string_view signature : kSignatures)
        if (start.substr(0, signature.size()) == signature)
            return true;
    return false;
}

bool IsFontFileCandidate(const std::string& fileName)
{
    if (HasFontFileExtension(fileName))
        return true;
    return FileExtension(fileName).empty() && StartsLikeFontFile(fileName);
}

} // namespace fontfile
