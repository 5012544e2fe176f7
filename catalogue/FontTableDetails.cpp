#include "catalogue/FontTableDetails.h"

#include <QHash>

#include <mutex>
#include <utility>

namespace catalogue {

namespace {

struct TKept {
    platform::TFileStamp Stamp;
    TFontTableDetails Details;
};

// Far above a desktop's faces; reached only by browsing very large trees, when the store
// starts again rather than grow without end.
constexpr qsizetype kMaxKept = 10000;

std::mutex gMutex;
QHash<std::pair<QString, int>, TKept>& Kept()
{
    static QHash<std::pair<QString, int>, TKept> kept;
    return kept;
}

} // namespace

std::optional<TFontTableDetails> KeptTableDetails(const QString& file, int faceIndex, const platform::TFileStamp& stamp)
{
    const std::lock_guard guard(gMutex);
    const auto found = Kept().constFind({file, faceIndex});
    if (found == Kept().cend() || !(found->Stamp == stamp))
        return std::nullopt;
    return found->Details;
}

void KeepTableDetails(const QString& file, int faceIndex, const platform::TFileStamp& stamp,
                      const TFontTableDetails& details)
{
    if (!stamp.Settled)
        return;
    const std::lock_guard guard(gMutex);
    if (Kept().size() >= kMaxKept)
        Kept().clear();
    Kept().insert({file, faceIndex}, TKept{stamp, details});
}

} // namespace catalogue
