/*
 * Lays out the compact listing. Prepare sets the entries per page from the content height, and
 * each page fills its left column with the first half of those entries and its right column with
 * the rest, one line per face.
 */
#include "PreviewFontsFontListingCompact.h"

#include "ListingEntry.h"
#include "ReportPagination.h"

#include <algorithm>

namespace printing {

namespace {

constexpr int kColumnInset = 300;  // each column is half the width less 3 mm

} // namespace

void TPreviewFontsFontListingCompact::Prepare()
{
    FFontsPerPage = CompactListingFontsPerPage(ContentRect().height());
    SetPageCountFinal(true);
}

int TPreviewFontsFontListingCompact::PageCount() const
{
    return ListingPageCount(static_cast<int>(Faces().size()), FFontsPerPage);
}

void TPreviewFontsFontListingCompact::DrawContent(QPainter& painter, int n, TDrawTarget)
{
    const QRect& content = ContentRect();
    const int columnWidth = content.width() / 2 - kColumnInset;
    // With 40 per page, entry k = 25 goes to the right column at row 25 - 20 = 5, and an odd count
    // gives the right column one more. The right column ends flush with the content's right edge,
    // and kColumnInset on each column leaves a gap between them.
    const int perColumn = FFontsPerPage / 2;
    const int first = (n - 1) * FFontsPerPage;
    const int count = std::min(FFontsPerPage, static_cast<int>(Faces().size()) - first);
    for (int k = 0; k < count; ++k) {
        const bool rightColumn = k >= perColumn;
        const int left = rightColumn ? content.right() + 1 - columnWidth : content.left();
        const int top = content.top() + kListingTopGap + (rightColumn ? k - perColumn : k) * kCompactEntryHeight;
        DrawListingEntry(painter, Fonts(), Faces()[static_cast<std::size_t>(first + k)],
                         QRect(left, top, columnWidth, kCompactEntryHeight), false);
    }
}

} // namespace printing
