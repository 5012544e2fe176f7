#pragma once

// How many fonts a listing page holds, how many pages a report has, and where the pages of a
// character set break. Lengths are canvas units (hundredths of a millimetre).

#include <cstdint>
#include <functional>
#include <vector>

namespace printing {

// Rows of one character-set page: first and last row of the face's grid, both included.
struct TPageRows {
    std::int32_t FirstRow = 0;
    std::int32_t LastRow = -1;  // below FirstRow: a page with the title only

    bool operator==(const TPageRows&) const = default;
};

inline constexpr int kListingEntryHeight = 2500;        // 25 mm
inline constexpr int kListingEntryHeightOneLine = 1400; // 14 mm, without the second line
inline constexpr int kCompactEntryHeight = 1400;
inline constexpr int kListingTopGap = 200;              // 2 mm

inline constexpr int kCharacterCellMinWidth = 1050;     // 10.5 mm
inline constexpr int kCharacterRowHeight = 1300;        // 13 mm
inline constexpr int kBlockCaptionHeight = 440;         // 4.4 mm
inline constexpr int kCharacterTitleSpace = 1500;       // 15 mm

// (content height + 2 mm) div entry height, at least one.
int FontListingFontsPerPage(int contentHeight, bool secondLine);
// Two columns of the one-line entry.
int CompactListingFontsPerPage(int contentHeight);
// (fonts - 1) div per page + 1; 0 pages without fonts.
int ListingPageCount(int fonts, int perPage);
// Columns of the character grid on a page, at least one.
int CharacterColumns(int contentWidth);

// The pages of one face's grid rows: a row is 13 mm high, 4.4 mm more when it begins a block;
// a page holds what fits in the content height less the title's 15 mm. A face without rows
// still has one page. stop is asked between rows; pages found before it said so are kept.
std::vector<TPageRows> PaginateCharacterRows(std::int32_t rows, const std::function<bool(std::int32_t)>& beginsBlock,
                                             int contentHeight, const std::function<bool()>& stop = {});

} // namespace printing
