#pragma once

// The character database of Unicode 4.1.0 out of a newer Unicode Character Database: the
// entries of "UnicodeData.txt" and the blocks of "Blocks.txt" that "DerivedAge.txt" dates 4.1
// or earlier. A range (First/Last entries) ends at its highest code point of such an age.

#include <string>
#include <string_view>
#include <vector>

namespace characters::tools {

class TUnicodeAges {
public:
    // The text of "DerivedAge.txt"; keeps the code points of age major.minor or lower.
    TUnicodeAges(std::string_view derivedAgeText, int major, int minor);

    bool Assigned(long code) const;
    // Whether any code point of [first, last] is kept.
    bool AnyAssigned(long first, long last) const;
    // The highest kept code point of [first, last], or -1.
    long HighestAssigned(long first, long last) const;

private:
    struct TRange {
        long First;
        long Last;
    };
    std::vector<TRange> FRanges;  // sorted, merged
};

std::string DeriveUnicodeData(std::string_view unicodeDataText, const TUnicodeAges& ages);
std::string DeriveBlocks(std::string_view blocksText, const TUnicodeAges& ages);

} // namespace characters::tools
