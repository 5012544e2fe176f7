/*
 * A print preview dialog: a toolbar with print, page setup, zoom and page navigation above a
 * scroll area that shows one report page through TReportPageView. LayOut gives the report the
 * printer's paper rect and starts its preparation. The report then passes its growing page count
 * through OnPageCount and its end through OnPageCountFinal, which the constructor hooks up and the
 * destructor unhooks. FCurrentPage stays 0 until a page exists; pages are numbered from 1.
 * Accepting leaves the chosen range, copies and collation in FPrintRange; closing any other way
 * stops the report's pagination.
 */
#include "PreviewForm.h"

#include "PrinterPrintTarget.h"
#include "ReportPageView.h"

#include "printing/PreviewFonts.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/ThemeIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace printing {

namespace {

QString PlacementKey()
{
    // The window placement key, used by both the restore and the save.
    return settings::TFontViewerRegistrySettings::ApplicationBaseKey() + QStringLiteral("\\Position\\Preview Window");
}

QAction* AddButton(QToolBar* bar, const char* name, const QString& caption, const QString& icon)
{
    QAction* action = bar->addAction(support::ThemeIcon(icon), caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TPreviewForm::TPreviewForm(QWidget* parent, TPreviewFonts& report, QPrinter& printer)
    : QDialog(parent), FReport(report), FPrinter(printer)
{
    setObjectName(QStringLiteral("TPreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildToolbar();
    layout->addWidget(tbPreview);
    sbPreview = new QScrollArea(this);
    sbPreview->setObjectName(QStringLiteral("sbPreview"));
    sbPreview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sbPreview->setBackgroundRole(QPalette::Dark);
    ppPreview = new TReportPageView(FReport, sbPreview);
    sbPreview->setWidget(ppPreview);
    layout->addWidget(sbPreview, 1);

    // The callbacks capture this, so the destructor must clear them before the form is gone.
    FReport.OnPageCount = [this](int count) { PageCountChanged(count); };
    FReport.OnPageCountFinal = [this] { UpdateControls(); };
    // Without a saved placement the preview opens maximized.
    if (!settings::RestoreWindowPosition(*this, PlacementKey(), true, false))
        setWindowState(windowState() | Qt::WindowMaximized);
    LayOut();
}

TPreviewForm::~TPreviewForm()
{
    FReport.OnPageCount = nullptr;
    FReport.OnPageCountFinal = nullptr;
    settings::SaveWindowPosition(*this, PlacementKey(), true);
}

void TPreviewForm::BuildToolbar()
{
    tbPreview = new QToolBar(this);
    tbPreview->setObjectName(QStringLiteral("tbPreview"));
    const int icon = settings::TFontViewerRegistrySettings::Instance().GetToolbarsUseSmallIcons() ? 16 : 24;
    tbPreview->setIconSize(QSize(icon, icon));
    tbPreview->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnPrint = AddButton(tbPreview, "btnPrint", QStringLiteral("Print"), QStringLiteral("document-print"));
    btnPrintSettings = AddButton(tbPreview, "btnPrintSettings", QStringLiteral("Print Settings"),
                                 QStringLiteral("document-page-setup"));
    tbPreview->addSeparator();
    btnFitWidth = AddButton(tbPreview, "btnFitWidth", QStringLiteral("Fit Width"), QStringLiteral("zoom-fit-width"));
    btnFitPage = AddButton(tbPreview, "btnFitPage", QStringLiteral("Fit Page"), QStringLiteral("zoom-fit-best"));
    auto* fit = new QActionGroup(this);
    // Checkable in an ExclusiveOptional group: at most one is checked, and both are off while a
    // percentage zoom is in use.
    for (QAction* action : {btnFitWidth, btnFitPage}) {
        action->setCheckable(true);
        fit->addAction(action);
    }
    fit->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    cbZoom = new QComboBox(tbPreview);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setEditable(true);
    // NoInsert: a typed zoom is applied but not added to the list.
    cbZoom->setInsertPolicy(QComboBox::NoInsert);
    cbZoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("125%"), QStringLiteral("100%"),
                      QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("Fit Width"),
                      QStringLiteral("Fit Page")});
    tbPreview->addWidget(cbZoom);
    tbPreview->addSeparator();
    btnFirstPage = AddButton(tbPreview, "btnFirstPage", QStringLiteral("First Page"), QStringLiteral("go-first"));
    btnPreviousPage = AddButton(tbPreview, "btnPreviousPage", QStringLiteral("Previous Page"), QStringLiteral("go-previous"));
    edPage = new QLineEdit(tbPreview);
    edPage->setObjectName(QStringLiteral("edPage"));
    edPage->setMaximumWidth(110);
    edPage->setAlignment(Qt::AlignCenter);
    tbPreview->addWidget(edPage);
    btnNextPage = AddButton(tbPreview, "btnNextPage", QStringLiteral("Next Page"), QStringLiteral("go-next"));
    btnLastPage = AddButton(tbPreview, "btnLastPage", QStringLiteral("Last Page"), QStringLiteral("go-last"));
    auto* spacer = new QWidget(tbPreview);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbPreview->addWidget(spacer);
    btnClose = AddButton(tbPreview, "btnClose", QStringLiteral("Close"), QStringLiteral("window-close"));

    connect(btnPrint, &QAction::triggered, this, &TPreviewForm::btnPrintClick);
    connect(btnPrintSettings, &QAction::triggered, this, &TPreviewForm::btnPrintSettingsClick);
    connect(btnFitWidth, &QAction::triggered, this, [this] {
        ppPreview->SetZoom(TZoomMode::FitWidth, 0);
        ShowZoom();
    });
    connect(btnFitPage, &QAction::triggered, this, [this] {
        ppPreview->SetZoom(TZoomMode::FitPage, 0);
        ShowZoom();
    });
    connect(cbZoom, &QComboBox::textActivated, this, &TPreviewForm::EnterZoomText);
    connect(btnFirstPage, &QAction::triggered, this, [this] { GoToPage(1); });
    connect(btnPreviousPage, &QAction::triggered, this, [this] { GoToPage(FCurrentPage - 1); });
    connect(btnNextPage, &QAction::triggered, this, [this] { GoToPage(FCurrentPage + 1); });
    connect(btnLastPage, &QAction::triggered, this, [this] { GoToPage(FPageCount); });
    // Return in the page field goes to the number typed there.
    connect(edPage, &QLineEdit::returnPressed, this, [this] { EnterPageText(edPage->text()); });
    // Close goes through reject, so it also stops the report.
    connect(btnClose, &QAction::triggered, this, &TPreviewForm::reject);
}

void TPreviewForm::LayOut()
{
    // The page rect is set before Prepare, so the pagination works on the paper now chosen. The
    // page and count go back to 0, so the first count above 0 shows page 1.
    FReport.SetPageRect(PrinterPaperRect(FPrinter));
    FCurrentPage = 0;
    FPageCount = 0;
    ppPreview->ShowPage(0);
    FReport.Prepare();
    ppPreview->SetZoom(TZoomMode::FitPage, 0);
    ppPreview->Invalidate();
    ShowZoom();
    // Takes the count the report has right now, in case pages are already known.
    PageCountChanged(FReport.PageCount());
}

void TPreviewForm::PageCountChanged(int count)
{
    FPageCount = count;
    // The first page is shown as soon as one exists, and only once, since FCurrentPage is 1 after
    // that.
    if (FCurrentPage == 0 && count > 0)
        GoToPage(1);
    UpdateControls();
}

void TPreviewForm::GoToPage(int page)
{
    // Out of range does nothing, including 0 and pages beyond the count known so far; Previous on
    // page 1 is therefore harmless.
    if (page < 1 || page > FPageCount)
        return;
    FCurrentPage = page;
    ppPreview->ShowPage(page);
    // Each newly shown page starts scrolled to its top.
    sbPreview->verticalScrollBar()->setValue(0);
    UpdateControls();
}

bool TPreviewForm::EnterPageText(const QString& text)
{
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    // With 5 pages, " 3 " goes to page 3, while "7" or "x" beep.
    const bool accepted = ok && page >= 1 && page <= FPageCount;
    if (accepted)
        GoToPage(page);
    else
        QApplication::beep();
    // Typed in the field: it shows the page again, though it still has the focus.
    ShowPageText();
    return accepted;
}

bool TPreviewForm::EnterZoomText(const QString& text)
{
    if (text == QLatin1String("Fit Width") || text == QLatin1String("Fit Page")) {
        ppPreview->SetZoom(text == QLatin1String("Fit Width") ? TZoomMode::FitWidth : TZoomMode::FitPage, 0);
        ShowZoom();
        return true;
    }
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(number.trimmed(), &ok);
    // "150%", "150" and " 75 %" are accepted. A value that rounds below 1, such as "0.4", beeps
    // and the zoom in use is shown again.
    if (!ok || !std::isfinite(value) || std::lround(value) < 1) {
        QApplication::beep();
        ShowZoom();
        return false;
    }
    // Capped at 200: "350%" becomes 200.
    ppPreview->SetZoom(TZoomMode::Percent, static_cast<int>(std::min<long>(std::lround(value), 200)));
    ShowZoom();
    return true;
}

void TPreviewForm::ShowZoom()
{
    btnFitWidth->setChecked(ppPreview->ZoomMode() == TZoomMode::FitWidth);
    btnFitPage->setChecked(ppPreview->ZoomMode() == TZoomMode::FitPage);
    // Shows the percentage actually in use, in the fit modes too, so the field always reads as a
    // number.
    cbZoom->setEditText(QString::number(ppPreview->ZoomPercent()) + QLatin1Char('%'));
}

void TPreviewForm::UpdateControls()
{
    const bool hasPages = FPageCount > 0;
    btnFirstPage->setEnabled(hasPages && FCurrentPage > 1);
    btnPreviousPage->setEnabled(hasPages && FCurrentPage > 1);
    // With no pages FCurrentPage and FPageCount are both 0, so these are off without a hasPages
    // test.
    btnNextPage->setEnabled(FCurrentPage < FPageCount);
    btnLastPage->setEnabled(FCurrentPage < FPageCount);
    // Without a printer the print dialog still offers a PDF file.
    btnPrint->setEnabled(hasPages);
    btnPrintSettings->setEnabled(true);
    // What is being typed there stays while the count grows.
    if (!edPage->hasFocus() || edPage->text().isEmpty())
        ShowPageText();
}

void TPreviewForm::ShowPageText()
{
    edPage->setText(QStringLiteral("%1 of %2").arg(FCurrentPage).arg(FPageCount));
}

void TPreviewForm::btnPrintClick()
{
    QPrintDialog dialog(&FPrinter, this);
    // At least 1, so the dialog gets a valid range even before any page exists.
    dialog.setMinMax(1, std::max(1, FPageCount));
    dialog.setFromTo(1, std::max(1, FPageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reset first, so All Pages leaves the range at its defaults.
    FPrintRange = TPrintRange();
    switch (FPrinter.printRange()) {
    case QPrinter::PageRange:
        FPrintRange.FirstPage = FPrinter.fromPage();
        FPrintRange.LastPage = FPrinter.toPage();
        break;
    case QPrinter::CurrentPage:
    // Selection is switched off in the dialog, but if the printer reports it, it is printed as the
    // current page.
    case QPrinter::Selection:
        FPrintRange.FirstPage = FCurrentPage;
        FPrintRange.LastPage = FCurrentPage;
        break;
    case QPrinter::AllPages:
        break;
    }
    FPrintRange.Copies = FPrinter.copyCount();
    FPrintRange.Collate = FPrinter.collateCopies();
    // The dialog closes as accepted with FPrintRange filled in.
    accept();
}

void TPreviewForm::btnPrintSettingsClick()
{
    QPageSetupDialog setup(&FPrinter, this);
    if (setup.exec() != QDialog::Accepted)
        return;
    // New paper or margins: the report is laid out again from page 1.
    LayOut();
}

void TPreviewForm::reject()
{
    // Closing without printing: the pagination has nothing more to do.
    FReport.Stop();
    QDialog::reject();
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The view gets the viewport's new size, and the zoom shown is refreshed because the fit modes
    // depend on it.
    ppPreview->SetRoom(sbPreview->viewport()->size());
    ShowZoom();
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewport has its real size only once the dialog is shown.
    ppPreview->SetRoom(sbPreview->viewport()->size());
    ShowZoom();
}

} // namespace printing
