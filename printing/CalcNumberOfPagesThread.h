#pragma once

// The pagination of the character-set report: walks the character grid of every face in the
// background and hands the pages it finds to the report, so that the preview shows the first
// page while the rest are still counted.

#include "PageCharacterGrid.h"
#include "ReportFace.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

namespace printing {

class TCalcNumberOfPagesThread final : public QThread {
public:
    // faces must outlive the thread. pagesFound receives each face's pages as it is done;
    // progress is asked at most every 750 ms and once at the end (from this thread).
    TCalcNumberOfPagesThread(const TReportFaces& faces, int columns, int contentHeight,
                             std::function<void(std::vector<TPageCharacterGrid>)> pagesFound,
                             std::function<void(bool completed)> progress);
    ~TCalcNumberOfPagesThread() override;
    TCalcNumberOfPagesThread(const TCalcNumberOfPagesThread&) = delete;
    TCalcNumberOfPagesThread& operator=(const TCalcNumberOfPagesThread&) = delete;

    // Asks the thread to end after the row in progress; wait() then returns soon.
    void Terminate() { FTerminated.store(true); }
    bool Terminated() const { return FTerminated.load(); }

protected:
    void run() override;

private:
    const TReportFaces& FFaces;
    int FColumns;
    int FContentHeight;
    std::function<void(std::vector<TPageCharacterGrid>)> FPagesFound;
    std::function<void(bool)> FProgress;
    std::atomic<bool> FTerminated{false};
};

} // namespace printing
