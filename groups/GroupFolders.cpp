/*
 * Carries out the group commands on the file system through the platform helpers and turns each
 * outcome into a TGroupChange holding a success flag, a message for the user and the group's
 * folder. Group paths are kept with a trailing "/" by WithTrailingSlash and handed to the platform
 * calls through WithoutTrailingSlash. Names are checked with GroupNameError before any folder is
 * touched. GroupHoldsActiveFonts stands apart from the other commands: it only reads paths and
 * changes nothing.
 */
#include "groups/GroupFolders.h"

#include "groups/GroupItem.h"
#include "groups/GroupNames.h"
#include "platform/FileOperations.h"
#include "platform/Trash.h"

#include <QFileInfo>

#include <cerrno>

namespace groups {

namespace {

QString AlreadyExists(const QString& name) { return QStringLiteral("Group %1 already exist.").arg(name); }

// Path is empty on every failure, so a caller reads Path only when Ok is set.
TGroupChange Failed(const QString& message) { return {false, message, QString()}; }

QString WithCause(const QString& message, const QString& cause)
{
    // The platform's cause goes on a second line; with no cause the message stands alone.
    return cause.isEmpty() ? message : message + QLatin1Char('\n') + cause;
}

// The canonical folder of path with a trailing "/", or empty.
QString CanonicalFolder(const QString& path)
{
    // An unresolvable path stays empty rather than becoming "/", which WithTrailingSlash would
    // make of it and which every canonical file path starts with.
    const QString canonical = platform::CanonicalPath(path);
    return canonical.isEmpty() ? QString() : WithTrailingSlash(canonical);
}

} // namespace

TGroupChange CreateGroup(const QString& parentFolder, const QString& name)
{
    const QString parent = parentFolder.trimmed();
    if (parent.isEmpty())
        return Failed(QStringLiteral("Could not create group %1. Please check the Groups folder in the Options dialog "
                                     "(Options->Tools).")
                          .arg(name));
    // An empty name passes this check; the steps below then treat it as naming the parent folder.
    if (const QString error = GroupNameError(name); !error.isEmpty())
        return Failed(error);
    // E.g. parent "/home/u/Groups" and name "Serif" give "/home/u/Groups/Serif/"; an empty name
    // gives the parent folder itself.
    const QString folder = WithTrailingSlash(WithTrailingSlash(parent) + name);
    // The existence test is skipped for an empty name, whose folder is the parent itself.
    if (!name.isEmpty() && platform::PathEntryExists(WithoutTrailingSlash(folder)))
        return Failed(AlreadyExists(name));
    const platform::TFileResult made = platform::MakeFolders(WithoutTrailingSlash(folder));
    if (!made.Ok())
        return Failed(WithCause(QStringLiteral("Could not create group %1.").arg(name), made.Cause));
    return {true, QString(), folder};
}

TGroupChange RenameGroup(const QString& groupPath, const QString& newName)
{
    if (const QString error = GroupNameError(newName); !error.isEmpty())
        return Failed(error);
    TGroupItem group;
    group.Path = WithTrailingSlash(groupPath);
    // An empty new name, or a path with no "/" at all (so no parent), counts as no change and
    // succeeds with the old path.
    if (newName.isEmpty() || group.ParentPath().isEmpty())
        return {true, QString(), group.Path};
    // ParentPath ends in "/", so "/g/Old/" renamed to "New" targets "/g/New"; renaming to the same
    // name returns early without touching the disk.
    const QString target = group.ParentPath() + newName;
    if (target == WithoutTrailingSlash(group.Path))
        return {true, QString(), group.Path};
    // The pre-check gives the usual message; EEXIST from RenameNoReplace maps to the same message
    // when the name is taken after this check.
    if (platform::PathEntryExists(target))
        return Failed(AlreadyExists(newName));
    const platform::TFileResult moved = platform::RenameNoReplace(WithoutTrailingSlash(group.Path), target);
    if (moved.Error == EEXIST)
        return Failed(AlreadyExists(newName));
    if (!moved.Ok())
        return Failed(WithCause(QStringLiteral("Could not rename group %1.").arg(newName), moved.Cause));
    return {true, QString(), WithTrailingSlash(target)};
}

TGroupChange DeleteGroupToTrash(const QString& groupPath, const QString& name)
{
    // Nothing is checked here. Success reports an empty Path, since the folder no longer exists at
    // its old place.
    const platform::TFileResult trashed = platform::MoveToTrash(WithoutTrailingSlash(groupPath));
    if (!trashed.Ok())
        return Failed(WithCause(QStringLiteral("Could not delete group %1.").arg(name), trashed.Cause));
    return {true, QString(), QString()};
}

bool GroupHoldsActiveFonts(const QString& groupPath, const QStringList& activeFiles)
{
    // The trailing "/" keeps "/g/Serif2/a.ttf" from matching the group "/g/Serif".
    const QString group = WithTrailingSlash(groupPath);
    const QString canonicalGroup = CanonicalFolder(group);
    for (const QString& file : activeFiles) {
        if (file.isEmpty())
            continue;
        // A textual prefix match is tried first; only when it fails is the file's canonical path
        // compared, so a link into the group also counts.
        if (file.startsWith(group))
            return true;
        // A font loaded for the session is a link to the group's file.
        const QString canonical = platform::CanonicalPath(file);
        if (!canonicalGroup.isEmpty() && !canonical.isEmpty() && canonical.startsWith(canonicalGroup))
            return true;
    }
    return false;
}

} // namespace groups
