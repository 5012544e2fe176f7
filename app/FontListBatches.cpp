/*
 * Applies a scan's batches of added, removed and changed faces to the catalogue and to the list's
 * rows. Every Apply method goes through ApplyEach, which notes whether the list was empty, holds
 * one TUpdate around all items' steps, skips null entries, and logs and swallows each item's
 * exception. The steps call the hooks. ShowRow, DropRow and Remove compare a family's visibility
 * before and after the row change, so FamilyShown and FamilyHidden fire only when a family gains
 * its first row or loses its last one.
 */
#include "app/FontListBatches.h"

#include "app/FontListModel.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/FontItem.h"
#include "settings/FontFilter.h"
#include "support/LoggerUnit.h"

#include <algorithm>

namespace app {

using catalogue::TFontFamilyItem;
using catalogue::TFontItem;

namespace {

void LogSeriousIssue()
{
    support::LogError(QStringLiteral("Serious issue here!"));
}

} // namespace

bool IsHiddenByFilter(const TFontItem& face)
{
    return settings::IsFilteredOut(face);
}

// A linear search. The list can hold the same family more than once, for example once for each
// added face of one family.
bool TFontListBatchOutcome::Touched(const TFontFamilyItem* family) const
{
    return std::find(TouchedFamilies.begin(), TouchedFamilies.end(), family) != TouchedFamilies.end();
}

// One update of the list for the whole batch: rows change at its end, sorted once.
class TFontListBatches::TUpdate {
public:
    // The update opens here and ends in the destructor. The destructor runs when ApplyEach
    // returns, after every item has been stepped.
    explicit TUpdate(TFontListModel& rows) : FRows(rows) { FRows.BeginUpdate(); }
    ~TUpdate() { FRows.EndUpdate(); }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

private:
    TFontListModel& FRows;
};

TFontListBatches::TFontListBatches(catalogue::TFontFamilyList& catalogue, TFontListModel& rows, bool exactFileMatch,
                                   TFontListBatchHooks hooks)
    : FCatalogue(catalogue), FRows(rows), FExactFileMatch(exactFileMatch), FHooks(std::move(hooks))
{
}

bool TFontListBatches::FamilyVisible(const TFontFamilyItem& family) const
{
    return FirstVisibleFace(family) != nullptr;
}

// Goes in the family's own face order and returns the first face the model has a row for.
TFontItem* TFontListBatches::FirstVisibleFace(const TFontFamilyItem& family) const
{
    for (TFontItem* face : family.Items())
        if (FRows.HasRow(face))
            return face;
    return nullptr;
}

void TFontListBatches::ShowRow(TFontItem& face)
{
    TFontFamilyItem* family = face.Family();
    // This must be read before AddRow, because afterwards the family is always visible. A face
    // without a family gets its row but fires no hook.
    const bool familyWasVisible = family && FamilyVisible(*family);
    FRows.AddRow(&face);
    if (family && !familyWasVisible && FHooks.FamilyShown)
        FHooks.FamilyShown(*family);
}

void TFontListBatches::DropRow(TFontItem& face)
{
    // FaceGoes runs even for a face without a row, such as a hidden face whose change hides it
    // again.
    if (FHooks.FaceGoes)
        FHooks.FaceGoes(face);
    if (!FRows.HasRow(&face))
        return;
    FRows.RemoveRow(&face);
    TFontFamilyItem* family = face.Family();
    if (family && !FamilyVisible(*family) && FHooks.FamilyHidden)
        FHooks.FamilyHidden(family->FamilyName());
}

template <class Step>
TFontListBatchOutcome TFontListBatches::ApplyEach(catalogue::TFontItems& items, Step step)
{
    TFontListBatchOutcome outcome;
    // Read before the update opens, so no row of this batch is counted yet.
    outcome.ListWasEmpty = FRows.rowCount() == 0;
    const TUpdate update(FRows);
    for (auto& item : items) {
        // After ApplyAdded, the applied entries are left null, because each one is moved into Add.
        if (!item)
            continue;
        try {
            // If Add's Prepare throws, the face is still owned by Add's parameter and is freed
            // with it, so it never joins the catalogue.
            step(item, outcome);
        } catch (...) {
            LogSeriousIssue();
        }
    }
    return outcome;
}

TFontListBatchOutcome TFontListBatches::ApplyAdded(catalogue::TFontItems& items)
{
    return ApplyEach(items, [this](auto& item, TFontListBatchOutcome& outcome) { Add(std::move(item), outcome); });
}

void TFontListBatches::Add(std::unique_ptr<TFontItem> item, TFontListBatchOutcome& outcome)
{
    if (FHooks.Prepare)
        FHooks.Prepare(*item);
    // Checked after Prepare, which may change what the filter reads. It must be checked before the
    // move, which empties item.
    const bool hidden = IsHiddenByFilter(*item);
    TFontItem& face = FCatalogue.AddItem(std::move(item));
    // The family is recorded even when the face stays hidden.
    outcome.TouchedFamilies.push_back(face.Family());
    if (!hidden)
        ShowRow(face);
}

TFontListBatchOutcome TFontListBatches::ApplyRemoved(catalogue::TFontItems& items)
{
    return ApplyEach(items, [this](const auto& item, TFontListBatchOutcome& outcome) { Remove(*item, outcome); });
}

void TFontListBatches::Remove(const TFontItem& removed, TFontListBatchOutcome& outcome)
{
    if (FHooks.Forget)
        FHooks.Forget(removed);
    TFontFamilyItem* family = FCatalogue.FindFamily(removed.FamilyNameText());
    if (!family)
        return;
    // Example: with exactFileMatch false and a removed face naming no file, only the full name and
    // type bits must match, so every same-named face of that type goes whatever its files. With
    // exactFileMatch true, an empty file name must equal an empty file name.
    const bool matchFiles = FExactFileMatch || !removed.FontFile().isEmpty();
    // The matches are collected first because RemoveItem changes the family's faces, which must
    // not happen while they are being iterated.
    std::vector<TFontItem*> doomed;
    for (TFontItem* face : family->Items()) {
        if (face->GdiTypeBits() != removed.GdiTypeBits() ||
            face->FullName().compare(removed.FullName(), Qt::CaseInsensitive) != 0)
            continue;
        if (matchFiles && (face->FontFile() != removed.FontFile() || face->SecondFile() != removed.SecondFile()))
            continue;
        doomed.push_back(face);
    }
    if (doomed.empty())
        return;
    // The name is copied now, since the family may be freed together with its last face.
    const QString familyName = family->FamilyName();
    const bool familyWasVisible = FamilyVisible(*family);
    for (TFontItem* face : doomed) {
        if (FHooks.FaceGoes)
            FHooks.FaceGoes(*face);
        // Rows go, and the hook lets go of each face, before the catalogue frees it, so the model
        // never holds a freed face.
        FRows.RemoveRow(face);
    }
    // Example: 3 doomed of 3 faces means the family is freed, so it is neither recorded nor asked
    // about again. 2 of 3 means the family stays and is touched.
    const bool familyGoes = static_cast<int>(doomed.size()) == family->Count();
    const bool stillVisible = !familyGoes && FamilyVisible(*family);
    if (!familyGoes)
        outcome.TouchedFamilies.push_back(family);
    // The catalogue frees the faces, and the family with its last face.
    for (TFontItem* face : doomed)
        FCatalogue.RemoveItem(face);
    if (familyWasVisible && !stillVisible && FHooks.FamilyHidden)
        FHooks.FamilyHidden(familyName);
}

TFontListBatchOutcome TFontListBatches::ApplyChanged(catalogue::TFontItems& items)
{
    return ApplyEach(items, [this](const auto& item, TFontListBatchOutcome& outcome) { Change(*item, outcome); });
}

void TFontListBatches::Change(TFontItem& changed, TFontListBatchOutcome& outcome)
{
    // Prepare runs on the incoming copy. A face absent from the catalogue is then ignored.
    if (FHooks.Prepare)
        FHooks.Prepare(changed);
    TFontFamilyItem* family = FCatalogue.FindFamily(changed.FamilyNameText());
    if (!family)
        return;
    TFontItem* face = family->FindFace(changed.FullName(), changed.GdiTypeBits());
    if (!face)
        return;
    // The existing face is updated in place, found by full name and type bits, so the catalogue
    // keeps the same object.
    face->CopyFrom(changed);
    outcome.TouchedFamilies.push_back(family);
    // The filter is judged again on the updated face. Hidden drops the row, shown without a row
    // gains one, and shown with a row keeps it.
    if (IsHiddenByFilter(*face))
        DropRow(*face);
    else if (!FRows.HasRow(face))
        ShowRow(*face);
}

} // namespace app
