#pragma once

// What the groups folder may be: never empty, never a system-wide folder ("/", the folders
// below /usr, /etc, /var, /bin, /sbin, /lib*, /boot, /proc, /sys, /dev and /run, and any
// folder that holds one of them). The options dialog checks a new groups folder with this.

#include <QString>

namespace groups {

inline constexpr const char* kGroupsFolderEmpty = "It is not allowed to leave the Groups folder empty.";
inline constexpr const char* kGroupsFolderSystemWide =
    "It is not allowed to set the Groups folder to a system wide folder.";

// The message that refuses folder, or an empty text when it may be the groups folder.
QString GroupsFolderError(const QString& folder);

// True for a system-wide folder, also when a symbolic link leads there.
bool IsSystemWideFolder(const QString& folder);

} // namespace groups
