#pragma once

// The faces read from font files, kept for the process while the files are unchanged: a full
// enumeration lists every registered file as new and would read each again. A read that
// failed is not kept, so the next run tries again.

#include "fontfile/FontFileFaces.h"
#include "platform/FileIdentity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace catalogue {

// What was read for request (its files and kind) while they had the stamps they have now;
// the outline file found then is filled into request.
std::optional<fontfile::TFontReadResult> KeptFontRead(fontfile::TFontReadRequest& request);
// Keeps what was read for request; asked is the request as it was before the reading (the
// reading may fill in the outline file). Files changed too recently to be told from their next
// change are not kept.
void KeepFontRead(const fontfile::TFontReadRequest& asked, const fontfile::TFontReadRequest& read,
                  const fontfile::TFontReadResult& result);

// One kept read: the request as asked, the stamps of the files read then and the outline file
// the reading found.
struct TKeptFontRead {
    fontfile::TFontReadRequest Asked;
    std::optional<platform::TFileStamp> FirstStamp;
    std::optional<platform::TFileStamp> SecondStamp;
    std::string SecondFile;
    fontfile::TFontReadResult Result;

    bool operator==(const TKeptFontRead&) const = default;
};

// Every kept read, in no particular order.
std::vector<TKeptFontRead> KeptFontReadEntries();
// Adds reads kept by an earlier run; reads of this process stay, and nothing counts as kept.
void RestoreKeptFontReads(std::vector<TKeptFontRead> entries);
// How many reads were kept so far: a change tells that something new was kept.
std::uint64_t FontReadKeeps();
// Far above a desktop's files; beyond it the store starts again rather than grow without end.
inline constexpr std::size_t kMaxKeptFontReads = 10000;

} // namespace catalogue
