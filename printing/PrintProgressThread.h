#pragma once

// The print job in the background: waits until the report's page count is final, then draws
// the pages onto the target from this thread.

#include "PrintJob.h"

#include <QThread>

#include <atomic>
#include <functional>

namespace printing {

class TPrintProgressThread final : public QThread {
public:
    // report and target must outlive the thread. The events run on this thread.
    TPrintProgressThread(TPreviewFonts& report, TPrintTarget& target, TPrintRange range, int pagesPerJob);
    ~TPrintProgressThread() override;
    TPrintProgressThread(const TPrintProgressThread&) = delete;
    TPrintProgressThread& operator=(const TPrintProgressThread&) = delete;

    std::function<void(int printed, int total)> OnProgress;
    std::function<void(const TPrintOutcome&)> OnFinished;

    void Terminate() { FTerminated.store(true); }
    bool Terminated() const { return FTerminated.load(); }

protected:
    void run() override;

private:
    TPreviewFonts& FReport;
    TPrintTarget& FTarget;
    TPrintRange FRange;
    int FPagesPerJob;
    std::atomic<bool> FTerminated{false};
};

} // namespace printing
