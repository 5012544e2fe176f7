/*
 * Recognises an Adobe font metrics text by its leading signature and reads the header keys from at
 * most kMaxAfmBytes of it. ReadAfmHeader splits the text into trimmed lines and hands each key and
 * value to a TAfmKeys, which keeps the first usable value of each text key and sums the kerning
 * counts. After a line that opens a metrics, kerning or composites section, the scan jumps to that
 * section's end key. Values are cut at zero bytes and to kMaxAfmValueLength bytes on a UTF-8
 * boundary. Type1WeightClass separately maps a weight text to a numeric weight class.
 */
#include "AdobeFontMetrics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fontfile {

namespace {

constexpr std::string_view kSignature = "StartFontMetrics";
// The UTF-8 byte order mark, which LooksLikeAfm lets stand before the signature.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// An italic angle is a slant from upright; anything beyond a right angle is no slant.
constexpr double kMaxItalicAngle = 90;

// Views the bytes as characters without copying; the view lives only as long as data.
std::string_view AsText(std::span<const std::byte> data)
{
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Zero bytes are trimmed like blanks; line ends are not, as lines are split before this is called.
std::string_view TrimmedBlanks(std::string_view text)
{
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\0'))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

// Ends at the first blank, so text with a leading blank gives an empty token; callers trim first.
std::string_view FirstToken(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    return text.substr(0, end);
}

// The value as stored: up to a zero byte, at most kMaxAfmValueLength bytes, never ending in
// the middle of a UTF-8 sequence that the cut broke.
std::string StoredValue(std::string_view value)
{
    value = value.substr(0, value.find('\0'));
    value = TrimmedBlanks(value);
    if (value.size() <= kMaxAfmValueLength)
        return std::string(value);
    std::size_t length = kMaxAfmValueLength;
    const auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80; };
    // Only a cut that lands on a continuation byte moves back: past every continuation byte, then
    // past the lead byte. For a three-byte sequence at 254 to 256, length goes 256, 255, then 254,
    // dropping the partial character.
    if (isContinuation(length)) {
        while (length > 0 && isContinuation(length - 1))
            --length;
        if (length > 0 && static_cast<unsigned char>(value[length - 1]) >= 0xC0)
            --length;
    }
    return std::string(value.substr(0, length));
}

std::optional<double> ReadAngle(std::string_view value)
{
    std::string_view token = FirstToken(value);
    // std::from_chars takes no leading plus, so it is dropped here. Trailing text such as "12deg",
    // infinity, NaN and angles beyond 90 degrees either way give nothing.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    double angle = 0;
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), angle);
    if (token.empty() || error != std::errc() || last != token.data() + token.size() || !std::isfinite(angle)
        || std::fabs(angle) > kMaxItalicAngle)
        return std::nullopt;
    return angle;
}

std::optional<std::uint64_t> ReadCount(std::string_view value)
{
    const std::string_view token = FirstToken(value);
    std::uint64_t count = 0;
    // Parsing as unsigned rejects a minus sign, and a count too large for 64 bits is an error, so
    // both give nothing.
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), count);
    if (token.empty() || error != std::errc() || last != token.data() + token.size())
        return std::nullopt;
    return count;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// A text key keeps its first value: a repeated key is a damaged file, not a correction.
void SetOnce(std::string& field, bool& seen, std::string_view value)
{
    if (seen)
        return;
    seen = true;
    field = StoredValue(value);
}

class TAfmKeys {
public:
    explicit TAfmKeys(TAfmHeader& header) : FHeader(header) {}

    void Take(std::string_view key, std::string_view value)
    {
        value = TrimmedBlanks(value);
        // Unlike the text keys, ItalicAngle is first-wins only for a readable angle: a damaged one
        // leaves it empty for a later line to fill. IsFixedPitch is true only for a first token
        // equal to "true" in any case.
        if (key == "FontName")
            SetOnce(FHeader.FontName, FSeenFontName, value);
        else if (key == "FullName")
            SetOnce(FHeader.FullName, FSeenFullName, value);
        else if (key == "FamilyName")
            SetOnce(FHeader.FamilyName, FSeenFamilyName, value);
        else if (key == "Weight")
            SetOnce(FHeader.Weight, FSeenWeight, value);
        else if (key == "EncodingScheme")
            SetOnce(FHeader.EncodingScheme, FSeenEncoding, value);
        else if (key == "Notice")
            SetOnce(FHeader.Notice, FSeenNotice, value);
        else if (key == "ItalicAngle" && !FHeader.ItalicAngle)
            FHeader.ItalicAngle = ReadAngle(value);
        else if (key == "IsFixedPitch" && !FSeenFixedPitch) {
            FSeenFixedPitch = true;
            FHeader.IsFixedPitch = EqualsIgnoringCase(FirstToken(value), "true");
        } else if (key == "StartKernPairs" || key == "StartKernPairs0")
            AddKernPairs(value);
    }

private:
    // Horizontal pairs may come as one table or as the table of writing direction 0.
    void AddKernPairs(std::string_view value)
    {
        // Counts add up, with -1 (no kerning yet) taken as 0, and stop at the largest int32 value:
        // StartKernPairs 100 then StartKernPairs0 50 gives 150. An unreadable count is ignored.
        const auto count = ReadCount(value);
        if (!count)
            return;
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        const std::uint64_t before = FHeader.KernPairs < 0 ? 0 : static_cast<std::uint64_t>(FHeader.KernPairs);
        FHeader.KernPairs = static_cast<std::int32_t>(std::min(kMax, before + std::min(*count, kMax)));
    }

    TAfmHeader& FHeader;
    bool FSeenFontName = false;
    bool FSeenFullName = false;
    bool FSeenFamilyName = false;
    bool FSeenWeight = false;
    bool FSeenEncoding = false;
    bool FSeenNotice = false;
    bool FSeenFixedPitch = false;
};

std::string_view SectionEnd(std::string_view key)
{
    if (key == "StartCharMetrics")
        return "EndCharMetrics";
    if (key == "StartKernPairs" || key == "StartKernPairs0" || key == "StartKernPairs1")
        return "EndKernPairs";
    if (key == "StartComposites")
        return "EndComposites";
    // Other keys open no section, so the empty view makes the caller read on line by line.
    return {};
}

std::string_view WithoutLeadIn(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty() && (IsBlank(text.front()) || IsLineEnd(text.front())))
        text.remove_prefix(1);
    return text;
}

} // namespace

bool LooksLikeAfm(std::span<const std::byte> data)
{
    const std::string_view text = WithoutLeadIn(AsText(data));
    if (!text.starts_with(kSignature))
        return false;
    // The signature must be a whole word, so "StartFontMetricsX" is rejected.
    return text.size() == kSignature.size() || IsBlank(text[kSignature.size()]) || IsLineEnd(text[kSignature.size()]);
}

std::optional<TAfmHeader> ReadAfmHeader(std::span<const std::byte> data)
{
    if (!LooksLikeAfm(data))
        return std::nullopt;
    std::string_view text = AsText(data.first(std::min(data.size(), kMaxAfmBytes)));
    TAfmHeader header;
    TAfmKeys keys(header);
    // Any run of carriage returns and line feeds ends a line, so CRLF, lone CR and blank lines all
    // read the same.
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        const std::string_view line = TrimmedBlanks(text.substr(0, end));
        text.remove_prefix(end);
        while (!text.empty() && IsLineEnd(text.front()))
            text.remove_prefix(1);

        const std::string_view key = FirstToken(line);
        if (key == "EndFontMetrics")
            break;
        keys.Take(key, line.substr(key.size()));
        // The metrics and kerning sections hold no header key: jump over them instead of
        // splitting their thousands of lines (a section without its end is read line by line).
        if (const std::string_view sectionEnd = SectionEnd(key); !sectionEnd.empty()) {
            // The jump leaves text at the end key, which the next pass reads as an ordinary line.
            // npos is the largest size, so std::min keeps a found start of a next kerning table.
            std::size_t at = text.find(sectionEnd);
            // A kerning section that runs into the next one without its end still counts that one.
            if (sectionEnd == "EndKernPairs")
                at = std::min(at, text.find("StartKernPairs"));
            if (at != std::string_view::npos)
                text.remove_prefix(at);
        }
    }
    return header;
}

std::uint16_t Type1WeightClass(std::string_view weight)
{
    // Compared without case, blanks, hyphens and underscores, and without a trailing style
    // word that some fonts put into the weight ("BoldItalic").
    std::string folded;
    // Blanks, hyphens and underscores are dropped and letters lowered, so "Semi-Bold Italic" folds
    // to "semibolditalic".
    for (const char c : weight) {
        if (c == ' ' || c == '-' || c == '_' || c == '\t')
            continue;
        folded += AsciiLower(c);
    }
    for (const std::string_view style : {"italic", "oblique"}) {
        // The style word is cut only when something precedes it, so "Italic" alone stays unknown;
        // "semibolditalic" becomes "semibold", class 600.
        if (folded.size() > style.size() && folded.ends_with(style))
            folded.resize(folded.size() - style.size());
    }
    struct TWeightName {
        std::string_view Name;
        std::uint16_t WeightClass;
    };
    static constexpr TWeightName kWeights[] = {
        {"thin", 100},       {"hairline", 100},  {"extralight", 200}, {"ultralight", 200}, {"light", 300},
        {"book", 400},       {"regular", 400},   {"normal", 400},     {"roman", 400},      {"plain", 400},
        {"medium", 500},     {"semibold", 600},  {"demibold", 600},   {"demi", 600},       {"bold", 700},
        {"extrabold", 800},  {"ultrabold", 800}, {"heavy", 800},      {"black", 900},      {"extrablack", 900},
        {"ultrablack", 900}, {"ultra", 900},
    };
    // Only exact matches count: "extrabold" is 800, but "boldcondensed" matches nothing and gives
    // 400.
    for (const TWeightName& known : kWeights)
        if (folded == known.Name)
            return known.WeightClass;
    return 400;
}

} // namespace fontfile
