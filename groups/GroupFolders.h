#pragma once

// The group commands on the file system: new, rename and delete (to the Trash), and the
// check that keeps a group with active fonts from being deleted. Each answers the text the
// user is shown when it fails.

#include <QString>
#include <QStringList>

namespace groups {

struct TGroupChange {
    bool Ok = false;
    QString Message;  // what the user is told when it failed
    QString Path;     // the group's folder afterwards (trailing "/")
};

// Creates parentFolder + name with its missing parents. parentFolder is the selected group's
// folder or the groups folder; it is trimmed. An existing group is refused.
TGroupChange CreateGroup(const QString& parentFolder, const QString& name);

// Renames the group's folder within its parent; a name that is taken is refused, never
// replaced.
TGroupChange RenameGroup(const QString& groupPath, const QString& newName);

// Moves the group's folder with everything in it to the Trash.
TGroupChange DeleteGroupToTrash(const QString& groupPath, const QString& name);

// True when one of activeFiles (the font and second files of the active fonts) lies in the
// group's folder or below it, also through symbolic links.
bool GroupHoldsActiveFonts(const QString& groupPath, const QStringList& activeFiles);

inline QString DeleteRefusedMessage(const QString& name)
{
    return QStringLiteral("It is not possible to delete group '%1' and all its contents, because it contains one or "
                          "more active fonts.")
        .arg(name);
}

} // namespace groups
