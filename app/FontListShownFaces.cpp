/*
 * Holds one reference per kept face by raising the face's reference count once when it is first
 * shown and lowering it once when it leaves through eviction, Forget or Clear. A list ordered by
 * recency, with a hash from face to list position, finds and moves entries.
 */
#include "app/FontListShownFaces.h"

#include "catalogue/FontItem.h"

namespace app {

TFontListShownFaces::~TFontListShownFaces()
{
    Clear();
}

void TFontListShownFaces::Shown(catalogue::TFontItem& face, int limit)
{
    const auto found = FWhere.find(&face);
    if (found != FWhere.end()) {
        FOrder.splice(FOrder.begin(), FOrder, found.value());
        return;
    }
    face.SetRefCount(face.RefCount() + 1);
    FOrder.push_front(&face);
    FWhere.insert(&face, FOrder.begin());
    // A limit below one counts as one, and the face just added is at the front, so it is never the
    // one evicted.
    while (static_cast<int>(FOrder.size()) > std::max(limit, 1)) {
        catalogue::TFontItem* oldest = FOrder.back();
        FOrder.pop_back();
        FWhere.remove(oldest);
        Release(*oldest);
    }
}

void TFontListShownFaces::Forget(const catalogue::TFontItem* face)
{
    const auto found = FWhere.find(face);
    if (found == FWhere.end())
        return;
    catalogue::TFontItem* held = *found.value();
    FOrder.erase(found.value());
    FWhere.erase(found);
    Release(*held);
}

void TFontListShownFaces::Clear()
{
    for (catalogue::TFontItem* face : FOrder)
        Release(*face);
    FOrder.clear();
    FWhere.clear();
}

void TFontListShownFaces::Release(catalogue::TFontItem& face)
{
    face.SetRefCount(face.RefCount() - 1);
}

} // namespace app
