/*
 * Runs a print job off the main thread once the report's page count is final. The terminate flag
 * both ends that wait and stops the job between pages.
 */
#include "PrintProgressThread.h"

#include "PreviewFonts.h"

namespace printing {

namespace {

constexpr unsigned long kFinalPollMs = 50;

} // namespace

TPrintProgressThread::TPrintProgressThread(TPreviewFonts& report, TPrintTarget& target, TPrintRange range,
                                           int pagesPerJob)
    : FReport(report), FTarget(target), FRange(range), FPagesPerJob(pagesPerJob)
{
}

TPrintProgressThread::~TPrintProgressThread()
{
    // Setting the flag before waiting lets run return at its next check, so the members the job
    // uses outlive it.
    Terminate();
    wait();
}

void TPrintProgressThread::run()
{
    while (!FReport.PageCountFinal() && !Terminated())
        msleep(kFinalPollMs);
    TPrintOutcome outcome;
    // If stopped before the count was final, the target is never touched, but OnFinished still
    // gets a stopped outcome.
    if (Terminated()) {
        outcome.Stopped = true;
    } else {
        TPrintJobOptions options;
        options.Range = FRange;
        options.PagesPerJob = FPagesPerJob;
        options.Stop = [this] { return Terminated(); };
        options.OnProgress = OnProgress;
        outcome = RunPrintJob(FReport, FTarget, options);
    }
    if (OnFinished)
        OnFinished(outcome);
}

} // namespace printing
