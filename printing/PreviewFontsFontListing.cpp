/*
 * Lays out the font listing. Prepare works out how many entries fit a page from the content height
 * and from whether Line2 is set, and both PageCount and DrawContent use that number, so Prepare
 * must run before either.
 */
#include "PreviewFontsFontListing.h"

#include "ListingEntry.h"
#include "ReportPagination.h"

#include <algorithm>

namespace printing {

bool TPreviewFontsFontListing::SecondLine() const
{
    return !Settings().Line2.isEmpty();
}

void TPreviewFontsFontListing::Prepare()
{
    FFontsPerPage = FontListingFontsPerPage(ContentRect().height(), SecondLine());
    SetPageCountFinal(true);
}

int TPreviewFontsFontListing::PageCount() const
{
    return ListingPageCount(static_cast<int>(Faces().size()), FFontsPerPage);
}

void TPreviewFontsFontListing::DrawContent(QPainter& painter, int n, TDrawTarget)
{
    const int entry = SecondLine() ? kListingEntryHeight : kListingEntryHeightOneLine;
    // Page n draws faces from (n - 1) times the per-page count up to the face count, so the last
    // page may hold fewer.
    const int first = (n - 1) * FFontsPerPage;
    const int last = std::min(first + FFontsPerPage, static_cast<int>(Faces().size()));
    const QRect& content = ContentRect();
    int top = content.top() + kListingTopGap;
    for (int i = first; i < last; ++i, top += entry)
        DrawListingEntry(painter, Fonts(), Faces()[static_cast<std::size_t>(i)],
                         QRect(content.left(), top, content.width(), entry), SecondLine());
}

} // namespace printing
