/*
 * Lays a report out for a PDF target and prints it, all on the calling thread.
 */
#include "ReportPdf.h"

#include "PdfPrintTarget.h"
#include "PreviewFonts.h"

#include <QCoreApplication>
#include <QThread>

namespace printing {

void PrepareAndWait(TPreviewFonts& report, const QRect& paper)
{
    report.SetPageRect(paper);
    report.Prepare();
    while (!report.PageCountFinal()) {
        // Running the event loop lets the hand-overs queued for this thread happen; the 1 ms sleep
        // keeps the wait from spinning at full speed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
}

TPrintOutcome WriteReportPdf(TPreviewFonts& report, const QString& path, const QPageLayout& layout,
                             const TPrintRange& range)
{
    TPdfPrintTarget target(path, layout);
    PrepareAndWait(report, target.PaperRect());
    TPrintJobOptions options;
    options.Range = range;
    return RunPrintJob(report, target, options);
}

} // namespace printing
