/*
 * Splits '/'-separated file names into folder, name and extension, folds case byte by byte,
 * decodes UTF-8 names into UTF-16, and looks up a file by stem and extension. The lookup first
 * tries each extension spelled in upper and then lower case. Only when none of those exists does
 * it list the folder to match an extension in any case. Existence checks report errors as false
 * rather than throwing.
 */
#include "FileNames.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fontfile {

namespace {

std::size_t NameStart(std::string_view fileName)
{
    const auto slash = fileName.find_last_of('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string LowerCased(std::string_view text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values, which it does not accept.
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string FileExtension(std::string_view fileName)
{
    const auto start = NameStart(fileName);
    const auto dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "fonts.old/arial" has no extension, while
    // "a/font.pfb" gives ".pfb" with its dot.
    if (dot == std::string_view::npos || dot < start)
        return {};
    return std::string(fileName.substr(dot));
}

std::string UpperCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool HasExtension(std::string_view fileName, std::string_view upperExtension)
{
    return UpperCased(FileExtension(fileName)) == upperExtension;
}

std::string ChangeFileExtension(std::string_view fileName, std::string_view newExtension)
{
    const auto extension = FileExtension(fileName);
    // With no extension the new one is appended: "font" with ".afm" gives "font.afm".
    std::string out(fileName.substr(0, fileName.size() - extension.size()));
    out += newExtension;
    return out;
}

std::string FolderOf(std::string_view fileName)
{
    const auto start = NameStart(fileName);
    // "font.pfb" has no folder, "/font.pfb" has "/", and "a/b/font.pfb" has "a/b" without the
    // trailing slash.
    if (start == 0)
        return {};
    if (start == 1)
        return "/";
    return std::string(fileName.substr(0, start - 1));
}

std::string NameOf(std::string_view fileName)
{
    return std::string(fileName.substr(NameStart(fileName)));
}

std::u16string FileNameToWide(std::string_view fileName)
{
    std::u16string out;
    out.reserve(fileName.size());
    std::size_t i = 0;
    while (i < fileName.size()) {
        const auto lead = static_cast<unsigned char>(fileName[i]);
        // The lead byte gives the sequence length; a continuation byte or a byte of 0xF8 and above
        // gives 0 and so counts as invalid.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + length <= fileName.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(fileName[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Overlong forms, values past U+10FFFF and surrogates are rejected. Each bad byte yields
        // its own U+FFFD, so a cut-off three-byte sequence at the end of two bytes gives two.
        if (valid && (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Code points above the basic plane become surrogate pairs: U+1F600 gives 0xD83D then
        // 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else
            out.push_back(static_cast<char16_t>(code));
        i += length;
    }
    return out;
}

bool IsExistingFile(const std::string& fileName)
{
    if (fileName.empty())
        return false;
    std::error_code error;
    // The error_code overload does not throw; directories count as no file.
    return std::filesystem::is_regular_file(fileName, error);
}

std::string FindFileWithExtension(const std::string& folder, const std::string& stem,
                                  std::string_view extension)
{
    return FindFileWithExtensions(folder, stem, {extension});
}

std::string FindFileWithExtensions(const std::string& folder, const std::string& stem,
                                   std::initializer_list<std::string_view> extensions)
{
    // Avoids a doubled slash for the root and leaves names relative when the folder is empty.
    const std::string prefix = folder.empty() ? std::string() : (folder == "/" ? folder : folder + "/");
    for (const std::string_view extension : extensions) {
        for (const auto& spelling : {UpperCased(extension), LowerCased(extension)}) {
            const auto candidate = prefix + stem + spelling;
            if (IsExistingFile(candidate))
                return candidate;
        }
    }
    // Linux names are case-sensitive; a mixed-case ".Pfb" is only found by listing the folder.
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    if (error)
        return {};
    // Rank is the extension's place in the list, so an earlier extension wins over a later one
    // whatever the listing order. The stem itself must match case exactly.
    std::size_t bestRank = extensions.size();
    std::string best;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0)
            continue;
        const std::string found = UpperCased(std::string_view(name).substr(stem.size()));
        std::size_t rank = 0;
        for (const std::string_view extension : extensions) {
            if (rank < bestRank && found == UpperCased(extension) && IsExistingFile(prefix + name)) {
                bestRank = rank;
                best = prefix + name;
            }
            ++rank;
        }
    }
    return best;
}

} // namespace fontfile
