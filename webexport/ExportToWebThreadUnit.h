#pragma once

// The web export in a worker thread. Created suspended: set the events, then Resume. The
// events arrive in the main thread while the worker waits. Frees itself when its run ended,
// unless it was stopped (then the caller frees it).

#include "webexport/ExportToWebGenerator.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace webexport {

class TExportToWebThread : public QThread {
public:
    using TProgressEvent = std::function<void(const QString& text, int percentage)>;
    using TFinishedEvent = std::function<void(const TWebExportResult& result)>;

    // Made in the main thread; faces are the thread's own copies (SnapshotFaces).
    TExportToWebThread(TWebExportParameters parameters, TExportFaces faces);
    ~TExportToWebThread() override;
    TExportToWebThread(const TExportToWebThread&) = delete;
    TExportToWebThread& operator=(const TExportToWebThread&) = delete;

    void Resume() { start(); }
    void SetFreeOnTerminate(bool on);

    // Main thread only: detaches the events, turns off free-on-terminate, asks the run to
    // stop and waits for its end while serving its synchronised calls.
    void Stop();
    bool Terminated() const { return FTerminated.load(); }

    TProgressEvent OnProgress;
    TFinishedEvent OnFinished;

protected:
    void run() override;

private:
    void Synchronize(const std::function<void()>& call);

    std::unique_ptr<QObject> FReceiver;  // lives in the main thread
    QMetaObject::Connection FFreeConnection;
    std::atomic<bool> FTerminated{false};
    std::unique_ptr<TExportToWebGenerator> FGenerator;
};

} // namespace webexport
