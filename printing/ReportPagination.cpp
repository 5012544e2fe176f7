/*
 * Turns the page sizes from the header into listing capacities, page counts and the page breaks of
 * a character grid.
 */
#include "ReportPagination.h"

#include <algorithm>

namespace printing {

int FontListingFontsPerPage(int contentHeight, bool secondLine)
{
    const int entry = secondLine ? kListingEntryHeight : kListingEntryHeightOneLine;
    // The top gap is added back because the first entry needs none: 27000 units with two-line
    // entries hold (27000 + 200) / 2500 = 10 fonts.
    return std::max(1, (contentHeight + kListingTopGap) / entry);
}

int CompactListingFontsPerPage(int contentHeight)
{
    // Two columns of one-line entries: 27000 units give 27200 / 1400 = 19 rows, so 38 fonts.
    return std::max(1, (contentHeight + kListingTopGap) / kCompactEntryHeight) * 2;
}

int ListingPageCount(int fonts, int perPage)
{
    if (fonts <= 0 || perPage <= 0)
        return 0;
    // Division rounded up: 25 fonts at 10 per page give 24 / 10 + 1 = 3 pages.
    return (fonts - 1) / perPage + 1;
}

int CharacterColumns(int contentWidth)
{
    return std::max(1, contentWidth / kCharacterCellMinWidth);
}

std::vector<TPageRows> PaginateCharacterRows(std::int32_t rows, const std::function<bool(std::int32_t)>& beginsBlock,
                                             int contentHeight, const std::function<bool()>& stop)
{
    std::vector<TPageRows> pages;
    const int available = contentHeight - kCharacterTitleSpace;
    int running = 0;
    std::int32_t first = 0;
    for (std::int32_t row = 0; row < rows; ++row) {
        if (stop && stop())
            return pages;
        const int height = kCharacterRowHeight + (beginsBlock(row) ? kBlockCaptionHeight : 0);
        // A row taller than the page still goes on a page of its own, never on none.
        if (available < running + height && row > first) {
            pages.push_back({first, row - 1});
            running = 0;
            first = row;
        }
        running += height;
    }
    // The last page is always added; with no rows it is {0, -1}, the title-only page.
    pages.push_back({first, rows - 1});
    return pages;
}

} // namespace printing
