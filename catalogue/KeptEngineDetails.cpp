/*
 * Keeps details read through the font engine in one process-wide store keyed by TEngineFaceKey,
 * whose hash mixes all six key fields. EngineFaceStampsOf yields stamps only when every named file
 * of the face has a settled stamp; ReadDetails neither looks up nor keeps without them.
 */
#include "catalogue/KeptEngineDetails.h"

#include <QHash>

namespace catalogue {

size_t qHash(const TEngineFaceKey& key, size_t seed)
{
    return qHashMulti(seed, key.FontFile, key.SecondFile, key.FullName, key.GdiTypeBits, key.FaceIndex, key.LoadFlags);
}

namespace {

TEngineDetailsStore& Kept()
{
    static TEngineDetailsStore kept;
    return kept;
}

} // namespace

TEngineDetailsStore& KeptEngineDetailsStore()
{
    return Kept();
}

std::optional<TEngineFaceStamps> EngineFaceStampsOf(const TEngineFaceKey& key)
{
    const std::optional<platform::TFileStamp> first = platform::FileStampOf(key.FontFile);
    if (key.FontFile.isEmpty() || !first || !first->Settled)
        return std::nullopt;
    TEngineFaceStamps stamps{*first, std::nullopt};
    // A face with one file leaves Second empty, so its stamps hold just the first file's stamp.
    if (!key.SecondFile.isEmpty()) {
        stamps.Second = platform::FileStampOf(key.SecondFile);
        if (!stamps.Second || !stamps.Second->Settled)
            return std::nullopt;
    }
    return stamps;
}

std::optional<TEngineFaceDetails> KeptEngineDetails(const TEngineFaceKey& key, const TEngineFaceStamps& stamps)
{
    return Kept().Find(key, stamps);
}

void KeepEngineDetails(const TEngineFaceKey& key, const TEngineFaceStamps& stamps, const TEngineFaceDetails& details)
{
    Kept().Keep(key, stamps, details);
}

} // namespace catalogue
