/*
 * Draws one report page at a zoom, centred across a dark background, with a black shadow.
 * PixelsPerUnit turns the zoom mode into a scale: the fit modes divide the room left after border
 * and shadow by the paper size, and Percent scales the screen's real size. Relayout recomputes the
 * percent, drops the cached image and resizes the widget. paintEvent redraws the image only when
 * its size or page differs from the cached one.
 */
#include "ReportPageView.h"

#include "printing/PreviewFonts.h"
#include "printing/ReportUnits.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace printing {

namespace {

constexpr int kBorder = 10;  // around the sheet
constexpr int kShadow = 4;

} // namespace

TReportPageView::TReportPageView(TPreviewFonts& report, QWidget* parent) : QWidget(parent), FReport(report)
{
    setObjectName(QStringLiteral("ppPreview"));
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

void TReportPageView::ShowPage(int page)
{
    FPage = page;
    update();
}

void TReportPageView::Invalidate()
{
    FImage = QImage();
    FImagePage = 0;
    Relayout();
}

void TReportPageView::SetZoom(TZoomMode mode, int percent)
{
    FZoomMode = mode;
    if (mode == TZoomMode::Percent)
        FPercent = std::clamp(percent, 1, 200);
    Relayout();
}

void TReportPageView::SetRoom(const QSize& room)
{
    FRoom = room;
    // In Percent mode the room does not change the scale, so no relayout is needed.
    if (FZoomMode != TZoomMode::Percent)
        Relayout();
}

double TReportPageView::PixelsPerUnit() const
{
    const QRect paper = FReport.PageRect();
    // An empty page rect gives 0, which makes SheetSize empty so paintEvent draws nothing.
    if (paper.isEmpty())
        return 0.0;
    const double real = logicalDpiX() / double(kUnitsPerInch);
    // Example: a room 600 wide and paper 2100 units wide give (600 - 20 - 4) / 2100 ≈ 0.274 pixels
    // per unit.
    const double width = std::max(1, FRoom.width() - 2 * kBorder - kShadow) / double(paper.width());
    const double height = std::max(1, FRoom.height() - 2 * kBorder - kShadow) / double(paper.height());
    switch (FZoomMode) {
    case TZoomMode::FitWidth: return width;
    case TZoomMode::FitPage: return std::min(width, height);
    case TZoomMode::Percent: break;
    }
    return real * FPercent / 100.0;
}

QSize TReportPageView::SheetSize() const
{
    const double scale = PixelsPerUnit();
    const QRect paper = FReport.PageRect();
    return {static_cast<int>(std::lround(paper.width() * scale)), static_cast<int>(std::lround(paper.height() * scale))};
}

void TReportPageView::Relayout()
{
    if (FZoomMode == TZoomMode::Percent)
        FPercent = std::clamp(FPercent, 1, 200);
    else
        FPercent = static_cast<int>(std::lround(PixelsPerUnit() / (logicalDpiX() / double(kUnitsPerInch)) * 100));
    FImage = QImage();
    const QSize sheet = SheetSize();
    // The widget is never smaller than the room, so a sheet that fits leaves the scroll area
    // without scrollbars.
    resize(std::max(sheet.width() + 2 * kBorder + kShadow, FRoom.width()),
           std::max(sheet.height() + 2 * kBorder + kShadow, FRoom.height()));
    updateGeometry();
    update();
}

QSize TReportPageView::sizeHint() const
{
    const QSize sheet = SheetSize();
    return {sheet.width() + 2 * kBorder + kShadow, sheet.height() + 2 * kBorder + kShadow};
}

void TReportPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize sheet = SheetSize();
    if (sheet.isEmpty())
        return;
    // Centred across but never nearer than kBorder to the left edge. Example: width 800 and sheet
    // 500 give (800 - 500 - 4) / 2 = 148.
    const QPoint origin(std::max(kBorder, (width() - sheet.width() - kShadow) / 2), kBorder);
    painter.fillRect(QRect(origin + QPoint(kShadow, kShadow), sheet), Qt::black);
    if (FImage.size() != sheet || FImagePage != FPage) {
        FImage = QImage(sheet, QImage::Format_RGB32);
        FImage.fill(Qt::white);
        FImagePage = FPage;
        // Page 0 leaves a blank white sheet.
        if (FPage > 0) {
            QPainter page(&FImage);
            page.setRenderHint(QPainter::Antialiasing);
            page.setRenderHint(QPainter::TextAntialiasing);
            // Maps report units onto image pixels and moves the page rect's corner to the image's
            // origin.
            page.scale(PixelsPerUnit(), PixelsPerUnit());
            page.translate(-FReport.PageRect().topLeft());
            FReport.DrawPage(page, FPage, TDrawTarget::Preview);
        }
    }
    painter.drawImage(origin, FImage);
}

} // namespace printing
