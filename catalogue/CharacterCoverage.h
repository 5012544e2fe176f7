#pragma once

// The characters a face maps to a glyph, as sorted, disjoint ranges of code points: what a
// preview needs to know whether the face can show a text.

#include <QString>

#include <cstdint>
#include <vector>

namespace catalogue {

struct TCodePointRange {
    char32_t First = 0;
    char32_t Last = 0;

    bool operator==(const TCodePointRange&) const = default;
};

class TCharacterCoverage {
public:
    TCharacterCoverage() = default;
    // Any ranges, in any order, overlapping or not.
    explicit TCharacterCoverage(std::vector<TCodePointRange> ranges);

    bool Empty() const { return FRanges.empty(); }
    const std::vector<TCodePointRange>& Ranges() const { return FRanges; }
    bool Contains(char32_t codePoint) const;
    // Every character of text that draws something is mapped: white space, controls and
    // format characters (joiners, marks of direction) need no glyph of their own.
    bool CoversText(const QString& text) const;

    bool operator==(const TCharacterCoverage&) const = default;

private:
    std::vector<TCodePointRange> FRanges;
};

// Whether the character draws a glyph of its own.
bool IsVisibleCharacter(char32_t codePoint);

} // namespace catalogue
