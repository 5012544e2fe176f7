#include "settings/FontListSort.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontOrdering.h"

#include <QCollatorSortKey>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace settings {

namespace {

using catalogue::TFontItem;

// What the comparisons read, copied out of the face once: a sort of thousands of rows then
// compares small integers in one array instead of following every face's pointer.
struct TSortRow {
    TFontItem* Face;
    int Family = 0; // rank of the family name text
    int Text = 0;   // rank of the column's text, for the text columns
    int Weight = 0;
    bool Italic = false;
    std::uint8_t Kind = 0;
    std::int64_t Size = 0; // both files, for the file size column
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

// Numbers texts so that numbers compare as the collator compares the texts (equal texts
// under the collator get one number). Many rows share a text (the faces of a family, a
// style, a folder): each distinct text gets one collation key, not each row.
class TTextRanks {
public:
    // The text's place among the texts added so far; consecutive rows often repeat a text.
    int Add(const QString& text)
    {
        if (!FTexts.empty() && text == FTexts[static_cast<std::size_t>(FLast)])
            return FLast;
        const auto found = FIndex.constFind(text);
        if (found != FIndex.constEnd())
            return FLast = found.value();
        FLast = static_cast<int>(FTexts.size());
        FIndex.insert(text, FLast);
        FTexts.push_back(text);
        return FLast;
    }

    // Ranks by the indexes Add answered.
    std::vector<int> Ranks(const catalogue::TFontCollator& collator) const
    {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(FTexts.size());
        for (const QString& text : FTexts)
            keys.push_back(collator.SortKey(text));
        std::vector<int> order(FTexts.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
        });
        std::vector<int> ranks(FTexts.size());
        int rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && keys[static_cast<std::size_t>(order[i - 1])].compare(keys[static_cast<std::size_t>(order[i])]) != 0)
                ++rank;
            ranks[static_cast<std::size_t>(order[i])] = rank;
        }
        return ranks;
    }

private:
    std::vector<QString> FTexts;
    QHash<QString, int> FIndex;
    int FLast = 0;
};

// The column's key, then CompareDefaultOrder up to the font file, which is left to
// CompareFiles: most rows differ before it.
int CompareRowsBeforeFile(const catalogue::TFontCollator& collator, const TSortRow& a, const TSortRow& b,
                          TColumnKind kind)
{
    int order = 0;
    switch (kind) {
    case TColumnKind::Preview:
    case TColumnKind::Family:
        break;
    case TColumnKind::Style:
        order = Compare(a.Text, b.Text);
        if (order == 0)
            order = Compare(a.Family, b.Family);
        break;
    case TColumnKind::FileName:
    case TColumnKind::Folder:
        order = Compare(a.Text, b.Text);
        break;
    case TColumnKind::FileSize:
        order = Compare(a.Size, b.Size);
        break;
    default:
        order = CompareColumnKeys(collator, *a.Face, *b.Face, kind);
        break;
    }
    if (order != 0)
        return order;
    if (const int byFamily = Compare(a.Family, b.Family))
        return byFamily;
    if (const int byWeight = Compare(a.Weight, b.Weight))
        return byWeight;
    if (a.Italic != b.Italic)
        return a.Italic ? 1 : -1;
    return Compare(a.Kind, b.Kind);
}

} // namespace

void SortFacesByColumn(std::vector<TFontItem*>& faces, TColumnKind kind, bool descending)
{
    const catalogue::TFontCollator collator;
    const bool byText = SortsByText(kind);
    std::vector<TSortRow> rows;
    rows.reserve(faces.size());
    TTextRanks families;
    TTextRanks texts;
    for (TFontItem* face : faces) {
        TSortRow row{face};
        row.Family = families.Add(face->FamilyNameText());
        if (byText)
            row.Text = texts.Add(ColumnText(*face, kind));
        else if (kind == TColumnKind::FileSize)
            row.Size = face->FontFileSize() + face->SecondFileSize();
        row.Weight = face->Weight();
        row.Italic = face->Italic();
        row.Kind = face->FontKind();
        rows.push_back(row);
    }
    const std::vector<int> familyRanks = families.Ranks(collator);
    const std::vector<int> textRanks = byText ? texts.Ranks(collator) : std::vector<int>();
    for (TSortRow& row : rows) {
        row.Family = familyRanks[static_cast<std::size_t>(row.Family)];
        if (byText)
            row.Text = textRanks[static_cast<std::size_t>(row.Text)];
    }

    // One stable sort by the whole order equals a stable sort by all but the last key
    // followed by a stable sort of every run of rows equal so far by the last key.
    const auto before = [&](const TSortRow& a, const TSortRow& b) {
        const int order = CompareRowsBeforeFile(collator, a, b, kind);
        return descending ? order > 0 : order < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    for (auto first = rows.begin(); first != rows.end();) {
        auto last = first + 1;
        while (last != rows.end() && CompareRowsBeforeFile(collator, *first, *last, kind) == 0)
            ++last;
        if (last - first > 1) {
            std::stable_sort(first, last, [&](const TSortRow& a, const TSortRow& b) {
                const int order = collator.Compare(a.Face->FontFile(), b.Face->FontFile());
                return descending ? order > 0 : order < 0;
            });
        }
        first = last;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        faces[i] = rows[i].Face;
}

} // namespace settings
