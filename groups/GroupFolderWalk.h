#pragma once

// Every group below a groups folder: its sub-folders at any depth, depth first, each in name
// order. Hidden folders (a leading ".") and everything below them are no groups. A folder
// reached twice (a symbolic link back to a parent, or two links to one folder) is walked
// once, so the walk always ends.

#include "groups/GroupItem.h"

#include <functional>

namespace groups {

// report gets each group (Kind 0, Path with "/", Name, FontCount -1) and answers whether
// the walk goes on. Folders that cannot be read are passed over.
void WalkGroupFolders(const QString& groupsFolder, const std::function<bool(std::unique_ptr<TGroupItem>)>& report);

// The root entry of a groups folder: Kind 1, "Groups".
std::unique_ptr<TGroupItem> MakeRootGroup(const QString& groupsFolder);

} // namespace groups
