#pragma once

// "Print Preview": one page of a report at a time, with navigation and zoom; Print closes the
// window with the page range, copies and collation chosen in the print dialog.

#include "printing/PrintJobPlan.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace printing {

class TPreviewFonts;
class TReportPageView;

class TPreviewForm final : public QDialog {
    Q_OBJECT
public:
    // Lays the report out for the printer's paper and shows its first page once there is one.
    TPreviewForm(QWidget* parent, TPreviewFonts& report, QPrinter& printer);
    ~TPreviewForm() override;

    int PageCount() const { return FPageCount; }
    int CurrentPage() const { return FCurrentPage; }
    // What Print chose (valid when the window closed with OK).
    const TPrintRange& PrintRange() const { return FPrintRange; }

    void GoToPage(int page);
    // Typed into the page field; false (with a beep) when refused.
    bool EnterPageText(const QString& text);
    // Typed into the zoom box; false (with a beep) when refused.
    bool EnterZoomText(const QString& text);

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildToolbar();
    void LayOut();
    void PageCountChanged(int count);
    void UpdateControls();
    void ShowPageText();
    void ShowZoom();
    void btnPrintClick();
    void btnPrintSettingsClick();

    TPreviewFonts& FReport;
    QPrinter& FPrinter;
    int FPageCount = 0;
    int FCurrentPage = 0;
    TPrintRange FPrintRange;
    QToolBar* tbPreview = nullptr;
    QAction* btnPrint = nullptr;
    QAction* btnPrintSettings = nullptr;
    QAction* btnFitWidth = nullptr;
    QAction* btnFitPage = nullptr;
    QComboBox* cbZoom = nullptr;
    QAction* btnFirstPage = nullptr;
    QAction* btnPreviousPage = nullptr;
    QLineEdit* edPage = nullptr;
    QAction* btnNextPage = nullptr;
    QAction* btnLastPage = nullptr;
    QAction* btnClose = nullptr;
    QScrollArea* sbPreview = nullptr;
    TReportPageView* ppPreview = nullptr;
};

} // namespace printing
