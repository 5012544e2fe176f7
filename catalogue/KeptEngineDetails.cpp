#include "catalogue/KeptEngineDetails.h"

#include <QHash>

#include <mutex>

namespace catalogue {

size_t qHash(const TEngineFaceKey& key, size_t seed)
{
    return qHashMulti(seed, key.FontFile, key.SecondFile, key.FullName, key.GdiTypeBits, key.FaceIndex, key.LoadFlags);
}

namespace {

struct TKept {
    TEngineFaceStamps Stamps;
    TEngineFaceDetails Details;
};

// As the table details: far above a desktop's faces, and started again rather than grown
// without end.
constexpr qsizetype kMaxKept = 10000;

std::mutex gMutex;
QHash<TEngineFaceKey, TKept>& Kept()
{
    static QHash<TEngineFaceKey, TKept> kept;
    return kept;
}

} // namespace

std::optional<TEngineFaceStamps> EngineFaceStampsOf(const TEngineFaceKey& key)
{
    const std::optional<platform::TFileStamp> first = platform::FileStampOf(key.FontFile);
    if (key.FontFile.isEmpty() || !first || !first->Settled)
        return std::nullopt;
    TEngineFaceStamps stamps{*first, std::nullopt};
    if (!key.SecondFile.isEmpty()) {
        stamps.Second = platform::FileStampOf(key.SecondFile);
        if (!stamps.Second || !stamps.Second->Settled)
            return std::nullopt;
    }
    return stamps;
}

std::optional<TEngineFaceDetails> KeptEngineDetails(const TEngineFaceKey& key, const TEngineFaceStamps& stamps)
{
    const std::lock_guard guard(gMutex);
    const auto found = Kept().constFind(key);
    if (found == Kept().cend() || !(found->Stamps == stamps))
        return std::nullopt;
    return found->Details;
}

void KeepEngineDetails(const TEngineFaceKey& key, const TEngineFaceStamps& stamps, const TEngineFaceDetails& details)
{
    const std::lock_guard guard(gMutex);
    if (Kept().size() >= kMaxKept)
        Kept().clear();
    Kept().insert(key, TKept{stamps, details});
}

} // namespace catalogue
