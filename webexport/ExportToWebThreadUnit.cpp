/*
 * Runs a TExportToWebGenerator on a QThread and hands its progress and result to the main thread.
 * The generator's stop query reads FTerminated. Progress and the final result go through
 * Synchronize, which blocks the worker until FReceiver's thread has run the call. Stop and the
 * destructor set FTerminated and wait for the run to end.
 */
#include "ExportToWebThreadUnit.h"

#include "catalogue/DisplaySettings.h"
#include "support/LoggerUnit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace webexport {

namespace {
constexpr int kStopPollMs = 5;
}

TExportToWebThread::TExportToWebThread(TWebExportParameters parameters, TExportFaces faces)
    : FReceiver(std::make_unique<QObject>())
    , FGenerator(std::make_unique<TExportToWebGenerator>(std::move(parameters), std::move(faces)))
{
    // The screen's resolution is read in the main thread; the worker draws at the same size.
    catalogue::ScreenDpiY();
    SetFreeOnTerminate(true);
}

// With free-on-terminate, deleteLater from the finished signal brings the object here only after
// the run ended.
TExportToWebThread::~TExportToWebThread()
{
    FTerminated.store(true);
    wait();
}

void TExportToWebThread::SetFreeOnTerminate(bool on)
{
    if (on && !FFreeConnection)
        FFreeConnection = connect(this, &QThread::finished, this, &QObject::deleteLater);
    else if (!on && FFreeConnection) {
        disconnect(FFreeConnection);
        FFreeConnection = {};
    }
}

void TExportToWebThread::Stop()
{
    OnProgress = nullptr;
    OnFinished = nullptr;
    SetFreeOnTerminate(false);
    FTerminated.store(true);
    // While waiting, the main thread delivers the worker's blocking calls to FReceiver; without
    // this a worker blocked in Synchronize would never end and wait would never succeed.
    while (!wait(QDeadlineTimer(kStopPollMs)))
        QCoreApplication::sendPostedEvents(FReceiver.get(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(FReceiver.get(), QEvent::MetaCall);
}

void TExportToWebThread::Synchronize(const std::function<void()>& call)
{
    if (QThread::currentThread() == FReceiver->thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(FReceiver.get(), call, Qt::BlockingQueuedConnection);
}

void TExportToWebThread::run()
{
    FGenerator->StopRequested = [this] { return FTerminated.load(); };
    FGenerator->OnProgress = [this](const QString& text, int percentage) {
        Synchronize([this, text, percentage] {
            if (OnProgress)
                OnProgress(text, percentage);
        });
    };
    const TWebExportResult result = FGenerator->Run();
    if (result.Outcome == TWebExportOutcome::Failed)
        support::LogError(QStringLiteral("Web export: ") + result.Message);
    // result is captured by reference: Synchronize blocks until the call has run, so result
    // outlives it.
    Synchronize([this, &result] {
        if (OnFinished)
            OnFinished(result);
    });
}

} // namespace webexport
