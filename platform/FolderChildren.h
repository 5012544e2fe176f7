#pragma once

// The entries of one folder as a folder walk needs them: names and kinds from the folder
// itself, with one stat only for entries whose kind the folder does not tell (symbolic links,
// file systems without entry types) and for sub-folders (their identity, against cycles).
// Names are decoded as PathBytes does, so a name that is not UTF-8 keeps its bytes.

#include <QString>

#include <sys/types.h>

#include <vector>

namespace platform {

enum class TFolderChildKind {
    File,          // a regular file, or a symbolic link to one
    Folder,        // a folder, or a symbolic link to one
    Other,         // pipes, sockets, devices, links that lead nowhere
};

struct TFolderChild {
    QString Name;
    TFolderChildKind Kind = TFolderChildKind::Other;
    bool Link = false;  // a symbolic link (Kind is that of its target)
    // Folders only: the folder a link leads to, so that one reached twice is known.
    dev_t Device = 0;
    ino_t Inode = 0;
};

// The entries of folder, hidden ones included, without "." and "..", sorted by name. False
// when the folder cannot be read.
bool ReadFolderChildren(const QString& folder, std::vector<TFolderChild>& entries);

// The identity of a folder (through symbolic links). False when it cannot be looked at.
bool FolderIdentity(const QString& folder, dev_t& device, ino_t& inode);

} // namespace platform
