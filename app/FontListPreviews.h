#pragma once

// The preview images the font lists drew lately, shared by every list of the window. An image
// is drawn once per face, text, size and look, a little wider than its cell, so that moving
// the preview column or changing its width a little copies it instead of drawing the face
// again; a face's rows shown again after a filter or sort change find their images too. The
// images are bounded by their bytes, the least recently drawn going first. Main thread only.

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>

namespace app {

// What a preview image shows and how: an image drawn for one key is right for every cell of
// the same key that is not wider than the image.
struct TFontListPreviewKey {
    std::uint64_t Face = 0;   // the face's display generation
    QString Text;
    int Points = 0;
    std::uint32_t Pen = 0;    // the text colour, ARGB
    int Height = 0;           // the cell's height in device-independent pixels
    qreal Ratio = 1;          // device pixels per pixel
    std::uint32_t Look = 0;   // the face's state that changes the drawing (display, measured metrics)

    bool operator==(const TFontListPreviewKey&) const = default;
};

size_t qHash(const TFontListPreviewKey& key, size_t seed = 0);

class TFontListPreviews {
public:
    explicit TFontListPreviews(qint64 budgetBytes);
    TFontListPreviews(const TFontListPreviews&) = delete;
    TFontListPreviews& operator=(const TFontListPreviews&) = delete;

    // The width to draw an image for a cell of cellWidth: some slack to the right, so that
    // small changes of the column's width or of its place still fit.
    static int DrawWidthFor(int cellWidth);

    // The kept image of the key that covers a cell of width pixels; none otherwise. A found
    // image becomes the most recently used.
    const QImage* Find(const TFontListPreviewKey& key, int width);
    // Keeps image for the key (replacing one kept before) and lets the least recently used
    // images go while the bytes exceed the budget; an image larger than the budget is not kept.
    void Store(const TFontListPreviewKey& key, const QImage& image);
    void Clear();

    int Count() const { return static_cast<int>(FOrder.size()); }
    qint64 Bytes() const { return FBytes; }
    qint64 BudgetBytes() const { return FBudgetBytes; }

private:
    struct TEntry {
        TFontListPreviewKey Key;
        QImage Image;
        qint64 Bytes = 0;
    };
    void Remove(std::list<TEntry>::iterator entry);

    qint64 FBudgetBytes;
    qint64 FBytes = 0;
    std::list<TEntry> FOrder;  // most recently used first
    QHash<TFontListPreviewKey, std::list<TEntry>::iterator> FWhere;
};

// The previews of the program's font lists.
TFontListPreviews& FontListPreviews();

} // namespace app
