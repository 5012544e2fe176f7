/*
 * Prints a report's pages onto a print target. PagesToPrint gives the page list and PrintJobSizes
 * cuts it into jobs; each job is one document that is begun, filled page by page and ended. The
 * outcome counts pages and jobs and records why printing ended.
 */
#include "PrintJob.h"

#include "PreviewFonts.h"
#include "PrintTarget.h"

#include <QElapsedTimer>

namespace printing {

namespace {

constexpr qint64 kProgressInterval = 750;  // ms

} // namespace

QString PrintJobTitle(const TPreviewFonts& report)
{
    return QStringLiteral("Quillmark - ") + report.Title();
}

TPrintOutcome RunPrintJob(TPreviewFonts& report, TPrintTarget& target, const TPrintJobOptions& options)
{
    TPrintOutcome outcome;
    TPrintRange range = options.Range;
    // Copies are made by the device if either the range or the target says so, and PagesToPrint
    // then lists each page only once.
    range.DeviceCopies = range.DeviceCopies || target.DeviceCopies();
    const std::vector<int> pages = PagesToPrint(range, report.PageCount());
    outcome.Total = static_cast<int>(pages.size());
    const std::vector<int> jobs = PrintJobSizes(outcome.Total, options.PagesPerJob, target.SplitsDocuments());

    QElapsedTimer sinceProgress;
    sinceProgress.start();
    const QString title = PrintJobTitle(report);
    std::size_t next = 0;
    bool failed = false;
    for (const int jobSize : jobs) {
        if (options.Stop && options.Stop()) {
            outcome.Stopped = true;
            break;
        }
        if (!target.BeginDocument(title)) {
            failed = true;
            break;
        }
        ++outcome.Jobs;
        // A document's first page is ready after BeginDocument, so NewPage and the stop check come
        // only before later pages. As a result, a begun document always gets at least one page.
        for (int k = 0; k < jobSize; ++k) {
            if (k > 0 && options.Stop && options.Stop()) {
                outcome.Stopped = true;
                break;
            }
            if (k > 0 && !target.NewPage()) {
                failed = true;
                break;
            }
            QPainter& painter = target.Painter();
            // Saving and restoring the painter keeps one page's pen, font and transform from
            // carrying over to the next page.
            painter.save();
            report.DrawPage(painter, pages[next++], TDrawTarget::Printer);
            painter.restore();
            ++outcome.Printed;
            if (options.OnProgress && sinceProgress.elapsed() >= kProgressInterval) {
                options.OnProgress(outcome.Printed, outcome.Total);
                sinceProgress.restart();
            }
        }
        // A printer's document already started is ended; a file stopped half way is dropped.
        const bool abort = failed || (outcome.Stopped && !target.SplitsDocuments());
        // A failed EndDocument counts as a failure only when the document was meant to be kept.
        if (!target.EndDocument(abort) && !abort)
            failed = true;
        if (failed || outcome.Stopped)
            break;
    }
    if (failed)
        outcome.Error = target.ErrorText();
    outcome.Completed = !failed && !outcome.Stopped && outcome.Printed == outcome.Total;
    // Progress is reported once more at the end, even if the last report was less than 750 ms ago.
    if (options.OnProgress)
        options.OnProgress(outcome.Printed, outcome.Total);
    return outcome;
}

} // namespace printing
