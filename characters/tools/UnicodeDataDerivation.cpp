/*
 * Cuts later copies of UnicodeData.txt and Blocks.txt down to the code points a given Unicode
 * version had assigned, as DerivedAge.txt tells. TUnicodeAges is built first from the DerivedAge
 * text and the version. DeriveUnicodeData and DeriveBlocks each take it and write text in their
 * input's own format, one LF-ended line per kept entry.
 */
#include "UnicodeDataDerivation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace characters::tools {

namespace {

// Also drops a trailing CR, since ForEachLine splits only at LF.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

long Hex(std::string_view text)
{
    const std::string digits(Trim(text));
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 16);
    // -1 when strtol finds no number at the start of the text.
    return end == digits.c_str() ? -1 : value;
}

// Calls visit(line) for each line without its line end.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// "XXXX..YYYY" or "XXXX": first and last code point; false for anything else.
bool CodeRange(std::string_view text, long& first, long& last)
{
    const std::size_t dots = text.find("..");
    first = Hex(text.substr(0, dots));
    last = dots == std::string_view::npos ? first : Hex(text.substr(dots + 2));
    return first >= 0 && last >= first;
}

std::string HexCode(long code)
{
    char buffer[16];
    // At least four digits: 0x41 gives "0041", 0x10000 gives "10000".
    std::snprintf(buffer, sizeof buffer, "%04lX", code);
    return buffer;
}

} // namespace

TUnicodeAges::TUnicodeAges(std::string_view derivedAgeText, int major, int minor)
{
    ForEachLine(derivedAgeText, [&](std::string_view line) {
        // In "0000..001F ; 1.1 # text" the comment is cut off first, then the range and age are
        // read on either side of the semicolon.
        line = line.substr(0, line.find('#'));
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos)
            return;
        long first = 0;
        long last = 0;
        if (!CodeRange(Trim(line.substr(0, semicolon)), first, last))
            return;
        const std::string age(Trim(line.substr(semicolon + 1)));
        int ageMajor = 0;
        int ageMinor = 0;
        if (std::sscanf(age.c_str(), "%d.%d", &ageMajor, &ageMinor) != 2)
            return;
        // With version 4.1, ages 3.2 and 4.1 are kept and 5.0 is not.
        if (ageMajor < major || (ageMajor == major && ageMinor <= minor))
            FRanges.push_back({first, last});
    });
    // Sorting and merging leave ascending, disjoint ranges with gaps between them, which the
    // binary search in HighestAssigned needs; [0..1F] and [20..7E] merge into [0..7E] because 0x20
    // <= 0x1F + 1.
    std::sort(FRanges.begin(), FRanges.end(), [](const TRange& a, const TRange& b) { return a.First < b.First; });
    std::vector<TRange> merged;
    for (const TRange& range : FRanges) {
        if (!merged.empty() && range.First <= merged.back().Last + 1)
            merged.back().Last = std::max(merged.back().Last, range.Last);
        else
            merged.push_back(range);
    }
    FRanges = std::move(merged);
}

bool TUnicodeAges::Assigned(long code) const
{
    return AnyAssigned(code, code);
}

bool TUnicodeAges::AnyAssigned(long first, long last) const
{
    return HighestAssigned(first, last) >= 0;
}

long TUnicodeAges::HighestAssigned(long first, long last) const
{
    // The last range that starts at or before last.
    auto it = std::upper_bound(FRanges.begin(), FRanges.end(), last,
                               [](long code, const TRange& range) { return code < range.First; });
    if (it == FRanges.begin())
        return -1;
    --it;
    // Earlier ranges end lower, so only this one can reach into first..last: with range
    // 0x20..0x7E, query 0x70..0xFF gives 0x7E and query 0x80..0xFF gives -1.
    const long highest = std::min(it->Last, last);
    return highest >= first ? highest : -1;
}

std::string DeriveUnicodeData(std::string_view unicodeDataText, const TUnicodeAges& ages)
{
    std::string out;
    std::string_view rangeFirst;  // the First entry of a range waiting for its Last entry
    ForEachLine(unicodeDataText, [&](std::string_view line) {
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos)
            return;
        const long code = Hex(line.substr(0, semicolon));
        if (code < 0)
            return;
        // rest keeps its leading semicolon, so appending it after a new code rebuilds a whole
        // line.
        const std::string_view rest = line.substr(semicolon);
        const std::string_view name = rest.substr(1, rest.find(';', 1) - 1);
        // A First line waits for its Last line. Both are written only when the range's first code
        // is assigned, with the Last code lowered to the highest assigned one: range 3400..4DBF
        // assigned up to 4DB5 ends at 4DB5.
        if (name.ends_with(", First>")) {
            rangeFirst = line;
            return;
        }
        // A Last line with no First pending falls through and is treated as a plain entry.
        if (name.ends_with(", Last>") && !rangeFirst.empty()) {
            const long first = Hex(rangeFirst.substr(0, rangeFirst.find(';')));
            if (ages.Assigned(first)) {
                out.append(rangeFirst).append("\n");
                out.append(HexCode(ages.HighestAssigned(first, code))).append(rest).append("\n");
            }
            rangeFirst = {};
            return;
        }
        if (ages.Assigned(code))
            out.append(line).append("\n");
    });
    return out;
}

std::string DeriveBlocks(std::string_view blocksText, const TUnicodeAges& ages)
{
    std::string out = "# Blocks of Unicode 4.1.0, derived from a later Blocks.txt and DerivedAge.txt\n"
                      "# Format: Start Code..End Code; Block Name\n\n";
    ForEachLine(blocksText, [&](std::string_view line) {
        line = line.substr(0, line.find('#'));
        const std::size_t semicolon = line.find(';');
        long first = 0;
        long last = 0;
        if (semicolon == std::string_view::npos || !CodeRange(Trim(line.substr(0, semicolon)), first, last))
            return;
        // A block is kept whole when any of its codes is assigned, rewritten as "XXXX..YYYY; Name"
        // without its comment.
        if (ages.AnyAssigned(first, last))
            out.append(HexCode(first)).append("..").append(HexCode(last)).append("; ")
                .append(Trim(line.substr(semicolon + 1))).append("\n");
    });
    return out;
}

} // namespace characters::tools
