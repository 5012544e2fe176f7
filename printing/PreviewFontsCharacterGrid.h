#pragma once

// The character-set report: every character of each face, block by block, as many pages as
// its grid needs. The pages are found by a background thread; the count the main thread was
// last given is the count the report has.

#include "CalcNumberOfPagesThread.h"
#include "PageCharacterGrid.h"
#include "PreviewFonts.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace printing {

class TPreviewFontsCharacterGrid final : public TPreviewFonts {
public:
    TPreviewFontsCharacterGrid(TReportFaces faces, TReportSettings settings);
    ~TPreviewFontsCharacterGrid() override;

    QString Title() const override { return QStringLiteral("Character Set"); }
    int PageCount() const override { return FHandedCount.load(); }
    // Starts the pagination afresh (the page count goes back to 0).
    void Prepare() override;
    void Stop() override;

    TPageCharacterGrid Page(int n) const;
    bool PaginationRunning() const;

protected:
    void DrawContent(QPainter& painter, int n, TDrawTarget target) override;

private:
    void PagesFound(std::vector<TPageCharacterGrid> pages);
    void HandOver(bool completed);
    void DrawCaptionBand(QPainter& painter, const QRect& band, const QString& caption) const;
    void DrawRow(QPainter& painter, int faceIndex, std::int32_t row, const QRect& rowRect, TDrawTarget target);

    int FColumns = 1;
    mutable std::mutex FPagesLock;
    std::vector<TPageCharacterGrid> FPages;
    std::atomic<int> FHandedCount{0};
    std::unique_ptr<TCalcNumberOfPagesThread> FThread;
    // The main thread's receiver of the thread's hand-overs; gone first, with what it has queued.
    std::unique_ptr<QObject> FReceiver;
};

} // namespace printing
