/*
 * Walks the groups folder depth first and reports each subfolder whose name does not start with a
 * dot before walking into it, so a parent always comes before its children. Folders are keyed by
 * device and inode, so a folder met again under another path is skipped. A false from the callback
 * ends the whole walk, not only the current level.
 */
#include "groups/GroupFolderWalk.h"

#include "platform/FolderChildren.h"

#include <set>
#include <utility>

namespace groups {

namespace {

using TFolderId = std::pair<dev_t, ino_t>;

// False once report asked to stop.
bool Walk(const QString& folder, std::set<TFolderId>& visited,
          const std::function<bool(std::unique_ptr<TGroupItem>)>& report)
{
    std::vector<platform::TFolderChild> children;
    // An unreadable folder is skipped, and the walk goes on with its siblings.
    if (!platform::ReadFolderChildren(folder, children))
        return true;
    for (const platform::TFolderChild& child : children) {
        if (child.Kind != platform::TFolderChildKind::Folder || child.Name.startsWith(QLatin1Char('.')))
            continue;
        if (!visited.insert({child.Device, child.Inode}).second)
            continue;
        auto item = std::make_unique<TGroupItem>();
        item->Path = folder + child.Name + QLatin1Char('/');
        item->Name = child.Name;
        const QString path = item->Path;
        if (!report(std::move(item)) || !Walk(path, visited, report))
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<TGroupItem> MakeRootGroup(const QString& groupsFolder)
{
    auto root = std::make_unique<TGroupItem>();
    root->Kind = kRootKind;
    root->Path = WithTrailingSlash(groupsFolder);
    root->Name = QStringLiteral("Groups");
    return root;
}

void WalkGroupFolders(const QString& groupsFolder, const std::function<bool(std::unique_ptr<TGroupItem>)>& report)
{
    const QString root = WithTrailingSlash(groupsFolder);
    std::set<TFolderId> visited;
    dev_t device = 0;
    ino_t inode = 0;
    // The root is marked first, so a link back to it is never reported as a group.
    if (platform::FolderIdentity(root, device, inode))
        visited.insert({device, inode});
    Walk(root, visited, report);
}

} // namespace groups
