/*
 * Makes one symbolic link per file in a folder, named after the file with ".lnk". CreateShortcuts
 * adds a trailing "/" to the folder and gives each file to CreateShortcut, one outcome per file in
 * order. CreateShortcut resolves the link target, then asks FreeFilePath for a free name. It
 * retries when another program creates that name before the link does.
 */
#include "operations/FileShortcuts.h"

#include "operations/PlaceFiles.h"
#include "platform/FileOperations.h"

#include <QFileInfo>

#include <cerrno>

namespace operations {

namespace {

// Names another program takes between the search and the link; beyond this, give up.
constexpr int kMaxRaces = 100;

TTransferOutcome CreateShortcut(const QString& file, const QString& folder)
{
    TTransferOutcome outcome{file, QString(), TTransferStatus::Failed, false, QString()};
    // A symbolic link is resolved to its canonical target so the new link points at the real file.
    // Any other file gets its absolute path, so the link still works when read from another
    // folder.
    const QString target =
        platform::IsSymbolicLink(file) ? platform::CanonicalPath(file) : platform::AbsolutePath(file);
    if (target.isEmpty() || !platform::PathEntryExists(target)) {
        outcome.Cause = platform::TFileResult::Failure(ENOENT, file).Cause;
        return outcome;
    }
    const QString linkName = QFileInfo(file).completeBaseName() + QStringLiteral(".lnk");
    // Only EEXIST loops again: the name went between the search and the link. Any other error ends
    // at once with the system's cause.
    for (int race = 0; race < kMaxRaces; ++race) {
        const QString path = FreeFilePath(folder, linkName);
        // An empty path from FreeFilePath means no name is available, and the outcome falls to the
        // "no free name" failure below.
        if (path.isEmpty())
            break;
        const platform::TFileResult linked = platform::CreateSymbolicLink(target, path);
        if (linked.Ok()) {
            outcome.Status = TTransferStatus::Done;
            outcome.Destination = path;
            return outcome;
        }
        if (linked.Error != EEXIST) {
            outcome.Cause = linked.Cause;
            return outcome;
        }
    }
    outcome.Cause = folder + linkName + QStringLiteral(": no free name");
    return outcome;
}

} // namespace

std::vector<TTransferOutcome> CreateShortcuts(const QStringList& files, const QString& folder)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    std::vector<TTransferOutcome> outcomes;
    for (const QString& file : files)
        outcomes.push_back(CreateShortcut(file, base));
    return outcomes;
}

} // namespace operations
