#pragma once

// The preview's page: one page of a report drawn at a zoom on a sheet with a shadow. The page
// is drawn once per page and zoom and kept as an image.

#include <QImage>
#include <QWidget>

namespace printing {

class TPreviewFonts;

enum class TZoomMode { Percent, FitWidth, FitPage };

class TReportPageView final : public QWidget {
    Q_OBJECT
public:
    explicit TReportPageView(TPreviewFonts& report, QWidget* parent = nullptr);

    // The page shown; 0 shows none.
    void ShowPage(int page);
    int Page() const { return FPage; }
    // Drops the drawn page (the layout changed).
    void Invalidate();

    // The zoom in percent of the paper's real size; the fit modes follow the room given.
    void SetZoom(TZoomMode mode, int percent);
    TZoomMode ZoomMode() const { return FZoomMode; }
    int ZoomPercent() const { return FPercent; }
    // The room the fit modes fill (the scroll area's viewport).
    void SetRoom(const QSize& room);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double PixelsPerUnit() const;
    QSize SheetSize() const;
    void Relayout();

    TPreviewFonts& FReport;
    int FPage = 0;
    TZoomMode FZoomMode = TZoomMode::FitPage;
    int FPercent = 100;
    QSize FRoom{600, 800};
    QImage FImage;
    int FImagePage = 0;
};

} // namespace printing
