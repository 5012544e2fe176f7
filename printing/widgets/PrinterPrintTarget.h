#pragma once

// A printer as a print target: each document is one print job of the printer.

#include "printing/PrintTarget.h"

class QPrinter;

namespace printing {

class TPrinterPrintTarget final : public TPrintTarget {
public:
    // printer must outlive the target; it is drawn on from the print thread.
    explicit TPrinterPrintTarget(QPrinter& printer);
    ~TPrinterPrintTarget() override;

    bool BeginDocument(const QString& title) override;
    bool NewPage() override;
    bool EndDocument(bool aborted) override;
    QPainter& Painter() override { return FPainter; }
    QRect PaperRect() const override;
    bool SplitsDocuments() const override { return true; }
    bool DeviceCopies() const override;
    QString ErrorText() const override { return FError; }

private:
    QPrinter& FPrinter;
    QPainter FPainter;
    QString FError;
};

// Whether the system has a printer at all.
bool PrinterInstalled();
// The paper of the printer in canvas units.
QRect PrinterPaperRect(const QPrinter& printer);

} // namespace printing
