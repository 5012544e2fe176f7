/*
 * Keeps a process-wide, mutex-guarded list of font folders this process changed and, when asked,
 * has fontconfig rescan each one and rewrite its cache. Notes are stored as cleaned absolute paths
 * without duplicates, and a successful forced rescan removes them. BroadcastFontChange empties the
 * list, forces a rescan of each folder, then only checks three fixed folders for a stale cache.
 * Folders whose cache could not be written are noted again, so the next broadcast retries them.
 */
#include "platform/FontChangeBroadcast.h"

#include "platform/FontDirs.h"
#include "platform/FontconfigHandles.h"
#include "platform/Places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace platform {

namespace {

// Function-local statics are built on first use, so the lock and the list exist before any caller
// reaches them.
std::mutex& PendingLock()
{
    static std::mutex lock;
    return lock;
}

QStringList& Pending()
{
    static QStringList folders;
    return folders;
}

// Relative and differently spelled paths become one absolute cleaned form, so duplicate checks and
// removals match.
QString Clean(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Validates the folder's cache and writes a new one only when it is stale.
bool UpdateIfStale(const QString& folder)
{
    const fc::TConfigOwner config(FcInitLoadConfig());
    if (!config)
        return false;
    const QByteArray dir = QFile::encodeName(folder);
    // With force FcFalse, a valid cache is used as it is; otherwise fontconfig scans the folder
    // and writes a new one.
    FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(dir.constData()), FcFalse, config.get());
    if (!cache)
        return false;
    // Only the side effect of reading is wanted, so the cache is released at once.
    FcDirCacheUnload(cache);
    return true;
}

} // namespace

void NoteChangedFontFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString clean = Clean(folder);
    const std::lock_guard guard(PendingLock());
    if (!Pending().contains(clean))
        Pending().append(clean);
}

void FontFolderRescanned(const QString& folder)
{
    const QString clean = Clean(folder);
    const std::lock_guard guard(PendingLock());
    Pending().removeAll(clean);
}

QStringList PendingFontFolders()
{
    const std::lock_guard guard(PendingLock());
    return Pending();
}

QStringList BroadcastFontChange()
{
    QStringList folders;
    {
        const std::lock_guard guard(PendingLock());
        // Swapping empties the shared list under the lock, and the slow rescans then run without
        // it, so other threads can keep noting folders.
        folders.swap(Pending());
    }
    QStringList failed;
    for (const QString& folder : folders) {
        // A folder that is gone has no cache to bring up to date.
        if (QFileInfo(folder).isDir() && !RescanFontconfigCache(folder))
            failed << folder;
    }
    const QString user = places::UserFontFolder();
    for (const QString& folder : {user, user + QStringLiteral("/Linked Fonts"), places::SessionFontFolder()}) {
        // Folders that were just force-rescanned are skipped here.
        if (QFileInfo(folder).isDir() && !folders.contains(folder) && !UpdateIfStale(folder))
            failed << folder;
    }
    // This runs after the lock is released, because NoteChangedFontFolder takes the same
    // non-recursive mutex.
    for (const QString& folder : failed)
        NoteChangedFontFolder(folder);
    return failed;
}

} // namespace platform
