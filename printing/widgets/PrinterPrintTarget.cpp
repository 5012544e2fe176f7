/*
 * Wraps a QPrinter as a print target. BeginDocument starts painting on the printer, which opens
 * its print job; NewPage advances the sheet; EndDocument ends painting, which sends the job. Each
 * failure stores a message naming the printer for ErrorText.
 */
#include "PrinterPrintTarget.h"

#include "printing/PdfPrintTarget.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QRect PrinterPaperRect(const QPrinter& printer)
{
    return PaperRectOf(printer.pageLayout());
}

TPrinterPrintTarget::TPrinterPrintTarget(QPrinter& printer) : FPrinter(printer)
{
    // The canvas's origin is the paper's corner, as the margins are the report's own.
    FPrinter.setFullPage(true);
}

TPrinterPrintTarget::~TPrinterPrintTarget()
{
    // A painter still active here is ended, which finishes the printer's job.
    if (FPainter.isActive())
        FPainter.end();
}

QRect TPrinterPrintTarget::PaperRect() const
{
    return PrinterPaperRect(FPrinter);
}

bool TPrinterPrintTarget::DeviceCopies() const
{
    return FPrinter.copyCount() > 1;
}

bool TPrinterPrintTarget::BeginDocument(const QString& title)
{
    FPrinter.setDocName(title);
    if (!FPainter.begin(&FPrinter)) {
        FError = QStringLiteral("The printer %1 can't be used.").arg(FPrinter.printerName());
        return false;
    }
    UseCanvasUnits(FPainter);
    return true;
}

bool TPrinterPrintTarget::NewPage()
{
    if (!FPrinter.newPage()) {
        FError = QStringLiteral("The printer %1 stopped the print.").arg(FPrinter.printerName());
        return false;
    }
    return true;
}

bool TPrinterPrintTarget::EndDocument(bool aborted)
{
    // A document already started is ended (and so printed) even when stopped.
    (void)aborted;
    // No document was begun, so there is nothing to end.
    if (!FPainter.isActive())
        return false;
    const bool ended = FPainter.end();
    if (!ended)
        FError = QStringLiteral("The printer %1 stopped the print.").arg(FPrinter.printerName());
    // Success also needs the printer out of its error state once painting has ended.
    return ended && FPrinter.printerState() != QPrinter::Error;
}

} // namespace printing
