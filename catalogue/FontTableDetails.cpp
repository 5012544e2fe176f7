/*
 * Gives access to one process-wide store of table details, keyed by file and face index. Lookups
 * match only under the same stamp, and only settled stamps are kept.
 */
#include "catalogue/FontTableDetails.h"

namespace catalogue {

namespace {

TTableDetailsStore& Kept()
{
    // Built on first use and shared by every caller.
    static TTableDetailsStore kept;
    return kept;
}

} // namespace

TTableDetailsStore& KeptTableDetailsStore()
{
    return Kept();
}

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
