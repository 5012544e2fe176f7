#include "catalogue/FontTableDetails.h"

#include "catalogue/StampedStore.h"

#include <utility>

namespace catalogue {

namespace {

using TKey = std::pair<QString, int>;

TStampedStore<TKey, platform::TFileStamp, TFontTableDetails>& Kept()
{
    static TStampedStore<TKey, platform::TFileStamp, TFontTableDetails> kept;
    return kept;
}

} // namespace

std::optional<TFontTableDetails> KeptTableDetails(const QString& file, int faceIndex, const platform::TFileStamp& stamp)
{
    return Kept().Find({file, faceIndex}, stamp);
}

void KeepTableDetails(const QString& file, int faceIndex, const platform::TFileStamp& stamp,
                      const TFontTableDetails& details)
{
    if (stamp.Settled)
        Kept().Keep({file, faceIndex}, stamp, details);
}

} // namespace catalogue
