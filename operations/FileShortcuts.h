#pragma once

// Shortcuts made by a drop: a symbolic link in the folder for each file, named like the file
// with the extension ".lnk" ("a.ttf" -> "a.lnk"), or with a number before the extension when
// that name is taken ("a0.lnk", "a1.lnk", ...). A link never points at another link: it names
// the real file.

#include "operations/FileTransfer.h"

#include <QStringList>

#include <vector>

namespace operations {

// One outcome per file; a file that fails does not stop the others.
std::vector<TTransferOutcome> CreateShortcuts(const QStringList& files, const QString& folder);

} // namespace operations
