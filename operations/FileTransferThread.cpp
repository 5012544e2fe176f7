/*
 * Runs a file transfer, or the making of shortcuts, on a worker thread. Its handlers run on the
 * thread that constructed the object. Synchronize calls a handler directly when already on that
 * thread. From the worker it blocks until the owner thread has run it. Stop sets an atomic flag
 * that the transfer polls between files. After the work, a font folder is rescanned and OnFinished
 * is delivered.
 */
#include "operations/FileTransferThread.h"

#include "operations/FileShortcuts.h"
#include "platform/FontDirs.h"
#include "support/LoggerUnit.h"

#include <exception>

namespace operations {

namespace {

bool InFontFolder(const QString& folder)
{
    // Both paths end in "/" before the prefix test, so "/usr/share/fonts2/" does not count as
    // inside "/usr/share/fonts".
    const QString path = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& fontFolder : platform::PersistentFontFolders())
        if (path.startsWith(fontFolder.endsWith(QLatin1Char('/')) ? fontFolder : fontFolder + QLatin1Char('/')))
            return true;
    return false;
}

} // namespace

TFileTransferThread::TFileTransferThread(TTransferKind kind, QStringList files, const QString& folder, QObject* parent)
    : QThread(parent)
    , FKind(kind)
    , FFiles(std::move(files))
    , FFolder(folder)
    , FOwnerThread(QThread::currentThread())
{
}

TFileTransferThread::~TFileTransferThread()
{
    Stop();
    wait();
}

void TFileTransferThread::Synchronize(const std::function<void()>& call)
{
    if (QThread::currentThread() == FOwnerThread) {
        call();
        return;
    }
    // The worker blocks until the owner thread has run the call, which is why the lambdas below
    // can capture locals by reference. A direct call on the owner thread avoids waiting on itself.
    QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

void TFileTransferThread::run()
{
    try {
        if (FKind == TTransferKind::Link) {
            // Shortcuts are made in one pass: Stop, OnProgress and OnAskReplace have no effect on
            // them.
            FOutcomes = CreateShortcuts(FFiles, FFolder);
        } else {
            TFileTransfer transfer(FKind == TTransferKind::Move ? TTransferMode::Move : TTransferMode::Copy, FFiles,
                                   FFolder);
            transfer.Cancelled = [this] { return FStopRequested.load(); };
            if (OnProgress)
                transfer.OnProgress = [this](int index, int count, const QString& file) {
                    Synchronize([&] { OnProgress(index, count, file); });
                };
            if (OnAskReplace)
                transfer.AskReplace = [this](const QString& source, const QString& destination) {
                    // This value is replaced by the handler's answer inside the blocking call
                    // before it is returned.
                    TReplaceAnswer answer = TReplaceAnswer::Cancel;
                    Synchronize([&] { answer = OnAskReplace(source, destination); });
                    return answer;
                };
            FOutcomes = transfer.Run();
        }
    } catch (const std::exception& error) {
        // After an exception FOutcomes keeps whatever it held before, and the rescan and
        // OnFinished below still run.
        support::LogError(QStringLiteral("File transfer: ") + QString::fromUtf8(error.what()));
    }
    // Other programs see the fonts of a font folder at their next look.
    if (InFontFolder(FFolder))
        platform::RescanFontconfigCache(FFolder);
    if (OnFinished)
        Synchronize([&] { OnFinished(FOutcomes); });
}

} // namespace operations
