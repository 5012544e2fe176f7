#pragma once

// The freedesktop Trash: where the program's deletions go, so that the user can take a file
// back. A file on the home file system goes to $XDG_DATA_HOME/Trash (created when missing); a
// file on another file system to that file system's own Trash ($topdir/.Trash/$uid, else
// $topdir/.Trash-$uid). When no Trash can take the file the call fails at once, with the
// reason, and the file stays where it is; nothing is ever written relative to the current
// folder.

#include "platform/FileResult.h"

#include <QString>

namespace platform {

// Moves the file (a symbolic link itself, never its target) to the Trash.
TFileResult MoveToTrash(const QString& path);

} // namespace platform
