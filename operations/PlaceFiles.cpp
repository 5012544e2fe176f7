#include "PlaceFiles.h"

#include "FontFileMover.h"

#include "support/LoggerUnit.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>

namespace operations {

namespace {

std::atomic<void (*)(const QString&, const QString&)> GBeforePlace{nullptr};

// Names taken by others while this call placed files; beyond this the folder is too busy.
constexpr int kMaxRaces = 100;

QString FileNameOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString DestinationOf(const QString& source, const QString& folder, int number)
{
    if (source.isEmpty())
        return {};
    const QString name = FileNameOf(source);
    return folder + (number < 0 ? name : NumberedFileName(name, number));
}

bool IsFree(const QString& destination) { return destination.isEmpty() || !PathEntryExists(destination); }

bool IsSame(const QString& source, const QString& destination)
{
    return destination.isEmpty() || FilesIdentical(source, destination);
}

TFileResult Transfer(TPlaceMode mode, const QString& source, const QString& destination)
{
    if (source.isEmpty())
        return TFileResult::Success();
    return mode == TPlaceMode::Copy ? CopyFileVerified(source, destination) : MoveFileVerified(source, destination);
}

// Takes back a transfer that succeeded, so that a pair is placed whole or not at all. The
// copy was made by this call and is removed outright.
void UndoTransfer(TPlaceMode mode, const QString& source, const QString& destination)
{
    if (source.isEmpty())
        return;
    const TFileResult undone =
        mode == TPlaceMode::Copy ? platform::RemoveFile(destination) : MoveFileVerified(destination, source);
    if (!undone.Ok())
        support::LogError(QStringLiteral("PlaceFiles: could not take back %1: %2").arg(destination, undone.Cause));
}

bool SamePath(const QString& a, const QString& b) { return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath(); }

// Identical files lie there already: in move mode the sources go to the Trash.
TPlacedFiles Reuse(TPlaceMode mode, const QString& source1, const QString& source2, TPlacedFiles result)
{
    result.Reused = true;
    if (mode == TPlaceMode::Move) {
        for (const auto& [source, destination] : {std::pair{source1, result.File1}, std::pair{source2, result.File2}}) {
            if (source.isEmpty() || SamePath(source, destination))
                continue;
            const TFileResult trashed = MoveFileToTrash(source);
            if (!trashed.Ok()) {
                result.Cause = trashed.Cause;
                return result;
            }
            result.Trashed = true;
        }
    }
    result.Success = true;
    return result;
}

} // namespace

void SetBeforePlaceHook(void (*hook)(const QString&, const QString&)) { GBeforePlace = hook; }

QString NumberedFileName(const QString& fileName, int number)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return fileName + QString::number(number);
    return fileName.left(dot) + QString::number(number) + fileName.mid(dot);
}

QString FreeFilePath(const QString& folder, const QString& fileName)
{
    QString path = folder + fileName;
    for (int number = 0; PathEntryExists(path); ++number) {
        if (number > kMaxPlaceNumber)
            return {};
        path = folder + NumberedFileName(fileName, number);
    }
    return path;
}

TPlacedFiles PlaceFiles(TPlaceMode mode, const QString& source1, const QString& source2, const QString& folder)
{
    TPlacedFiles result;
    if (source1.isEmpty() && source2.isEmpty())
        return result;
    int races = 0;
    for (int number = -1; number <= kMaxPlaceNumber;) {
        result.File1 = DestinationOf(source1, folder, number);
        result.File2 = DestinationOf(source2, folder, number);
        const bool bothFree = IsFree(result.File1) && IsFree(result.File2);
        if (!bothFree) {
            if (IsSame(source1, result.File1) && IsSame(source2, result.File2))
                return Reuse(mode, source1, source2, result);
            ++number;
            continue;
        }
        if (auto hook = GBeforePlace.load())
            hook(result.File1, result.File2);
        const TFileResult first = Transfer(mode, source1, result.File1);
        TFileResult second;
        if (first.Ok()) {
            second = Transfer(mode, source2, result.File2);
            if (!second.Ok())
                UndoTransfer(mode, source1, result.File1);
        }
        if (first.Ok() && second.Ok()) {
            result.Success = true;
            return result;
        }
        const TFileResult& failed = first.Ok() ? second : first;
        // Another program took the name meanwhile: decide again for this number.
        if (failed.Error == EEXIST && ++races <= kMaxRaces)
            continue;
        result.Cause = failed.Cause;
        return result;
    }
    result.Cause = folder + QStringLiteral(": no free file name");
    return result;
}

} // namespace operations
