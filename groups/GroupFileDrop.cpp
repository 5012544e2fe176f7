/*
 * Expands the dropped list with Type 1 partners, then handles each file on its own, giving one
 * result per file. Missing files and files already in the target folder are answered at once.
 * Links are made here, and copies and moves go to PlaceFiles. Folders are compared by canonical
 * path, or as given when a path cannot be resolved. The last two functions only map held keys and
 * offered actions to a drop action.
 */
#include "groups/GroupFileDrop.h"

#include "groups/GroupItem.h"
#include "operations/PlaceFiles.h"
#include "platform/FileOperations.h"

#include <QFileInfo>

#include <cerrno>

namespace groups {

namespace {

// The folder that holds path, resolved, with a trailing "/".
QString RealFolderOf(const QString& path)
{
    // Only the folder is resolved, not the file, so a file given through a link compares by the
    // folder holding the link.
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = platform::CanonicalPath(folder);
    return WithTrailingSlash(canonical.isEmpty() ? folder : canonical);
}

TDroppedFileResult Link(const QString& file, const QString& folder)
{
    TDroppedFileResult result{file, QString(), false, QString()};
    // A link to a link would break with the first one: the new one names the real file.
    const QString target = platform::IsSymbolicLink(file) ? platform::CanonicalPath(file) : platform::AbsolutePath(file);
    if (target.isEmpty()) {
        result.Cause = file + QStringLiteral(": the link leads nowhere");
        return result;
    }
    const QString linkName = QFileInfo(file).completeBaseName() + QStringLiteral(".lnk");
    // A name taken between FreeFilePath and the link creation (EEXIST) makes the loop ask for
    // another name, up to 100 times; any other error ends it at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = operations::FreeFilePath(folder, linkName);
        // An empty path means FreeFilePath found no name, and it is reported as no free name.
        if (path.isEmpty())
            break;
        const platform::TFileResult linked = platform::CreateSymbolicLink(target, path);
        if (linked.Ok()) {
            result.Ok = true;
            result.Destination = path;
            return result;
        }
        if (linked.Error != EEXIST) {
            result.Cause = linked.Cause;
            return result;
        }
    }
    result.Cause = folder + linkName + QStringLiteral(": no free name");
    return result;
}

} // namespace

QStringList WithType1Partners(const QStringList& files)
{
    QStringList all;
    for (const QString& file : files) {
        // A file dropped twice, or a .pfb dropped together with its .pfm, is handled once.
        if (!all.contains(file))
            all << file;
        if (!file.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive))
            continue;
        // The outline file beside the metrics, in either case of the extension.
        const QString base = file.left(file.size() - 4);
        // The lower-case name is tried first; the upper-case one is tried only when the lower-case
        // one is not a file or is already listed.
        for (const char* extension : {".pfb", ".PFB"}) {
            const QString partner = base + QLatin1String(extension);
            if (platform::EntryKindOf(partner) == platform::TEntryKind::File && !all.contains(partner)) {
                all << partner;
                break;
            }
        }
    }
    return all;
}

std::vector<TDroppedFileResult> AddFilesToGroup(const QStringList& files, const QString& folder, TDropEffect effect)
{
    std::vector<TDroppedFileResult> results;
    const QString target = WithTrailingSlash(folder);
    const QString canonicalTarget = platform::CanonicalPath(target);
    // A target that cannot be resolved is compared as given.
    const QString realTarget = WithTrailingSlash(canonicalTarget.isEmpty() ? target : canonicalTarget);
    for (const QString& file : WithType1Partners(files)) {
        if (!platform::PathEntryExists(file)) {
            results.push_back({file, QString(), false, file + QStringLiteral(": the file does not exist")});
            continue;
        }
        // Moving a file onto its own folder would find it "already there" and discard it.
        if (RealFolderOf(file) == realTarget) {
            results.push_back({file, file, true, QString()});
            continue;
        }
        if (effect == TDropEffect::Link) {
            results.push_back(Link(file, target));
            continue;
        }
        const operations::TPlacedFiles placed = operations::PlaceFiles(
            effect == TDropEffect::Move ? operations::TPlaceMode::Move : operations::TPlaceMode::Copy, file, QString(),
            target);
        results.push_back({file, placed.File1, placed.Success, placed.Cause});
    }
    return results;
}

TDropEffect DropEffectForKeys(bool ctrl, bool shift, bool alt)
{
    // Both keys are tested before either alone; otherwise Ctrl with Shift would give a copy.
    if (ctrl && shift)
        return TDropEffect::Link;
    if (ctrl)
        return TDropEffect::Copy;
    if (shift)
        return TDropEffect::Move;
    if (alt)
        return TDropEffect::Link;
    return TDropEffect::Copy;
}

Qt::DropAction AllowedDropAction(Qt::DropAction wanted, Qt::DropActions possible, Qt::DropAction proposed)
{
    // For example, wanted Move from a source offering only Copy and Link answers Copy.
    if (possible.testFlag(wanted))
        return wanted;
    return possible.testFlag(Qt::CopyAction) ? Qt::CopyAction : proposed;
}

} // namespace groups
