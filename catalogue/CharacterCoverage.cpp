/*
 * Stores the characters a face maps as sorted, merged code point ranges. The constructor
 * normalises any input once, Contains does a binary search over the result, and CoversText asks
 * Contains only about characters that draw a glyph.
 */
#include "CharacterCoverage.h"

#include <QChar>
#include <QList>
#include <QStringView>

#include <algorithm>

namespace catalogue {

TCharacterCoverage::TCharacterCoverage(std::vector<TCodePointRange> ranges)
{
    const auto byFirst = [](const TCodePointRange& a, const TCodePointRange& b) { return a.First < b.First; };
    // The ranges of a real font's table come in order.
    if (!std::is_sorted(ranges.begin(), ranges.end(), byFirst))
        std::sort(ranges.begin(), ranges.end(), byFirst);
    for (const TCodePointRange& range : ranges) {
        // Reversed ranges are dropped.
        if (range.Last < range.First)
            continue;
        // Touching ranges merge as well as overlapping ones: {0x41,0x5A} then {0x5B,0x60} become
        // {0x41,0x60}.
        if (!FRanges.empty() && range.First <= FRanges.back().Last + 1)
            FRanges.back().Last = std::max(FRanges.back().Last, range.Last);
        else
            FRanges.push_back(range);
    }
}

bool TCharacterCoverage::Contains(char32_t codePoint) const
{
    // Finds the first range starting above codePoint; only the range before it can hold it. With
    // {0x20,0x7E},{0xA0,0xFF}, 0x80 lands before the second range, and 0x80 > 0x7E gives false.
    const auto after = std::upper_bound(FRanges.begin(), FRanges.end(), codePoint,
                                        [](char32_t value, const TCodePointRange& range) { return value < range.First; });
    return after != FRanges.begin() && codePoint <= std::prev(after)->Last;
}

bool TCharacterCoverage::CoversText(const QString& text) const
{
    // toUcs4 joins surrogate pairs, so characters outside the basic plane are checked as one code
    // point.
    for (const uint codePoint : QStringView(text).toUcs4())
        if (IsVisibleCharacter(codePoint) && !Contains(codePoint))
            return false;
    return true;
}

bool IsVisibleCharacter(char32_t codePoint)
{
    if (QChar::isSpace(codePoint))
        return false;
    switch (QChar::category(codePoint)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

} // namespace catalogue
