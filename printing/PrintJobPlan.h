#pragma once

// Which pages a print sends, in which order, and where one print job ends and the next begins.

#include <vector>

namespace printing {

struct TPrintRange {
    int FirstPage = -1;  // -1: from 1 to the page count
    int LastPage = -1;
    int Copies = 1;
    bool Collate = false;
    // The device makes the copies itself: the program sends each page once.
    bool DeviceCopies = false;
};

// The page numbers in print order. Copies the device does not make are made here: collated,
// the range once per copy; not collated, each page copies times in a row. Pages outside 1 to
// pageCount are left out.
std::vector<int> PagesToPrint(const TPrintRange& range, int pageCount);

// Sizes of the print jobs for pages pages at most perJob each (perJob below 1 counts as 1);
// splitDocuments false gives one job for all (a file is one document).
std::vector<int> PrintJobSizes(int pages, int perJob, bool splitDocuments);

} // namespace printing
