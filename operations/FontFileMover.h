#pragma once

// Copying, moving and trashing of font files, each checked so that no file is lost: a copy is
// compared with its source before it counts, a move across file systems removes the source
// only after the copy is verified, deleting means moving to the Trash, and nothing placed here
// ever replaces a file that is already there (a name taken meanwhile fails with EEXIST). Every
// failure carries the system's reason.

#include "platform/FileOperations.h"
#include "platform/FileResult.h"

#include <QString>

namespace operations {

using platform::FilesIdentical;
using platform::PathEntryExists;
using platform::TFileResult;

// Copies source to destination, failing when destination exists. The copy is compared byte
// for byte with the source; a copy that differs or could not be completed is removed again. A
// symbolic link is copied as a link with the same target.
TFileResult CopyFileVerified(const QString& source, const QString& destination);

// Moves source to destination, failing when destination exists. Within one file system it is
// a rename; across file systems a verified copy, and only then the source goes.
TFileResult MoveFileVerified(const QString& source, const QString& destination);

// Moves a user's file (or a symbolic link itself, never its target) to the Trash.
TFileResult MoveFileToTrash(const QString& fileName);

} // namespace operations
