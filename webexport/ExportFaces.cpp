/*
 * Builds the detached face copies an export works on and puts them in the order its pages list
 * them. SnapshotFaces copies each non-null face with SnapshotFace, and SortForWebExport later
 * reorders those owned copies by letter group, family and style. The generator walks the sorted
 * list, so its pages and letter groups follow this order.
 */
#include "ExportFaces.h"

#include "ExportToWebUtilsUnit.h"

#include "catalogue/FontOrdering.h"

#include <algorithm>

namespace webexport {

// Besides CopyFrom, the style name and each property the export reads are set one by one from the
// source.
std::unique_ptr<catalogue::TFontItem> SnapshotFace(const catalogue::TFontItem& face)
{
    auto copy = std::make_unique<catalogue::TFontItem>(face.FamilyNameText(), face.ActiveListItem());
    copy->CopyFrom(face);
    copy->SetStyleName(face.StyleName());
    // The copy loads its own file while it draws.
    copy->SetStatus(catalogue::FontStatus::PrivatelyLoaded, false);
    // The not-displayable status is cleared as well, so the copy starts without the list's verdict
    // on it.
    copy->SetStatus(catalogue::FontStatus::NotDisplayable, false);
    copy->SetMonospaced(face.Monospaced());
    copy->SetPanose(face.Panose());
    copy->SetSymbol(face.Symbol());
    copy->SetEmbeddingBits(face.EmbeddingBits());
    copy->SetUnitsPerEm(face.UnitsPerEm());
    copy->SetWinAscent(face.WinAscent());
    copy->SetWinDescent(face.WinDescent());
    copy->SetHasCFF(face.HasCFF());
    copy->SetHasDSIG(face.HasDSIG());
    copy->SetRegistryName(face.RegistryName());
    copy->SetNameInfo(face.NameInfo());
    copy->SetGlyphCount(face.GlyphCount());
    copy->SetCharacterCount(face.CharacterCount());
    copy->SetFontRevision(face.FontRevision());
    copy->SetModified(face.Modified());
    copy->SetCreated(face.Created());
    copy->SetVendorID(face.VendorID());
    copy->SetHasCmap(face.HasCmap());
    copy->SetWidthClass(face.WidthClass());
    copy->SetOS2Read(face.OS2Read());
    copy->SetOS2Regular(face.OS2Regular());
    // Text metrics are copied only when the source was measured; otherwise the copy keeps whatever
    // its constructor left.
    if (face.MetricsSource() != catalogue::MetricsSource::NotMeasured)
        copy->SetTextMetrics(face.TextMetrics(), face.MetricsSource());
    return copy;
}

// Null entries are skipped, so the result can be shorter than the input; the reserve uses the
// input size as an upper bound.
TExportFaces SnapshotFaces(const std::vector<catalogue::TFontItem*>& faces)
{
    TExportFaces result;
    result.reserve(faces.size());
    for (const catalogue::TFontItem* face : faces)
        if (face)
            result.push_back(SnapshotFace(*face));
    return result;
}

// Sorts a vector of keys instead of the owning pointers: each key holds a raw pointer for the
// comparisons and the face's index. The owners are then moved out in key order into a fresh
// vector. stable_sort keeps faces that tie on every field in their input order.
void SortForWebExport(TExportFaces& faces)
{
    struct TKey {
        int Group;
        QString Family;
        catalogue::TFontItem* Face;
        std::size_t Index;
    };
    std::vector<TKey> keys;
    keys.reserve(faces.size());
    for (auto& face : faces)
        keys.push_back({LetterGroupOf(face->DisplayName()), face->FamilyNameText(), face.get(), keys.size()});
    const catalogue::TFontCollator collator;
    std::stable_sort(keys.begin(), keys.end(), [&](const TKey& a, const TKey& b) {
        if (a.Group != b.Group)
            return a.Group < b.Group;
        if (const int c = collator.Compare(a.Family, b.Family); c != 0)
            return c < 0;
        if (a.Face->Weight() != b.Face->Weight())
            return a.Face->Weight() < b.Face->Weight();
        // Upright before italic: when exactly one of the two is italic, a sorts first only if a is
        // the upright one.
        if (a.Face->Italic() != b.Face->Italic())
            return !a.Face->Italic();
        if (a.Face->FontKind() != b.Face->FontKind())
            return a.Face->FontKind() < b.Face->FontKind();
        return collator.Compare(a.Face->FontFile(), b.Face->FontFile()) < 0;
    });
    TExportFaces sorted;
    sorted.reserve(faces.size());
    for (const TKey& key : keys)
        sorted.push_back(std::move(faces[key.Index]));
    faces = std::move(sorted);
}

} // namespace webexport
