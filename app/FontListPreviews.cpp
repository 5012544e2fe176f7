/*
 * Keeps preview images in a list ordered by use, with a hash from key to list position, so Find
 * and Store reach an entry and move it to the front at once, and eviction takes the list's tail.
 * Every insertion and Remove adjusts the byte count.
 */
#include "app/FontListPreviews.h"

#include <QHashFunctions>

#include <iterator>

namespace app {

namespace {

// About 1,200 previews of the default column at the medium size.
constexpr qint64 kProgramBudgetBytes = 32LL * 1024 * 1024;
constexpr int kSlack = 32;
constexpr int kWidthStep = 64;

qint64 BytesOf(const QImage& image)
{
    return static_cast<qint64>(image.sizeInBytes());
}

} // namespace

size_t qHash(const TFontListPreviewKey& key, size_t seed)
{
    // Hashes every field the defaulted operator== compares, so equal keys hash alike.
    return qHashMulti(seed, key.Face, key.Text, key.Points, key.Pen, key.Height, key.Ratio, key.Look);
}

TFontListPreviews::TFontListPreviews(qint64 budgetBytes) : FBudgetBytes(budgetBytes)
{
}

int TFontListPreviews::DrawWidthFor(int cellWidth)
{
    if (cellWidth <= 0)
        return 0;
    // Adds the slack and rounds up to a multiple of 64: a cell 100 wide draws 192 wide, one 200
    // wide draws 256.
    return (cellWidth + kSlack + kWidthStep - 1) / kWidthStep * kWidthStep;
}

const QImage* TFontListPreviews::Find(const TFontListPreviewKey& key, int width)
{
    const auto found = FWhere.constFind(key);
    if (found == FWhere.constEnd())
        return nullptr;
    const auto entry = found.value();
    // An image drawn for a narrower cell does not cover this one; it stays kept until Store
    // replaces it.
    if (entry->Image.deviceIndependentSize().width() < width)
        return nullptr;
    FOrder.splice(FOrder.begin(), FOrder, entry);
    return &entry->Image;
}

void TFontListPreviews::Store(const TFontListPreviewKey& key, const QImage& image)
{
    // The old image goes first so its bytes are not counted twice.
    if (const auto found = FWhere.constFind(key); found != FWhere.constEnd())
        Remove(found.value());
    const qint64 bytes = BytesOf(image);
    if (bytes > FBudgetBytes)
        return;
    FOrder.push_front({key, image, bytes});
    FWhere.insert(key, FOrder.begin());
    FBytes += bytes;
    // The new entry is at the front and fits the budget alone, so the loop stops before reaching
    // it.
    while (FBytes > FBudgetBytes && !FOrder.empty())
        Remove(std::prev(FOrder.end()));
}

void TFontListPreviews::Clear()
{
    FOrder.clear();
    FWhere.clear();
    FBytes = 0;
}

void TFontListPreviews::Remove(std::list<TEntry>::iterator entry)
{
    FBytes -= entry->Bytes;
    FWhere.remove(entry->Key);
    FOrder.erase(entry);
}

TFontListPreviews& FontListPreviews()
{
    static TFontListPreviews previews(kProgramBudgetBytes);
    return previews;
}

} // namespace app
