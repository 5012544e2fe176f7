#pragma once

// A whole report as one PDF file, on the calling thread: for the command line and benchmarks.

#include "PrintJob.h"

#include <QPageLayout>
#include <QString>

namespace printing {

// Prepares report for the layout's paper, waits (serving the thread's hand-overs) until its
// page count is final, and writes the range to path.
TPrintOutcome WriteReportPdf(TPreviewFonts& report, const QString& path, const QPageLayout& layout,
                             const TPrintRange& range);

// Prepares report for paper and waits until its page count is final.
void PrepareAndWait(TPreviewFonts& report, const QRect& paper);

} // namespace printing
