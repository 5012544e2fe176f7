/*
 * Turns QFileSystemWatcher's bare "folder changed" signals into created, deleted, renamed and
 * updated events for TShellNotify. SetActive(true) builds a TWatch, which lists the root and, when
 * recursive, its sub-folders breadth first up to the folder limit, adding each to the watcher.
 * Each signal relists that folder and compares it with the kept listing. It then adjusts the
 * watched sub-trees for folders made, removed or renamed, and passes the events to OnNotify. Every
 * setter drops the TWatch, so settings only take effect on the next activation.
 */
#include "ShellNotify.h"

#include "ShellNotifyListing.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QObject>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace platform {

namespace {

struct TPendingEvent {
    TNotifyEvent Event;
    QString Path1;
    QString Path2;
};

QString ChildPath(const QString& folder, const QString& name)
{
    // The root "/" already ends with its separator, so "/" and "etc" give "/etc", not "//etc".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool IsBelow(const QString& path, const QString& folder)
{
    // The root folder alone ends with its separator.
    if (folder.endsWith(QLatin1Char('/')))
        return path.size() > folder.size() && path.startsWith(folder);
    // The added separator keeps a sibling with a longer name out: "/data2/x" is not below "/data",
    // since it does not start with "/data/".
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

// The registered state of an active component: the watcher and the last listing of every
// watched folder.
class TShellNotify::TWatch {
public:
    TWatch(TShellNotify& owner, const QString& root, bool recursive, int folderLimit)
        : FOwner(owner)
        , FRoot(root)
        , FRecursive(recursive)
        , FFolderLimit(folderLimit)
        , FWatcher(new QFileSystemWatcher)
        , FAlive(std::make_shared<bool>(true))
    {
        TFolderListing listing;
        // The watcher is deleted by hand here because a destructor does not run for a constructor
        // that throws.
        if (!ListFolder(root, listing) || !FWatcher->addPath(root)) {
            delete FWatcher;
            throw EShellNotifyError("The folder cannot be watched: " + root.toStdString());
        }
        // The root's listing is stored first, so WatchTree finds the root already watched, does
        // not count it again and only walks its sub-folders.
        FListings[root] = std::move(listing);
        if (FRecursive)
            WatchTree(root);
        // The lambda captures this; the destructor disconnects the watcher before it can outlive
        // this object through deleteLater.
        QObject::connect(FWatcher, &QFileSystemWatcher::directoryChanged, FWatcher,
                         [this](const QString& folder) { FolderChanged(folder); });
    }

    ~TWatch()
    {
        *FAlive = false;
        FWatcher->disconnect();
        // Within the watcher's own signal (a handler deactivated the component) the watcher
        // goes once control is back in the event loop.
        if (FInSignal)
            FWatcher->deleteLater();
        else
            delete FWatcher;
    }

    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;

    bool WholeTree() const { return FWholeTree; }
    int FolderCount() const { return static_cast<int>(FListings.size()); }

    // One folder inside the tree, beyond the limit; false when it cannot be watched.
    bool WatchFolder(const QString& folder)
    {
        // A folder already listed (the root, or one reached by the recursive walk) counts as
        // watched without touching the watcher again.
        if (FListings.count(folder) != 0)
            return true;
        if (folder != FRoot && !IsBelow(folder, FRoot))
            return false;
        return WatchOne(folder);
    }

private:
    bool WatchOne(const QString& folder)
    {
        TFolderListing listing;
        if (!ListFolder(folder, listing))
            return false;
        // Only a refusal by the watcher marks the tree as incomplete; a folder that cannot be
        // listed (gone meanwhile) does not.
        if (!FWatcher->addPath(folder)) {
            FWholeTree = false;  // inotify's limits
            return false;
        }
        // A listing is kept only once its folder is watched, so the map's size is the number of
        // watched folders, which FolderCount and the limit rely on.
        FListings[folder] = std::move(listing);
        return true;
    }

    void PushSubFolders(const QString& folder, std::deque<QString>& pending) const
    {
        const auto found = FListings.find(folder);
        if (found == FListings.end())
            return;
        // The kept listing is used rather than a fresh read, so a walk reads each folder from disk
        // once.
        for (const auto& [name, entry] : found->second)
            if (entry.Folder)
                pending.push_back(ChildPath(folder, name));
    }

    // The folder and its sub-folders, nearest first, within the folder limit: a tree too
    // large for it keeps the watches of its upper folders. Sub-folders that cannot be watched
    // (gone meanwhile, or inotify's limits reached) are passed over; the rest is still watched.
    void WatchTree(const QString& top)
    {
        std::deque<QString> pending{top};
        while (!pending.empty()) {
            // The queue makes the walk breadth first. With a limit of 3 and a root holding a, b
            // and c, the root, a and b are watched, then c meets the limit.
            const QString folder = std::move(pending.front());
            pending.pop_front();
            if (FListings.count(folder) == 0) {
                // Reaching the limit ends the whole walk, not just this branch.
                if (FolderCount() >= FFolderLimit) {
                    FWholeTree = false;
                    return;
                }
                if (!WatchOne(folder))
                    continue;
            }
            PushSubFolders(folder, pending);
        }
    }

    void UnwatchFolderTree(const QString& folder)
    {
        // erase returns the next iterator, so the loop stays valid while it drops the folder and
        // every path below it.
        for (auto it = FListings.begin(); it != FListings.end();) {
            if (it->first == folder || IsBelow(it->first, folder)) {
                FWatcher->removePath(it->first);
                it = FListings.erase(it);
            } else {
                ++it;
            }
        }
    }

    void FolderChanged(const QString& folder)
    {
        FInSignal = true;
        // The copy outlives this object if a handler destroyed it. FInSignal is reset only while
        // the object still exists, and the destructor reads it to defer the watcher's deletion.
        const std::shared_ptr<bool> alive = FAlive;
        FolderChangedInSignal(folder);
        if (*alive)
            FInSignal = false;
    }

    void FolderChangedInSignal(const QString& folder)
    {
        const auto found = FListings.find(folder);
        // A signal for a folder no longer listed (dropped along with a removed tree) is ignored.
        if (found == FListings.end())
            return;
        std::vector<TPendingEvent> events;
        TFolderListing now;
        // A folder that cannot be listed is taken as gone.
        if (!ListFolder(folder, now)) {
            // A watched sub-folder that went is reported by its parent's listing.
            UnwatchFolderTree(folder);
            if (folder == FRoot)
                events.push_back({TNotifyEvent::neRmDir, folder, {}});
        } else {
            const TFolderListing before = std::move(found->second);
            // Copied, not moved, because now is still needed for the comparison below.
            found->second = now;
            Compare(folder, before, now, events);
        }
        Emit(events);
    }

    void Compare(const QString& folder, const TFolderListing& before, const TFolderListing& now,
                 std::vector<TPendingEvent>& events)
    {
        std::vector<TListingChange> changes = CompareListings(before, now);
        for (const TListingChange& change : changes) {
            const QString path1 = ChildPath(folder, change.Name);
            // Only rename changes carry a new name; for the others path2 stays an empty QString,
            // as the handler's contract says.
            const QString path2 = change.NewName.isEmpty() ? QString() : ChildPath(folder, change.NewName);
            events.push_back({change.Event, path1, path2});
            // A non-recursive watch reports the changes but never adds or removes watches.
            if (!FRecursive)
                continue;
            switch (change.Event) {
            case TNotifyEvent::neMkDir:
                WatchTree(path1);
                break;
            case TNotifyEvent::neRmDir:
                UnwatchFolderTree(path1);
                break;
            // The watched paths carry the old name, so everything below it is unwatched and the
            // new path is walked afresh.
            case TNotifyEvent::neRenameFolder:
                UnwatchFolderTree(path1);
                WatchTree(path2);
                break;
            default:
                break;
            }
        }
        // A signal with no difference between the two listings still reports neUpdateDir on the
        // folder itself.
        if (changes.empty())
            events.push_back({TNotifyEvent::neUpdateDir, folder, {}});
    }

    // The handler may deactivate or destroy the component: nothing of this object is touched
    // once it is gone.
    void Emit(const std::vector<TPendingEvent>& events)
    {
        const std::shared_ptr<bool> alive = FAlive;
        // The owner and its event set are read into locals. Destroying the owner also destroys
        // this watch and clears alive, so checking alive before each event covers both.
        TShellNotify& owner = FOwner;
        const TNotifyEvents watched = owner.FNotifyEvents;
        for (const TPendingEvent& event : events) {
            if (!*alive)
                return;
            if (!watched.Watches(event.Event))
                continue;
            // Copying the handler lets it replace or clear OnNotify while it runs without
            // destroying the std::function being called.
            const TNotifyHandler handler = owner.OnNotify;
            if (handler)
                handler(owner, event.Event, event.Path1, event.Path2);
        }
    }

    TShellNotify& FOwner;
    const QString FRoot;
    const bool FRecursive;
    const int FFolderLimit;
    // Starts true and only ever turns false; a new activation builds a new watch.
    bool FWholeTree = true;
    QFileSystemWatcher* FWatcher;
    std::shared_ptr<bool> FAlive;
    bool FInSignal = false;
    // Keyed by cleaned path; its keys are exactly the watched folders.
    std::map<QString, TFolderListing> FListings;
};

TShellNotify::TShellNotify() = default;

TShellNotify::~TShellNotify()
{
    SetActive(false);
}

bool TShellNotify::Active() const
{
    return FActive;
}

void TShellNotify::SetActive(bool active)
{
    // Asking for the current state does nothing, so reactivating does not rebuild the watch and
    // relist everything.
    if (active == FActive)
        return;
    if (!active) {
        FWatch.reset();
        FActive = false;
        return;
    }
    // An empty path watches nothing, but the component counts as registered.
    if (!FPath.isEmpty())
        FWatch = std::make_unique<TWatch>(*this, QDir::cleanPath(FPath), FRecursive, FFolderLimit);
    FActive = true;
}

void TShellNotify::SetFolderLimit(int limit)
{
    SetActive(false);
    // Zero or a negative limit becomes 1, which watches only the root: the root is listed first,
    // and the walk stops at its first sub-folder.
    FFolderLimit = std::max(1, limit);
}

bool TShellNotify::WholeTreeWatched() const
{
    // No watch (inactive, or an empty path) reads as the whole tree being watched.
    return !FWatch || FWatch->WholeTree();
}

int TShellNotify::WatchedFolderCount() const
{
    return FWatch ? FWatch->FolderCount() : 0;
}

bool TShellNotify::WatchFolder(const QString& folder)
{
    // Cleaned the same way as the root, so the argument matches the map's keys.
    return FWatch && FWatch->WatchFolder(QDir::cleanPath(folder));
}

void TShellNotify::SetPath(const QString& path)
{
    SetActive(false);
    FPath = path;
}

void TShellNotify::SetRecursive(bool recursive)
{
    SetActive(false);
    FRecursive = recursive;
}

void TShellNotify::SetNotifyEvents(TNotifyEvents events)
{
    // An equal set keeps the component active.
    if (events == FNotifyEvents)
        return;
    SetActive(false);
    FNotifyEvents = events;
}

} // namespace platform
