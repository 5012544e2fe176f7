/*
 * Runs the Print and Print Preview commands from start to finish. It shows the report options
 * dialog, builds a report over the faces the source returns, and then either shows the preview
 * (whose Print supplies the range) or prints at once with a default range. Both paths end in
 * Print, which picks a PDF or printer target from the printer's output format and runs the job
 * under a progress dialog. When no printer is installed the QPrinter is switched to PDF before the
 * options dialog sees it, so the direct path later asks for a file name.
 */
#include "PrintCommands.h"

#include "PreviewForm.h"
#include "PrintProgressForm.h"
#include "PrinterPrintTarget.h"
#include "ReportSettingsForm.h"

#include "printing/PdfPrintTarget.h"
#include "printing/ReportFactory.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/WideMessageFrm.h"

#include <QFileDialog>
#include <QPrinter>

namespace printing {

namespace {

// Null items are skipped, so there may be fewer faces than items; the result is sorted by
// SortReportFaces whatever order the source used.
TReportFaces ReportFaces(const std::vector<catalogue::TFontItem*>& items, const TReportSettings& settings)
{
    TReportFaces faces;
    faces.reserve(items.size());
    for (const catalogue::TFontItem* item : items)
        if (item)
            faces.push_back(ReportFaceOf(*item, settings));
    SortReportFaces(faces);
    return faces;
}

// Without a printer the print goes to a PDF file the user names; false when none is named.
bool ChooseOutput(QWidget* parent, QPrinter& printer)
{
    // A named native printer needs no file, and a file name already set is kept without asking
    // again.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        return true;
    if (!printer.outputFileName().isEmpty())
        return true;
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Print to File"), QString(),
                                                      QStringLiteral("PDF Files (*.pdf)"));
    if (file.isEmpty())
        return false;
    // Setting PDF format here is what makes Print choose the PDF target.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

// range is taken by value so DeviceCopies can be set on this copy alone.
void Print(QWidget* parent, TPreviewFonts& report, QPrinter& printer, TPrintRange range, int pagesPerJob)
{
    std::unique_ptr<TPrintTarget> target;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // One document for the whole range, written whole or not at all.
        target = std::make_unique<TPdfPrintTarget>(printer.outputFileName(), printer.pageLayout());
    } else {
        // Copies the printer cannot make itself are sent by the program, page by page.
        if (range.Copies > 1 && !printer.supportsMultipleCopies())
            printer.setCopyCount(1);
        // True only when the printer itself will make the copies; after the reset above, a printer
        // without multiple-copy support reports 1 here, so the program makes them.
        range.DeviceCopies = printer.copyCount() > 1;
        target = std::make_unique<TPrinterPrintTarget>(printer);
    }
    TPrintProgressForm progress(parent, report, *target, range, pagesPerJob);
    progress.exec();
    const TPrintOutcome& outcome = progress.Outcome();
    // A stopped or completed job shows nothing; only an unfinished, unstopped job with error text
    // gets a message box.
    if (!outcome.Stopped && !outcome.Completed && !outcome.Error.isEmpty())
        support::WideMessageBox(outcome.Error, support::TMessageKind::Error, support::TMessageButtons::OK);
}

} // namespace

void RunPrintCommand(QWidget* parent, TPrintCommand command, bool hasSelection, const TFaceSource& faces)
{
    auto& store = settings::TFontViewerRegistrySettings::Instance();
    TReportSettings settings = LoadReportSettings(store);
    QPrinter printer(QPrinter::HighResolution);
    if (!PrinterInstalled())
        printer.setOutputFormat(QPrinter::PdfFormat);
    const bool preview = command == TPrintCommand::PrintPreview;
    TReportSettingsForm options(parent, settings, hasSelection, printer,
                                preview ? QStringLiteral("Preview...") : QStringLiteral("Print"));
    // Cancelling the options ends the command before settings are stored or a report is built.
    if (options.exec() != QDialog::Accepted)
        return;
    settings = options.Settings();
    StoreReportSettings(settings, store);
    const auto report =
        CreateReport(settings.Kind, ReportFaces(faces(options.SelectedFontsOnly()), settings), settings);

    TPrintRange range;
    if (preview) {
        TPreviewForm form(parent, *report, printer);
        if (form.exec() != QDialog::Accepted)
            return;
        range = form.PrintRange();
    } else {
        if (!ChooseOutput(parent, printer))
            return;
        // The direct print must lay the report out for the printer's paper before the job starts,
        // since no preview has done so.
        report->SetPageRect(PrinterPaperRect(printer));
        report->Prepare();
    }
    Print(parent, *report, printer, range, settings.PagesPerJob);
}

} // namespace printing
