#pragma once

// How much of one paint of a font list may go to drawing previews not kept yet. Opening and
// drawing a face never drawn before costs from a fraction of a millisecond to several (a
// Type 1 font is parsed whole, a collection of CJK faces is large): a screen of such faces
// painted at once would stall the window for a frame or several. Once a paint has taken its
// time, the previews left wait for the next paint, which the list asks for as soon as the
// events that came meanwhile (a scroll, a key) are handled. Every paint draws at least one
// new preview, so that the screen completes however slow the machine. Main thread only.

#include <QElapsedTimer>
#include <QSet>

namespace catalogue {
class TFontItem;
} // namespace catalogue

namespace app {

class TFontListPreviewBudget {
public:
    // budgetMs: the time since the start of a paint after which new previews wait; 0 draws
    // every preview in the paint that shows it.
    explicit TFontListPreviewBudget(int budgetMs) : FBudgetMs(budgetMs) {}

    void SetBudgetMs(int budgetMs) { FBudgetMs = budgetMs; }
    int BudgetMs() const { return FBudgetMs; }

    // A paint of the list starts: its clock runs and no new preview was drawn in it yet.
    void BeginPaint();
    void EndPaint() { FPainting = false; }
    // Whether the face's new preview may be drawn now; when not, the face is one whose row the
    // list paints again later. Drawing outside a paint of the list (a drag's image of its
    // rows) is never put off.
    bool MayDraw(const catalogue::TFontItem& face);

    // The faces whose previews wait, handed over once.
    QSet<const catalogue::TFontItem*> TakeWaiting();
    bool Waiting() const { return !FWaiting.isEmpty(); }
    // The face leaves its list: it is not waited for.
    void Forget(const catalogue::TFontItem* face) { FWaiting.remove(face); }
    void Clear() { FWaiting.clear(); }

private:
    int FBudgetMs;
    QElapsedTimer FPaintClock;
    bool FPainting = false;
    bool FDrewOne = false;
    QSet<const catalogue::TFontItem*> FWaiting;
};

} // namespace app
