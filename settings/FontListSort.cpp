#include "settings/FontListSort.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontOrdering.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace settings {

namespace {

using catalogue::TFontItem;

struct TSortRow {
    TFontItem* Face;
    QCollatorSortKey Family;
    std::optional<QCollatorSortKey> Text; // the column's text, for the text columns
    std::int64_t Size = 0;                // both files, for the file size column
};

template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool SortsByText(TColumnKind kind)
{
    return kind == TColumnKind::Style || kind == TColumnKind::FileName || kind == TColumnKind::Folder;
}

// CompareDefaultOrder with the family's key.
int CompareDefault(const catalogue::TFontCollator& collator, const TSortRow& a, const TSortRow& b)
{
    if (const int byFamily = a.Family.compare(b.Family))
        return byFamily;
    if (const int byWeight = Compare(a.Face->Weight(), b.Face->Weight()))
        return byWeight;
    if (a.Face->Italic() != b.Face->Italic())
        return a.Face->Italic() ? 1 : -1;
    if (const int byKind = Compare(a.Face->FontKind(), b.Face->FontKind()))
        return byKind;
    return collator.Compare(a.Face->FontFile(), b.Face->FontFile());
}

// CompareByColumn with the keys of the rows.
int CompareRows(const catalogue::TFontCollator& collator, const TSortRow& a, const TSortRow& b, TColumnKind kind)
{
    int order = 0;
    switch (kind) {
    case TColumnKind::Style:
        order = a.Text->compare(*b.Text);
        if (order == 0)
            order = a.Family.compare(b.Family);
        break;
    case TColumnKind::FileName:
    case TColumnKind::Folder:
        order = a.Text->compare(*b.Text);
        break;
    case TColumnKind::FileSize:
        order = Compare(a.Size, b.Size);
        break;
    default:
        order = CompareColumnKeys(collator, *a.Face, *b.Face, kind);
        break;
    }
    return order != 0 ? order : CompareDefault(collator, a, b);
}

} // namespace

void SortFacesByColumn(std::vector<TFontItem*>& faces, TColumnKind kind, bool descending)
{
    const catalogue::TFontCollator collator;
    std::vector<TSortRow> rows;
    rows.reserve(faces.size());
    for (TFontItem* face : faces) {
        TSortRow row{face, collator.SortKey(face->FamilyNameText()), std::nullopt, 0};
        if (SortsByText(kind))
            row.Text = collator.SortKey(ColumnText(*face, kind));
        else if (kind == TColumnKind::FileSize)
            row.Size = face->FontFileSize() + face->SecondFileSize();
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const TSortRow& a, const TSortRow& b) {
        const int order = CompareRows(collator, a, b, kind);
        return descending ? order > 0 : order < 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        faces[i] = rows[i].Face;
}

} // namespace settings
