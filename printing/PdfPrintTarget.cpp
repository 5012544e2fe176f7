/*
 * Writes a report as PDF through three layers: a QSaveFile for the target path, a TCheckedOutput
 * in front of it that catches short writes, and a QPdfWriter at 1200 dpi drawn through a painter
 * scaled to canvas units. BeginDocument builds them in that order. EndDocument tears them down
 * writer first, so all PDF output has reached the checked output before its failure state is read.
 * Only an unaborted run with no failed write is committed; any other end cancels the save file.
 * The destructor ends a still active document as aborted.
 */
#include "PdfPrintTarget.h"

#include "CheckedOutput.h"
#include "ReportUnits.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace printing {

namespace {

constexpr int kPdfResolution = 1200;

} // namespace

void UseCanvasUnits(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // Each canvas unit becomes logicalDpi / kUnitsPerInch device pixels on each axis, so report
    // code draws in canvas units whatever the device resolution.
    painter.scale(device->logicalDpiX() / double(kUnitsPerInch), device->logicalDpiY() / double(kUnitsPerInch));
}

QRect PaperRectOf(const QPageLayout& layout)
{
    const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size();
    return QRect(0, 0, Mm(size.width()), Mm(size.height()));
}

TPdfPrintTarget::TPdfPrintTarget(const QString& path, const QPageLayout& layout) : FPath(path), FLayout(layout)
{
    // Full-page mode with zero margins puts the painter's origin at the paper's corner, matching
    // the 0, 0 origin of PaperRect.
    FLayout.setMode(QPageLayout::FullPageMode);
    FLayout.setMargins(QMarginsF(0, 0, 0, 0));
}

TPdfPrintTarget::~TPdfPrintTarget()
{
    if (FPainter.isActive())
        EndDocument(true);
}

QRect TPdfPrintTarget::PaperRect() const
{
    return PaperRectOf(FLayout);
}

bool TPdfPrintTarget::BeginDocument(const QString& title)
{
    FFile = std::make_unique<QSaveFile>(FPath);
    if (!FFile->open(QIODevice::WriteOnly)) {
        FError = QStringLiteral("Can't write the file %1: %2").arg(FPath, FFile->errorString());
        FFile.reset();
        return false;
    }
    FOutput = std::make_unique<TCheckedOutput>(*FFile);
    FOutput->open(QIODevice::WriteOnly);
    FWriter = std::make_unique<QPdfWriter>(FOutput.get());
    FWriter->setResolution(kPdfResolution);
    FWriter->setPageLayout(FLayout);
    FWriter->setTitle(title);
    FWriter->setCreator(QStringLiteral("Quillmark"));
    if (!FPainter.begin(FWriter.get())) {
        FError = QStringLiteral("Can't write the file %1.").arg(FPath);
        FWriter.reset();
        FOutput.reset();
        // The partly built chain is dropped, and cancelWriting leaves any existing file under the
        // path as it was.
        FFile->cancelWriting();
        FFile.reset();
        return false;
    }
    UseCanvasUnits(FPainter);
    return true;
}

bool TPdfPrintTarget::NewPage()
{
    if (!FWriter || !FWriter->newPage()) {
        FError = QStringLiteral("Can't write the file %1.").arg(FPath);
        return false;
    }
    return true;
}

bool TPdfPrintTarget::EndDocument(bool aborted)
{
    if (!FFile)
        return false;
    FPainter.end();
    // Painter and writer are finished before Failed is read, so whatever they still had to write
    // has gone through the checked output.
    FWriter.reset();
    const bool shortWrite = FOutput->Failed();
    // The reason is read now because it lives in FOutput, which is destroyed next.
    const QString reason = shortWrite ? FOutput->FailureText() : FFile->errorString();
    FOutput.reset();
    if (aborted || shortWrite || FFile->error() != QFileDevice::NoError) {
        // The file under the name stays as it was.
        FFile->cancelWriting();
        FFile.reset();
        if (!aborted)
            FError = QStringLiteral("Can't write the file %1: %2").arg(FPath, reason);
        return false;
    }
    const bool written = FFile->commit();
    if (!written)
        FError = QStringLiteral("Can't write the file %1: %2").arg(FPath, FFile->errorString());
    FFile.reset();
    return written;
}

} // namespace printing
