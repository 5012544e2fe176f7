/*
 * Cuts text into lines and fields and reads hexadecimal numbers. Results are views into the
 * caller's text, which must outlive them.
 */
#include "UnicodeTextFields.h"

namespace characters {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// "a;;b" gives "a", "", "b"; an empty line gives one empty field, and a trailing separator gives a
// trailing empty field.
std::vector<std::string_view> SplitFields(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimLeft(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::int32_t HexOrZero(std::string_view text)
{
    text = Trim(text);
    // Eight hex digits fill 32 bits, so longer text is refused rather than losing digits in the
    // shift.
    if (text.empty() || text.size() > 8)
        return 0;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return 0;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    // Values above 0x7FFFFFFF would turn negative as int32, so they also read as 0; "10FFFF" gives
    // 0x10FFFF.
    return value > 0x7FFFFFFFu ? 0 : static_cast<std::int32_t>(value);
}

} // namespace characters
