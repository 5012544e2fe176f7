/*
 * Runs the font-change broadcast on one background thread, kept with its lock in function-local
 * statics. Start and WaitForEnd both join under that lock, so the two never touch the thread
 * object at once.
 */
#include "app/FontChangeNotifierThread.h"

#include "platform/FontChangeBroadcast.h"
#include "support/LoggerUnit.h"

#include <QStringList>

#include <mutex>
#include <thread>

namespace app {

namespace {

std::mutex& ThreadLock()
{
    static std::mutex lock;
    return lock;
}

std::jthread& Thread()
{
    static std::jthread thread;  // joined at the latest when the process ends
    return thread;
}

void Broadcast()
{
    try {
        // Each folder whose cache could not be brought up to date gets one error-log line.
        const QStringList failed = platform::BroadcastFontChange();
        for (const QString& folder : failed)
            support::LogError(QStringLiteral("The fontconfig cache of %1 could not be brought up to date").arg(folder));
    } catch (...) {
        // Nothing of the program waits for this thread's outcome.
    }
}

} // namespace

void TFontChangeNotifierThread::Start()
{
    const std::lock_guard guard(ThreadLock());
    // A second Start blocks until the earlier broadcast ends, so broadcasts never overlap.
    if (Thread().joinable())
        Thread().join();
    Thread() = std::jthread(Broadcast);
}

void TFontChangeNotifierThread::WaitForEnd()
{
    const std::lock_guard guard(ThreadLock());
    if (Thread().joinable())
        Thread().join();
}

} // namespace app
