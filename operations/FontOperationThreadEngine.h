#pragma once

// The procedures of the operation engine, one per operation, each leaving a status text.
// Private to FontOperationThreadUnit.

#include "FontOperationCatalogue.h"
#include "FontOperationThreadUnit.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <functional>
#include <map>

namespace operations {

struct TTaskResult {
    bool Success = true;
    QString Text;   // empty: "Succeeded"
    QString Cause;  // why it failed, or what happened beyond the text (the task's detail)
};

class TFontOperationThread::TEngine {
public:
    struct TContext {
        TFontRegistry& Registry;
        TFontOperationCatalogue& Catalogue;
        const TFontOperationOptions& Options;
        QString FontsFolder;     // trailing separator
        QString BackupFolder;    // trailing separator; empty when none
        QString Destination;     // trailing separator
        std::function<void(const QString& folder)> FolderChanged;
    };

    explicit TEngine(TContext context) : F(std::move(context)) {}

    TTaskResult Run(TFontOperation operation, catalogue::TFontItem& item);
    // The failure text of an operation whose procedure raised.
    static QString ExceptionText(TFontOperation operation, const catalogue::TFontItem& item);

private:
    enum class TUninstallMode { MoveFiles, KeepFiles };

    TTaskResult Install(catalogue::TFontItem& item);
    TTaskResult Uninstall(catalogue::TFontItem& item);
    TTaskResult Load(catalogue::TFontItem& item);
    TTaskResult Unload(catalogue::TFontItem& item);
    TTaskResult Delete(catalogue::TFontItem& item);
    TTaskResult Move(catalogue::TFontItem& item);
    TTaskResult Copy(catalogue::TFontItem& item);
    TTaskResult CreateShortcut(catalogue::TFontItem& item);

    // The matching font, after the smart step: none when the smart step uninstalled it and
    // the operation treats it as gone. smartResult, when given, receives the result of the
    // smart step's uninstall (untouched when it did not run).
    std::unique_ptr<catalogue::TFontItem> MatchAfterSmartStep(catalogue::TFontItem& item, bool smartOption,
                                                               bool forgetAfterUninstall, bool swallow,
                                                               std::optional<TTaskResult>* smartResult = nullptr);

    // The first face's file operation on a file: its result, and where a move put the files.
    struct TFileRecord {
        TTaskResult Result;
        QString File1;
        QString File2;
    };

    // The procedure of the operation, once per file: the faces of one file share its result.
    TTaskResult RunOnce(TFontOperation operation, catalogue::TFontItem& item);
    TTaskResult Dispatch(TFontOperation operation, catalogue::TFontItem& item);
    // What a face of a file already handled takes over from the first face's result.
    TTaskResult Repeat(TFontOperation operation, catalogue::TFontItem& item, const TFileRecord& first);
    // A font whose file is gone, held only by links that point at it: the links go.
    std::optional<TTaskResult> RemoveDeadFont(catalogue::TFontItem& item);
    // The file is installed (the registry holds it) or loaded for this session.
    bool FileIsActive(const catalogue::TFontItem& item) const;
    void AdoptRegisteredPath(catalogue::TFontItem& item) const;

    TTaskResult InstallFont(catalogue::TFontItem& item);
    TTaskResult UninstallFont(catalogue::TFontItem& item, TUninstallMode mode);
    TTaskResult LoadFontTask(catalogue::TFontItem& item);
    TTaskResult DeleteFont(catalogue::TFontItem& item);
    TTaskResult MoveFont(catalogue::TFontItem& item);
    TTaskResult CopyFont(catalogue::TFontItem& item);
    TTaskResult CreateFontShortcut(catalogue::TFontItem& item);

    bool CopyOptionFor(const catalogue::TFontItem& item) const;
    bool AllFilesInDestination(const catalogue::TFontItem& item) const;
    bool DestinationIsFontsFolder() const;
    // Puts back the registry value and the session load that a failed step took away.
    void Restore(catalogue::TFontItem& item, bool wasInstalled, bool wasLoaded);
    void Changed(const QString& file);

    TContext F;
    // Per file (its file list text, or its shortcut): the result of the first face handled,
    // for the file operations (delete, move, copy, create shortcut).
    std::map<QString, TFileRecord> FFileResults;
    // Where the last move placed the files.
    QString FMovedFile1;
    QString FMovedFile2;
};

// Helpers shared by the procedures.
QString FolderOfFile(const QString& file);  // with a trailing separator
bool LiesInFolder(const QString& file, const QString& folder);
bool IsActiveItem(const catalogue::TFontItem& item);
bool IsLoadedItem(const catalogue::TFontItem& item);
TFontRegistryItem RegistryItemOf(const catalogue::TFontItem& item);
// A Type 1 font whose outline file is missing or unreadable: why, else empty.
QString MissingCompanion(const catalogue::TFontItem& item);
// The system-font rule: a system font's own copy in the system's font folders (or one whose
// file is unknown). A copy the user keeps elsewhere is the user's.
bool IsProtectedSystemFont(const catalogue::TFontItem& item);

} // namespace operations
