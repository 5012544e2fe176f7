/*
 * Runs one font operation on one catalogue item and reports a TTaskResult. Run refuses raw-named
 * files for install and load, swaps in the path the registry holds, then dispatches; file
 * operations go through RunOnce, which stores each file's first result so a second item naming the
 * same file repeats that result instead of acting again. Each operation checks its preconditions,
 * may first uninstall a similar font (the smart step), and then calls a procedure that changes the
 * registry, session fonts and files and, on failure, puts back what it had undone through Restore.
 * Changed reports every touched folder, and MoveFont hands the new paths to RunOnce through
 * FMovedFile1 and FMovedFile2.
 */
#include "FontOperationThreadEngine.h"

#include "FontFileMover.h"
#include "FontRegistryUnit.h"
#include "PlaceFiles.h"
#include "RemovableDrive.h"
#include "Type1Companion.h"

#include "fontfile/FontFileFaces.h"
#include "fontfile/GeneralFontInfo.h"
#include "platform/FileIdentity.h"
#include "platform/FileUnderOperation.h"
#include "platform/InstalledFontsHive.h"
#include "platform/PathBytes.h"
#include "platform/SessionFonts.h"
#include "support/LoggerUnit.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace operations {

using catalogue::TFontItem;
namespace FontStatus = catalogue::FontStatus;

namespace {

// The fields run in order: success flag, text for the task, cause; a success may also carry a
// cause, which the callers use as a detail note.
TTaskResult Failure(const QString& text, const QString& cause = {}) { return {false, text, cause}; }
TTaskResult SuccessWith(const QString& text = {}, const QString& cause = {}) { return {true, text, cause}; }

// A missing file is handed on as no file at all, so a pair whose second file is gone is placed as
// a single file.
QString ExistingOrEmpty(const QString& file) { return PathEntryExists(file) ? file : QString(); }

// The item's own file, or the copy of it that a copied install placed in the fonts folder.
bool SameFile(const TFontItem& item, const TFontItem& match, const QString& fontsFolder)
{
    // The copy case counts only when the match lies directly in the fonts folder and holds the
    // same bytes: /home/u/a.ttf and an identical fonts-folder a.ttf count as the same file, an
    // identical a.ttf elsewhere does not.
    return item.FontFile() == match.FontFile()
        || (LiesInFolder(match.FontFile(), fontsFolder) && IsCopyOf(item, match));
}

// Qt's path calls, and fontconfig's, would read a name that is not UTF-8 as another file's
// name: such a file is only ever copied, moved or deleted, byte for byte.
bool HasRawName(const TFontItem& item)
{
    // One raw name among the two files is enough to mark the whole item.
    return platform::HoldsEscapedBytes(item.FontFile()) || platform::HoldsEscapedBytes(item.SecondFile());
}

// These are the six operations that go through the registry or fontconfig; Delete, Move, Copy and
// CreateShortcut only touch files.
bool InstallsOrLoads(TFontOperation operation)
{
    return operation == TFontOperation::Install || operation == TFontOperation::Uninstall
        || operation == TFontOperation::Load || operation == TFontOperation::LoadGroup
        || operation == TFontOperation::Unload || operation == TFontOperation::UnloadGroup;
}

bool MatchIsLoaded(const TFontItem& match) { return IsLoadedItem(match); }

bool MatchIsInstalled(const TFontItem& match)
{
    // SimilarInstalled counts as installed here, whereas IsActiveItem shuts it out.
    return match.HasStatus(FontStatus::Installed) || match.HasStatus(FontStatus::SimilarInstalled);
}

// An empty path stays empty so it never equals a real one; other paths are made absolute and
// cleaned, so a/../b.ttf and its absolute form compare equal.
QString CleanPath(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A path and the file it names, worked out once for comparing it with every registry entry.
class TFileToFind {
public:
    // The identity is read once here; when FileIdentityOf yields none, only an equal path can
    // match.
    explicit TFileToFind(const QString& file) : FClean(CleanPath(file)), FIdentity(platform::FileIdentityOf(file)) {}

    bool IsPath(const QString& path) const { return !path.isEmpty() && CleanPath(path) == FClean; }
    // The same path, or another path (a link) to the same file.
    bool IsFile(const QString& path) const
    {
        // An empty file never matches anything, so an item without a file is never found in the
        // registry.
        return !FClean.isEmpty() && (IsPath(path) || (FIdentity && platform::FileIdentityOf(path) == FIdentity));
    }

private:
    QString FClean;
    std::optional<platform::TFileIdentity> FIdentity;
};

// Searches the plain font entries and then the Type 1 entries, and stops at the first entry naming
// the same path or the same file.
bool RegistryHolds(const TFontRegistry& registry, const QString& file)
{
    const TFileToFind wanted(file);
    for (const auto* entries : {&registry.FontEntries(), &registry.Type1Entries()})
        for (const TFontRegEntry& entry : *entries)
            if (entry.Info && wanted.IsFile(entry.Info->FileName))
                return true;
    return false;
}

// The entry that registers the file under another path: the file named by a link to it (the
// installed-font view's link in the user font folder, or any other link). None when the
// registry holds the path as given.
const TFontRegInfo* RegisteredUnderOtherPath(const TFontRegistry& registry, const QString& file)
{
    // An entry with the exact path wins even when a link entry was seen first: with entries
    // link-to-a then a, the second entry returns none; with link-to-a alone, that entry is
    // returned.
    const TFileToFind wanted(file);
    const TFontRegInfo* other = nullptr;
    for (const auto* entries : {&registry.FontEntries(), &registry.Type1Entries()})
        for (const TFontRegEntry& entry : *entries) {
            if (!entry.Info)
                continue;
            if (wanted.IsPath(entry.Info->FileName))
                return nullptr;
            if (!other && wanted.IsFile(entry.Info->FileName))
                other = entry.Info.get();
        }
    return other;
}

// The operations whose results RunOnce keeps per file, so a file listed under several items is
// acted on only once.
bool IsFileOperation(TFontOperation operation)
{
    return operation == TFontOperation::Delete || operation == TFontOperation::Move || operation == TFontOperation::Copy
        || operation == TFontOperation::CreateShortcut;
}

// The prefix keeps a link and a font file with the same text apart; an empty key (no link path or
// no font file) makes RunOnce dispatch without recording anything.
QString FileKey(const TFontItem& item)
{
    if (item.ViaShortcut())
        return item.ShortcutPath().isEmpty() ? QString() : QStringLiteral("link:") + item.ShortcutPath();
    return item.FontFile().isEmpty() ? QString() : QStringLiteral("file:") + item.FileListText();
}

// What a failed file call leaves in the error log beside the task's text.
void LogCause(const QString& text, const QString& cause)
{
    // A failure with no cause leaves nothing in the log.
    if (!cause.isEmpty())
        support::LogError(text + QStringLiteral(" - ") + cause);
}

} // namespace

QString FolderOfFile(const QString& file)
{
    // The trailing slash is kept: /fonts/a.ttf gives /fonts/, a name without a slash gives empty,
    // so any folder compared with this must end in a slash.
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : file.left(slash + 1);
}

bool LiesInFolder(const QString& file, const QString& folder)
{
    // Only files lying directly in the folder count, not those in its subfolders; an empty file or
    // folder never matches.
    return !file.isEmpty() && !folder.isEmpty() && FolderOfFile(file) == folder;
}

bool IsLoadedItem(const TFontItem& item)
{
    return item.HasStatus(FontStatus::Loaded) || item.HasStatus(FontStatus::FileLoaded);
}

bool IsActiveItem(const TFontItem& item)
{
    // An item marked SimilarInstalled is never active, even if it is also marked installed or
    // loaded.
    return (item.HasStatus(FontStatus::Installed) || IsLoadedItem(item)) && !item.HasStatus(FontStatus::SimilarInstalled);
}

TFontRegistryItem RegistryItemOf(const TFontItem& item)
{
    // Field order: registry name, font kind, first file, second file.
    return {item.RegistryName(), item.FontKind(), item.FontFile(), item.SecondFile()};
}

QString MissingCompanion(const TFontItem& item)
{
    const bool metricsFile = item.FontFile().endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive)
                             || item.FontFile().endsWith(QLatin1String(".afm"), Qt::CaseInsensitive);
    // Only Type 1 fonts, or items whose file is a .pfm or .afm metrics file, can miss a companion;
    // links and other kinds give an empty text.
    if (item.ViaShortcut() || (!metricsFile && item.FontKind() != fontfile::FontKind::PostScriptType1))
        return {};
    // An outline file without a metrics file is a whole font.
    if (item.SecondFile().isEmpty() && fontfile::IsType1OutlineFileName(platform::EncodePath(item.FontFile()).toStdString()))
        return {};
    // Callers treat any non-empty text as a reason to stop before touching files.
    return MissingOutlineText(item.FontFile(), item.SecondFile());
}

bool IsProtectedSystemFont(const TFontItem& item)
{
    // A system font with no known file is always protected; one with a file only when that file is
    // in the system font folder.
    return item.IsSystemFont() && (item.FontFile().isEmpty() || platform::IsInSystemFontFolder(item.FontFile()));
}

// --- Dispatch

TTaskResult TFontOperationThread::TEngine::Run(TFontOperation operation, TFontItem& item)
{
    // Refused before anything is touched, so no registry or fontconfig call ever sees such a name.
    if (HasRawName(item) && InstallsOrLoads(operation))
        return Failure(ExceptionText(operation, item),
                       QStringLiteral("%1: a file name that is not UTF-8 cannot be installed or loaded")
                           .arg(item.FontFile()));
    // Done before RunOnce builds its key, so a link and the registered path to one file end up
    // under one key.
    AdoptRegisteredPath(item);
    // Only file operations are deduplicated; install, load and their undoing run each time.
    TTaskResult result = IsFileOperation(operation) ? RunOnce(operation, item) : Dispatch(operation, item);
    // Successes are not logged, even when they carry a detail.
    if (!result.Success)
        LogCause(result.Text, result.Cause);
    return result;
}

// An installed font is the one font whichever path names it: the operation works on the path
// the registry holds, so that an uninstall removes the registry value (and with it the view's
// link) rather than only hiding the link for the session.
void TFontOperationThread::TEngine::AdoptRegisteredPath(TFontItem& item) const
{
    // Items reached through a link keep their own paths.
    const TFontRegInfo* registered = item.ViaShortcut() ? nullptr : RegisteredUnderOtherPath(F.Registry, item.FontFile());
    if (!registered)
        return;
    item.SetFontFile(registered->FileName);
    // The outline file is replaced only when the registry names one; otherwise the item's own
    // second file stays.
    if (!registered->OutlineFileName.isEmpty())
        item.SetSecondFile(registered->OutlineFileName);
}

TTaskResult TFontOperationThread::TEngine::RunOnce(TFontOperation operation, TFontItem& item)
{
    const QString key = FileKey(item);
    if (key.isEmpty())
        return Dispatch(operation, item);
    if (const auto done = FFileResults.find(key); done != FFileResults.end())
        return Repeat(operation, item, done->second);
    // Cleared before each run so that a record from anything but a successful MoveFont carries
    // empty moved paths.
    FMovedFile1.clear();
    FMovedFile2.clear();
    // The result is stored whether or not it succeeded, so a later item for the same file gets the
    // same failure back.
    TFileRecord record{Dispatch(operation, item), FMovedFile1, FMovedFile2};
    return FFileResults.emplace(key, std::move(record)).first->second.Result;
}

TTaskResult TFontOperationThread::TEngine::Repeat(TFontOperation operation, TFontItem& item, const TFileRecord& first)
{
    // The files already moved or went with the first item; only the catalogue entry of this item
    // still has to follow. A link move leaves File1 empty, so nothing is reported for it.
    if (first.Result.Success && operation == TFontOperation::Move && !item.ViaShortcut() && !first.File1.isEmpty()) {
        const std::unique_ptr<TFontItem> moved = DetachedCopy(item);
        moved->SetFontFile(first.File1);
        moved->SetSecondFile(first.File2);
        F.Catalogue.FileMoved(item, *moved);
    } else if (first.Result.Success && operation == TFontOperation::Delete && !item.ViaShortcut()) {
        F.Catalogue.Remove(item);
    }
    return first.Result;
}

TTaskResult TFontOperationThread::TEngine::Dispatch(TFontOperation operation, TFontItem& item)
{
    // Load and LoadGroup share one procedure, as do Unload and UnloadGroup.
    switch (operation) {
    case TFontOperation::Install: return Install(item);
    case TFontOperation::Uninstall: return Uninstall(item);
    case TFontOperation::Load:
    case TFontOperation::LoadGroup: return Load(item);
    case TFontOperation::Unload:
    case TFontOperation::UnloadGroup: return Unload(item);
    case TFontOperation::Delete: return Delete(item);
    case TFontOperation::Move: return Move(item);
    case TFontOperation::Copy: return Copy(item);
    case TFontOperation::CreateShortcut: return CreateShortcut(item);
    }
    // Reached only for a value outside the enumeration.
    return Failure(QStringLiteral("Failed to install the font."));
}

QString TFontOperationThread::TEngine::ExceptionText(TFontOperation operation, const TFontItem& item)
{
    switch (operation) {
    case TFontOperation::Install: return QStringLiteral("Failed to install the font.");
    case TFontOperation::Uninstall: return QStringLiteral("Failed to uninstall the font.");
    case TFontOperation::Load:
    case TFontOperation::LoadGroup: return QStringLiteral("Failed to load the font.");
    case TFontOperation::Unload:
    case TFontOperation::UnloadGroup: return QStringLiteral("Failed to unload the font.");
    case TFontOperation::Delete: return QStringLiteral("Could not delete font file %1.").arg(item.FontFile());
    case TFontOperation::Move: return QStringLiteral("Could not move the font to the destination folder.");
    case TFontOperation::Copy: return QStringLiteral("Could not copy the font to the destination folder.");
    case TFontOperation::CreateShortcut: return QStringLiteral("Could not create shortcut in the destination folder.");
    }
    return {};
}

// --- The smart step

std::unique_ptr<TFontItem> TFontOperationThread::TEngine::MatchAfterSmartStep(TFontItem& item, bool smartOption,
                                                                             bool forgetAfterUninstall, bool swallow,
                                                                             std::optional<TTaskResult>* smartResult)
{
    // The match is a copy from the catalogue. forgetAfterUninstall drops it after the smart step
    // so the caller sees no match; swallow lets a failed smart uninstall pass (Load asks for it);
    // smartResult receives the uninstall's result only when it returned without throwing.
    std::unique_ptr<TFontItem> match = F.Catalogue.MatchingFont(item);
    // Only a similar font (another file) is taken away first: uninstalling the very file of
    // the item would move away the file that the operation is about to work on.
    if (!match || !smartOption || match->IsSystemFont() || SameFile(item, *match, F.FontsFolder))
        return match;
    try {
        TTaskResult result = UninstallFont(*match, TUninstallMode::MoveFiles);
        if (smartResult)
            *smartResult = std::move(result);
    } catch (...) {
        if (!swallow)
            throw;
    }
    if (forgetAfterUninstall)
        match.reset();
    return match;
}

// --- Operations

TTaskResult TFontOperationThread::TEngine::Install(TFontItem& item)
{
    // After a smart uninstall no match is left, so the font installs straight away.
    const auto match = MatchAfterSmartStep(item, F.Options.SmartInstallFonts, true, false);
    if (!match)
        return InstallFont(item);
    const bool same = SameFile(item, *match, F.FontsFolder);
    // Installed and loaded fails; installed but not loaded installs only its own file, after
    // taking out the old registration.
    if (MatchIsInstalled(*match)) {
        if (MatchIsLoaded(*match))
            return Failure(same ? QStringLiteral("This font is already installed.")
                                : QStringLiteral("A similar font is already installed."));
        if (!same)
            return Failure(QStringLiteral("A similar font is already installed but not loaded."));
        // The stale registration goes first so that InstallFont can register the font again.
        if (!F.Registry.UnregisterFont(RegistryItemOf(item)))
            return Failure(QStringLiteral("Failed to install the font."));
        return InstallFont(item);
    }
    // A loaded font that is not installed may be installed over its own file, not over a similar
    // one.
    if (MatchIsLoaded(*match)) {
        if (!same)
            return Failure(QStringLiteral("A similar font is already loaded."));
        return InstallFont(item);
    }
    // The match is neither installed nor loaded by these flags, yet the catalogue still found it.
    return Failure(same ? QStringLiteral("This font is already active.") : QStringLiteral("A similar font is already active."));
}

TTaskResult TFontOperationThread::TEngine::Uninstall(TFontItem& item)
{
    if (IsProtectedSystemFont(item))
        return Failure(QStringLiteral(
            "Uninstall not allowed on system fonts. See the help file for more information about system fonts."));
    // A font whose file is gone gets its leftover links removed and stops here; when no link was
    // removed the usual uninstall goes on.
    if (auto dead = RemoveDeadFont(item))
        return *dead;
    std::optional<TTaskResult> smart;
    // The match is kept (no forget) because the copied-install check below still needs it.
    const auto match = MatchAfterSmartStep(item, F.Options.SmartUninstallFonts, false, false, &smart);
    // The item's own file is registered or held as a session font: that file is what gets
    // uninstalled.
    if (FileIsActive(item))
        return UninstallFont(item, TUninstallMode::MoveFiles);
    // The file itself is neither installed nor loaded: the user means the installed copy of
    // it (a copied install), which the smart step may already have taken away.
    if (smart)
        return *smart;
    // Only an installed copy lying in the fonts folder with the same bytes counts as the item's
    // installed copy.
    const bool installedCopy = match && MatchIsInstalled(*match) && LiesInFolder(match->FontFile(), F.FontsFolder)
        && IsCopyOf(item, *match);
    if (installedCopy)
        return UninstallFont(*match, TUninstallMode::MoveFiles);
    return Failure(QStringLiteral("Failed to uninstall the font."),
                   QStringLiteral("%1: the font is neither installed nor loaded").arg(item.FontFile()));
}

TTaskResult TFontOperationThread::TEngine::Load(TFontItem& item)
{
    // swallow is true: a failed smart uninstall never stops a load.
    const auto match = MatchAfterSmartStep(item, F.Options.SmartLoadFonts, true, true);
    if (!match)
        return LoadFontTask(item);
    const bool same = SameFile(item, *match, F.FontsFolder);
    if (MatchIsInstalled(*match)) {
        if (MatchIsLoaded(*match))
            return Failure(same ? QStringLiteral("This font is already installed.")
                                : QStringLiteral("A similar font is already installed."));
        if (!same)
            return Failure(QStringLiteral("A similar font is already installed but not loaded."));
        // The font is registered but not loaded, and it is this very file, so it is just loaded.
        return LoadFontTask(item);
    }
    if (MatchIsLoaded(*match))
        return Failure(same ? QStringLiteral("This font is already loaded.")
                            : QStringLiteral("A similar font is already loaded."));
    return Failure(same ? QStringLiteral("This font is already active.") : QStringLiteral("A similar font is already active."));
}

TTaskResult TFontOperationThread::TEngine::Unload(TFontItem& item)
{
    if (IsProtectedSystemFont(item))
        return Failure(QStringLiteral(
            "Unload not allowed on system fonts. See the help file for more information about system fonts."));
    if (auto dead = RemoveDeadFont(item))
        return *dead;
    // The returned match is thrown away; only the smart uninstall matters here.
    MatchAfterSmartStep(item, F.Options.SmartUnloadFonts, false, false);
    const catalogue::TUnloadResult unloaded = item.UnloadFont();
    if (!unloaded.Success)
        return Failure(unloaded.FailureText);
    // The catalogue entry goes only after a successful unload.
    F.Catalogue.Remove(item);
    return SuccessWith();
}

TTaskResult TFontOperationThread::TEngine::Delete(TFontItem& item)
{
    // All three must hold: a system font reached through a link, or not active, may still be
    // deleted.
    if (!item.ViaShortcut() && IsActiveItem(item) && IsProtectedSystemFont(item))
        return Failure(QStringLiteral(
            "Delete not allowed on system fonts. See the help file for more information about system fonts."));
    return DeleteFont(item);
}

TTaskResult TFontOperationThread::TEngine::Move(TFontItem& item)
{
    if (item.FontFile().isEmpty())
        return Failure(QStringLiteral(
            "Could not move the font to the destination folder, because the source file is unknown."));
    // Checked before the fonts-folder and system-font rules, so a font already in place fails with
    // this text.
    if (AllFilesInDestination(item))
        return Failure(QStringLiteral("This font is already located in the destination folder."));
    // Only installed fonts may be moved into the fonts folder.
    if (DestinationIsFontsFolder() && !item.HasStatus(FontStatus::Installed))
        return Failure(QStringLiteral("Only installed fonts can be moved to fonts folder."));
    // The system-font and removable-drive checks apply only to active fonts not reached through a
    // link.
    if (!item.ViaShortcut() && IsActiveItem(item)) {
        if (IsProtectedSystemFont(item))
            return Failure(QStringLiteral("Move not allowed on installed or loaded system fonts. See the help file "
                                          "for more information about system fonts."));
        if (IsRemovableOrCdRomDrive(F.Destination))
            return Failure(QStringLiteral("Move to a removable drive not allowed on installed or loaded fonts."));
    }
    return MoveFont(item);
}

TTaskResult TFontOperationThread::TEngine::Copy(TFontItem& item)
{
    if (item.FontFile().isEmpty())
        return Failure(QStringLiteral(
            "Could not copy the font to the destination folder, because the source file is unknown."));
    // As in Move, a font already wholly in the destination fails before any other check.
    if (AllFilesInDestination(item))
        return Failure(QStringLiteral("This font is already located in the destination folder."));
    if (DestinationIsFontsFolder() && !item.HasStatus(FontStatus::Installed))
        return Failure(QStringLiteral(
            "Can't copy fonts to fonts folder. See the help file for more information about fonts folder."));
    return CopyFont(item);
}

TTaskResult TFontOperationThread::TEngine::CreateShortcut(TFontItem& item)
{
    if (item.FontFile().isEmpty())
        return Failure(QStringLiteral("Could not create shortcut, because the source file is unknown."));
    // Unlike Move and Copy, there is no check for a font already in the destination;
    // CreateFontShortcut picks a free name there.
    if (DestinationIsFontsFolder() && !item.HasStatus(FontStatus::Installed))
        return Failure(QStringLiteral(
            "Can't create shortcuts to fonts folder. See the help file for more information about fonts folder."));
    return CreateFontShortcut(item);
}

// --- Procedures

TTaskResult TFontOperationThread::TEngine::InstallFont(TFontItem& item)
{
    if (item.FontFile().isEmpty() && item.SecondFile().isEmpty())
        return Failure(QStringLiteral("Could not install the font, because the source file is unknown."));
    // The copy carries any new paths and is what gets registered, loaded and added; the item keeps
    // its source paths.
    const std::unique_ptr<TFontItem> copy = DetachedCopy(item);
    const QString file1 = ExistingOrEmpty(item.FontFile());
    const QString file2 = ExistingOrEmpty(item.SecondFile());
    // Files are copied when the copy option for this kind applies and the file lies outside the
    // fonts folder, or whenever either file sits on a removable or CD-ROM drive, even one already
    // in the fonts folder.
    const bool copyFiles = (!LiesInFolder(item.FontFile(), F.FontsFolder) && CopyOptionFor(item))
        || IsRemovableOrCdRomDrive(item.FontFile())
        || (!item.SecondFile().isEmpty() && IsRemovableOrCdRomDrive(item.SecondFile()));
    QString text;
    QString detail;
    QStringList copiedFiles;  // only files this run wrote, never a reused one
    if (copyFiles) {
        const QString copyFailed = QStringLiteral("Could not copy and install the font into fonts folder.");
        if (const QString missing = MissingCompanion(item); !missing.isEmpty())
            return Failure(copyFailed, missing);
        // A fresh account has no user font folder yet.
        if (const TFileResult made = platform::MakeFolders(F.FontsFolder); !made.Ok())
            return Failure(copyFailed, made.Cause);
        // Both files go to the fonts folder in one call; an empty name for a missing file is
        // skipped with it.
        const TPlacedFiles placed = PlaceFiles(TPlaceMode::Copy, file1, file2, F.FontsFolder);
        if (!placed.Success)
            return Failure(copyFailed, placed.Cause);
        copy->SetFontFile(placed.File1);
        copy->SetSecondFile(placed.File2);
        // A reused file was already there, so nothing goes into copiedFiles and a later failure
        // removes nothing.
        if (placed.Reused) {
            detail = QStringLiteral("%1: an identical file was already in the fonts folder; nothing was copied")
                         .arg(placed.File1);
        } else {
            text = QStringLiteral("Font copied and installed in fonts folder.");
            for (const QString& file : {placed.File1, placed.File2})
                if (!file.isEmpty())
                    copiedFiles << file;
        }
        // The fonts folder changed even when only a reused file is used, and the source item is
        // unloaded before the copy is registered and loaded below.
        Changed(placed.File1);
        item.UnloadFont();
    }
    // The copies are this run's own: they go outright, the sources are still there.
    const auto removeCopies = [&] {
        for (const QString& file : copiedFiles)
            platform::RemoveFile(file);
    };
    // Registration fails before anything is loaded, so only the copies need to go.
    if (!F.Registry.RegisterFont(RegistryItemOf(*copy))) {
        removeCopies();
        return Failure(QStringLiteral("Failed to install the font."), F.Registry.LastFailure());
    }
    Changed(copy->FontFile());
    // On a failed load the registration is taken back first, then the copied files it named.
    if (!copy->LoadFont()) {
        F.Registry.UnregisterFont(RegistryItemOf(*copy));
        removeCopies();
        return Failure(QStringLiteral("Failed to install the font."),
                       QStringLiteral("%1: fontconfig found no font in the file").arg(copy->FontFile()));
    }
    // Both flags are set on the copy before the catalogue gets it, so the catalogue sees it as
    // installed and loaded.
    copy->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
    F.Catalogue.AddAsInstalled(*copy);
    return SuccessWith(text, detail);
}

TTaskResult TFontOperationThread::TEngine::UninstallFont(TFontItem& item, TUninstallMode mode)
{
    // Neither installed nor loaded it can be: nothing to take back.
    if (HasRawName(item))
        return SuccessWith();
    // The state is taken before any change so that Restore can put back exactly what this call
    // undoes.
    const bool wasInstalled = item.HasStatus(FontStatus::Installed);
    const bool wasLoaded = IsLoadedItem(item);
    // Unregistering comes first; a failure here leaves the font untouched.
    if (!F.Registry.UnregisterFont(RegistryItemOf(item)))
        return Failure(QStringLiteral("Failed to uninstall the font."), F.Registry.LastFailure());
    Changed(item.FontFile());
    QString text;
    QString detail;
    QString backupFailure;
    {
        // The file stays marked as under operation while it is unloaded and moved to the backup
        // folder.
        const platform::TFileUnderOperationScope mark(item.FontFile());
        const catalogue::TUnloadResult unloaded = item.UnloadFont();
        if (!unloaded.Success) {
            // Only a font that was installed is registered again; a failed unload leaves the
            // loaded state as it was.
            if (wasInstalled)
                F.Registry.RegisterFont(RegistryItemOf(item));
            return Failure(QStringLiteral("Failed to uninstall the font."), unloaded.FailureText);
        }
        // KeepFiles (from DeleteFont) leaves the files where they lie, as does any file outside
        // the fonts folder.
        if (mode == TUninstallMode::MoveFiles && LiesInFolder(item.FontFile(), F.FontsFolder)) {
            // A file in the fonts folder stays installed while it lies there: without a move
            // to the backup folder there is no uninstall.
            const TPlacedFiles placed = F.BackupFolder.isEmpty()
                ? TPlacedFiles{false, {}, {}, false, false, QStringLiteral("There is no backup folder")}
                : PlaceFiles(TPlaceMode::Move, ExistingOrEmpty(item.FontFile()), ExistingOrEmpty(item.SecondFile()),
                             F.BackupFolder);
            if (!placed.Success)
                backupFailure = placed.Cause;
            else if (placed.Trashed)
                detail = QStringLiteral("%1: the Backup folder already held an identical file; this one went to the Trash")
                             .arg(item.FontFile());
            else
                text = item.SecondFile().isEmpty()
                    ? QStringLiteral("Succeeded; moved the font file to the Backup folder.")
                    : QStringLiteral("Succeeded; moved the font files to the Backup folder.");
        }
    }
    // A failed backup move restores registration and load after the mark scope has ended, and the
    // catalogue keeps the font.
    if (!backupFailure.isEmpty()) {
        Restore(item, wasInstalled, wasLoaded);
        return Failure(QStringLiteral("Failed to uninstall the font."), backupFailure);
    }
    F.Catalogue.Remove(item);
    return SuccessWith(text, detail);
}

TTaskResult TFontOperationThread::TEngine::LoadFontTask(TFontItem& item)
{
    // Nothing reaches the catalogue unless fontconfig found a font in the file.
    if (!item.LoadFont())
        return Failure(QStringLiteral("Failed to load the font."),
                       QStringLiteral("%1: fontconfig found no font in the file").arg(item.FileListText()));
    F.Catalogue.AddAsLoaded(item);
    return SuccessWith();
}

TTaskResult TFontOperationThread::TEngine::DeleteFont(TFontItem& item)
{
    // For a link only the link goes to the Trash; the font it points to is not uninstalled.
    if (item.ViaShortcut()) {
        if (const TFileResult trashed = MoveFileToTrash(item.ShortcutPath()); !trashed.Ok())
            return Failure(QStringLiteral("Could not delete %1.").arg(QFileInfo(item.ShortcutPath()).completeBaseName()),
                           trashed.Cause);
        return SuccessWith();
    }
    const bool wasInstalled = item.HasStatus(FontStatus::Installed);
    const bool wasLoaded = IsLoadedItem(item);
    TTaskResult result;
    bool nothingDeleted = true;
    {
        const platform::TFileUnderOperationScope mark(item.FontFile());
        // KeepFiles stops UninstallFont moving the files to the backup folder, so they can go to
        // the Trash here; an uninstall failure returns at once, UninstallFont having done its own
        // restoring.
        result = UninstallFont(item, TUninstallMode::KeepFiles);
        if (!result.Success)
            return result;
        // Each existing file is tried even after one fails; result keeps the last failure.
        for (const QString& file : {item.FontFile(), item.SecondFile()}) {
            if (!PathEntryExists(file))
                continue;
            if (const TFileResult trashed = MoveFileToTrash(file); trashed.Ok()) {
                nothingDeleted = false;
                Changed(file);
            } else {
                result = Failure(QStringLiteral("Could not delete font file %1.").arg(file), trashed.Cause);
            }
        }
    }
    // A font whose files all stayed is put back as it was.
    if (!result.Success && nothingDeleted)
        Restore(item, wasInstalled, wasLoaded);
    return result;
}

TTaskResult TFontOperationThread::TEngine::MoveFont(TFontItem& item)
{
    // Copied before any path changes, so FileMoved gets the old item and the new paths.
    const std::unique_ptr<TFontItem> copy = DetachedCopy(item);
    if (item.ViaShortcut()) {
        // A link moves on its own; the font it points to and its registration stay.
        const TPlacedFiles placed = PlaceFiles(TPlaceMode::Move, item.ShortcutPath(), QString(), F.Destination);
        if (!placed.Success)
            return Failure(QStringLiteral("Could not move the shortcut to the destination folder."), placed.Cause);
        return SuccessWith(QStringLiteral("Shortcut moved to the destination folder."));
    }
    const QString moveFailed = QStringLiteral("Could not move the font to the destination folder.");
    // A pair moves whole or not at all.
    if (const QString missing = MissingCompanion(item); !missing.isEmpty())
        return Failure(moveFailed, missing);
    const bool wasInstalled = item.HasStatus(FontStatus::Installed);
    const bool wasLoaded = IsLoadedItem(item);
    TPlacedFiles placed;
    {
        const platform::TFileUnderOperationScope mark(item.FontFile());
        // A raw-named font was never unloaded or registered here, so both steps are skipped; the
        // result of the unregister is not checked.
        if (!HasRawName(item)) {
            item.UnloadFont();
            F.Registry.UnregisterFont(RegistryItemOf(item));
        }
        placed = PlaceFiles(TPlaceMode::Move, ExistingOrEmpty(item.FontFile()), ExistingOrEmpty(item.SecondFile()),
                            F.Destination);
    }
    // Nothing moved, so the font is registered and loaded again where it was.
    if (!placed.Success) {
        Restore(item, wasInstalled, wasLoaded);
        return Failure(moveFailed, placed.Cause);
    }
    // Both the source folder and the destination folder are reported.
    Changed(item.FontFile());
    Changed(placed.File1);
    // RunOnce stores these in the record so that a repeat for the same file can tell the catalogue
    // where it went.
    FMovedFile1 = placed.File1;
    FMovedFile2 = placed.File2;
    copy->SetFontFile(placed.File1);
    copy->SetSecondFile(placed.File2);
    // The font comes back at its new path only in the states it had before.
    if (wasInstalled)
        F.Registry.RegisterFont(RegistryItemOf(*copy));
    if (wasLoaded)
        copy->LoadFont();
    F.Catalogue.FileMoved(item, *copy);
    return SuccessWith(QStringLiteral("Font moved to the destination folder."),
                       placed.Trashed ? QStringLiteral("%1: an identical file was already there; the source went to the Trash")
                                            .arg(placed.File1)
                                      : QString());
}

TTaskResult TFontOperationThread::TEngine::CopyFont(TFontItem& item)
{
    const QString copyFailed = QStringLiteral("Could not copy the font to the destination folder.");
    if (const QString missing = MissingCompanion(item); !missing.isEmpty())
        return Failure(copyFailed, missing);
    const TPlacedFiles placed = item.ViaShortcut()
        ? PlaceFiles(TPlaceMode::Copy, item.ShortcutPath(), QString(), F.Destination)
        : PlaceFiles(TPlaceMode::Copy, ExistingOrEmpty(item.FontFile()), ExistingOrEmpty(item.SecondFile()), F.Destination);
    if (!placed.Success)
        return Failure(copyFailed, placed.Cause);
    Changed(placed.File1);
    return SuccessWith(QStringLiteral("Font copied to the destination folder."),
                       placed.Reused ? QStringLiteral("%1: an identical file was already there; nothing was copied")
                                           .arg(placed.File1)
                                     : QString());
}

TTaskResult TFontOperationThread::TEngine::CreateFontShortcut(TFontItem& item)
{
    // For /fonts/Sans.ttf the link is named Sans.lnk and points to the absolute path of the font.
    const QString linkName = QFileInfo(item.FontFile()).completeBaseName() + QStringLiteral(".lnk");
    const QString target = QFileInfo(item.FontFile()).absoluteFilePath();
    const QString failed = QStringLiteral("Could not create shortcut in the destination folder.");
    // symlink() never replaces: a name taken meanwhile moves on to the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = FreeFilePath(F.Destination, linkName);
        // No free name, or one that no longer ends in .lnk, fails without a cause.
        if (path.isEmpty() || !path.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
            return Failure(failed);
        const TFileResult linked = platform::CreateSymbolicLink(target, path);
        if (linked.Ok())
            return SuccessWith(QStringLiteral("Shortcut created in the destination folder."));
        // Any error but a name already taken ends the attempts.
        if (linked.Error != EEXIST)
            return Failure(failed, linked.Cause);
    }
    return Failure(failed);
}

std::optional<TTaskResult> TFontOperationThread::TEngine::RemoveDeadFont(TFontItem& item)
{
    // Only a font whose file no longer exists is handled here.
    const QString file = item.FontFile();
    if (file.isEmpty() || QFileInfo::exists(file))
        return std::nullopt;
    bool removed = false;
    try {
        // An exception from this call becomes an uninstall failure before the session links are
        // tried.
        removed = platform::RemoveDeadInstalledLinks(file);
    } catch (const std::exception& error) {
        return Failure(QStringLiteral("Failed to uninstall the font."), QString::fromUtf8(error.what()));
    }
    // The session call comes first in the expression so it runs even when installed links were
    // already removed.
    removed = platform::TSessionFonts::RemoveDeadLinks(file) || removed;
    // With no link removed, none comes back and the caller goes on with its usual steps.
    if (!removed)
        return std::nullopt;
    Changed(file);
    F.Catalogue.Remove(item);
    return SuccessWith(QString(), QStringLiteral("%1: the font file is gone; its links were removed").arg(file));
}

bool TFontOperationThread::TEngine::FileIsActive(const TFontItem& item) const
{
    // Active means the registry holds the file under this path or a link to it, or the session
    // fonts hold it.
    return RegistryHolds(F.Registry, item.FontFile()) || platform::TSessionFonts::Holds(item.FontFile());
}

// --- Helpers

bool TFontOperationThread::TEngine::CopyOptionFor(const TFontItem& item) const
{
    // A bitmap font file read without the font engine has no kind yet; its type bits say raster.
    const std::uint8_t fontKind = (item.FontKind() == 0 || item.FontKind() == 8)
            && item.GdiTypeBits() == fontfile::GdiTypeBits::Raster
        ? fontfile::FontKind::Raster
        : item.FontKind();
    if (fontKind == 1 || fontKind == 2)
        return F.Options.CopyToFontsFolderVectorAndRaster;
    if (fontKind == 3)
        return F.Options.CopyToFontsFolderType1;
    if (fontKind >= 4 && fontKind <= 7)
        return F.Options.CopyToFontsFolderTrueTypeAndOpenType;
    // Kinds outside 1 to 7 are never copied into the fonts folder.
    return false;
}

bool TFontOperationThread::TEngine::AllFilesInDestination(const TFontItem& item) const
{
    // A lone file needs only its first file in the destination; a pair needs both.
    return LiesInFolder(item.FontFile(), F.Destination)
        && (item.SecondFile().isEmpty() || LiesInFolder(item.SecondFile(), F.Destination));
}

bool TFontOperationThread::TEngine::DestinationIsFontsFolder() const
{
    // An empty destination never counts as the fonts folder, even when the fonts folder is empty
    // too.
    return !F.Destination.isEmpty() && F.Destination == F.FontsFolder;
}

void TFontOperationThread::TEngine::Restore(TFontItem& item, bool wasInstalled, bool wasLoaded)
{
    // A raw-named font was never unregistered or unloaded, so there is nothing to put back.
    if (HasRawName(item))
        return;
    // Registration comes back before the load, then the folder is reported as changed.
    if (wasInstalled)
        F.Registry.RegisterFont(RegistryItemOf(item));
    if (wasLoaded)
        item.LoadFont();
    Changed(item.FontFile());
}

void TFontOperationThread::TEngine::Changed(const QString& file)
{
    // Without a callback nothing is reported; the callback gets the file's folder, slash included,
    // not the file.
    if (!file.isEmpty() && F.FolderChanged)
        F.FolderChanged(FolderOfFile(file));
}

} // namespace operations
