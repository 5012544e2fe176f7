/*
 * Copies and moves files without ever replacing an existing destination. A copy counts only after
 * it matches its source, and a move across file systems is a verified copy followed by removal of
 * the source. Each failure returns a TFileResult with an errno and a cause.
 */
#include "FontFileMover.h"

#include "platform/Trash.h"

#include <cerrno>

namespace operations {

TFileResult CopyFileVerified(const QString& source, const QString& destination)
{
    if (source.isEmpty() || destination.isEmpty())
        return TFileResult::Failure(ENOENT, source);
    const bool link = platform::IsSymbolicLink(source);
    TFileResult result = platform::CopyFileExclusive(source, destination);
    // A symbolic link is accepted as copied without the byte comparison. A failed copy is returned
    // with its own cause.
    if (!result.Ok() || link)
        return result;
    // A copy that differs is removed again and reported as EIO, so no damaged file stays under the
    // destination name.
    if (!FilesIdentical(source, destination)) {
        platform::RemoveFile(destination);
        return TFileResult::FailureWithText(EIO, destination + QStringLiteral(": the copy differs from its source"));
    }
    return result;
}

TFileResult MoveFileVerified(const QString& source, const QString& destination)
{
    if (source.isEmpty() || !PathEntryExists(source))
        return TFileResult::Failure(ENOENT, source);
    const TFileResult renamed = platform::RenameNoReplace(source, destination);
    // Only EXDEV, meaning a different file system, falls through to copy and remove. Success, or
    // any other error such as EEXIST, is returned unchanged.
    if (renamed.Ok() || renamed.Error != EXDEV)
        return renamed;
    const TFileResult copied = CopyFileVerified(source, destination);
    if (!copied.Ok())
        return copied;
    const TFileResult removed = platform::RemoveFile(source);
    if (!removed.Ok()) {
        // The source stays; the copy goes, so that the file is in one place only.
        platform::RemoveFile(destination);
        return removed;
    }
    return removed;
}

TFileResult MoveFileToTrash(const QString& fileName) { return platform::MoveToTrash(fileName); }

} // namespace operations
