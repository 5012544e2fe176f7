/*
 * Times each paint from BeginPaint and allows a new preview when there is no budget, no paint, no
 * preview drawn yet in this paint, or time left. Refused faces collect in a set that TakeWaiting
 * hands over and empties.
 */
#include "app/FontListPreviewBudget.h"

namespace app {

void TFontListPreviewBudget::BeginPaint()
{
    FPaintClock.start();
    FPainting = true;
    FDrewOne = false;
}

bool TFontListPreviewBudget::MayDraw(const catalogue::TFontItem& face)
{
    const bool may = FBudgetMs <= 0 || !FPainting || !FDrewOne || FPaintClock.elapsed() < FBudgetMs;
    if (may) {
        FDrewOne = true;
        FWaiting.remove(&face);
    } else {
        FWaiting.insert(&face);
    }
    return may;
}

QSet<const catalogue::TFontItem*> TFontListPreviewBudget::TakeWaiting()
{
    QSet<const catalogue::TFontItem*> waiting;
    waiting.swap(FWaiting);
    return waiting;
}

} // namespace app
