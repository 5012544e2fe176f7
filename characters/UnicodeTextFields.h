#pragma once

// Line and field cutting shared by the readers of "Blocks.txt" and "UnicodeData.txt".

#include <cstdint>
#include <string_view>
#include <vector>

namespace characters {

// Calls visit(line) for every line of text, without its line end (LF or CR LF).
template <class Visit>
void ForEachTextLine(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);
// The text as a hexadecimal number; 0 when it is not one (or does not fit 32 bits).
std::int32_t HexOrZero(std::string_view text);

} // namespace characters
