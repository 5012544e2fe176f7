#include "catalogue/KeptReadsCache.h"

#include "catalogue/KeptReadsFile.h"
#include "platform/FileOperations.h"
#include "platform/FontFileReadShelf.h"
#include "platform/OutputFile.h"
#include "platform/Places.h"
#include "support/LoggerUnit.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <future>
#include <mutex>

namespace catalogue {

namespace {

// Far above what the stores' bounds let the file grow to.
constexpr qint64 kMaxFileBytes = qint64(512) << 20;

std::mutex gLoadMutex;
std::atomic<int> gLoaded{0};

// Made after the stores (see StartLoadingKeptReads), so that at exit it goes first, waiting for
// a load still running, while the stores are still there.
std::shared_future<void>& Load()
{
    static std::shared_future<void> load;
    return load;
}

std::mutex gSaveMutex;
std::uint64_t gSavedKeeps = 0;  // the stores' keeps when the file was last written

std::uint64_t KeepsNow()
{
    return FontReadKeeps() + KeptTableDetailsStore().Keeps() + KeptEngineDetailsStore().Keeps();
}

void LoadNow()
{
    gLoaded = LoadKeptReadsFile(KeptReadsFilePath());
}

// The reads of the installed-font view's listing: from the kept reads while the files are
// unchanged (the view reads every registered file at the first listing of a process), and
// kept for the enumeration and the next start otherwise.
fontfile::TFontReadResult ReadThroughKeptReads(fontfile::TFontReadRequest& request)
{
    WaitForKeptReads();
    const fontfile::TFontReadRequest asked = request;
    if (std::optional<fontfile::TFontReadResult> kept = KeptFontRead(request))
        return std::move(*kept);
    fontfile::TFontReadResult result = fontfile::ReadFontFileFaces(request);
    KeepFontRead(asked, request, result);
    return result;
}

} // namespace

int LoadKeptReadsFile(const QString& path)
{
    QByteArray bytes;
    const platform::TFileResult read = platform::ReadWholeFile(path, kMaxFileBytes, bytes);
    if (!read.Ok()) {
        if (read.Error != ENOENT)
            support::LogError(QStringLiteral("The kept font reads could not be read, the fonts are read again: %1")
                                  .arg(read.Cause));
        return 0;
    }
    TKeptReadsDecoding decoding = DecodeKeptReads(bytes);
    if (decoding.Outcome == TKeptReadsDecoding::TOutcome::Damaged) {
        support::LogError(QStringLiteral("The kept font reads in %1 are damaged (%2) and were ignored")
                              .arg(path, decoding.Damage));
        return 0;
    }
    if (decoding.Outcome != TKeptReadsDecoding::TOutcome::Read)
        return 0;
    TKeptReads& reads = decoding.Reads;
    const auto entries = static_cast<int>(reads.FontReads.size() + reads.TableDetails.size() + reads.EngineDetails.size());
    RestoreKeptFontReads(std::move(reads.FontReads));
    KeptTableDetailsStore().Restore(std::move(reads.TableDetails));
    KeptEngineDetailsStore().Restore(std::move(reads.EngineDetails));
    return entries;
}

QString KeptReadsFilePath()
{
    return platform::places::XdgCacheHome() + QStringLiteral("/quillmark/kept-reads.bin");
}

void StartLoadingKeptReads()
{
    // The stores are made before the load's state, so that they outlive it at exit.
    KeepsNow();
    const std::lock_guard guard(gLoadMutex);
    if (!Load().valid()) {
        Load() = std::async(std::launch::async, LoadNow).share();
        platform::SetFontFileReader(ReadThroughKeptReads);
    }
}

void WaitForKeptReads()
{
    StartLoadingKeptReads();
    std::shared_future<void> load;
    {
        const std::lock_guard guard(gLoadMutex);
        load = Load();
    }
    load.wait();
}

int LoadedKeptReads()
{
    return gLoaded;
}

void SaveKeptReadsIfChanged()
{
    const std::lock_guard guard(gSaveMutex);
    const std::uint64_t keeps = KeepsNow();
    if (keeps == gSavedKeeps)
        return;
    // A failed write is not tried again until something new is kept.
    gSavedKeeps = keeps;
    TKeptReads reads;
    reads.FontReads = KeptFontReadEntries();
    reads.TableDetails = KeptTableDetailsStore().Entries();
    reads.EngineDetails = KeptEngineDetailsStore().Entries();
    const QString path = KeptReadsFilePath();
    platform::TFileResult result = platform::MakeFolders(QFileInfo(path).absolutePath());
    if (result.Ok())
        result = platform::WriteFlushedFile(path, EncodeKeptReads(reads));
    if (!result.Ok())
        support::LogError(QStringLiteral("The font reads could not be kept for the next start: %1").arg(result.Cause));
}

} // namespace catalogue
