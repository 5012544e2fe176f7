/*
 * Keeps the faces read from each font file for the life of the process, in a mutex-guarded map
 * keyed by the request as asked: first file, second file and kind hint. A lookup succeeds only
 * while the stamps of the first file and of the outline file the reading found still equal those
 * taken when the read was kept. KeepFontRead adds entries and counts them, RestoreKeptFontReads
 * adds entries from an earlier run without counting, and KeptFontReadEntries copies everything out
 * for saving.
 */
#include "catalogue/KeptFontReads.h"

#include "platform/PathBytes.h"

#include <map>
#include <mutex>
#include <tuple>

namespace catalogue {

namespace {

using TKey = std::tuple<std::string, std::string, int>;

std::mutex gMutex;
std::uint64_t gKeeps = 0;
std::map<TKey, TKeptFontRead>& Kept()
{
    static std::map<TKey, TKeptFontRead> kept;
    return kept;
}

TKey KeyOf(const fontfile::TFontReadRequest& request)
{
    return {request.FirstFile, request.SecondFile, static_cast<int>(request.KindHint)};
}

// An empty name gives no stamp, so a request without a second file matches a kept read that had
// none.
std::optional<platform::TFileStamp> StampOf(const std::string& file)
{
    if (file.empty())
        return std::nullopt;
    return platform::FileStampOf(platform::DecodePath(QByteArray::fromStdString(file)));
}

// Two stamps match when both are absent, or both present and equal; a file that appeared or
// vanished since the read counts as changed.
bool Same(const std::optional<platform::TFileStamp>& kept, const std::optional<platform::TFileStamp>& now)
{
    return kept.has_value() == now.has_value() && (!kept || *kept == *now);
}

} // namespace

std::optional<fontfile::TFontReadResult> KeptFontRead(fontfile::TFontReadRequest& request)
{
    TKeptFontRead kept;
    {
        const std::lock_guard guard(gMutex);
        const auto found = Kept().find(KeyOf(request));
        if (found == Kept().end())
            return std::nullopt;
        // The entry is copied out under the lock and the files are stamped after it is released,
        // so file-system calls don't hold up other threads.
        kept = found->second;
    }
    // The second stamp is checked against kept.SecondFile, the outline file the reading found, not
    // the one asked for, which may have been empty.
    if (!Same(kept.FirstStamp, StampOf(request.FirstFile)) || !Same(kept.SecondStamp, StampOf(kept.SecondFile)))
        return std::nullopt;
    request.SecondFile = kept.SecondFile;
    return std::move(kept.Result);
}

void KeepFontRead(const fontfile::TFontReadRequest& asked, const fontfile::TFontReadRequest& read,
                  const fontfile::TFontReadResult& result)
{
    if (!result.FailureText.empty())
        return;
    TKeptFontRead kept{asked, StampOf(read.FirstFile), StampOf(read.SecondFile), read.SecondFile, result};
    // Only settled stamps are kept, since a file changed too recently might change again without
    // its stamp differing; a read with no first stamp is dropped too.
    if (!kept.FirstStamp || !kept.FirstStamp->Settled || (kept.SecondStamp && !kept.SecondStamp->Settled))
        return;
    const std::lock_guard guard(gMutex);
    // At kMaxKeptFontReads entries the whole map is emptied before the new entry goes in, even
    // when its key is already there.
    if (Kept().size() >= kMaxKeptFontReads)
        Kept().clear();
    Kept()[KeyOf(asked)] = std::move(kept);
    ++gKeeps;
}

std::vector<TKeptFontRead> KeptFontReadEntries()
{
    const std::lock_guard guard(gMutex);
    std::vector<TKeptFontRead> entries;
    entries.reserve(Kept().size());
    for (const auto& [key, kept] : Kept())
        entries.push_back(kept);
    return entries;
}

void RestoreKeptFontReads(std::vector<TKeptFontRead> entries)
{
    const std::lock_guard guard(gMutex);
    for (TKeptFontRead& entry : entries) {
        if (Kept().size() >= kMaxKeptFontReads)
            break;
        // try_emplace leaves an entry this process already kept in place, and gKeeps is not
        // raised, so restored entries alone never make the stores look changed.
        Kept().try_emplace(KeyOf(entry.Asked), std::move(entry));
    }
}

std::uint64_t FontReadKeeps()
{
    const std::lock_guard guard(gMutex);
    return gKeeps;
}

} // namespace catalogue
