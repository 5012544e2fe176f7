/*
 * Keeps one successful font read per file path and kind hint, with a stat stamp taken before that
 * read, so that a later identical request can reuse it once. ReadAndShelveFontFile reads through
 * the set reader, or through fontfile::ReadFontFileFaces when none is set, and shelves the result.
 * TakeShelvedFontRead removes the entry under the lock, then checks the stamp and the outline file
 * outside it. One mutex guards both the shelf and the replaceable reader.
 */
#include "platform/FontFileReadShelf.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace platform {

namespace {

// Device and inode tell a replaced file apart; size and nanosecond modification time tell a
// rewritten one apart.
struct TStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long ModifiedNs = 0;

    bool operator==(const TStamp&) const = default;
};

// A missing path or a failed stat gives no stamp, so that read is never shelved, and a file gone
// at take time never matches.
std::optional<TStamp> StampOf(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // For example, 5 s and 7 ns becomes 5000000007.
    return TStamp{info.st_dev, info.st_ino, info.st_size,
                  static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

struct TShelved {
    TStamp Stamp;
    std::string SecondFile;
    fontfile::TFontReadResult Result;
};

// Bounded so that reads nobody takes (files the enumeration already knew) cannot pile up.
constexpr std::size_t kMaxShelved = 20000;

std::mutex gMutex;
std::map<std::pair<std::string, int>, TShelved> gShelf;

TFontFileReader& Reader()
{
    static TFontFileReader reader;
    return reader;
}

std::pair<std::string, int> KeyOf(const fontfile::TFontReadRequest& request)
{
    return {request.FirstFile, static_cast<int>(request.KindHint)};
}

} // namespace

void SetFontFileReader(TFontFileReader reader)
{
    const std::lock_guard guard(gMutex);
    Reader() = std::move(reader);
}

fontfile::TFontReadResult ReadAndShelveFontFile(fontfile::TFontReadRequest& request)
{
    // Stamped before the read: a file that changes while it is read gets another stamp, and
    // the taker reads it again.
    const std::optional<TStamp> stamp = StampOf(request.FirstFile);
    // The reader is copied under the lock and called outside it, so a slow read does not hold up
    // other threads.
    TFontFileReader reader;
    {
        const std::lock_guard guard(gMutex);
        reader = Reader();
    }
    fontfile::TFontReadResult result = reader ? reader(request) : fontfile::ReadFontFileFaces(request);
    if (!stamp || !result.FailureText.empty())
        return result;
    const std::lock_guard guard(gMutex);
    // At the bound new reads go unshelved, and even an existing key is not refreshed.
    if (gShelf.size() < kMaxShelved)
        gShelf[KeyOf(request)] = TShelved{*stamp, request.SecondFile, result};
    return result;
}

std::optional<fontfile::TFontReadResult> TakeShelvedFontRead(fontfile::TFontReadRequest& request)
{
    std::unique_lock guard(gMutex);
    const auto found = gShelf.find(KeyOf(request));
    if (found == gShelf.end())
        return std::nullopt;
    // Removed before the checks, so a stale entry is dropped too and an entry is never handed out
    // twice; stat then runs unlocked.
    TShelved shelved = std::move(found->second);
    gShelf.erase(found);
    guard.unlock();
    if (StampOf(request.FirstFile) != shelved.Stamp)
        return std::nullopt;
    // An empty outline file in the request accepts whatever the shelved read found.
    if (!request.SecondFile.empty() && request.SecondFile != shelved.SecondFile)
        return std::nullopt;
    request.SecondFile = shelved.SecondFile;
    return std::move(shelved.Result);
}

void ClearShelvedFontReads()
{
    const std::lock_guard guard(gMutex);
    gShelf.clear();
}

} // namespace platform
