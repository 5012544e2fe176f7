#include "Type1OutlineHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace fontfile {

namespace {

constexpr std::uint8_t kSegmentMarker = 0x80;
constexpr std::uint8_t kAsciiSegment = 1;
constexpr std::size_t kSegmentHeaderSize = 6;
// Font units and matrix entries of real fonts are far below this; larger ones are not read.
constexpr double kMaxHeaderNumber = 1e6;

std::string_view AsText(std::span<const std::byte> data)
{
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

// Characters that end a PostScript name.
bool IsDelimiter(char c)
{
    return IsSpace(c) || c == '[' || c == ']' || c == '{' || c == '}' || c == '(' || c == ')' || c == '<'
           || c == '>' || c == '/' || c == '%';
}

// The clear text: the first segment of a .pfb file, or the text of a .pfa/.t1 file, cut at
// "eexec" and at the size limit.
std::string_view ClearText(std::span<const std::byte> data)
{
    std::string_view text;
    if (data.size() >= kSegmentHeaderSize && static_cast<std::uint8_t>(data[0]) == kSegmentMarker) {
        if (static_cast<std::uint8_t>(data[1]) != kAsciiSegment)
            return {};
        std::uint32_t length = 0;
        for (int i = 5; i >= 2; --i)
            length = (length << 8) | static_cast<std::uint8_t>(data[static_cast<std::size_t>(i)]);
        // A segment claiming more than the file holds is read as far as the file goes.
        const std::size_t available = data.size() - kSegmentHeaderSize;
        text = AsText(data.subspan(kSegmentHeaderSize, std::min<std::size_t>(length, available)));
    } else {
        text = AsText(data);
    }
    text = text.substr(0, kMaxType1HeaderBytes);
    const std::size_t eexec = text.find("eexec");
    return eexec == std::string_view::npos ? text : text.substr(0, eexec);
}

// The position just after the first "/key" that is a whole name outside comments.
std::optional<std::size_t> FindKey(std::string_view text, std::string_view key)
{
    bool inComment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inComment) {
            inComment = c != '\n' && c != '\r';
            continue;
        }
        if (c == '%') {
            inComment = true;
            continue;
        }
        if (c != '/' || text.compare(i + 1, key.size(), key) != 0)
            continue;
        const std::size_t end = i + 1 + key.size();
        if (end >= text.size() || IsDelimiter(text[end]))
            return end;
    }
    return std::nullopt;
}

void SkipSpace(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
}

// A PostScript number (integer or real, with an optional exponent); radix numbers and
// anything else fail.
std::optional<double> ReadNumber(std::string_view text, std::size_t& at)
{
    std::size_t end = at;
    while (end < text.size() && !IsDelimiter(text[end]))
        ++end;
    std::string_view token = text.substr(at, end - at);
    if (token.empty())
        return std::nullopt;
    if (token.front() == '+')
        token.remove_prefix(1);
    double value = 0;
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || last != token.data() + token.size() || !std::isfinite(value)
        || std::fabs(value) > kMaxHeaderNumber)
        return std::nullopt;
    at = end;
    return value;
}

template <std::size_t N>
std::optional<std::array<double, N>> ReadArray(std::string_view text, std::string_view key)
{
    const auto found = FindKey(text, key);
    if (!found)
        return std::nullopt;
    std::size_t at = *found;
    SkipSpace(text, at);
    if (at >= text.size() || (text[at] != '[' && text[at] != '{'))
        return std::nullopt;
    const char close = text[at] == '[' ? ']' : '}';
    ++at;
    std::array<double, N> values{};
    for (double& value : values) {
        SkipSpace(text, at);
        const auto number = ReadNumber(text, at);
        if (!number)
            return std::nullopt;
        value = *number;
    }
    SkipSpace(text, at);
    if (at >= text.size() || text[at] != close)
        return std::nullopt;
    return values;
}

// A PostScript string "(...)" with its escapes and balanced parentheses, cut at the name
// limit; nothing when the text at at is no string.
std::optional<std::string> ReadString(std::string_view text, std::size_t at)
{
    if (at >= text.size() || text[at] != '(')
        return std::nullopt;
    std::string out;
    const auto append = [&](char c) {
        if (out.size() < kMaxType1NameLength)
            out += c;
    };
    int depth = 1;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            if (++i >= text.size())
                break;
            const char escaped = text[i];
            if (escaped >= '0' && escaped <= '7') {
                int value = 0;
                std::size_t digits = 0;
                for (; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
                    value = value * 8 + (text[i] - '0');
                --i;
                append(static_cast<char>(value & 0xFF));
            } else if (escaped == '\r' || escaped == '\n') {
                // A line continuation: the break is no part of the string.
                if (escaped == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                switch (escaped) {
                case 'n': append('\n'); break;
                case 'r': append('\r'); break;
                case 't': append('\t'); break;
                case 'b': append('\b'); break;
                case 'f': append('\f'); break;
                default: append(escaped); break;
                }
            }
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return out;
        append(c);
    }
    // An unclosed string runs to the end of the clear text: what it holds is still its text.
    return out;
}

// A literal name "/Name" (without its slash).
std::optional<std::string> ReadName(std::string_view text, std::size_t at)
{
    if (at >= text.size() || text[at] != '/')
        return std::nullopt;
    std::size_t end = at + 1;
    while (end < text.size() && !IsDelimiter(text[end]))
        ++end;
    return std::string(text.substr(at + 1, std::min(end - at - 1, kMaxType1NameLength)));
}

// The value after "/key": its position, white space skipped.
std::optional<std::size_t> ValueOf(std::string_view text, std::string_view key)
{
    const auto found = FindKey(text, key);
    if (!found)
        return std::nullopt;
    std::size_t at = *found;
    SkipSpace(text, at);
    return at;
}

std::string StringEntry(std::string_view text, std::string_view key)
{
    const auto at = ValueOf(text, key);
    return at ? ReadString(text, *at).value_or(std::string()) : std::string();
}

// The font's name on the first line: "%!PS-AdobeFont-1.0: Name version".
std::string NameOnFirstLine(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (colon == std::string_view::npos || colon > lineEnd)
        return {};
    std::size_t at = colon + 1;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    std::size_t end = at;
    while (end < text.size() && !IsDelimiter(text[end]))
        ++end;
    return std::string(text.substr(at, std::min(end - at, kMaxType1NameLength)));
}

} // namespace

bool LooksLikeType1Outline(std::span<const std::byte> data)
{
    if (data.size() >= kSegmentHeaderSize && static_cast<std::uint8_t>(data[0]) == kSegmentMarker
        && static_cast<std::uint8_t>(data[1]) == kAsciiSegment)
        data = data.subspan(kSegmentHeaderSize);
    const std::string_view text = AsText(data);
    return text.starts_with("%!PS-AdobeFont") || text.starts_with("%!FontType1");
}

std::optional<TType1OutlineHeader> ReadType1OutlineHeader(std::span<const std::byte> data)
{
    if (!LooksLikeType1Outline(data))
        return std::nullopt;
    const std::string_view text = ClearText(data);
    const auto matrix = ReadArray<6>(text, "FontMatrix");
    const auto box = ReadArray<4>(text, "FontBBox");
    if (!matrix || !box)
        return std::nullopt;
    return TType1OutlineHeader{*matrix, *box};
}

std::optional<TType1OutlineNames> ReadType1OutlineNames(std::span<const std::byte> data)
{
    if (!LooksLikeType1Outline(data))
        return std::nullopt;
    const std::string_view text = ClearText(data);
    TType1OutlineNames names;
    if (const auto at = ValueOf(text, "FontName"))
        names.FontName = ReadName(text, *at).value_or(std::string());
    if (names.FontName.empty())
        names.FontName = NameOnFirstLine(text);
    names.FullName = StringEntry(text, "FullName");
    names.FamilyName = StringEntry(text, "FamilyName");
    names.Weight = StringEntry(text, "Weight");
    names.Notice = StringEntry(text, "Notice");
    if (names.Notice.empty())
        names.Notice = StringEntry(text, "Copyright");
    if (auto at = ValueOf(text, "ItalicAngle")) {
        const auto angle = ReadNumber(text, *at);
        // Beyond a right angle it is no slant.
        if (angle && std::fabs(*angle) <= 90)
            names.ItalicAngle = angle;
    }
    if (const auto at = ValueOf(text, "isFixedPitch"))
        names.IsFixedPitch = text.compare(*at, 4, "true") == 0 && (*at + 4 == text.size() || IsDelimiter(text[*at + 4]));
    return names;
}

} // namespace fontfile
