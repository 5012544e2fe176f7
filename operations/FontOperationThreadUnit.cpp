/*
 * Runs one font operation over a list of tasks, either on a worker QThread or on the calling
 * thread. Execute sets the state and calls Generate. Generate raises OnStart, builds a TEngine
 * over the registry, catalogue, options and folders, and hands each task to ProcessTask, which
 * writes the engine's result into the task's status text, detail and success flag. Every event
 * handler goes through Synchronize, which makes the worker wait until the owner thread has run it.
 * Folders the engine reports as changed are collected under a mutex and have their fontconfig
 * caches rescanned after the run, and tasks never reached are marked "Aborted".
 */
#include "FontOperationThreadUnit.h"

#include "FontOperationThreadEngine.h"
#include "FontRegistryUnit.h"

#include "platform/FontDirs.h"
#include "platform/FontChangeBroadcast.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <exception>

namespace operations {

namespace {

// A progress report is sent only when more than this many milliseconds have passed since the last
// one.
constexpr qint64 kProgressIntervalMs = 200;
// After each task, once more than 50 ms have passed since the last pause, the worker sleeps 5 ms.
constexpr qint64 kPauseIntervalMs = 50;
constexpr unsigned long kPauseMs = 5;

qint64 Tick() { return QDateTime::currentMSecsSinceEpoch(); }

// A trailing slash is appended unless the folder is empty or already ends with one: "fonts"
// becomes "fonts/", and "" stays "", meaning no folder.
QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

// Group operations share the caption word of their single counterpart. A value outside the
// enumeration gives an empty string.
QString OperationCaptionWord(TFontOperation operation)
{
    switch (operation) {
    case TFontOperation::Install: return QStringLiteral("Install");
    case TFontOperation::Uninstall: return QStringLiteral("Uninstall");
    case TFontOperation::Load:
    case TFontOperation::LoadGroup: return QStringLiteral("Load");
    case TFontOperation::Unload:
    case TFontOperation::UnloadGroup: return QStringLiteral("Unload");
    case TFontOperation::Delete: return QStringLiteral("Delete");
    case TFontOperation::Move: return QStringLiteral("Move");
    case TFontOperation::Copy: return QStringLiteral("Copy");
    case TFontOperation::CreateShortcut: return QStringLiteral("Default");
    }
    return {};
}

TFontOperationOptions TFontOperationOptions::FromSettings()
{
    settings::TFontViewerRegistrySettings& settings = settings::TFontViewerRegistrySettings::Instance();
    TFontOperationOptions options;
    options.SmartInstallFonts = settings.GetSmartInstallFonts();
    options.SmartUninstallFonts = settings.GetSmartUninstallFonts();
    options.SmartLoadFonts = settings.GetSmartLoadFonts();
    options.SmartUnloadFonts = settings.GetSmartUnloadFonts();
    options.CopyToFontsFolderTrueTypeAndOpenType = settings.GetCopyToFontsFolderTrueTypeAndOpenType();
    options.CopyToFontsFolderType1 = settings.GetCopyToFontsFolderType1();
    options.CopyToFontsFolderVectorAndRaster = settings.GetCopyToFontsFolderVectorAndRaster();
    return options;
}

TFontOperationThread::TFontOperationThread(QObject* parent)
    : QThread(parent)
    , FRegistry(std::make_unique<TFontRegistry>(true))
    , FBackupFolder(ResolveBackupFolder())
    , FOptions(TFontOperationOptions::FromSettings())
    , FOwnerThread(QThread::currentThread())
{
}

TFontOperationThread::~TFontOperationThread()
{
    // A worker still running is asked to end and waited for; its handlers must not block.
    if (isRunning()) {
        Stop();
        wait();
    }
}

QString TFontOperationThread::ResolveBackupFolder()
{
    QString folder = settings::TFontViewerRegistrySettings::Instance().GetBackupFontsFolder();
    // Without a stored folder the first-run default is used: a file of the fonts folder can
    // only be uninstalled by moving it away.
    if (folder.isEmpty())
        folder = settings::TFontViewerRegistrySettings::FirstRunFolder() + QStringLiteral("Uninstalled Fonts/");
    // Extra trailing slashes are stripped before the path is tested, so "/a/b//" becomes "/a/b",
    // while a lone "/" is kept by the size check.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // A relative path gives no backup folder, as does a folder that neither exists nor can be
    // created.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return WithSeparator(folder);
    return {};
}

void TFontOperationThread::SetBackupFolder(const QString& folder) { FBackupFolder = WithSeparator(folder); }

void TFontOperationThread::SetDestinationFolder(const QString& folder) { FDestinationFolder = WithSeparator(folder); }

// The state becomes StoppedByUser at once, even before a run starts, and Execute never overwrites
// it. The loop in Generate checks the flag before each task.
void TFontOperationThread::Stop()
{
    FState = TThreadState::StoppedByUser;
    FTerminateRequested = true;
}

QStringList TFontOperationThread::ChangedFolders() const
{
    std::lock_guard guard(FChangedFoldersLock);
    return FChangedFolders;
}

void TFontOperationThread::RunSynchronously()
{
    // While this flag is set, Synchronize calls each handler directly instead of queuing it.
    FSynchronousRun = true;
    Execute();
    FSynchronousRun = false;
}

void TFontOperationThread::run()
{
    Execute();
    if (FFreeOnTerminate)
        deleteLater();
}

void TFontOperationThread::Synchronize(const std::function<void()>& call)
{
    // A blocking queued call made from the owner thread itself would deadlock, so that case calls
    // the handler directly.
    if (FSynchronousRun || QThread::currentThread() == FOwnerThread) {
        call();
        return;
    }
    // The worker waits while the creating thread runs the handler.
    QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

void TFontOperationThread::ReportProgress(const QString& text, int percent)
{
    // The tick is renewed even when no report goes out, so the 200 ms throttle counts from the
    // last attempt.
    FLastProgressTick = Tick();
    if (FTerminateRequested || !OnProgress)
        return;
    // Capturing by reference is sound here because Synchronize returns only after the handler has
    // run.
    Synchronize([&] { OnProgress(text, percent); });
}

void TFontOperationThread::Execute()
{
    if (FState != TThreadState::StoppedByUser)
        FState = TThreadState::Running;
    try {
        Generate();
        if (FState != TThreadState::StoppedByUser)
            FState = FTerminateRequested ? TThreadState::Ended : TThreadState::Completed;
    } catch (...) {
        ReportProgress(QStringLiteral("An exception occured. The operation is cancelled."), 100);
        FState = TThreadState::Ended;
    }
    // The rescan runs before OnFinished, also after a failed or stopped run.
    RescanChangedFolders();
    if (OnFinished) {
        const TThreadState state = FState;
        Synchronize([&] { OnFinished(this, state); });
    }
}

void TFontOperationThread::Generate()
{
    // The index lives outside the branch so the abort loop below starts where processing stopped.
    // When OnStart clears continueRun, every task becomes "Aborted".
    bool continueRun = true;
    if (OnStart)
        Synchronize([&] { OnStart(this, continueRun); });
    std::size_t index = 0;
    if (continueRun) {
        if (!FCatalogue)
            FCatalogue = CreateGlobalFontOperationCatalogue();
        TEngine engine({*FRegistry, *FCatalogue, FOptions, FRegistry->FontsFolder(), FBackupFolder,
                        FDestinationFolder, [this](const QString& folder) {
                            // Until its cache is written again, the change waits for the broadcast at exit.
                            platform::NoteChangedFontFolder(folder);
                            std::lock_guard guard(FChangedFoldersLock);
                            if (!folder.isEmpty() && !FChangedFolders.contains(folder))
                                FChangedFolders << folder;
                        }});
        ReportProgress(QString(), 0);
        FLastPauseTick = Tick();
        const std::size_t count = FTasks.size();
        const QString progressText = QStringLiteral("Processing font %1 out of %2 fonts - %3");
        for (; index < count && !FTerminateRequested; ++index) {
            TFontItemPro& item = *FTasks[index];
            try {
                // Percent example: the third of 8 tasks (index 2) reports 2 * 100 / 8 = 25.
                if (Tick() - FLastProgressTick > kProgressIntervalMs)
                    ReportProgress(progressText.arg(index + 1).arg(count).arg(item.DisplayName()),
                                   static_cast<int>(index * 100 / count));
                if (ProcessTask(engine, item))
                    ++FSucceededCount;
                else
                    ++FFailedCount;
                // The absolute difference keeps pausing working if the clock is set back.
                if (std::llabs(Tick() - FLastPauseTick) > kPauseIntervalMs) {
                    msleep(kPauseMs);
                    FLastPauseTick = Tick();
                }
            } catch (const std::exception& error) {
                support::LogError(QStringLiteral("In TFontOperationThread.Generate - ") + QString::fromUtf8(error.what()));
                ++FFailedCount;
            } catch (...) {
                support::LogError(QStringLiteral("In TFontOperationThread.Generate - Unknown exception"));
                ++FFailedCount;
            }
        }
        // The closing report counts the tasks actually run: stopping after 3 of 10 shows "3 out of
        // 10" at 30 percent.
        if (index > 0) {
            const TFontItemPro& last = *FTasks[index - 1];
            ReportProgress(progressText.arg(index).arg(count).arg(last.DisplayName()),
                           static_cast<int>(index * 100 / count));
        }
    }
    for (std::size_t rest = index; rest < FTasks.size(); ++rest) {
        FTasks[rest]->SetStatusText(QStringLiteral("Aborted"));
        FTasks[rest]->SetDetail({});
        FTasks[rest]->SetSucceeded(false);
    }
}

// The task starts as "Succeeded" with no detail and not succeeded, so a raising engine leaves its
// success flag false. The exception is rethrown after OnFontDone, so Generate logs it and counts
// the failure.
bool TFontOperationThread::ProcessTask(TEngine& engine, TFontItemPro& item)
{
    item.SetStatusText(QStringLiteral("Succeeded"));
    item.SetDetail({});
    item.SetSucceeded(false);
    FCurrentItem = &item;
    if (OnFontStart)
        Synchronize([&] { OnFontStart(this, &item); });
    TTaskResult result;
    try {
        result = engine.Run(FOperation, item);
    } catch (...) {
        // A task that raised has failed; its own failure text says so, not "Succeeded".
        item.SetStatusText(TEngine::ExceptionText(FOperation, item));
        if (OnFontDone)
            Synchronize([&] { OnFontDone(this, &item); });
        throw;
    }
    if (OnFontDone)
        Synchronize([&] { OnFontDone(this, &item); });
    // An empty result text means success text "Succeeded". The cause becomes the task's detail,
    // shown in the window's tooltip.
    item.SetStatusText(result.Text.isEmpty() ? QStringLiteral("Succeeded") : result.Text);
    item.SetDetail(result.Cause);
    item.SetSucceeded(result.Success);
    return result.Success;
}

void TFontOperationThread::RescanChangedFolders()
{
    // Folders that no longer exist are skipped.
    for (const QString& folder : ChangedFolders())
        if (QFileInfo(folder).isDir())
            platform::RescanFontconfigCache(folder);
}

} // namespace operations
