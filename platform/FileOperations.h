#pragma once

// Byte-exact file primitives for the font operations. Paths are given as PathBytes decodes
// them, so a name that is not UTF-8 reaches the system call unchanged. No call here ever
// replaces an existing entry: a name that is taken fails with EEXIST.

#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

enum class TEntryKind { Missing, File, Folder, Other };

// What the path is, through symbolic links: Missing for a dangling link.
TEntryKind EntryKindOf(const QString& path);

struct TFolderEntry {
    QString Path;
    TEntryKind Kind = TEntryKind::Missing;  // through links
    bool IsLink = false;
};

// The entries of folder (without "." and ".."), names byte-exact; empty when it cannot be read.
std::vector<TFolderEntry> ReadFolder(const QString& folder);

// What stat() says of path, through links.
struct TFileStatus {
    TEntryKind Kind = TEntryKind::Missing;
    std::int64_t Size = -1;
    std::int64_t ModifiedMs = 0;
};
TFileStatus StatusOf(const QString& path);

// The path with every link resolved (realpath); empty when it does not lead anywhere.
QString CanonicalPath(const QString& path);

// path made absolute against the current folder and cleaned, without reading the disk.
QString AbsolutePath(const QString& path);

// An entry of that name exists, a dangling symbolic link included.
bool PathEntryExists(const QString& path);
bool IsSymbolicLink(const QString& path);
// A regular file (through links) that this process can open for reading; else the reason.
TFileResult CheckReadableFile(const QString& path);

// A small file of the program's own read whole into bytes, refusing one longer than maxBytes
// (a damaged or foreign file is not read into memory): ENOENT for a missing file, EFBIG for one
// too long. A file that shrinks meanwhile gives what it still holds; one that grows, its first
// bytes.
TFileResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

// A new file destination with the bytes of source; fails when destination exists. A copy that
// could not be completed (full disk, read error) is removed again: it never was the user's.
// A symbolic link is copied as a link with the same target.
TFileResult CopyFileExclusive(const QString& source, const QString& destination);
// Renames source to destination unless destination exists (EEXIST then). Across file systems
// the result is EXDEV, and nothing changed.
TFileResult RenameNoReplace(const QString& source, const QString& destination);
// A symbolic link at path pointing to target; EEXIST when the name is taken.
TFileResult CreateSymbolicLink(const QString& target, const QString& path);
// Removes the entry outright: a file this program created itself, or the source of a move
// whose verified copy exists. The user's files are otherwise deleted to the Trash.
TFileResult RemoveFile(const QString& path);
// Creates the folder and its missing parents.
TFileResult MakeFolders(const QString& path);
// True when both are readable and hold exactly the same bytes.
bool FilesIdentical(const QString& first, const QString& second);

} // namespace platform
