/*
 * Renames a catalogued font's file, and its optional second file, on disk. The font is
 * deactivated, unregistered and unloaded first. Both files are moved with rollback while the old
 * path is marked as under operation. On success the global manager and the item get the new names.
 * The item's earlier installed and loaded state is then restored and the affected font folders are
 * rescanned.
 */
#include "FontFileRename.h"

#include "FontFileMover.h"
#include "FontOperationThreadEngine.h"
#include "FontRegistryUnit.h"

#include "catalogue/GlobalFontManagerEx.h"
#include "platform/FileUnderOperation.h"
#include "platform/FontDirs.h"
#include "support/LoggerUnit.h"

namespace operations {

namespace {

// Moves the files; on a failure of the second move the first goes back.
bool MoveFiles(const QString& oldFile, const QString& newFile, const QString& oldSecond, const QString& newSecond)
{
    if (!MoveFileVerified(oldFile, newFile).Ok())
        return false;
    if (oldSecond.isEmpty() || oldSecond == newSecond)
        return true;
    // If the second move fails, the first file is moved back. If that also fails, it is logged and
    // the first file stays under its new name.
    if (MoveFileVerified(oldSecond, newSecond).Ok())
        return true;
    if (!MoveFileVerified(newFile, oldFile).Ok())
        support::LogError(QStringLiteral("Rename: could not move %1 back to %2").arg(newFile, oldFile));
    return false;
}

void Rescan(const QString& file)
{
    const QString folder = FolderOfFile(file);
    if (!folder.isEmpty())
        platform::RescanFontconfigCache(folder);
}

} // namespace

TFontFileRenameResult RenameFontFiles(catalogue::TFontItem& item, const QString& newFile,
                                      const QString& newSecondFile, TFontRegistry& registry)
{
    namespace FontStatus = catalogue::FontStatus;
    TFontFileRenameResult result;
    const QString oldFile = item.FontFile();
    const QString oldSecond = item.SecondFile();
    // An item without a second file gets none. An empty newSecondFile keeps the old one, so
    // newSecond equals oldSecond and MoveFiles leaves it where it is.
    const QString newSecond = oldSecond.isEmpty() ? QString() : newSecondFile.isEmpty() ? oldSecond : newSecondFile;
    if (oldFile.isEmpty() || newFile == oldFile)
        return result;
    // Both names are checked before the font is touched. A taken name returns FileExists with the
    // item still loaded and registered.
    if (PathEntryExists(newFile)) {
        result.Outcome = TRenameOutcome::FileExists;
        result.ExistingFile = newFile;
        return result;
    }
    if (!newSecond.isEmpty() && newSecond != oldSecond && PathEntryExists(newSecond)) {
        result.Outcome = TRenameOutcome::FileExists;
        result.ExistingFile = newSecond;
        return result;
    }

    const bool wasInstalled = item.HasStatus(FontStatus::Installed);
    const bool wasLoaded = IsLoadedItem(item);
    // The font is released from the registry and unloaded before its files move, and restored in
    // the same state afterwards.
    item.SetActive(false);
    registry.UnregisterFont(RegistryItemOf(item));
    item.UnloadFont();
    bool moved = false;
    {
        const platform::TFileUnderOperationScope mark(oldFile);
        moved = MoveFiles(oldFile, newFile, oldSecond, newSecond);
    }
    if (moved) {
        catalogue::TGlobalFontManagerEx::Instance().FileNameChanged(oldFile, oldSecond, newFile, newSecond);
        item.SetFontFile(newFile);
        item.SetSecondFile(newSecond);
    }
    item.SetActive(true);
    if (wasInstalled && !registry.RegisterFont(RegistryItemOf(item)))
        support::LogError(QStringLiteral("Rename: could not register %1 again").arg(item.FontFile()));
    if (wasLoaded)
        item.LoadFont();
    // Fontconfig is rescanned only for a font that was installed or loaded: always the old folder,
    // and the new one too when the file moved to another folder.
    if (wasInstalled || wasLoaded) {
        Rescan(oldFile);
        if (moved && FolderOfFile(newFile) != FolderOfFile(oldFile))
            Rescan(newFile);
    }
    result.Outcome = moved ? TRenameOutcome::Succeeded : TRenameOutcome::Failed;
    result.FontsChanged = moved && IsActiveItem(item);
    return result;
}

} // namespace operations
