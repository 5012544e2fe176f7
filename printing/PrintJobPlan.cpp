/*
 * Turns a print range into the ordered list of page numbers and splits that list into job sizes.
 */
#include "PrintJobPlan.h"

#include <algorithm>

namespace printing {

std::vector<int> PagesToPrint(const TPrintRange& range, int pageCount)
{
    int first = range.FirstPage;
    int last = range.LastPage;
    // Both bounds negative select the whole report; otherwise they are clamped to 1 to pageCount.
    // The list comes back empty when first ends past last, as with a page count of 0.
    if (first < 0 && last < 0) {
        first = 1;
        last = pageCount;
    }
    first = std::max(first, 1);
    last = std::min(last, pageCount);
    const int copies = range.DeviceCopies ? 1 : std::max(1, range.Copies);
    std::vector<int> pages;
    if (first > last)
        return pages;
    pages.reserve(static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(copies));
    // Pages 2 to 3 with 2 copies give 2, 3, 2, 3 when collated and 2, 2, 3, 3 when not.
    if (range.Collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = first; page <= last; ++page)
                pages.push_back(page);
    } else {
        for (int page = first; page <= last; ++page)
            pages.insert(pages.end(), static_cast<std::size_t>(copies), page);
    }
    return pages;
}

std::vector<int> PrintJobSizes(int pages, int perJob, bool splitDocuments)
{
    std::vector<int> jobs;
    if (pages <= 0)
        return jobs;
    if (!splitDocuments) {
        jobs.push_back(pages);
        return jobs;
    }
    perJob = std::max(1, perJob);
    // For example, 5 pages at 2 per job give 2, 2, 1.
    for (int left = pages; left > 0; left -= perJob)
        jobs.push_back(std::min(left, perJob));
    return jobs;
}

} // namespace printing
