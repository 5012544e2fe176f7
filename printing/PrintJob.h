#pragma once

// Sending a report's pages to a print target: the page order, the split into jobs, progress,
// and stopping after the page in progress.

#include "PrintJobPlan.h"

#include <QString>

#include <atomic>
#include <functional>

namespace printing {

class TPreviewFonts;
class TPrintTarget;

struct TPrintOutcome {
    bool Completed = false;  // every page was sent and every document ended well
    bool Stopped = false;
    int Printed = 0;
    int Total = 0;
    int Jobs = 0;
    QString Error;
};

struct TPrintJobOptions {
    TPrintRange Range;
    int PagesPerJob = 2;
    // Asked between pages; true ends the print after the page in progress.
    std::function<bool()> Stop;
    // Pages printed and pages to print, at most every 750 ms and once at the end.
    std::function<void(int printed, int total)> OnProgress;
};

// The job title of a report.
QString PrintJobTitle(const TPreviewFonts& report);

// Prints report (its page count final, prepared for the target's paper) onto target.
TPrintOutcome RunPrintJob(TPreviewFonts& report, TPrintTarget& target, const TPrintJobOptions& options);

} // namespace printing
