/*
 * Copies or moves a list of files into one folder, one at a time. Run checks for cancellation
 * before each file and hands the rest to TransferOne. TransferOne rejects missing sources, real
 * folders and files already in the target folder. It places the file with CopyFileVerified or
 * MoveFileVerified and asks AskReplace only when the name is taken. ReplaceOne builds the new file
 * under a temporary name before trashing the old one. FReplaceAll, FSkipAll and FCancelRequested
 * carry answers from one file to the next for the whole run.
 */
#include "operations/FileTransfer.h"

#include "operations/FontFileMover.h"
#include "platform/FileOperations.h"

#include <cerrno>

namespace operations {

namespace {

// Names another program takes while a temporary one is being claimed; beyond this, give up.
constexpr int kMaxTemporaryAttempts = 100;

// Keeps the folder part with its trailing slash, so "/home/u/a.ttf" gives "/home/u/". A path whose
// only slash is the first character gives "/".
QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash + 1);
}

// lastIndexOf gives -1 when there is no slash, so the whole string is the name.
QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// Falls back to the path as given when it cannot be made canonical. The comparison in TransferOne
// then still works on the plain text.
QString Resolved(const QString& folder)
{
    const QString canonical = platform::CanonicalPath(folder);
    return canonical.isEmpty() ? folder : canonical;
}

TTransferOutcome Failed(TTransferOutcome outcome, const QString& cause)
{
    outcome.Status = TTransferStatus::Failed;
    outcome.Cause = cause;
    return outcome;
}

} // namespace

QString DestinationIn(const QString& folder, const QString& file)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return base + NameOf(file);
}

TFileTransfer::TFileTransfer(TTransferMode mode, QStringList files, const QString& folder)
    : FMode(mode)
    , FFiles(std::move(files))
    , FFolder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
}

std::vector<TTransferOutcome> TFileTransfer::Run()
{
    std::vector<TTransferOutcome> outcomes;
    const int count = static_cast<int>(FFiles.size());
    for (int index = 0; index < count; ++index) {
        const QString& source = FFiles[index];
        // Once set, the flag stays set. Cancel in the replace question also sets it, so every
        // later file is marked Cancelled without being touched.
        if (!FCancelRequested && Cancelled && Cancelled())
            FCancelRequested = true;
        if (FCancelRequested) {
            // A cancelled file still reports where it would have gone, so there is one outcome per
            // input file in the same order.
            outcomes.push_back({source, DestinationIn(FFolder, source), TTransferStatus::Cancelled, false, QString()});
            continue;
        }
        if (OnProgress)
            OnProgress(index, count, source);
        outcomes.push_back(TransferOne(source));
    }
    return outcomes;
}

TTransferOutcome TFileTransfer::TransferOne(const QString& source)
{
    TTransferOutcome outcome{source, DestinationIn(FFolder, source), TTransferStatus::Failed, false, QString()};
    if (!PathEntryExists(source))
        return Failed(outcome, TFileResult::Failure(ENOENT, source).Cause);
    // A real folder is refused with EISDIR. A symbolic link to a folder passes on and is handled
    // as a link.
    if (platform::EntryKindOf(source) == platform::TEntryKind::Folder && !platform::IsSymbolicLink(source))
        return Failed(outcome, TFileResult::Failure(EISDIR, source).Cause);
    // Onto itself: a copy would only replace the file with itself.
    if (Resolved(FolderOf(source)) == Resolved(FFolder)) {
        outcome.Status = TTransferStatus::Skipped;
        outcome.Cause = source + QStringLiteral(": the file is already in this folder");
        return outcome;
    }
    // When the name is free the file is placed directly. When it is already taken, this block is
    // skipped and the replace question follows.
    if (!PathEntryExists(outcome.Destination)) {
        const TFileResult placed = FMode == TTransferMode::Copy ? CopyFileVerified(source, outcome.Destination)
                                                                : MoveFileVerified(source, outcome.Destination);
        if (placed.Ok()) {
            outcome.Status = TTransferStatus::Done;
            return outcome;
        }
        // Another program took the name meanwhile: the same question as for a taken name.
        if (placed.Error != EEXIST)
            return Failed(outcome, placed.Cause);
    }
    // Skip is the default when there is no AskReplace handler or an earlier "skip all" was given.
    // An earlier "replace all" answers without asking.
    TReplaceAnswer answer = TReplaceAnswer::Skip;
    if (FReplaceAll)
        answer = TReplaceAnswer::Replace;
    else if (!FSkipAll && AskReplace)
        answer = AskReplace(source, outcome.Destination);
    switch (answer) {
    // ReplaceAll and SkipAll record the choice for the rest of the run, then fall through to act
    // like Replace or Skip for this file.
    case TReplaceAnswer::ReplaceAll: FReplaceAll = true; [[fallthrough]];
    case TReplaceAnswer::Replace: return ReplaceOne(source, outcome.Destination);
    case TReplaceAnswer::Cancel:
        FCancelRequested = true;
        outcome.Status = TTransferStatus::Cancelled;
        return outcome;
    case TReplaceAnswer::SkipAll: FSkipAll = true; [[fallthrough]];
    case TReplaceAnswer::Skip: break;
    }
    outcome.Status = TTransferStatus::Skipped;
    outcome.Cause = outcome.Destination + QStringLiteral(": a file of that name is already there");
    return outcome;
}

// The new file is complete and verified under a temporary name before the old one goes to
// the Trash; a failure on the way leaves the old file in its place.
TTransferOutcome TFileTransfer::ReplaceOne(const QString& source, const QString& destination)
{
    TTransferOutcome outcome{source, destination, TTransferStatus::Failed, false, QString()};
    // A real folder at the destination is never sent to the Trash in place of a file.
    if (platform::EntryKindOf(destination) == platform::TEntryKind::Folder && !platform::IsSymbolicLink(destination))
        return Failed(outcome, TFileResult::Failure(EISDIR, destination).Cause);
    QString temporary;
    TFileResult copied;
    for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
        // The temporary name sits in the target folder, so the final rename stays on one file
        // system. For "a.ttf" the first try is ".a.ttf.0.part", then ".a.ttf.1.part", and so on.
        temporary = FFolder + QStringLiteral(".%1.%2.part").arg(NameOf(destination)).arg(attempt);
        copied = CopyFileVerified(source, temporary);
        // The loop ends on success or on any error other than EEXIST. After the last EEXIST,
        // copied still holds that failure and is reported below.
        if (copied.Error != EEXIST)
            break;
    }
    if (!copied.Ok())
        return Failed(outcome, copied.Cause);
    // The old file leaves only after the new one is complete. If trashing fails, the temporary
    // copy is removed and the old file stays in place.
    const TFileResult trashed = MoveFileToTrash(destination);
    if (!trashed.Ok()) {
        platform::RemoveFile(temporary);
        return Failed(outcome, trashed.Cause);
    }
    // RenameNoReplace fails if a file took the name after the trash step. The temporary copy is
    // then removed and the cause says where the old file went.
    const TFileResult renamed = platform::RenameNoReplace(temporary, destination);
    if (!renamed.Ok()) {
        platform::RemoveFile(temporary);
        return Failed(outcome, renamed.Cause + QStringLiteral(" (the file it was to replace is in the Trash)"));
    }
    outcome.Replaced = true;
    if (FMode == TTransferMode::Move) {
        // The copy is verified: the source may go. When it cannot, the file is in both places.
        const TFileResult removed = platform::RemoveFile(source);
        if (!removed.Ok())
            return Failed(outcome, removed.Cause);
    }
    outcome.Status = TTransferStatus::Done;
    return outcome;
}

} // namespace operations
