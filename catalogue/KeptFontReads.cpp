#include "catalogue/KeptFontReads.h"

#include "platform/FileIdentity.h"
#include "platform/PathBytes.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace catalogue {

namespace {

struct TKept {
    std::optional<platform::TFileStamp> FirstStamp;
    std::optional<platform::TFileStamp> SecondStamp;
    std::string SecondFile;
    fontfile::TFontReadResult Result;
};

using TKey = std::tuple<std::string, std::string, int>;

// Far above a desktop's files; beyond it the store starts again rather than grow without end.
constexpr std::size_t kMaxKept = 10000;

std::mutex gMutex;
std::map<TKey, TKept>& Kept()
{
    static std::map<TKey, TKept> kept;
    return kept;
}

TKey KeyOf(const fontfile::TFontReadRequest& request)
{
    return {request.FirstFile, request.SecondFile, static_cast<int>(request.KindHint)};
}

std::optional<platform::TFileStamp> StampOf(const std::string& file)
{
    if (file.empty())
        return std::nullopt;
    return platform::FileStampOf(platform::DecodePath(QByteArray::fromStdString(file)));
}

bool Same(const std::optional<platform::TFileStamp>& kept, const std::optional<platform::TFileStamp>& now)
{
    return kept.has_value() == now.has_value() && (!kept || *kept == *now);
}

} // namespace

std::optional<fontfile::TFontReadResult> KeptFontRead(fontfile::TFontReadRequest& request)
{
    TKept kept;
    {
        const std::lock_guard guard(gMutex);
        const auto found = Kept().find(KeyOf(request));
        if (found == Kept().end())
            return std::nullopt;
        kept = found->second;
    }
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
    TKept kept{StampOf(read.FirstFile), StampOf(read.SecondFile), read.SecondFile, result};
    if (!kept.FirstStamp || !kept.FirstStamp->Settled || (kept.SecondStamp && !kept.SecondStamp->Settled))
        return;
    const std::lock_guard guard(gMutex);
    if (Kept().size() >= kMaxKept)
        Kept().clear();
    Kept()[KeyOf(asked)] = std::move(kept);
}

} // namespace catalogue
